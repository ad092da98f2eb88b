#include "Dorvek/FX/TWMO/BrekkaMH200/TWMO_BrekkaMH200_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaMH200 {

namespace AC = AmpCommon;
using TK::Utils;

// The pre-amp curve falls (the stage inverts) and is flat below about -2.8 V; the power-amp
// curve rises and is odd-symmetric. Both continue along their end slopes.
namespace AmpClippers {
const std::array<float, 110> gcClip1Table = AC::MonotoneTable<110>({{-5.32, 79.91},
                                                                    {-2.8, 79.91},
                                                                    {-1.54, 68.51701},
                                                                    {-0.28, 16.36551},
                                                                    {-0.05, 3.03},
                                                                    {0.0, 0.0},
                                                                    {0.05, -3.03},
                                                                    {0.98, -64.77889},
                                                                    {2.24, -142.9286},
                                                                    {3.5, -159.5312},
                                                                    {9.94, -166.4935}},
                                                                   -5.32, 9.94);
const AC::Anchor kClip2Half[] = {{0.2, 1.456},   {1.8, 13.41521}, {3.42, 26.49822},
                                 {5.04, 40.146}, {6.3, 48.81954}, {9.9, 49.64925}};
const std::array<float, 111> gcClip2Table = AC::MonotoneTable<111>(AC::OddSymmetric(kClip2Half), -9.9, 9.9);
} // namespace AmpClippers

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (t, m, l).
const Term kToneStack[] = {
    {{0, 0, 0}, {0.0011529269, 1.1463805e-07, 0.0, 1.0, 0.011443057, 4.6435485e-06, 2.8856003e-10}},
    {{0, 0, 1}, {6.5853661e-05, 3.7260001e-07, 1.3959e-10, 0.24390244, 0.0027947268, 1.1326697e-06, 7.2140007e-11}},
    {{0, 1, 0}, {0.00053658538, 6.7032929e-07, 5.6516929e-11, 0.0, 0.00055, -2.9746968e-06, -2.248291e-10}},
    {{1, 0, 0}, {0.023058537, 2.2927611e-06, 0.0, 0.48780488, 0.028078112, 7.7466218e-05, 5.7712006e-09}},
    {{0, 0, 2}, {0.0, 0.0, 0.0, 0.0, -1.6463415e-05, -1.8735099e-07, -6.2941557e-11}},
    {{0, 2, 0}, {0.0, -6.3410978e-07, -5.6516929e-11, 0.0, -1.3414634e-05, -7.2850067e-07, -6.3730928e-11}},
    {{0, 1, 1}, {0.0, 0.0, -1.3959e-10, 0.0, 0.00013414634, -7.6430944e-07, -6.4990275e-11}},
    {{1, 0, 1}, {0.0, 0.0, 2.7918001e-09, 0.0, 0.0056987805, 1.8802206e-05, 1.4428001e-09}},
    {{1, 1, 0}, {0.0, 1.2682196e-05, 1.1303386e-09, 0.0, 0.00026829268, 1.4570013e-05, 1.2746186e-09}},
    {{0, 2, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, -1.5671646e-07, -7.1497317e-12}},
    {{0, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -9.054878e-09, 5.2302075e-11}},
    {{1, 0, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -3.8689024e-07, -1.2588311e-09}},
    {{1, 1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 3.1343293e-06, 1.4299463e-10}},
    {{0, 2, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0639482e-11}},
    {{1, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -2.1278963e-10}},
};

// The power stage's own scale is 1/51, which with the default trims takes a saturated power
// amp to -1.4 dBFS; the factory knobs (gain 9, volume 10) saturate it, and the bass cabinet
// it ships with adds some 9 dB at its resonance, so the rig hit the chain's final clip on
// an ordinary guitar. 9 dB less output leaves the head level with its peers and headroom
// for its cabinet; the trims read back as set.
constexpr float kOutputScale = 1.0f / 51.0f * 0.35481339f; // -9 dB
constexpr double kSettled = 1e-10;

template <std::size_t N>
void Load(TK::LinearInterpCurve& curve, const std::array<float, N>& table, float xMin, float xMax, float below,
          float above)
{
    curve.Initialize(table.data(), static_cast<unsigned>(N), xMin, xMax, below, above);
    AC::PinOrigin(curve, xMin, xMax);
}
} // namespace

float Amp::OutputBound() noexcept
{
    // The power-amp curve continues rising beyond its domain; bounded here for inputs up to
    // 1000 V (far beyond what the stack can hand it), doubled at most by the 7 Hz high-pass.
    const float swing = 49.64925f + 0.210566476f * (1000.0f - 9.9f);
    return 2.0f * swing * Utils::dB2Linear(-1.2f) * kOutputScale;
}

Amp::Amp() : powerAmpOut_(kOutputScale) {}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    Load(preAmp_, AmpClippers::gcClip1Table, -5.32f, 9.94f, 0.0f, -0.265997529f);
    Load(powerAmp_, AmpClippers::gcClip2Table, -9.9f, 9.9f, 0.210947931f, 0.210566476f);
    for (auto* f : {&topCut_, &inputShelf1_, &inputShelf2_, &inputShelf3_, &outputHighPass_, &gainSmoother_})
        f->Initialize();
    gainNetwork_.Initialize(), toneStack_.Initialize();
    preGain_.SetDb(-3.6f), powerAmpIn_.SetDb(16.8f), powerAmpOut_.SetDb(-1.2f);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    preAmp_.Deinitialize(), powerAmp_.Deinitialize();
    for (auto* f : {&topCut_, &inputShelf1_, &inputShelf2_, &inputShelf3_, &outputHighPass_, &gainSmoother_})
        f->Deinitialize();
    gainNetwork_.Deinitialize(), toneStack_.Deinitialize();
    designed_ = false;
    life_.Deinitialized();
}

void Amp::SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }

void Amp::SetSampleRate(float fs)
{
    if (designed_ && fs == life_.SampleRate())
        return;
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    UpdateFilters();
    UpdateGainNetwork(smoothedGain_);
    UpdateToneEQ();
    designed_ = true;
}

void Amp::UpdateFilters()
{
    const float fs = life_.SampleRate();
    AC::Load(topCut_, AC::OnePoleLowPass(AC::Omega(19500.0f, fs)), fs);
    auto warp = [fs](float f) { return Utils::PreWarpFreq(f, fs); };
    AC::LoadZeroPole(inputShelf1_, warp(6575.37109f), warp(6418.82764f), 1.0f, fs);
    AC::LoadZeroPole(inputShelf2_, warp(10.0395088f), warp(11.5292072f), 1.0f, fs);
    AC::LoadZeroPole(inputShelf3_, warp(4.82287741f), warp(7.69215059f), 0.929285645f, fs);
    AC::LoadZeroPole(outputHighPass_, 0.0f, warp(7.0f), 1.0f, fs);
    float b[2], a[1];
    TK::Filter::MakeAnalogLowPass(b, a, 1.0f, 0.5f, fs);
    gainSmoother_.SetCoeffsZ(b[0], b[1], a[0]);
}

void Amp::Reset()
{
    for (auto* f : {&topCut_, &inputShelf1_, &inputShelf2_, &inputShelf3_, &outputHighPass_})
        f->Reset();
    gainNetwork_.Reset(), toneStack_.Reset();
    gainSmoother_.Reset(gain_);
    smoothedGain_ = gain_;
    steps_.Reset();
    if (designed_ && smoothedGain_ != networkGain_)
        UpdateGainNetwork(smoothedGain_);
    shapers_.Reset();
}

void Amp::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    volume_ = AC::AudioTaper(x);
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneEQ();
}

void Amp::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneEQ();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneEQ();
}

void Amp::UpdateGainNetwork(float g)
{
    networkGain_ = g;
    const double p = AC::AudioTaper(g);
    AC::Analog2 net;
    net.B[1] = -1.80965959e-4 * p;
    net.B[2] = -1.80965959e-4 * 8.28988291e-8 * p;
    net.A[0] = 1.0;
    net.A[1] = 0.0158400834 + 7.39653333e-5 * p;
    net.A[2] = 1.3131175e-9 + 1.17161085e-6 * p - 8.13618669e-7 * p * p;
    AC::Load(gainNetwork_, net, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    bass_ = std::clamp(bass_, 0.001f, 1.0f);
    if (!life_.Designable())
        return;
    const std::array<double, 3> v = {AC::DoubleAudioTaper(bass_), mid_, treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

// Every control period the smoother advances by the period's length over copies of the
// knob; the network is redesigned whenever the smoothed gain has moved away from the value
// it was last designed from. Comparing with the designed value (rather than the previous
// period's knob) also catches a Reset in the middle of a glide.
void Amp::FollowGain() noexcept
{
    scratch_.fill(gain_);
    gainSmoother_.Process(scratch_.data(), static_cast<int>(scratch_.size()));
    smoothedGain_ = scratch_.back();
    if (std::fabs(static_cast<double>(networkGain_) - static_cast<double>(smoothedGain_)) >= kSettled)
        UpdateGainNetwork(smoothedGain_);
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    steps_.Run(
        n, [this] { FollowGain(); }, [&](int at, int length) { ProcessPiece(in + at, out + at, length); });
}

void Amp::ProcessPiece(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    topCut_.Process(out, n);
    inputShelf1_.Process(out, n);
    inputShelf2_.Process(out, n);
    inputShelf3_.Process(out, n);
    AC::ShapeBlock(shapers_[0], preAmp_, out, n);
    gainNetwork_.Process(out, n);
    AC::ShapeBlock(shapers_[1], preAmp_, out, n);
    toneStack_.Process(out, n);
    AC::ScaleBlock(out, n, volume_ * powerAmpIn_.Gain());
    AC::ShapeBlock(shapers_[2], powerAmp_, out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaMH200

TONEWELL_REGISTER_AMP(19, Vorn::Dorvek::FX::TWMO::BrekkaMH200::Amp)
