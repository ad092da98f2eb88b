/*
 * Sends a mono block through filters and waveshapers whose coefficients are worked out when a
 * control or the sample rate changes, not inside Process. Setters store their value and, where a
 * filter depends on it, call the matching Update method. Those designs return early until life_
 * says the rate is usable, so knobs may be set first; SetSampleRate then runs all five from the
 * stored values. Process follows one of two branches by overdrive_, and both share the first
 * stage, clip, tone stack, presence and activeMaster_.
 */
#include "Dorvek/FX/TWMO/SoldanoSLO100/TWMO_SoldanoSLO100_Amp.h"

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
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::SoldanoSLO100 {

namespace AC = AmpCommon;
using TK::Utils;

namespace PreAmpClippers {
// Spread evenly, 107 points over 16.96 V lie 0.16 V apart, which puts 0 V on entry 31 (4.96 /
// 0.16). Changing the count or one limit alone moves the grid off the origin.
constexpr unsigned kTriodePoints = 107;
constexpr float kTriodeMin = -4.96f, kTriodeMax = 12.0f;
// Normal channel: about -25 V/V through 0.
const std::array<float, kTriodePoints> gcClip2NTable = AC::MonotoneTable<kTriodePoints>({{-4.96, 93.28159},
                                                                                         {-3.0, 80.0},
                                                                                         {-1.5, 42.0},
                                                                                         {-0.1, 2.5},
                                                                                         {0.0, 0.0},
                                                                                         {0.1, -2.5},
                                                                                         {2.0, -50.0},
                                                                                         {5.0, -150.0},
                                                                                         {7.84, -200.198},
                                                                                         {12.0, -223.1364}},
                                                                                        kTriodeMin, kTriodeMax);
constexpr float kClip2NSlopeAbove = -0.374594688f;
// Overdrive channel, first stage: about -28 V/V through 0.
const std::array<float, kTriodePoints> gcClip2ODTable = AC::MonotoneTable<kTriodePoints>({{-4.96, 105.3646},
                                                                                          {-3.0, 92.0},
                                                                                          {-1.5, 47.0},
                                                                                          {-0.1, 2.8},
                                                                                          {0.0, 0.0},
                                                                                          {0.1, -2.8},
                                                                                          {2.0, -56.0},
                                                                                          {5.0, -165.0},
                                                                                          {7.84, -211.5065},
                                                                                          {12.0, -218.5278}},
                                                                                         kTriodeMin, kTriodeMax);
constexpr float kClip2ODSlopeAbove = -0.189967573f;

// 100 points over 7.92 V give a step of 0.08 V, so 0 V falls between entries 62 (-0.02 V) and 63
// (0.06 V) instead of on one.
constexpr unsigned kSecondPoints = 100;
constexpr float kSecondMin = -4.98f, kSecondMax = 2.94f;
// Overdrive channel, second stage: flat at 9.747614 up to about -4.3 V, then close to
// -2.37 V/V through 0.
const std::array<float, kSecondPoints> gcClip3ODTable = AC::MonotoneTable<kSecondPoints>(
    {{-4.98, 9.747614}, {-4.3, 9.747614}, {-3.9, 9.05}, {0.0, 0.0}, {2.94, -6.99538}}, kSecondMin, kSecondMax);
// Close to the slope of the last table segment, -6.99538 / 2.94 ≈ -2.38, so this stage carries on
// almost straight past 2.94 V, where the two triode tables have already flattened.
constexpr float kClip3ODSlopeAbove = -2.38728762f;
} // namespace PreAmpClippers

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (bass, mid, treble).
const Term kToneStack[] = {
    {{0, 0, 0}, {32.752, 0.00517376, 0, 6.72e4, 166.984, 0.05009824, 3.5344e-6}},
    {{0, 0, 1}, {7.52, 0.0141376, 3.5344e-6, 3.2e4, 79.544, 0.02328192, 1.7672e-6}},
    {{0, 1, 0}, {32, 0.020136, 2.23344e-6, 0, 33.6, -0.008252, -1.12424e-6}},
    {{1, 0, 0}, {1.31008e3, 0.2069504, 0, 1.28e5, 1.56576e3, 1.4384256, 0.000141376}},
    {{0, 0, 2}, {0, 0, 0, 0, -3.76, -0.0089488, -1.7672e-6}},
    {{0, 2, 0}, {0, -0.016376, -2.23344e-6, 0, -1.6, -0.018068, -2.41016e-6}},
    {{0, 1, 1}, {0, 0, -3.5344e-6, 0, 16, -0.005348, -1.00392e-6}},
    {{1, 0, 1}, {0, 0, 0.000141376, 0, 624.96, 0.6485248, 7.0688e-5}},
    {{1, 1, 0}, {0, 0.65504, 8.93376e-5, 0, 64, 0.72272, 9.64064e-5}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -0.007812, -7.6328e-7}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.00188, 8.272e-7}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -0.0752, -7.0688e-5}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 0.31248, 3.05312e-5}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 9.4e-7}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -3.76e-5}},
};

} // namespace

// Each curve is given the same limits its table was sampled over; a mismatch would stretch or
// shift the curve along the input axis.
Amp::Amp()
    : normalCurve_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip2NTable, PreAmpClippers::kTriodeMin,
                                                 PreAmpClippers::kTriodeMax, 0.0f, PreAmpClippers::kClip2NSlopeAbove)),
      odCurve1_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip2ODTable, PreAmpClippers::kTriodeMin,
                                              PreAmpClippers::kTriodeMax, 0.0f, PreAmpClippers::kClip2ODSlopeAbove)),
      odCurve2_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip3ODTable, PreAmpClippers::kSecondMin,
                                              PreAmpClippers::kSecondMax, 0.0f, PreAmpClippers::kClip3ODSlopeAbove))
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
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    // The rate has to be stored before the designs below, because each of them reads it back from
    // life_.
    life_.SetSampleRate(fs);
    UpdateFilters();
    UpdateODGainShelf();
    UpdateH1Filter();
    UpdateToneStack();
    UpdatePresence();
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    // The shapers are not part of Sections(), so they need their own reset or their old signal
    // would survive this call.
    shapers_.Reset();
}

void Amp::NormalGain(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The floor at 0 keeps pow from returning NaN, which a negative base with a fractional
    // exponent would give. A travel value of 0.5 becomes a gain of about 0.20.
    normalGain_ = std::pow(std::max(x, 0.0f), 2.32f);
}

void Amp::Crunch(bool on)
{
    if (on == crunch_)
        return;
    // Stored even while the overdrive channel plays, where UpdateH1Filter ignores it; the boost
    // then comes back when overdrive is switched off.
    crunch_ = on;
    UpdateH1Filter();
}

void Amp::Bright(bool on) { bright_ = on; }

void Amp::Overdrive(bool on)
{
    // These filters stand still while the normal channel plays, so on the way in they are cleared
    // of signal left from the last time overdrive ran. Repeating the call with overdrive already
    // on leaves their state alone.
    if (on && !overdrive_) {
        odBandPass_.Reset();
        odHighPass_.Reset();
        odLowPass_.Reset();
    }
    // Must be set before the two calls below: the first-stage gain and the choice of master both
    // read it.
    overdrive_ = on;
    UpdateH1Filter();
    SelectMaster();
}

void Amp::ODGain(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The tapered value works twice: Process scales the block by it, and the shelf's two corners
    // move with it, so the shelf has to be redesigned here. Travel 0.5 gives about 0.27.
    odGain_ = std::pow(std::max(x, 0.0f), 1.89125144f);
    UpdateODGainShelf();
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

void Amp::NormalMaster(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == normalMaster_)
        return;
    normalMaster_ = x;
    UpdateH1Filter();
    SelectMaster();
}

void Amp::ODMaster(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == odMaster_)
        return;
    odMaster_ = x;
    UpdateH1Filter();
    SelectMaster();
}

void Amp::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == presenceKnob_)
        return;
    presenceKnob_ = x;
    UpdatePresence();
}

void Amp::UpdateFilters()
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    // Corners are in rad/s, not Hz: the 188.49556 of the overdrive high-pass below is 2π·30, and
    // the 439.822998 of the output high-pass is 2π·70.
    AC::Load(brightFilter_, AC::ZeroPoleShelf(4711.72412, 8378.76367, Utils::dB2Linear(5.0f)), fs);
    AC::Load(normalShelf_, AC::ZeroPoleShelf(4723.57812, 18804.9062, Utils::dB2Linear(-21.0f)), fs);
    AC::Analog2 bp;
    // The peak gain of this band-pass is B[1] / A[1], here 1.50 · 1.20 ≈ 1.79, reached at √A[0] ≈
    // 5620 rad/s, about 894 Hz.
    bp.B[1] = Utils::dB2Linear(3.5f) * 31640.2461;
    bp.A[0] = 3.1582734e7, bp.A[1] = 26389.3789, bp.A[2] = 1.0;
    AC::Load(odBandPass_, bp, fs);
    AC::Load(odHighPass_, AC::OnePoleHighPass(188.49556, Utils::dB2Linear(-4.0f)), fs);
    AC::Analog2 lp;
    // A[1] is twice √A[0] = 18849.6 rad/s, so both poles sit at 3 kHz (Q = 0.5), and B[0] = A[0]
    // makes the gain at DC exactly 1.
    lp.B[0] = 3.55305792e8;
    lp.A[0] = 3.55305792e8, lp.A[1] = 37699.1133, lp.A[2] = 1.0;
    AC::Load(odLowPass_, lp, fs);
    AC::Load(outputHighPass_, AC::OnePoleHighPass(439.822998, Utils::dB2Linear(4.0f)), fs);
}

void Amp::UpdateH1Filter()
{
    if (!life_.Designable())
        return;
    // The peak gain at about 561 Hz is g · 1501.04 / 28714.16: roughly 66 at 62 dB, and 930 once
    // crunch adds 23 dB. Crunch counts only on the normal channel.
    double g = Utils::dB2Linear(62.0f);
    if (crunch_ && !overdrive_)
        g *= Utils::dB2Linear(23.0f);
    AC::Analog2 p;
    p.B[1] = g * 1501.04041;
    p.A[0] = 1.2435702e7, p.A[1] = 28714.1562, p.A[2] = 1.0;
    AC::Load(firstStage_, p, life_.SampleRate());
}

void Amp::UpdateODGainShelf()
{
    if (!life_.Designable())
        return;
    // The corners move apart symmetrically around 800 Hz on a log scale. With odGain_ at 1, e is 0
    // and they coincide, which cancels the shelf; at 0, e is 0.5 and they lie at about 253 and
    // 2530 Hz, a ratio of ten.
    const double wc = 2.0 * std::numbers::pi * 800.0, e = (1.0 - static_cast<double>(odGain_)) / 2.0;
    AC::Load(odGainShelf_, AC::ZeroPoleShelf(wc * std::pow(10.0, -e), wc * std::pow(10.0, e)), life_.SampleRate());
}

void Amp::UpdateToneStack()
{
    if (!life_.Designable())
        return;
    // The order bass, mid, treble must match the exponent columns of kToneStack. Bass is clamped
    // before its taper, and treble, unlike the other two, may reach 0.
    const std::array<double, 3> v = {AC::AudioTaperD(std::clamp(bass_, 0.001f, 1.0f)), std::clamp(mid_, 0.001f, 1.0f),
                                     treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    const double G = Utils::dB2Linear(-17.0f), P = presenceKnob_;
    AC::Analog2 h;
    // Both branches give a flat response of G at the split, so the knob passes it without a jump:
    // 0.163991511 is the split to the fourth power, which makes c = 1 here, and u = 0 makes a = 1
    // in the other.
    if (P <= kPresenceSplit) {
        const double w = 2.0 * std::numbers::pi * Utils::PreWarpFreq(11000.0f, life_.SampleRate());
        const double p4 = P * P * P * P;
        // The gain at the centre is G · c². At P = 0, c is 10^(-0.3), so the dip is 12 dB deep; it
        // fills in with the fourth power of the knob.
        const double c = std::pow(10.0, -12.0 * (1.0 - p4 / 0.163991511) / 40.0), q = 1.22 - 1.02 * p4;
        h.B[0] = G, h.B[1] = G * c / (w * q), h.B[2] = G / (w * w);
        h.A[0] = 1.0, h.A[1] = 1.0 / (c * w * q), h.A[2] = 1.0 / (w * w);
    } else {
        // u runs from 0 at the split to 1 at full knob. Gain stays G at DC and tends to G · a⁴ at
        // high frequencies, so u = 1 gives a 15 dB lift, from -17 to -2 dB.
        const double u = (P - kPresenceSplit) / 0.363636374, a = std::pow(10.0, 15.0 * u / 80.0);
        const double w = 2.0 * std::numbers::pi * Utils::PreWarpFreq(1000.0f, life_.SampleRate());
        h.B[0] = G * a * a, h.B[1] = G * a * a * a / (0.29 * w), h.B[2] = G * a * a * a * a / (w * w);
        h.A[0] = a * a, h.A[1] = a / (0.29 * w), h.A[2] = 1.0 / (w * w);
    }
    AC::Load(presence_, h, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Only this stage reads in; everything after it works in place on out.
    firstStage_.Process(in, out, n);
    if (overdrive_) {
        // Gain comes before the curves, so it sets how hard they are driven. Each nonlinear step
        // keeps its own shapers_ slot: 0 and 1 here, 2 on the normal channel, 3 for the shared
        // clip.
        AC::ScaleBlock(out, n, odGain_);
        odGainShelf_.Process(out, n);
        odBandPass_.Process(out, n);
        AC::ShapeBlock(shapers_[0], odCurve1_, out, n);
        odHighPass_.Process(out, n);
        odLowPass_.Process(out, n);
        AC::ShapeBlock(shapers_[1], odCurve2_, out, n);
    } else {
        AC::ScaleBlock(out, n, normalGain_);
        if (bright_)
            brightFilter_.Process(out, n);
        AC::ShapeBlock(shapers_[2], normalCurve_, out, n);
        normalShelf_.Process(out, n);
    }
    outputHighPass_.Process(out, n);
    AC::ClampBlock(shapers_[3], out, n, -kClipLimit, kClipLimit);
    toneStack_.Process(out, n);
    presence_.Process(out, n);
    // Applied after the last nonlinear step, so the master changes loudness without changing the
    // distortion.
    AC::ScaleBlock(out, n, activeMaster_);
}

} // namespace Vorn::Dorvek::FX::TWMO::SoldanoSLO100

TONEWELL_REGISTER_AMP(13, Vorn::Dorvek::FX::TWMO::SoldanoSLO100::Amp)
