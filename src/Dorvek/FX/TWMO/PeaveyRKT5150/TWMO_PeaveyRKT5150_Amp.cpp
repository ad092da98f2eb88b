/*
 * Models a high-gain amplifier head as a fixed series of filters around two table-driven curves.
 * Setters store a knob value and redesign just the section that depends on it, while SetSampleRate
 * redesigns all of them. Process then runs the finished sections in order on the output buffer,
 * with no design work. Gain acts before the first curve and Volume before the second, so both
 * change the distortion as well as the loudness.
 */
#include "Dorvek/FX/TWMO/PeaveyRKT5150/TWMO_PeaveyRKT5150_Amp.h"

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

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::PeaveyRKT5150 {

namespace AC = AmpCommon;
using TK::Utils;

namespace PreAmpClippers {
constexpr unsigned kPoints = 101;
constexpr float kRange = 0.04f;
// Very steep (about 9953 V/V through 0) and asymmetric: flat at 88.34534 from 0.0096 up.
const std::array<float, kPoints> gcClip2Table = AC::MonotoneTable<kPoints>({{-0.04, -158.231},
                                                                            {-0.016, -149.835},
                                                                            {-0.008, -77.83997},
                                                                            {0.0, 0.0},
                                                                            {0.004, 40.16803},
                                                                            {0.008, 80.17604},
                                                                            {0.0096, 88.34534},
                                                                            {0.04, 88.34534}},
                                                                           -kRange, kRange);
} // namespace PreAmpClippers

namespace VOutClipper {
constexpr unsigned kPoints = 101;
constexpr float kRange = 20.0f;
// Shared by the table's last two anchors and OutputBound, so the stated bound follows the curve if
// this value changes.
constexpr float kSaturation = 15.53092f;
// Only the positive half is listed; the negative half is its mirror image. The slope near zero is
// about 1.53 (3.058 / 2), and the curve is flat from 15.2 up.
const AC::Anchor kHalf[] = {{2.0, 3.058},   {4.0, 6.075151},     {8.0, 11.7363},
                            {12.0, 15.116}, {15.2, kSaturation}, {20.0, kSaturation}};
const std::array<float, kPoints> pTable5 = AC::MonotoneTable<kPoints>(AC::OddSymmetric(kHalf), -kRange, kRange);
} // namespace VOutClipper

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (bass, mid, treble).
const Term kToneStack[] = {
    {{0, 0, 0}, {530.395, 0.10137336, 0, 9.7e5, 2.67458e3, 0.92180066, 7.6177365e-5}},
    {{0, 0, 1}, {138.225, 0.2858493, 7.6177365e-5, 0, 0, 0, 0}},
    {{0, 1, 0}, {517, 0.657107, 9.6275223e-5, 0, 1.067e3, 0.769604, 0.00010113761}},
    {{1, 0, 0}, {2.18929e4, 4.1843472, 0, 0, 2.18929e4, 26.249907, 0.0031443423}},
    {{0, 2, 0}, {0, -0.5834345, -9.6275223e-5, 0, -550, -1.2305095, -0.00017731497}},
    {{0, 1, 1}, {0, 0.078375, 4.862385e-6, 0, 0, 0, 0}},
    {{1, 0, 1}, {0, 0, 0.0031443423, 0, 0, 0, 0}},
    {{1, 1, 0}, {0, 24.08219, 0.0039739135, 0, 0, 24.08219, 0.0039739135}},
    {{0, 2, 1}, {0, -0.078375, -8.103975e-5, 0, 0, 0, 0}},
    {{1, 2, 0}, {0, -12.4135, -0.002048409, 0, 0, -12.4135, -0.002048409}},
};

// 32 dB is a factor of about 39.8, which lifts the signal towards the narrow ±0.04 input range of
// the first curve.
const float kPreCurveBoost = Utils::dB2Linear(32.0f);

} // namespace

float Amp::OutputBound() noexcept
{
    // The output curve's swing through the two high-passes: the first can at most double a
    // bounded signal, the critically damped second one at most 2 + 2/e² times it.
    return VOutClipper::kSaturation * 2.0f * (2.0f + 2.0f * std::exp(-2.0f));
}

// The input gain is about 1.17 and the output drive about 0.2; neither changes afterwards.
Amp::Amp() : inputGain_(Utils::dB2Linear(1.37935638f)), outputDrive_(Utils::dB2Linear(-14.0f)) {}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    AC::InitializeFlatCurve(preAmp_, PreAmpClippers::gcClip2Table, -PreAmpClippers::kRange, PreAmpClippers::kRange);
    AC::InitializeFlatCurve(outputCurve_, VOutClipper::pTable5, -VOutClipper::kRange, VOutClipper::kRange);
    AC::PinOrigin(preAmp_, -PreAmpClippers::kRange, PreAmpClippers::kRange);
    AC::PinOrigin(outputCurve_, -VOutClipper::kRange, VOutClipper::kRange);
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Amp::Deinitialize()
{
    preAmp_.Deinitialize();
    outputCurve_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    // The rate must be stored first, because the four updates below read it back from life_.
    life_.SetSampleRate(fs);
    UpdateStaticPreFilters();
    UpdateGainDependentFilters();
    UpdateToneEQ();
    UpdatePresence();
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    // Sections() lists only the filters, so the shapers' own state has to be cleared separately.
    shapers_.Reset();
}

void Amp::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    // gain_ holds the scaled value, so the comparison must use it too: a travel of 0.5 is stored
    // as 0.32, and full travel as 0.64.
    const float g = 0.64f * x;
    if (g == gain_)
        return;
    gain_ = g;
    UpdateGainDependentFilters();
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
    // No filter depends on the volume, so nothing is redesigned; Process reads it at the next
    // block. A travel of 0.5 gives the default 0.075.
    volume_ = 0.15f * x;
}

void Amp::UpdateStaticPreFilters()
{
    // A knob moved before a design is possible is still stored by its setter, and SetSampleRate
    // later designs from the stored values.
    if (!life_.Designable())
        return;
    const float fs = life_.SampleRate();
    AC::Load(inputBandPass_, AC::TwoPoleBandPass(AC::Omega(15.0f, fs), AC::Omega(6800.0f, fs)), fs);
    float b[2], a[1];
    TK::Filter::MakeAnalogShelfLowMitra(b, a, 1.0f, -3.0f, 255.0f, fs);
    inputLowShelf_.SetCoeffsZ(b[0], b[1], a[0]);
    AC::Load(midBandPass_, AC::TwoPoleBandPass(AC::Omega(300.0f, fs), AC::Omega(1600.0f, fs), 2.0), fs);
    // B[k] and A[k] are the factors of s^k. Two real poles multiply out to s² + (w1 + w2)s +
    // w1·w2, and the matching B[0] gives unity gain at DC.
    const double w1 = AC::Omega(1700.0f, fs), w2 = AC::Omega(2800.0f, fs);
    AC::Analog2 lp;
    lp.B[0] = w1 * w2;
    lp.A[0] = w1 * w2, lp.A[1] = w1 + w2, lp.A[2] = 1.0;
    AC::Load(preAmpLowPass_, lp, fs);
    // One second-order section holds both a shelf and the 11.4 kHz low-pass pole. The zero to pole
    // ratio, 9.082 / 4.347 = 2.089, cancels g = 0.479, so the gain is 1 at DC and settles 6.4 dB
    // lower above the shelf, until the top cut sets in.
    const double w = AC::Omega(11400.0f, fs), p = Utils::PreWarpFreq(150.0f, fs), g = Utils::dB2Linear(-6.4f);
    const double zero = 9.0819664 * p, pole = 4.34690237 * p;
    AC::Analog2 cut;
    cut.B[0] = g * w * zero, cut.B[1] = g * w;
    cut.A[0] = w * pole, cut.A[1] = w + pole, cut.A[2] = 1.0;
    AC::Load(shelfAndTopCut_, cut, fs);
    // B[0] stays zero, so this section blocks DC, including the offset that the asymmetric first
    // curve produces.
    AC::Analog2 post;
    post.B[1] = 1.14832079, post.B[2] = 0.000707945786;
    post.A[0] = 514.153992, post.A[1] = 5.90770054, post.A[2] = 0.01;
    AC::Load(postCurve_, post, fs);
    // A single pole at 94.25 rad/s, about 15 Hz.
    AC::Analog1 hp;
    hp.B[1] = 1.0;
    hp.A[0] = 94.2477798, hp.A[1] = 1.0;
    AC::Load(outputHighPass_, hp, fs);
    // The damping term 1633.63 is twice the root of 667185.25 (816.81 rad/s, about 130 Hz), so
    // both poles coincide. OutputBound relies on this critical damping.
    AC::Analog2 hp2;
    hp2.B[2] = 1.0;
    hp2.A[0] = 667185.25, hp2.A[1] = 1633.62817, hp2.A[2] = 1.0;
    AC::Load(outputHighPass2_, hp2, fs);
}

void Amp::UpdateGainDependentFilters()
{
    if (!life_.Designable())
        return;
    const double g = gain_;
    // The upper corner falls as the gain rises: gain_ = 0.43 gives 1912 Hz, and the maximum 0.64
    // gives 1576 Hz.
    const double w1 = AC::Omega(300.0f, life_.SampleRate()),
                 w2 = AC::Omega(static_cast<float>(1000.0 + 1600.0 * (1.0 - g)), life_.SampleRate());
    // Each zero lies below its pole by the square of its factor, so lows are cut against highs: by
    // 2g + 6 dB at the first corner and 36(1 - g) dB at the second. For g = 0.43 that is 6.86 dB
    // and 20.52 dB, so turning the gain up restores the lows. The highs pass at g itself, and g =
    // 0 zeroes the whole numerator.
    const double a = std::pow(10.0, -0.9 * (1.0 - g)), b = std::pow(10.0, -(2.0 * g + 6.0) / 40.0);
    const double z1 = w1 * b, z2 = w2 * a, p1 = w1 / b, p2 = w2 / a;
    AC::Analog2 h;
    h.B[0] = g * z1 * z2, h.B[1] = g * (z1 + z2), h.B[2] = g;
    h.A[0] = p1 * p2, h.A[1] = p1 + p2, h.A[2] = 1.0;
    AC::Load(gainShelves_, h, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    if (!life_.Designable())
        return;
    // The order must match the powers in kToneStack: bass, mid, treble. Only bass goes through a
    // taper.
    const std::array<double, 3> v = {AC::DoubleAudioTaper(bass_), mid_, treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

void Amp::UpdatePresence()
{
    if (!life_.Designable())
        return;
    // A peak at 110 Hz whose centre gain is c², which is 9 dB times the knob: 0.5 gives 4.5 dB. At
    // 0, c is 1, numerator and denominator are equal and the section is flat.
    const double w = AC::Omega(110.0f, life_.SampleRate()), c = std::pow(10.0, 9.0 * presenceKnob_ / 40.0);
    AC::Analog2 h;
    h.B[0] = 1.0, h.B[1] = c / (1.6 * w), h.B[2] = 1.0 / (w * w);
    h.A[0] = 1.0, h.A[1] = 1.0 / (1.6 * c * w), h.A[2] = 1.0 / (w * w);
    AC::Load(presence_, h, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // This is the only read of the input; the remaining steps work in place on out.
    AC::ScaleBlock(in, out, n, inputGain_);
    inputBandPass_.Process(out, n);
    inputLowShelf_.Process(out, n);
    AC::ScaleBlock(out, n, kPreCurveBoost);
    gainShelves_.Process(out, n);
    midBandPass_.Process(out, n);
    preAmpLowPass_.Process(out, n);
    shelfAndTopCut_.Process(out, n);
    // Each curve keeps its own shaper slot, because a slot carries state from block to block.
    AC::ShapeBlock(shapers_[0], preAmp_, out, n);
    postCurve_.Process(out, n);
    toneStack_.Process(out, n);
    presence_.Process(out, n);
    // Scaling ahead of the output curve makes the volume decide how far the signal runs into
    // saturation. The default factor is 0.075 × 0.2, about 0.015.
    AC::ScaleBlock(out, n, volume_ * outputDrive_);
    AC::ShapeBlock(shapers_[1], outputCurve_, out, n);
    outputHighPass_.Process(out, n);
    outputHighPass2_.Process(out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::PeaveyRKT5150

TONEWELL_REGISTER_AMP(17, Vorn::Dorvek::FX::TWMO::PeaveyRKT5150::Amp)
