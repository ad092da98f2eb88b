/*
 * Models a tube amplifier as a chain of filters and static curves. Process scales the input into
 * out, then works in place on out through four waveshaping curves with filters between them.
 * Initialize loads the curves and the default trims; SetSampleRate then designs the filters. The
 * gain and tone setters store the knob before redesigning the filter it feeds, and skip the
 * redesign while none is possible, so SetSampleRate picks up values set early. The input network
 * and three of the curves invert, so the four sign flips cancel and the output keeps the input's
 * polarity.
 */
#include "Dorvek/FX/TWMO/BrekkaMH30/TWMO_BrekkaMH30_Amp.h"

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

namespace Vorn::Dorvek::FX::TWMO::BrekkaMH30 {

namespace AC = AmpCommon;
using TK::Utils;

// The pre-amp curves and the power-amp curve fall (the stages invert), the driver rises;
// each continues along its own end slopes beyond its domain.
namespace AmpClippers {
// Spread evenly, 107 points over 13.78 lie 0.13 apart, so point 30 falls exactly on x = 0 and
// interpolation does not cut across the origin. A new range or count should keep a point there,
// and the range has to be changed in Initialize as well, which states the same limits again.
const std::array<float, 107> gcClip1Table = AC::MonotoneTable<107>({{-3.9, 75.851},
                                                                    {-0.52, 15.3529},
                                                                    {-0.05, 1.49},
                                                                    {0.0, 0.0},
                                                                    {0.05, -1.49},
                                                                    {1.3, -39.2817},
                                                                    {4.68, -114.011},
                                                                    {9.88, -127.2435}},
                                                                   -3.9, 9.88);
const std::array<float, 107> gcClip2Table = AC::MonotoneTable<107>({{-3.9, 75.80519},
                                                                    {-0.05, 1.495},
                                                                    {0.0, 0.0},
                                                                    {0.05, -1.495},
                                                                    {2.99, -91.1411},
                                                                    {4.68, -125.235},
                                                                    {9.88, -130.3197}},
                                                                   -3.9, 9.88);
const std::array<float, 101> gcClip3Table = AC::MonotoneTable<101>({{-2.95, -33.12322},
                                                                    {-1.475, -26.2843},
                                                                    {-0.05, -0.93},
                                                                    {0.0, 0.0},
                                                                    {0.05, 0.93},
                                                                    {1.475, 26.2511},
                                                                    {2.95, 33.11664}},
                                                                   -2.95, 2.95);
// Only the positive side is listed; OddSymmetric adds the mirror, so {10.27, -24.406} also yields
// {-10.27, 24.406}. The size of the last anchor is repeated in kPowerAmpSwing, so the two must
// change together.
const AC::Anchor kClip4Half[] = {{0.5, -1.885}, {10.27, -24.406}, {39.5, -26.49904}};
const std::array<float, 101> gcClip4Table = AC::MonotoneTable<101>(AC::OddSymmetric(kClip4Half), -39.5, 39.5);
} // namespace AmpClippers

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns N1 N2 N3 D0 D1 D2 D3; powers of (t, m, l).
const Term kToneStack[] = {
    {{0, 0, 0}, {0.00054866384, 5.2351157e-08, 0.0, 1.0, 0.0065957871, 2.1038329e-06, 1.14893e-10}},
    {{0, 0, 1}, {6.1647622e-05, 1.8444968e-07, 5.0723661e-11, 0.13638026, 0.00089886494, 2.8245265e-07, 1.5885787e-11}},
    {{0, 1, 0}, {0.00054249905, 3.3567129e-07, 2.3720773e-11, 0.0, 0.00055, -1.2692639e-06, -8.9583653e-11}},
    {{1, 0, 0}, {0.0054866383, 5.2351159e-07, 0.0, 0.13638026, 0.0063113468, 1.6860402e-05, 1.1489301e-09}},
    {{0, 0, 2}, {0.0, 0.0, 0.0, 0.0, -8.5237652e-06, -5.5555478e-08, -1.3988538e-11}},
    {{0, 2, 0}, {0.0, -3.0176511e-07, -2.3720773e-11, 0.0, -7.5009139e-06, -3.2474242e-07, -2.5309352e-11}},
    {{0, 1, 1}, {0.0, 0.0, -5.0723661e-11, 0.0, 7.5009135e-05, -1.770741e-07, -1.4008684e-11}},
    {{1, 0, 1}, {0.0, 0.0, 5.0723664e-10, 0.0, 0.00074156764, 2.2468614e-06, 1.5885787e-10}},
    {{1, 1, 0}, {0.0, 3.017651e-06, 2.3720772e-10, 0.0, 7.5009135e-05, 3.247424e-06, 2.5309352e-10}},
    {{0, 2, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, -4.0786219e-08, -1.8771037e-12}},
    {{0, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -4.6880713e-09, 1.1410099e-11}},
    {{1, 0, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -4.6880711e-08, -1.3988538e-10}},
    {{1, 1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 4.0786219e-07, 1.8771037e-11}},
    {{0, 2, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.5784392e-12}},
    {{1, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -2.578439e-11}},
};

// Brings the power-amp curve's table end to about 1 before the output trim: 26.49904 × 0.0377216 ≈
// 0.9996.
constexpr float kOutputScale = 0.0377216153f;
constexpr float kPowerAmpSwing = 26.49904f;
// Used for both ends of the power-amp curve, which keeps it odd-symmetric outside the table too.
constexpr float kPowerAmpEndSlope = -0.0120183136f;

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
    // The power-amp curve keeps falling slowly beyond its domain: its swing for an input of
    // 1000 V, doubled by the 7 Hz high-pass at most, scaled out.
    const float swing = kPowerAmpSwing - kPowerAmpEndSlope * (1000.0f - 39.5f);
    // The end slope is negative, so subtracting it above adds to the swing: 26.499 + 0.01202 ×
    // 960.5 ≈ 38.04. Doubled, times 0.331 for −9.6 dB and times 0.03772, the bound is about 0.95.
    // The −9.6 repeats the default trim in Initialize and must follow it.
    return 2.0f * swing * Utils::dB2Linear(-9.6f) * kOutputScale;
}

// The fixed output scale is handed to the trim, so Process applies scale and trim in one
// multiplication.
Amp::Amp() : powerAmpOut_(kOutputScale) {}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    // The curve is flat to the left of −3.9 but keeps falling on the right: one unit past 9.88 it
    // reaches −127.24 − 0.31 ≈ −127.56.
    Load(preAmp1_, AmpClippers::gcClip1Table, -3.9f, 9.88f, 0.0f, -0.312702656f);
    Load(preAmp2_, AmpClippers::gcClip2Table, -3.9f, 9.88f, 0.0f, -0.0496852957f);
    Load(driver_, AmpClippers::gcClip3Table, -2.95f, 2.95f, 0.0190748684f, 0.598950863f);
    Load(powerAmp_, AmpClippers::gcClip4Table, -39.5f, 39.5f, kPowerAmpEndSlope, kPowerAmpEndSlope);
    inputNetwork_.Initialize(), couplingHighPass_.Initialize(), gainNetwork_.Initialize();
    toneStack_.Initialize(), outputHighPass_.Initialize();
    // Trims go back to their defaults here, so a trim set before Initialize is lost; the knob
    // fields are left as they were.
    preGain_.SetDb(0.0f), powerAmpIn_.SetDb(0.0f), powerAmpOut_.SetDb(-9.6f);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    preAmp1_.Deinitialize(), preAmp2_.Deinitialize(), driver_.Deinitialize(), powerAmp_.Deinitialize();
    inputNetwork_.Deinitialize(), couplingHighPass_.Deinitialize(), gainNetwork_.Deinitialize();
    toneStack_.Deinitialize(), outputHighPass_.Deinitialize();
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    AC::Analog3 input;
    // Coefficients ascend in powers of s. At DC the gain is B[0] / A[0] ≈ −1.003, which is where
    // the inversion comes from; at high frequencies B[3] / A[3] is tiny, so the top rolls off.
    input.B[0] = -2.23195677e11, input.B[1] = -7.4455895e9, input.B[2] = -2.644394e6, input.B[3] = 0.00335381739;
    input.A[0] = 2.22471471e11, input.A[1] = 4.12731034e9, input.A[2] = 1.82762962e6, input.A[3] = 9.41794682;
    AC::Load(inputNetwork_, input, fs);
    // A zero at 0 Hz blocks DC. The pre-amp curves are lopsided, so even a symmetric signal leaves
    // them with an offset that would otherwise shift the driver's working point.
    AC::LoadZeroPole(couplingHighPass_, 0.0f, Utils::PreWarpFreq(10.0f, fs), 1.0f, fs);
    UpdateGain();
    UpdateToneEQ();
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
}

void Amp::Reset()
{
    inputNetwork_.Reset(), couplingHighPass_.Reset(), gainNetwork_.Reset(), toneStack_.Reset(), outputHighPass_.Reset();
    shapers_.Reset();
}

void Amp::Gain(float x)
{
    // The limit to 0..1 comes before the comparison, so 1.2 after 1.0 counts as no change and
    // skips the redesign.
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    gain_ = x;
    UpdateGain();
}

void Amp::Bass(float x)
{
    // UpdateToneEQ may raise the stored value: after Bass(0) the field holds 0.01, so a second
    // Bass(0) does not match it and designs the same filter again.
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

void Amp::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // No filter depends on the volume, so nothing is redesigned; Process reads the new gain at its
    // next block.
    volume_ = AC::AudioTaper(x);
}

void Amp::UpdateGain()
{
    if (!life_.Designable())
        return;
    const double g = AC::AudioTaper(gain_);
    AC::Analog2 p;
    p.B[1] = 0.001236198 * g, p.B[2] = 1.42153664e-10 * g;
    p.A[0] = 3.44318199;
    // The g and g² terms make the network's load vary along the knob. In mid band the gain is
    // about B[1] / A[1]: 0.49 at g = 0.5 and 0.98 at g = 1. In A[2] the two large terms cancel at
    // g = 0 and g = 1 and peak halfway, so the treble loss is strongest around the middle.
    p.A[1] = 0.00123659393 + 4.52058448e-5 * g - 1.56964743e-5 * g * g;
    p.A[2] = 1.42153664e-10 + 1.6230155e-8 * g - 1.6230155e-8 * g * g;
    AC::Load(gainNetwork_, p, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    // The limits apply before the early return, so the stored knobs are in range even when no
    // filter can be designed yet.
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    mid_ = std::clamp(mid_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    // Only the bass gets the audio taper; mid and treble enter as they are.
    const std::array<double, 3> v = {AC::AudioTaper(bass_), mid_, treble_};
    AC::LoadStack<TK::Filter::FilterOrder3_NEON, 3>(toneStack_, kToneStack, v, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    inputNetwork_.Process(out, n);
    // Each stage keeps its own shaper index, because an oversampled shaper carries filter state
    // from block to block and sharing one would mix two signals.
    AC::ShapeBlock(shapers_[0], preAmp1_, out, n);
    gainNetwork_.Process(out, n);
    AC::ShapeBlock(shapers_[1], preAmp2_, out, n);
    couplingHighPass_.Process(out, n);
    toneStack_.Process(out, n);
    AC::ShapeBlock(shapers_[2], driver_, out, n);
    // The volume sits before the power-amp curve, so it sets how hard that stage is driven and not
    // just the loudness. At full gain and a 0 dB trim, the driver's table end of about 33 still
    // lies inside the curve's ±39.5.
    AC::ScaleBlock(out, n, volume_ * powerAmpIn_.Gain());
    AC::ShapeBlock(shapers_[3], powerAmp_, out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaMH30

TONEWELL_REGISTER_AMP(20, Vorn::Dorvek::FX::TWMO::BrekkaMH30::Amp)
