/*
 * Models a two-stage preamp as a fixed chain of filters around two table-driven waveshapers,
 * followed by tone stack, volume and presence. Process copies the input through the first filter
 * into out and does the rest in place. The gain network sits ahead of both shapers and sets how
 * hard they are driven, while the volume comes after them and changes level without changing the
 * clipping. Knob setters cache the mapped value and redesign just the networks that depend on it;
 * those designs are skipped until a sample rate is known, and SetSampleRate then runs them all.
 */
#include "Dorvek/FX/TWMO/MarshallAFD100/TWMO_MarshallAFD100_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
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

namespace Vorn::Dorvek::FX::TWMO::MarshallAFD100 {

namespace AC = AmpCommon;
using TK::Utils;

namespace PreAmpClippers {
// 99 points over -8 to 90 lie exactly 1 apart, so the whole-number knots below, the zero crossing
// among them, fall on table points. Changing the count or the range loses that.
constexpr unsigned kPoints = 99;
constexpr float kMin = -8.0f, kMax = 90.0f;
// Inverting triode, about -7.7 V/V through 0, bottoming out at 35 V and recovering slowly.
const std::array<float, kPoints> gcClip2Table = AC::MonotoneTable<kPoints>({{-8.0, 26.15068},
                                                                            {-5.0, 24.5},
                                                                            {-2.0, 14.0},
                                                                            {-1.0, 7.4},
                                                                            {0.0, 0.0},
                                                                            {1.0, -7.7},
                                                                            {8.0, -66.15511},
                                                                            {20.0, -165.0},
                                                                            {35.0, -211.1022},
                                                                            {90.0, -174.3276}},
                                                                           kMin, kMax);
// Slope for inputs above kMax. It is positive, like the end of the table, which climbs back from
// about -211 at 35 to about -174 at 90.
constexpr float kClip2SlopeAbove = 0.79405f;
// Second stage, about -37 V/V through 0, bottoming out at 13 V.
const std::array<float, kPoints> gcClip3Table = AC::MonotoneTable<kPoints>({{-8.0, 79.97559},
                                                                            {-4.0, 76.0},
                                                                            {-2.0, 60.0},
                                                                            {-1.0, 35.0},
                                                                            {0.0, 0.0},
                                                                            {1.0, -37.0},
                                                                            {3.0, -100.0},
                                                                            {6.0, -145.0},
                                                                            {13.0, -165.7168},
                                                                            {40.0, -158.0},
                                                                            {90.0, -142.6239}},
                                                                           kMin, kMax);
// Shallower than the first stage's slope, as is this table's own climb from about -166 at 13 to
// about -143 at 90.
constexpr float kClip3SlopeAbove = 0.321892f;
} // namespace PreAmpClippers

// UpdatePresence uses this squared, as -50 dB.
const float gcPresenceGainDC = Utils::dB2Linear(-25.0f);

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (bass, mid, treble).
const Term kToneStack[] = {
    {{0, 0, 0}, {3.089625e3, 0.4066205, 0, 6.3875e6, 1.3134671e4, 3.6010078, 0.00023014442}},
    {{0, 0, 1}, {646.25, 0.938355, 0.00022708191, 1.375e6, 2.8136211e3, 0.74608911, 5.0631772e-5}},
    {{0, 1, 0}, {3.025e3, 1.8081635, 0.00017409613, 0, 3.09155e3, -0.35851629, -5.0985111e-5}},
    {{1, 0, 0}, {1.404375e5, 18.48275, 0, 6.25e6, 1.5026631e5, 120.45444, 0.01046111}},
    {{0, 0, 2}, {0, 0, 0, 0, -142.175, -0.27767176, -5.0543892e-5}},
    {{0, 2, 0}, {0, -1.4953785, -0.00017409613, 0, -66.55, -1.5511538, -0.00017915931}},
    {{0, 1, 1}, {0, 0, -0.00022708191, 0, 665.5, -0.10466459, -2.2322227e-5}},
    {{1, 0, 1}, {0, 0, 0.010321905, 0, 2.960375e4, 24.403041, 0.0023014442}},
    {{1, 1, 0}, {0, 67.97175, 0.0079134605, 0, 3.025e3, 70.50699, 0.0081436049}},
    {{0, 2, 1}, {0, 0, 0, 0, 0, -0.31522073, -2.8309545e-5}},
    {{0, 1, 2}, {0, 0, 0, 0, 0, -0.0688127, 1.7238545e-5}},
    {{1, 0, 2}, {0, 0, 0, 0, 0, -3.12785, -0.0022974496}},
    {{1, 1, 1}, {0, 0, 0, 0, 0, 14.328215, 0.0012867975}},
    {{0, 2, 2}, {0, 0, 0, 0, 0, 0, 3.3305347e-5}},
    {{1, 1, 2}, {0, 0, 0, 0, 0, 0, -0.0015138794}},
};

// Angular frequency warped in advance, so that the corner lands on f after the bilinear transform.
double PreWarpedOmega(float f, float fs) { return 2.0 * std::numbers::pi * Utils::PreWarpFreq(f, fs); }
} // namespace

// Both tables have a knot at (0, 0), so the two stages add no offset to silence.
Amp::Amp()
    : firstTube_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip2Table, PreAmpClippers::kMin, PreAmpClippers::kMax,
                                               0.0f, PreAmpClippers::kClip2SlopeAbove)),
      secondTube_(AC::TableCurve::ThroughOrigin(PreAmpClippers::gcClip3Table, PreAmpClippers::kMin,
                                                PreAmpClippers::kMax, 0.0f, PreAmpClippers::kClip3SlopeAbove))
{
}

Amp::~Amp()
{
    // Skipped when the owner has already called Deinitialize, so the sections are not torn down
    // twice.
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
    life_.SetSampleRate(fs);
    UpdateFilters();
    UpdateGainNetwork();
    UpdateToneStack();
    UpdatePresence();
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    // The shapers keep state of their own and are not part of Sections, so they need a separate
    // reset.
    shapers_.Reset();
}

void Amp::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    gain_ = x;
    UpdateGainNetwork();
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
    // Clears the stack's history before the new coefficients load, so that state built up under
    // the old ones does not ring through the new filter. Treble does the same; Bass keeps the
    // history.
    toneStack_.Reset();
    UpdateToneStack();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
    toneStack_.Reset();
    UpdateToneStack();
}

void Amp::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == presenceKnob_)
        return;
    presenceKnob_ = x;
    UpdatePresence();
}

void Amp::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // A plain factor that does not depend on the sample rate, so it is set at once and
    // SetSampleRate need not repeat it.
    volumeGain_ = AC::AudioTaper(x);
}

void Amp::Channel(int mode)
{
    mode_ = mode;
    // The mode changes one design here, the inter-stage shelf. Process reads mode_ itself to
    // decide whether the boost runs.
    UpdateFilters();
}

void Amp::UpdateFilters()
{
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    AC::DesignHighShelf(inputShelf_, Utils::dB2Linear(57.0f), 12.0f, 200.0f, 0.47f, fs);
    AC::DesignHighPass1(couplingHighPass_, 1.0f, 7.0f, fs);
    const double w = PreWarpedOmega(10000.0f, fs);
    AC::Analog2 lp;
    // w²/(s + w)²: two equal poles, unity gain at DC and 6 dB down at 10 kHz.
    lp.B[0] = w * w;
    lp.A[0] = w * w, lp.A[1] = 2.0 * w, lp.A[2] = 1.0;
    AC::Load(preAmpLowPass_, lp, fs);
    // Designed whatever the mode, so its coefficients are ready when Channel switches to mode 1.
    AC::DesignPeaking(modeBoost_, 1.0f, 15.0f, 175.0f, 0.35f, fs);
    AC::DesignHighShelfMitra(interStageShelf_, Utils::dB2Linear(-6.0f), mode_ == 1 ? 6.0f : 7.5f, 500.0f, fs);
    // Designed in every mode: the high-pass runs in both, and a new sample rate must reach it.
    AC::Analog1 hp;
    hp.B[1] = 1.0;
    hp.A[0] = PreWarpedOmega(70.0f, fs), hp.A[1] = 1.0;
    AC::Load(outputHighPass_, hp, fs);
    // The second table reaches about 166 in magnitude. This -20 dB, together with the loss in the
    // presence network, brings the signal back down.
    AC::DesignLowPass2(outputLowPass_, Utils::dB2Linear(-20.0f), 5120.0f, 0.4f, fs);
}

void Amp::UpdateGainNetwork()
{
    if (!life_.Designable())
        return;
    // The knob reaches the taper as at most 0.72 of its travel. The product g · (1 - g) is 0 at
    // both ends of g and peaks at 0.25 for g = 0.5.
    const double g = AC::AudioTaper(0.72f * gain_), r = Utils::dB2Linear(-18.0f), swing = g * (1.0 - g);
    AC::Analog1 p;
    // Highs pass more freely than lows at middle settings. With g = 0.5 the gain is r · 750 /
    // 4000, about 0.19 r, at DC but r at high frequencies. At g = 0 both numerator terms vanish
    // and the stage is silent, while the constant 1500 keeps the denominator above zero.
    p.B[0] = r * 1500.0 * g, p.B[1] = r * 1.5 * swing;
    p.A[0] = 1500.0 + 1.0e4 * swing, p.A[1] = 1.5 * swing;
    AC::Load(gainNetwork_, p, life_.SampleRate());
}

void Amp::UpdateToneStack()
{
    if (!life_.Designable())
        return;
    // The order must match the exponent order of kToneStack: bass, mid, treble. Bass and mid are
    // held at 0.001 or more, and only bass goes through the audio taper.
    const std::array<double, 3> v = {AC::AudioTaperD(std::clamp(bass_, 0.001f, 1.0f)), std::clamp(mid_, 0.001f, 1.0f),
                                     treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // Turning the knob up lowers the taper's argument, from 1 at 0 to 0.4 at 1.
    const double p = AC::AudioTaperD(1.0 - 0.6 * presenceKnob_);
    const double g = static_cast<double>(gcPresenceGainDC) * gcPresenceGainDC;
    AC::Analog2 h;
    // The constant terms do not contain p, so the gain at DC stays near -25 dB (-50 dB times a
    // ratio of about 17.7). The knob acts above that: the ratio of the s terms, before g, rises
    // from about 19.5 at p = 1 to about 50.5 at p = 0.
    h.B[0] = g * 3.41687347e9, h.B[1] = g * (1.257441744e6 + 7.517121796e6 * p);
    h.A[0] = 1.93012224e8, h.A[1] = 2.4907343e4 + 4.248268928e5 * p, h.A[2] = 0.05559569598 + 0.3323565376 * p;
    AC::Load(presence_, h, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    inputShelf_.Process(in, out, n);
    couplingHighPass_.Process(out, n);
    preAmpLowPass_.Process(out, n);
    if (mode_ == 1)
        modeBoost_.Process(out, n);
    gainNetwork_.Process(out, n);
    // Each stage has its own shaper slot, because the oversampling state of one must not mix with
    // the other's.
    AC::ShapeBlock(shapers_[0], firstTube_, out, n);
    interStageShelf_.Process(out, n);
    AC::ShapeBlock(shapers_[1], secondTube_, out, n);
    toneStack_.Process(out, n);
    AC::ScaleBlock(out, n, volumeGain_);
    presence_.Process(out, n);
    outputHighPass_.Process(out, n);
    outputLowPass_.Process(out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::MarshallAFD100

TONEWELL_REGISTER_AMP(11, Vorn::Dorvek::FX::TWMO::MarshallAFD100::Amp)
