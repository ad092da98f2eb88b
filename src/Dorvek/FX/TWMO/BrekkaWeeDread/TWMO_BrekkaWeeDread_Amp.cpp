/*
 * Models a tube amplifier with a choice of two curve sets, both loaded by Initialize, so the power
 * switch only changes which one Process reads. Process copies the scaled input to out and runs
 * filters and four waveshaping curves over it in place. SetSampleRate designs the filters from the
 * stored knobs, and the gain and tone setters redesign only their own part. The two pre-amp
 * curves, the gain network and the power-amp curve invert, so the output keeps the input's
 * polarity.
 */
#include "Dorvek/FX/TWMO/BrekkaWeeDread/TWMO_BrekkaWeeDread_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaWeeDread {

namespace AC = AmpCommon;
using TK::Utils;

// The pre-amp stages fall (they invert), the drivers rise, the power-amp curves fall and are
// odd-symmetric; every curve passes through 0.
namespace AmpClippers {
namespace Power7_5W {
// The point counts differ so that each table has a point on x = 0: here 12.6 / 105 = 0.12 puts
// point 22 there, and the next table's 12.72 / 106 = 0.12 puts point 23 there. Initialize repeats
// each range, so a change has to be made in both places.
const std::array<float, 106> gcClip1Table = AC::MonotoneTable<106>(
    {{-2.64, 67.6447}, {-1.08, 31.056}, {-0.05, 1.475}, {0.0, 0.0}, {0.05, -1.475}, {2.04, -59.8351}, {9.96, -116.082}},
    -2.64, 9.96);
const std::array<float, 107> gcClip2Table = AC::MonotoneTable<107>(
    {{-2.76, 69.1619}, {-0.05, 1.48}, {0.0, 0.0}, {0.05, -1.48}, {3.6, -104.079}, {9.96, -117.325}}, -2.76, 9.96);
const std::array<float, 101> gcClip3Table = AC::MonotoneTable<101>({{-2.95, -23.5186},
                                                                    {-0.767, -13.1451},
                                                                    {-0.05, -0.875},
                                                                    {0.0, 0.0},
                                                                    {0.05, 0.875},
                                                                    {0.767, 13.2007},
                                                                    {2.95, 24.9865}},
                                                                   -2.95, 2.95);
// Positive half only; OddSymmetric adds the mirrored side.
const AC::Anchor kClip4Half[] = {{0.5, -1.265}, {10.27, -11.4221}, {39.5, -12.13}};
const std::array<float, 101> gcClip4Table = AC::MonotoneTable<101>(AC::OddSymmetric(kClip4Half), -39.5, 39.5);
} // namespace Power7_5W

namespace Power15W {
const std::array<float, 104> gcClip1Table = AC::MonotoneTable<104>(
    {{-3.51, 91.0749}, {-0.05, 1.515}, {0.0, 0.0}, {0.05, -1.515}, {3.25, -96.536}, {9.88, -160.219}}, -3.51, 9.88);
const std::array<float, 105> gcClip2Table = AC::MonotoneTable<105>(
    {{-3.64, 92.0231}, {-0.05, 1.52}, {0.0, 0.0}, {0.05, -1.52}, {3.12, -97.4386}, {9.88, -163.145}}, -3.64, 9.88);
const std::array<float, 101> gcClip3Table = AC::MonotoneTable<101>({{-2.95, -31.7257},
                                                                    {-1.475, -26.0},
                                                                    {-0.05, -0.9325},
                                                                    {0.0, 0.0},
                                                                    {0.05, 0.9325},
                                                                    {1.475, 26.3527},
                                                                    {2.95, 33.1969}},
                                                                   -2.95, 2.95);
// This end is 16.8777 against 12.13 in the other set, a ratio of 0.72 in swing and so about half
// the power for the smaller one. The same number stands in kPowerAmpSwing.
const AC::Anchor kClip4Half[] = {{0.5, -1.45}, {10.27, -15.9173}, {39.5, -16.8777}};
const std::array<float, 101> gcClip4Table = AC::MonotoneTable<101>(AC::OddSymmetric(kClip4Half), -39.5, 39.5);
} // namespace Power15W
} // namespace AmpClippers

namespace {
// The larger curve's end comes out at 16.8777 / 17 ≈ 0.993 before the output trim, the smaller
// one's at about 0.71.
constexpr float kOutputScale = 1.0f / 17.0f;
constexpr float kPowerAmpSwing = 16.8777f; // the larger power-amp curve's end

template <std::size_t N>
void Load(TK::LinearInterpCurve& curve, const std::array<float, N>& table, float xMin, float xMax)
{
    // The curves stay level outside their tables, which is why OutputBound can use the table end
    // as the largest swing.
    AC::InitializeFlatCurve(curve, table, xMin, xMax);
    AC::PinOrigin(curve, xMin, xMax);
}
} // namespace

float Amp::OutputBound() noexcept
{
    // The power-amp curve's swing through the 7 Hz high-pass (at most doubled), scaled out.
    return 2.0f * kPowerAmpSwing * Utils::dB2Linear(-10.2f) * kOutputScale;
}

Amp::~Amp()
{
    // Skips the teardown if Initialize never ran or Deinitialize was already called.
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    namespace P7 = AmpClippers::Power7_5W;
    namespace P15 = AmpClippers::Power15W;
    Load(low_.stage[0], P7::gcClip1Table, -2.64f, 9.96f);
    Load(low_.stage[1], P7::gcClip2Table, -2.76f, 9.96f);
    Load(low_.stage[2], P7::gcClip3Table, -2.95f, 2.95f);
    Load(low_.stage[3], P7::gcClip4Table, -39.5f, 39.5f);
    Load(high_.stage[0], P15::gcClip1Table, -3.51f, 9.88f);
    Load(high_.stage[1], P15::gcClip2Table, -3.64f, 9.88f);
    Load(high_.stage[2], P15::gcClip3Table, -2.95f, 2.95f);
    Load(high_.stage[3], P15::gcClip4Table, -39.5f, 39.5f);
    topCut_.Initialize(), inputShelf_.Initialize(), gainNetwork_.Initialize(), gainBandPass_.Initialize();
    couplingHighPass_.Initialize(), toneFilter_.Initialize(), outputHighPass_.Initialize();
    preGain_.SetDb(3.0f);
    powerAmpInDb_ = 0.0f, powerAmpOutDb_ = -10.2f;
    // Needed because powerAmpOut_ starts at 0: until the linear gains are worked out from the
    // decibel values, Process would give silence.
    UpdatePowerAmpGains();
    life_.Initialized();
}

void Amp::Deinitialize()
{
    for (CurveSet* set : {&low_, &high_})
        for (auto& c : set->stage)
            c.Deinitialize();
    topCut_.Deinitialize(), inputShelf_.Deinitialize(), gainNetwork_.Deinitialize(), gainBandPass_.Deinitialize();
    couplingHighPass_.Deinitialize(), toneFilter_.Deinitialize(), outputHighPass_.Deinitialize();
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    AC::Load(topCut_, AC::OnePoleLowPass(AC::Omega(19500.0f, fs)), fs);
    AC::Analog1 shelf;
    // A gentle low shelf: 2928.41 / 2609.95 ≈ 1.122, or +1 dB, at DC, falling to unity at high
    // frequencies.
    shelf.B[0] = 2928.41455, shelf.B[1] = 1.0, shelf.A[0] = 2609.95215, shelf.A[1] = 1.0;
    AC::Load(inputShelf_, shelf, fs);
    UpdateGain();
    UpdateTone();
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
}

void Amp::Reset()
{
    topCut_.Reset(), inputShelf_.Reset(), gainNetwork_.Reset(), gainBandPass_.Reset();
    couplingHighPass_.Reset(), toneFilter_.Reset(), outputHighPass_.Reset();
    shapers_.Reset();
}

void Amp::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Only a gain for Process to apply, so no filter needs a redesign.
    volume_ = AC::AudioTaper(x);
}

void Amp::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Skipping is harmless, since the stored value was already designed for or will be by
    // SetSampleRate.
    if (x == gain_)
        return;
    gain_ = x;
    UpdateGain();
}

void Amp::Tone(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == tone_)
        return;
    tone_ = x;
    UpdateTone();
}

void Amp::Power(int mode)
{
    // The mode is kept as given and tested against 0 in Process, so a switch takes effect at the
    // next block while filters and shapers carry on from their present state.
    power_ = mode;
    UpdatePowerAmpGains();
}

void Amp::TrimPowerAmpPre(float dB)
{
    // The decibel value is kept beside the linear gain, so the getter returns exactly what was
    // set.
    powerAmpInDb_ = dB;
    UpdatePowerAmpGains();
}

void Amp::TrimPowerAmpPost(float dB)
{
    powerAmpOutDb_ = dB;
    UpdatePowerAmpGains();
}

void Amp::UpdatePowerAmpGains() noexcept
{
    powerAmpIn_ = Utils::dB2Linear(powerAmpInDb_);
    // Folds the fixed scale into the trim: at −10.2 dB this is 0.309 / 17 ≈ 0.0182.
    powerAmpOut_ = Utils::dB2Linear(powerAmpOutDb_) * kOutputScale;
}

void Amp::UpdateGain()
{
    if (!life_.Designable())
        return;
    const double g = AC::AudioTaper(gain_);
    AC::Analog2 network;
    // The minus sign makes this network invert. Its mid-band gain is about B[1] / A[1]: −0.37 at g
    // = 0.5 and −0.78 at g = 1.
    network.B[1] = -1.175e8 * g;
    network.B[2] = 5875.0 * (g * g - g);
    network.A[0] = 4.85e11;
    network.A[1] = 1.6223e8 + 7.5e5 * g - 1.25e7 * g * g;
    // At g = 1 this is 799 + 5926 − 6725 = 0 and B[2] is 0 as well, so the network becomes a
    // first-order high-pass; A[1] stays well above 0, which keeps the design valid.
    network.A[2] = 799.0 + 5926.0 * g - 6725.0 * g * g;
    AC::Load(gainNetwork_, network, life_.SampleRate());
    const double w1 = AC::Omega(9300.0f, life_.SampleRate()), w2 = AC::Omega(15.0f, life_.SampleRate());
    AC::Analog2 band;
    // The denominator is (s + w1)(s + w2), a band from 15 Hz to 9300 Hz with a peak gain of about
    // 0.6·g. The gain knob thus acts twice, ahead of the second pre-amp stage and again ahead of
    // the driver.
    band.B[1] = 0.6 * g * w1;
    band.A[0] = w1 * w2, band.A[1] = w1 + w2, band.A[2] = 1.0;
    AC::Load(gainBandPass_, band, life_.SampleRate());
}

void Amp::UpdateTone()
{
    if (!life_.Designable())
        return;
    const double t = AC::AudioTaper(tone_);
    AC::Analog1 tone;
    tone.B[0] = 1.0, tone.B[1] = 0.0011 * t;
    // The tone knob leaves the DC gain at 1 / 0.887 ≈ 1.13 and moves only the treble. At t = 0 the
    // numerator is constant, giving a low-pass near 1.8 kHz; at t = 1 the high-frequency gain is
    // 0.0011 / 0.001055 ≈ 1.04, almost level.
    tone.A[0] = 0.8869405985, tone.A[1] = 7.933274901e-5 + 0.00097563467 * t;
    AC::Load(toneFilter_, tone, life_.SampleRate());
    // Does not depend on the tone, but SetSampleRate reaches this design only through UpdateTone,
    // so it must stay on that path.
    AC::LoadZeroPole(couplingHighPass_, 0.0f, Utils::PreWarpFreq(10.0f, life_.SampleRate()), 1.0f, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Picked once per block, so all four stages use the same set.
    const CurveSet& curves = power_ == 0 ? low_ : high_;
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    topCut_.Process(out, n);
    inputShelf_.Process(out, n);
    // The shaper index belongs to the stage and not to the curve set, so both power settings share
    // the same oversampling state.
    AC::ShapeBlock(shapers_[0], curves.stage[0], out, n);
    gainNetwork_.Process(out, n);
    AC::ShapeBlock(shapers_[1], curves.stage[1], out, n);
    gainBandPass_.Process(out, n);
    AC::ShapeBlock(shapers_[2], curves.stage[2], out, n);
    couplingHighPass_.Process(out, n);
    toneFilter_.Process(out, n);
    // Scaling ahead of the last curve makes volume and trim decide how far the power amp
    // saturates.
    AC::ScaleBlock(out, n, volume_ * powerAmpIn_);
    AC::ShapeBlock(shapers_[3], curves.stage[3], out, n);
    // Removes the offset left by the driver's slightly uneven halves before the final scaling.
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaWeeDread

TONEWELL_REGISTER_AMP(26, Vorn::Dorvek::FX::TWMO::BrekkaWeeDread::Amp)
