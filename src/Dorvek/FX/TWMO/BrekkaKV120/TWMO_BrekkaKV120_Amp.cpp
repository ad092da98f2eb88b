/*
 * Renders a head at fixed knob values. A block is scaled, shelved and clipped, then passes the
 * tone stack, gain network and coupling shelf, is clipped again, and repeats those three filters.
 * A low cut, a mid peak and a treble shelf follow before the power-amp curve and the output scale.
 * SetSampleRate designs the filters and Process only applies them, so a usable rate has to be set
 * before audio runs. Initialize sets the block gains that Process multiplies by.
 */
#include "Dorvek/FX/TWMO/BrekkaKV120/TWMO_BrekkaKV120_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaKV120 {

namespace AC = AmpCommon;
using TK::Utils;

// Two inverting, nearly symmetric pre-amp curves and a soft symmetric power-amp curve.
namespace PreAmpClippers {
// Only output values are stored, so the ends -6 and 10 must match those handed to TableCurve in
// the constructor. The anchors mirror each other from 0.05 to 4; the two sides differ in how far
// they extend. With even spacing, 401 samples over a span of 16 lie 0.04 apart and input 0 is
// sample 150.
const std::array<float, 401> gcClip1Table = AC::MonotoneTable<401>({{-6.0, 157.739},
                                                                    {-4.0, 115.701},
                                                                    {-2.0, 67.0714},
                                                                    {-1.0, 34.9905},
                                                                    {-0.05, 1.77543},
                                                                    {0.0, 0.0},
                                                                    {0.05, -1.77543},
                                                                    {1.0, -34.9905},
                                                                    {2.0, -67.0714},
                                                                    {4.0, -115.701},
                                                                    {10.0, -167.594}},
                                                                   -6.0, 10.0);
// Steeper at the origin than the first curve, 2.0524 / 0.05 = 41 against 35.5 per unit, yet it
// ends at nearly the same levels, so it saturates at smaller inputs.
const std::array<float, 401> gcClip2Table = AC::MonotoneTable<401>({{-6.0, 157.761},
                                                                    {-4.0, 126.324},
                                                                    {-2.0, 76.1336},
                                                                    {-1.0, 40.2521},
                                                                    {-0.05, 2.0524},
                                                                    {0.0, 0.0},
                                                                    {0.05, -2.0524},
                                                                    {1.0, -40.2521},
                                                                    {2.0, -76.1336},
                                                                    {4.0, -126.324},
                                                                    {10.0, -167.949}},
                                                                   -6.0, 10.0);
// Positive half only; OddSymmetric supplies the mirrored side. The slope starts near 3.7 per unit
// and is almost gone at the end: going from 8 to 20 adds just 0.092.
const AC::Anchor kPAHalf[] = {{0.1, 0.371955}, {1.0, 3.58281}, {2.0, 6.46653},
                              {4.0, 9.56467},  {8.0, 10.8047}, {20.0, 10.8967}};
const std::array<float, 201> gcPAClipTable = AC::MonotoneTable<201>(AC::OddSymmetric(kPAHalf), -20.0, 20.0);
} // namespace PreAmpClippers

namespace {
using Term = AC::StackTerm<2, 10>;
// Columns B0 B1 B2 B3 B4 A0 A1 A2 A3 A4; powers of (c, l).
const Term kToneStack[] = {
    {{0, 0},
     {8.59375e+27, 3.9325e+25, 1.03228125e+22, 0.0, 0.0, 4.3828125e+29, 3.84278125e+26, 1.04589375e+23, 8.98425e+18,
      0.0}},
    {{1, 0},
     {3.90625e+29, 1.194273437e+27, 7.232396875e+23, 1.03228125e+20, 0.0, 0.0, 6.202710937e+27, 4.801025625e+24,
      1.16169075e+21, 8.98425e+16}},
    {{0, 1},
     {0.0, 1.60703125e+25, 8.02759375e+22, 2.27101875e+19, 0.0, 0.0, 8.195859375e+26, 5.1425e+23, 7.61165625e+19, 0.0}},
    {{2, 0},
     {0.0, -9.8828125e+26, -6.86640625e+23, -1.03228125e+20, 0.0, 0.0, -5.75390625e+27, -4.545234375e+24,
      -1.1298375e+21, -8.98425e+16}},
    {{1, 1},
     {0.0, 7.3046875e+26, 2.3216875e+24, 1.528736687e+21, 2.27101875e+17, 0.0, 0.0, 9.606832812e+24, 5.690289687e+21,
      7.61165625e+17}},
    {{0, 2}, {0.0, 0.0, -6.2390625e+21, -1.37259375e+19, 0.0, 0.0, 0.0, -3.181921875e+23, -7.61165625e+19, 0.0}},
    {{2, 1},
     {0.0, 0.0, -1.890625e+24, -1.44821875e+21, -2.27101875e+17, 0.0, 0.0, -8.91171875e+24, -5.420421875e+21,
      -7.61165625e+17}},
    {{1, 2},
     {0.0, 0.0, -2.8359375e+23, -6.725709375e+20, -1.37259375e+17, 0.0, 0.0, 0.0, -3.729711562e+21, -7.61165625e+17}},
    {{2, 2}, {0.0, 0.0, 0.0, 6.2390625e+20, 1.37259375e+17, 0.0, 0.0, 0.0, 3.45984375e+21, 7.61165625e+17}},
};

// Repeats the last anchor of kPAHalf. OutputBound relies on it, so both have to change together.
constexpr float kPowerAmpSwing = 10.8967f;

} // namespace

// The power-amp curve saturates at ±10.9, which an output gain of 1 would hand on as it is,
// ten times full scale. A thirtieth keeps a saturated power amp near 0.36 and the head at
// its peers' level.
constexpr float kOutputScale = 1.0f / 30.0f;

// Comes to 2 · 10.8967 / 30, about 0.73. It holds once Initialize has set outputGain_ to
// kOutputScale; until then that gain is 1.
float Amp::OutputBound() noexcept
{
    // The power-amp curve's end through the 7 Hz high-pass (at most doubled).
    return 2.0f * kPowerAmpSwing * kOutputScale;
}

// Sums the term table at the tapered knob positions into ten polynomial coefficients and loads
// them as one fourth-order section. Only bass moves the gain at 0 Hz, B0/A0: it runs from about
// 0.02 at the bottom to 0.91 at the top.
void Amp::DesignToneStack(TK::Filter::FilterOrder4_NEON& f, float bass, float treble, float fs) noexcept
{
    // A4 has the common factor c·(1 - c), so a tapered bass of exactly 0 or 1 would remove the
    // leading denominator term. The clamp keeps it above zero.
    auto taper = [](float x) { return std::clamp(AC::DoubleAudioTaper(x), 0.001, 0.999); };
    const auto c = AC::SumTerms<2, 10>(kToneStack, {taper(bass), taper(treble)});
    AC::Analog4 p;
    // Columns 0 to 4 are the numerator and 5 to 9 the denominator. Values near 1e29 still fit a
    // float, whose limit is about 3e38.
    for (int k = 0; k < 5; ++k)
        p.B[k] = static_cast<float>(c[static_cast<std::size_t>(k)]),
        p.A[k] = static_cast<float>(c[static_cast<std::size_t>(k + 5)]);
    AC::Load(f, p, fs);
}

Amp::Amp()
    : clip1_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip1Table, -6.0f, 10.0f, 0.0f, -0.169369f)),
      clip2_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip2Table, -6.0f, 10.0f, 0.0f, -0.03788f)),
      powerAmp_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcPAClipTable, -20.0f, 20.0f, 0.0f, 0.0f))
{
}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    // Sets gains only and designs no filter; the coefficients come from SetSampleRate.
    inputGain_ = powerAmpIn_ = 1.0f;
    outputGain_ = kOutputScale;
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::SetSampleRate(float fs)
{
    // The rate is stored before anything is designed, because the two Update methods read it back
    // from life_.
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    // The two corners stand in the ratio 40.94 / 24.11 = 1.698, which is the same 4.6 dB as the
    // gain passed, so the three numbers have to change together.
    AC::Load(inputShelf_, AC::ZeroPoleShelf(24.107372, 40.940193, Utils::dB2Linear(4.6f)), fs);
    UpdateToneEQFilter();
    // G·p·(1 - 0.00033·(1 - p)·s)/(1 + 0.00043·p·(1 - p)·s), written with A0 = -1.
    const double p = AC::AudioTaper(gain_), g = Utils::dB2Linear(-1.0f);
    // The lows pass at G·p, while the highs keep the magnitude G·0.00033/0.00043 = 0.767·G
    // whatever p is. At p = 0.3 the highs therefore stand 0.767 / 0.3 = 2.6 times, or 8 dB, above
    // the lows.
    AC::Analog1 net;
    net.B[0] = -p * g, net.B[1] = 0.00033 * g * (p - p * p);
    net.A[0] = -1.0, net.A[1] = 0.00043 * (p * p - p);
    for (auto& s : gainNetwork_)
        AC::Load(s, net, fs);
    for (auto& s : couplingShelf_)
        AC::Load(s, AC::ZeroPoleShelf(24.246548, 40.7052, Utils::dB2Linear(4.5f)), fs);
    UpdateFACFilter();
    // The knob acts by its square: at 0.5 the peak gets 9.3 · 0.25 = 2.3 dB and the shelf below
    // 4.3 · 0.25 = 1.1 dB.
    const double m2 = static_cast<double>(upperMid_) * upperMid_;
    AC::Load(upperMidPeak_, AC::AnalogPeak(AC::Omega(2500.0f, fs), 9.3 * m2, 0.32), fs);
    AC::Load(upperMidShelf_, AC::AnalogHighShelf1(AC::Omega(1000.0f, fs), 4.3 * m2), fs);
    AC::Load(outputHighPass_, AC::OnePoleHighPass(AC::Omega(7.0f, fs)), fs);
}

void Amp::UpdateToneEQFilter()
{
    for (auto& s : toneStack_)
        DesignToneStack(s, bass_, treble_, life_.SampleRate());
}

void Amp::UpdateFACFilter()
{
    static constexpr float vcFreqs[6] = {7.0f, 114.0f, 219.0f, 443.0f, 932.0f, 2420.0f};
    // Position 0 cuts least, at 7 Hz, and position 5 most, at 2420 Hz. A position outside 0..5
    // takes the nearest end instead of reading past the array.
    const float f = vcFreqs[std::clamp(facPosition_, 0, 5)];
    AC::Load(facHighPass_, AC::OnePoleHighPass(AC::Omega(f, life_.SampleRate()), Utils::dB2Linear(-1.2f)),
             life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The input is read here only; every later stage works in place on out.
    AC::ScaleBlock(in, out, n, inputGain_);
    inputShelf_.Process(out, n);
    AC::ShapeBlock(shapers_[0], clip1_, out, n);
    toneStack_[0].Process(out, n);
    gainNetwork_[0].Process(out, n);
    couplingShelf_[0].Process(out, n);
    AC::ShapeBlock(shapers_[1], clip2_, out, n);
    // Second pass, through the filters at index 1. Using index 0 again would feed one filter
    // history from two different points of the chain.
    toneStack_[1].Process(out, n);
    gainNetwork_[1].Process(out, n);
    couplingShelf_[1].Process(out, n);
    facHighPass_.Process(out, n);
    upperMidPeak_.Process(out, n);
    upperMidShelf_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpIn_);
    // The low cut and the mid filters sit ahead of this curve, so they also decide which
    // frequencies drive it into saturation.
    AC::ShapeBlock(shapers_[2], powerAmp_, out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, outputGain_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaKV120

// Stands outside the namespace, so the class needs its full name. This head takes number 22 and
// BrekkaKV50 takes 23.
TONEWELL_REGISTER_AMP(22, Vorn::Dorvek::FX::TWMO::BrekkaKV120::Amp)
