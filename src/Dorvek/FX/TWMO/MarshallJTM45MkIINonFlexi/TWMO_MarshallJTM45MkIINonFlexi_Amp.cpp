/*
 * Scales the input, sends it through the gain network of the selected channel, an inverting
 * pre-amp curve, a tone stack, a presence peak, a power curve and a high-pass, then scales the
 * result. The knob setters ignore a repeated value, store a new one and redesign the one section
 * it feeds. If no design is possible yet, SetSampleRate later builds the sections from the stored
 * values. Both gain networks are designed whatever the channel, but only the selected one runs, so
 * Channel clears its history on selection.
 */
#include "Dorvek/FX/TWMO/MarshallJTM45MkIINonFlexi/TWMO_MarshallJTM45MkIINonFlexi_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi {

namespace AC = AmpCommon;

namespace PreAmpClippers {
constexpr unsigned kPreAmpPoints = 140;
// The step is 14.8267 / 139, about 0.10667, which puts input 0 on point 46. A new range or point
// count should keep a point at 0.
constexpr float kPreAmpMin = -4.90666723f, kPreAmpMax = 9.92f;
constexpr float kPreAmpSlopeAbove = -0.195f;
// Inverting triode: about -40 V/V through 0, bending over towards -210 V at the top.
const std::array<float, kPreAmpPoints> gcClip2Table = AC::MonotoneTable<kPreAmpPoints>({{kPreAmpMin, 164.3916},
                                                                                        {-3.0, 118.0},
                                                                                        {-1.0, 40.5},
                                                                                        {-0.1, 4.0},
                                                                                        {0.0, 0.0},
                                                                                        {0.1, -4.0},
                                                                                        {1.0, -40.0},
                                                                                        {4.48, -181.5072},
                                                                                        {7.0, -200.5},
                                                                                        {9.92, -210.139}},
                                                                                       kPreAmpMin, kPreAmpMax);

constexpr unsigned kPowerAmpPoints = 2001;
// The larger of the table's two flat ends, -26.79789 and 26.79574, so a bound built on it holds
// for both signs.
constexpr float kPowerAmpSaturation = 26.79789f;
// Push-pull pair: 34.9 V/V through 0, flat from about ±1.6 V.
const std::array<float, kPowerAmpPoints> gcClipPATable = AC::MonotoneTable<kPowerAmpPoints>({{-2.0, -26.79789},
                                                                                             {-1.6, -26.79789},
                                                                                             {-1.0, -25.0},
                                                                                             {-0.5, -16.35598},
                                                                                             {-0.05, -1.745},
                                                                                             {0.0, 0.0},
                                                                                             {0.05, 1.745},
                                                                                             {0.5, 16.59011},
                                                                                             {1.0, 25.10922},
                                                                                             {1.5, 26.79574},
                                                                                             {2.0, 26.79574}},
                                                                                            -2.0, 2.0);
} // namespace PreAmpClippers

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (bass, mid, treble).
const Term kToneStack[] = {
    {{0, 0, 0}, {144, 0.0222464, 0, 2.624e5, 557.8048, 0.1720928, 1.27776e-5}},
    {{0, 0, 1}, {32, 0.046464, 1.27776e-5, 6.4e4, 135.328, 0.0404096, 3.1944e-6}},
    {{0, 1, 0}, {140.8, 0.0968, 1.095776e-5, 0, 144.32, -0.00242528, -1.5004e-6}},
    {{1, 0, 0}, {5.76e3, 0.889856, 0, 2.56e5, 6.163712e3, 5.025152, 0.000511104}},
    {{0, 0, 2}, {0, 0, 0, 0, -8, -0.016016, -3.1944e-6}},
    {{0, 2, 0}, {0, -0.0792, -1.095776e-5, 0, -3.52, -0.08219552, -1.12772e-5}},
    {{0, 1, 1}, {0, 0, -1.27776e-5, 0, 35.2, -0.0022352, -1.09384e-6}},
    {{1, 0, 1}, {0, 0, 0.000511104, 0, 1.376e3, 1.151744, 0.000127776}},
    {{1, 1, 0}, {0, 3.168, 0.0004383104, 0, 140.8, 3.2878208, 0.000451088}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -0.01892, -2.10056e-6}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.0044, 7.744e-7}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -0.176, -0.000127776}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 0.7568, 8.40224e-5}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 2.42e-6}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -9.68e-5}},
};

constexpr float kInputScale = 0.25f;
constexpr double kHighPassPole = 94.2477798;   // 15 Hz
constexpr double kPresenceCorner = 17592.9199; // 2.8 kHz, rad/s
const float kOutputScale = std::pow(10.0f, -1.775f);
// About 0.0791. With the factor 41 in Process, an input of 1 becomes about 3.24 ahead of the gain
// network.
const float kInputGain = kInputScale * TK::Utils::dB2Linear(-10.0f);
} // namespace

// Twice 26.79789 times about 0.0168 comes to about 0.9.
float Amp::OutputBound() noexcept
{
    // The output high-pass can at most double the power curve's swing.
    return 2.0f * PreAmpClippers::kPowerAmpSaturation * kOutputScale;
}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    using namespace PreAmpClippers;
    // The last two arguments are the slopes outside the table: flat below the range and -0.195
    // above it, so an input 10 past the top gives about 1.95 less than -210.139.
    preAmp_.Initialize(gcClip2Table.data(), kPreAmpPoints, kPreAmpMin, kPreAmpMax, 0.0f, kPreAmpSlopeAbove);
    AC::InitializeFlatCurve(powerAmp_, gcClipPATable, -2.0f, 2.0f);
    // Input 0 has a grid point in both tables, 46 and 1000, but a rounded step can miss it
    // slightly, and a non-zero value there would turn silence into an offset. Pinning works on
    // curves that are already set up, so it follows them.
    AC::PinOrigin(preAmp_, kPreAmpMin, kPreAmpMax);
    AC::PinOrigin(powerAmp_, -2.0f, 2.0f);
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Amp::Deinitialize()
{
    preAmp_.Deinitialize();
    powerAmp_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    // No knob moves the two 15 Hz high-passes, so they are designed only here.
    AC::Load(brightHighPass_, AC::OnePoleHighPass(kHighPassPole), fs);
    UpdateBrightGain();
    UpdateNormalGain();
    UpdateToneStack();
    UpdatePresence();
    AC::Load(outputHighPass_, AC::OnePoleHighPass(kHighPassPole), fs);
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == presenceKnob_)
        return;
    presenceKnob_ = x;
    UpdatePresence();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneStack();
}

void Amp::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneStack();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneStack();
}

void Amp::GainB(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gainB_)
        return;
    gainB_ = x;
    UpdateBrightGain();
}

void Amp::GainN(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gainN_)
        return;
    gainN_ = x;
    UpdateNormalGain();
}

void Amp::Channel(int channel)
{
    // There is no test for an unchanged channel, so a repeated call clears the history again. A
    // value other than 0 or 1 is stored too, and Process then feeds the scaled input straight to
    // the pre-amp curve.
    channel_ = channel;
    if (channel == 0) {
        // This network stood still while the other channel ran, so its history belongs to an older
        // signal and could be heard as a burst on return.
        normalGain_.Reset();
        UpdateNormalGain();
    } else if (channel == 1) {
        brightHighPass_.Reset();
        brightGain_.Reset();
        UpdateBrightGain();
    }
}

void Amp::UpdateBrightGain()
{
    if (!life_.Designable())
        return;
    // bb is 0 at both b = 0 and b = 1 and takes A[2] with it, which would lower the order of the
    // denominator; the clamp keeps the knob off both ends. The clamped value is not stored, so
    // gainB_ keeps the knob position.
    const double b = AC::AudioTaper(std::clamp(gainB_, 0.01f, 0.999f)), bb = b - b * b;
    AC::Analog2 p;
    // B[0] is not zero, so this network passes DC and the high-pass ahead of it has to block it.
    // At b = 0.5 the DC gain is 540 / 3160, about 0.17.
    p.B[0] = 1080.0 * b, p.B[1] = 0.1458 * b;
    p.A[0] = 2160.0 + 4000.0 * bb, p.A[1] = 0.166212 + 0.6156 * bb, p.A[2] = 1.0206e-5 * bb;
    AC::Load(brightGain_, p, life_.SampleRate());
}

void Amp::UpdateNormalGain()
{
    if (!life_.Designable())
        return;
    // No clamp is needed here, because A[2] stays at about 0.00457 at both k = 0 and k = 1. At k =
    // 0 the numerator is zero and the channel is silent. The mid-band gain is B[1] / A[1], about
    // 0.17 at k = 0.5 and 0.49 at k = 1.
    const double k = AC::AudioTaper(gainN_);
    AC::Analog2 p;
    p.B[1] = 29.7 * k;
    p.A[0] = 2700.0 + 5000.0 * k;
    p.A[1] = 59.6077652 + 110.769501 * k - 110.0 * k * k;
    p.A[2] = 0.00457083015 + 0.0169290006 * k - 0.0169290006 * k * k;
    AC::Load(normalGain_, p, life_.SampleRate());
}

void Amp::UpdateToneStack()
{
    // Written back ahead of the check, so bass_ holds at least 0.01 after any call, even before a
    // design is possible.
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    // Each table row adds its coefficients times bass, mid and treble raised to the row's powers.
    // With mid at 0 and treble at 1 the treble terms of D3 cancel (3.1944e-6 - 3.1944e-6, and
    // likewise for bass times treble), so N3 equals D3 and the top passes at unity.
    const std::array<double, 3> v = {AC::DoubleAudioTaper(bass_), mid_, treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // Only the middle term carries the peak, so the gain is 1 far from 2.8 kHz and equals peak at
    // it. Knob 0 gives peak = 1 and a flat response, 0.5 gives 1.778 (5 dB) and 1 gives 3.162 (10
    // dB).
    const double peak = std::pow(10.0, presenceKnob_ / 2.0), w = kPresenceCorner;
    AC::Analog2 p;
    p.B[0] = w * w, p.B[1] = 3.33333325 * w * peak, p.B[2] = 1.0;
    p.A[0] = w * w, p.A[1] = 3.33333325 * w, p.A[2] = 1.0;
    AC::Load(presence_, p, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Writes the scaled input to out; the later stages work on out in place and do not read in
    // again.
    AC::ScaleBlock(in, out, n, kInputGain);
    AC::ScaleBlock(out, n, 41.0f);
    if (channel_ == 0) {
        normalGain_.Process(out, n);
    } else if (channel_ == 1) {
        brightHighPass_.Process(out, n);
        brightGain_.Process(out, n);
    }
    AC::ShapeBlock(shapers_[0], preAmp_, out, n);
    toneStack_.Process(out, n);
    presence_.Process(out, n);
    AC::ShapeBlock(shapers_[1], powerAmp_, out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, kOutputScale);
}

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi

TONEWELL_REGISTER_AMP(16, Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi::Amp)
