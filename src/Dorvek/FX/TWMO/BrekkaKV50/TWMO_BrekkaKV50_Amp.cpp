/*
 * Renders a head with gain, tone, presence and volume knobs through five clipping curves. Setters
 * store knob values and, except for presence and volume, redesign the affected filters at once if
 * a design is possible. Presence glides instead: Process cuts each block into pieces, and between
 * them FollowPresence advances a smoother and redesigns the presence filters when its value has
 * moved. ProcessPiece then runs the whole chain in place. SetSampleRate designs everything from
 * the stored knobs, so knobs may be set before the rate is known.
 */
#include "Dorvek/FX/TWMO/BrekkaKV50/TWMO_BrekkaKV50_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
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

namespace Vorn::Dorvek::FX::TWMO::BrekkaKV50 {

namespace AC = AmpCommon;
using TK::Utils;

// Three inverting pre-amp curves (the third with a shallow minimum just before its top
// end), a rising driver and a soft symmetric power-amp curve.
namespace AmpClippers {
// The curve is lopsided: negative input swings up to 88 and positive input down to -133. Near the
// origin it inverts with a slope of about 32 per unit. With even spacing, 104 samples over a span
// of 24.72 lie 0.24 apart, and input 0 is sample 41.
const std::array<float, 104> gcClip1Table = AC::MonotoneTable<104>({{-9.84, 88.4153},
                                                                    {-8, 87.8639},
                                                                    {-4, 79.0491},
                                                                    {-2, 54.5944},
                                                                    {-1, 30.5579},
                                                                    {-0.5, 15.7647},
                                                                    {-0.05, 1.59333},
                                                                    {0, 0},
                                                                    {0.05, -1.59342},
                                                                    {0.5, -15.8593},
                                                                    {1, -31.2745},
                                                                    {2, -59.2756},
                                                                    {4, -98.9269},
                                                                    {8, -127.439},
                                                                    {14.88, -133.087}},
                                                                   -9.84, 14.88);
// The gentlest of the pre-amp slopes, about 19 per unit. Negative input flattens out near 57,
// while positive input is still falling by some 10 per unit at the top end, so clipping is
// strongly one-sided.
const std::array<float, 104> gcClip2Table = AC::MonotoneTable<104>({{-9.84, 57.4761},
                                                                    {-8, 56.9194},
                                                                    {-4, 49.9798},
                                                                    {-2, 33.4582},
                                                                    {-1, 18.4536},
                                                                    {-0.5, 9.47767},
                                                                    {-0.05, 0.956412},
                                                                    {0, 0},
                                                                    {0.05, -0.956493},
                                                                    {0.5, -9.5577},
                                                                    {1, -19.0717},
                                                                    {2, -37.7988},
                                                                    {4, -72.9841},
                                                                    {8, -128.775},
                                                                    {14.88, -199.743}},
                                                                   -9.84, 14.88);
const std::array<float, 104> gcClip3Table = AC::MonotoneTable<104>({{-9.84, 58.6133},
                                                                    {-8, 58.5913},
                                                                    {-4, 57.0303},
                                                                    {-2, 46.3345},
                                                                    {-1, 28.7355},
                                                                    {-0.5, 15.3536},
                                                                    {-0.05, 1.57162},
                                                                    {0, 0},
                                                                    {0.05, -1.57196},
                                                                    {0.5, -15.6773},
                                                                    {1, -31.1016},
                                                                    {2, -60.2737},
                                                                    {4, -107.61},
                                                                    {8, -155.593},
                                                                    {14.6, -173.922},
                                                                    {14.88, -173.83}},
                                                                   -9.84, 14.88);
// Unlike the three curves before it, this one keeps the sign of its input. It is also the steepest
// at the origin, 2.54 / 0.05 = 51 per unit.
const std::array<float, 104> gcClip4Table = AC::MonotoneTable<104>({{-9.84, -120.892},
                                                                    {-8, -120.603},
                                                                    {-4, -112.804},
                                                                    {-2, -82.9674},
                                                                    {-1, -48.0323},
                                                                    {-0.5, -25.0471},
                                                                    {-0.05, -2.54113},
                                                                    {0, 0},
                                                                    {0.05, 2.54127},
                                                                    {0.5, 25.1833},
                                                                    {1, 49.0351},
                                                                    {2, 88.9168},
                                                                    {4, 132.861},
                                                                    {8, 151.343},
                                                                    {14.88, 152.829}},
                                                                   -9.84, 14.88);
// Positive half only, up to the domain end 5.94. The last value, 27.4175, is repeated in
// OutputBound and has to follow any change here.
const AC::Anchor kClip5Half[] = {{0.05, 0.316336}, {0.5, 3.14954}, {1, 6.21703},
                                 {2, 11.826},      {4, 19.9419},   {5.94, 27.4175}};
const std::array<float, 109> gcClip5Table = AC::MonotoneTable<109>(AC::OddSymmetric(kClip5Half), -5.94, 5.94);
} // namespace AmpClippers

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns B1/k B2/k B3/k A0 A1 A2 A3; powers of (l, m, t).
const Term kToneStack[] = {
    {{0, 0, 0}, {0.05, 2.875395034e-06, 0.0, 1.0, 0.003595875728, 9.6229133e-07, 3.071723078e-11}},
    {{1, 0, 0}, {1.0, 5.750790068e-05, 0.0, 0.2536989304, 0.01170808032, 1.701184618e-05, 6.143446157e-10}},
    {{0, 1, 0}, {0.04966139955, 2.936230248e-05, 1.302866817e-09, 0.0, 0.00055, -4.858860666e-07, -1.607636247e-11}},
    {{0, 0, 1},
     {0.003386004515, 1.013092551e-05, 2.786004515e-09, 0.1268494652, 0.0004560745694, 1.205942388e-07,
      3.946525766e-12}},
    {{1, 1, 0}, {0.0, 0.00055, 2.605733634e-08, 0.0, 0.0001395344117, 6.229334424e-06, 2.928173662e-10}},
    {{1, 0, 1}, {0.0, 0.0, 5.572009029e-08, 0.0, 0.001385830407, 2.12486472e-06, 7.893051531e-11}},
    {{0, 2, 0}, {0.0, -2.75e-05, -1.302866817e-09, 0.0, -6.976720586e-06, -3.114667212e-07, -1.464086831e-11}},
    {{0, 1, 1}, {0.0, 0.0, -2.786004515e-09, 0.0, 6.976720586e-05, -6.432361034e-08, -2.89897117e-12}},
    {{0, 0, 2}, {0.0, 0.0, 0.0, 0.0, -4.756854945e-06, -1.694193492e-08, -3.939557794e-12}},
    {{1, 1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 7.62206724e-07, 2.095109192e-11}},
    {{1, 0, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -5.23254044e-08, -7.879115587e-11}},
    {{0, 2, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, -3.81103362e-08, -1.047554596e-12}},
    {{0, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -2.61627022e-09, 2.500609173e-12}},
    {{1, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -2.877897242e-11}},
    {{0, 2, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.438948621e-12}},
};

// The k of the column heads above: UpdateToneEQ multiplies the three numerator columns by it and
// leaves the denominator alone.
constexpr double kStackScale = 0.010934514;
constexpr float kOutputScale = 0.031746034f;
// Smallest presence movement that counts as a change. Neighbouring floats just above 0.5 are 6e-8
// apart, so there the smallest step exceeds it; the tolerance only matters close to zero, where a
// glide would otherwise go on redesigning for ever finer steps.
constexpr double kSettled = 1e-10;
// The pre-amp's gain networks, run twice, leave the tone stack's output so small that the
// power-amp curve would idle near its origin and the head would play some 35 dB below its
// peers, and even a fully driven power amp would stay 10 dB under them. A fixed drive into
// the power amp (+29.5 dB) and a make-up after it (+6 dB) bring the factory knobs up to the
// other amps; at full volume the curve saturates, so the head stays bounded below full
// scale, and with the gain up a bright note (6 kHz at -6 dBFS) stays under the chain's final
// clip, which would otherwise fold it back. The trims read back as before.
constexpr float kPowerAmpDrive = 30.0f;
constexpr float kOutputMakeUp = 1.9952623f; // +6 dB

} // namespace

float Amp::OutputBound() noexcept
{
    // The power-amp curve rises slowly beyond its domain; bounded for inputs up to 1000 V,
    // then the 2320 Hz shelf (at most +16 dB with every knob up), the 7 Hz high-pass (at
    // most doubled) and the output shelf (at most 1).
    const float swing = 27.4175f + 0.019835971f * (1000.0f * kPowerAmpDrive - 5.94f);
    // The swing is 27.4 + 0.0198 · 29994, about 622, and the whole product about 154: a ceiling
    // for extreme input, not a playing level. The slope repeats an argument of clip5_ in the
    // constructor, and -10.2 dB repeats the output trim from Initialize, so a higher trim raises
    // the real limit above this figure.
    return swing * Utils::dB2Linear(16.0f) * 2.0f * Utils::dB2Linear(-10.2f) * kOutputScale * kOutputMakeUp;
}

// The domain ends given to each curve repeat those its table was built with. The make-up gain
// enters through powerAmpOut_, while the drive is applied in ProcessPiece.
Amp::Amp()
    : clip1_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip1Table, -9.84f, 14.88f, 0.0f, -1.8588594f)),
      clip2_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip2Table, -9.84f, 14.88f, 0.0f, -0.66698456f)),
      clip3_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip3Table, -9.84f, 14.88f, 0.0f, 0.11405684f)),
      clip4_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip4Table, -9.84f, 14.88f, 0.060270838f, 2.2887659f)),
      clip5_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip5Table, -5.94f, 5.94f, 0.019835971f, 0.018882319f)),
      powerAmpOut_(kOutputScale * kOutputMakeUp)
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
    presenceSmoother_.Initialize();
    // Set before UpdateInputGain, which derives the actual gain from this trim and the presence
    // knob.
    preTrimDb_ = -19.8f;
    UpdateInputGain();
    powerAmpIn_.SetDb(-3.0f), powerAmpOut_.SetDb(-10.2f);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    presenceSmoother_.Deinitialize();
    life_.Deinitialized();
}

void Amp::SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }

// Designs every filter again for the new rate. The gain shelf is not missing from the list:
// UpdatePresence designs it last. Passing the smoothed presence rather than the knob lets a glide
// in progress carry on from where it stands.
void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    UpdateFilters();
    UpdateGainFilters();
    UpdateToneEQ();
    UpdatePresence(smoothedPresence_);
}

// Clears the filter histories and ends any presence glide by jumping to the knob's value. The
// presence filters are redesigned only if they were built for another value, so the next block
// starts with coefficients that match the knob.
void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    presenceSmoother_.Reset(presence_);
    smoothedPresence_ = presence_;
    steps_.Reset();
    if (life_.Designable() && smoothedPresence_ != designedPresence_)
        UpdatePresence(smoothedPresence_);
    shapers_.Reset();
}

void Amp::UpdateFilters()
{
    const float fs = life_.SampleRate();
    AC::Load(inputLowPass_, AC::OnePoleLowPass(AC::Omega(19500.0f, fs)), fs);
    float b[4], a[3];
    // Fills four numerator and three denominator coefficients, which load directly as a
    // third-order section.
    TK::Filter::BilinearZP(b, a, 10.610332f, 230.65933f, -106103272.0f, 20.379145f, 219.15184f, 9275.3154f,
                           -0.000160567f, fs);
    inputNetwork_.SetCoeffsZ(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
    // The corners' ratio 34.01 / 10.26 equals the gain 3.3148, so the lowest frequencies pass at 1
    // and the rest is raised by about 10.4 dB.
    for (auto& s : couplingShelf_)
        AC::LoadZeroPole(s, 10.261446f, 34.014893f, 3.3148243f, fs);
    // A zero at 0 Hz blocks any constant offset that the lopsided curves produce. The corner is
    // prewarped so that it lands on 7 Hz after the bilinear transform.
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
    // Cuts 15 dB at the same 2320 Hz where the gain shelf lifts by up to 16 dB, so the far top
    // ends within about 1 dB of level with every knob up.
    AC::DesignHighShelf(outputShelf_, 1.0f, -15.0f, 2320.0f, 0.7f, fs);
    float sb[2], sa[1];
    TK::Filter::MakeAnalogLowPass(sb, sa, 1.0f, 0.5f, fs);
    presenceSmoother_.SetCoeffsZ(sb[0], sb[1], sa[0]);
}

void Amp::UpdateGainFilters()
{
    if (!life_.Designable())
        return;
    // Neither section has a constant numerator term, so both block 0 Hz, and every numerator term
    // contains g, so gain at zero is silence. Each section runs twice, so for small signals
    // halving g costs roughly four times 6 dB.
    const double g = AC::AudioTaper(gain_);
    AC::Analog3 s1;
    // The factor g - g² is zero at both ends of the knob and largest, 0.25, at g = 0.5. At either
    // end the s² numerator term and the s³ denominator term therefore vanish and the section drops
    // an order.
    s1.B[1] = 0.00031972790 * g, s1.B[2] = 3.1972789e-08 * (g - g * g);
    s1.A[0] = 1.0;
    s1.A[1] = 0.00057170069 + 8.6861037e-05 * g - 0.00010258953 * g * g;
    s1.A[2] = 7.0340138e-09 + 6.8950939e-08 * g - 7.2411211e-08 * g * g;
    s1.A[3] = 3.5737442e-13 * (g - g * g);
    AC::Analog2 s2;
    s2.B[1] = 0.0015027211 * g;
    s2.A[0] = 1.0;
    s2.A[1] = 0.0025367211 + 7.8833124e-05 * g - 5.3627973e-05 * g * g;
    s2.A[2] = 1.9997763e-07 * g - 1.7391552e-07 * g * g;
    // Both passes get identical coefficients; the second element exists for its separate history.
    for (std::size_t k = 0; k < 2; ++k)
        AC::Load(gainSection1_[k], s1, life_.SampleRate()), AC::Load(gainSection2_[k], s2, life_.SampleRate());
}

// +20·(g - 0.5) dB above g = 0.5 of the tapered gain, plus 6 dB per unit of raw presence.
void Amp::UpdateGainShelf()
{
    // At full gain and presence this gives 20 · 0.5 + 6 = 16 dB, the figure OutputBound counts on.
    // The gain part starts from 0 at g = 0.5, so there is no jump. Both the Gain setter and
    // UpdatePresence call this, since either knob changes the result.
    const float g = AC::AudioTaper(gain_);
    const float boost = g > 0.5f ? 20.0f * (g - 0.5f) : 0.0f;
    AC::DesignHighShelf(gainShelf_, 1.0f, boost + 6.0f * presence_, 2320.0f, 0.25f, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    // The limited values are written back, so the members hold at least 0.01 even when no filter
    // can be designed yet. Treble has no such floor.
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    mid_ = std::clamp(mid_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    // Bass goes through a taper, mid and treble enter as they are. With all three at 1, B1/k is
    // 0.05 + 1 + 0.0497 + 0.0034 = 1.103.
    auto c = AC::SumTerms<3, 7>(kToneStack, {AC::DoubleAudioTaper(bass_), mid_, treble_});
    // The sums are rounded to single precision first and scaled in double afterwards; swapping the
    // two loops would change the low bits of the coefficients.
    for (std::size_t j = 0; j < 7; ++j)
        c[j] = static_cast<float>(c[j]);
    for (std::size_t j = 0; j < 3; ++j)
        c[j] *= kStackScale;
    AC::Load(toneStack_, AC::StackFromColumns(c), life_.SampleRate());
}

// Designs all presence-dependent filters for one smoothed value. FollowPresence calls it between
// pieces of a block, so it can run many times during one turn of the knob.
void Amp::UpdatePresence(float smoothed)
{
    // Recorded first, since FollowPresence and Reset compare against it to decide whether another
    // design is needed.
    designedPresence_ = smoothed;
    const float fs = life_.SampleRate();
    const double x = 0.9 * smoothed;
    // Two straight lines that meet at x = 0.5, y = 0.99. Nearly all the travel lies on the first;
    // above it y creeps to 0.998 at full presence, so w stays below 1 and r2 above 0.
    const double y = x <= 0.5 ? 1.98 * x : 0.99 + 2.0 * (x - 0.5) * (1.0 - 0.99);
    // The exponent is log2(5), so y = 0.5 gives w = 0.2. That splits the total of 500000 below
    // into r1 = 100000 and r2 = 400000.
    const double w = std::pow(y, 2.321928095);
    const double r1 = 500000.0 * w, r2 = 500000.0 * (1.0 - w);
    const double c = 2.2e-9 * r1 + 2.2e-7 * r2, d = 4.84e-16 * r1 * r2, k = 0.097121693;
    AC::Analog2 net;
    // B0 = k and A0 = 1 fix the gain at 0 Hz to 0.097, about -20 dB, at every presence setting;
    // the knob only reshapes what lies above.
    net.B[0] = k, net.B[1] = k * (c + 0.001089737946), net.B[2] = k * (2.397423481e-12 * r1 + d);
    net.A[0] = 1.0, net.A[1] = c + 0.0003189176905;
    net.A[2] = d + 6.320725306e-13 * r1 + 6.954638846e-12 * r2 + 3.444879023e-08;
    AC::Load(presenceNetwork_, net, fs);

    const float f = AC::AudioTaper(smoothed);
    // The 200 Hz lift falls from 8 dB at zero presence to 2 dB at full, while the 1200 Hz cut
    // begins past the taper's middle and reaches -3 dB.
    AC::Load(stages_.lowPeak, AC::AnalogPeak(AC::Omega(200.0f, fs), 6.0 * (1.0 - f) + 2.0, 0.3), fs);
    const double cutDb = f >= 0.5f ? -6.0 * (f - 0.5) : 0.0;
    AC::Load(stages_.midCut, AC::AnalogPeak(AC::Omega(1200.0f, fs), cutDb, 0.7), fs);
    // Takes the knob itself, not the smoothed value, and so does the gain shelf below. Both go to
    // their final setting at the first redesign after a turn, while the peak, the cut and the
    // network glide. The range here is 3 to 11 dB.
    AC::Load(stages_.shelf, AC::AnalogHighShelf1(AC::Omega(2000.0f, fs), 8.0 * presence_ + 3.0), fs);
    UpdateGainShelf();
}

// Presence also raises the input drive by its square: 1.25 dB at 0.5 and 5 dB at 1. At the default
// trim of -19.8 dB, full presence gives -14.8 dB.
void Amp::UpdateInputGain() noexcept { preGain_ = Utils::dB2Linear(preTrimDb_ + 5.0f * presence_ * presence_); }

void Amp::GainAdjPre(float dB)
{
    // Kept in dB and apart from preGain_, so a later presence change can rebuild the sum without
    // losing the trim.
    preTrimDb_ = dB;
    UpdateInputGain();
}

void Amp::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    // Stored even when no design is possible yet; SetSampleRate picks it up later.
    gain_ = x;
    if (!life_.Designable())
        return;
    UpdateGainFilters();
    UpdateGainShelf();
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
    if (x == presence_)
        return;
    presence_ = x;
    // Only the input gain follows at once. The filters are left to FollowPresence, which glides
    // towards the new value while audio runs.
    UpdateInputGain();
}

void Amp::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Stored already tapered, unlike the other knobs, because it is a plain factor in ProcessPiece
    // and needs no filter design.
    volume_ = AC::AudioTaper(x);
}

// Every control period the smoother advances by the period's length; the stages are
// redesigned whenever the smoothed presence has moved away from the value they were
// designed from (a turned knob moves it too); comparing with the designed value also
// catches a Reset in the middle of a glide.
void Amp::FollowPresence() noexcept
{
    // Filling the buffer with the knob's value and filtering it in place is a step response in
    // progress; its last sample is the presence reached at the end of the period.
    scratch_.fill(presence_);
    presenceSmoother_.Process(scratch_.data(), static_cast<int>(scratch_.size()));
    smoothedPresence_ = scratch_.back();
    if (std::fabs(static_cast<double>(designedPresence_) - static_cast<double>(smoothedPresence_)) >= kSettled)
        UpdatePresence(smoothedPresence_);
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // The first callback may change coefficients and the second renders samples, so filters change
    // only between pieces and never inside one.
    steps_.Run(
        n, [this] { FollowPresence(); }, [&](int at, int length) { ProcessPiece(in + at, out + at, length); });
}

void Amp::ProcessPiece(const float* in, float* out, int n) noexcept
{
    // This copies the scaled input to out, and each later stage overwrites out. The order matters
    // because the curves are not linear: a filter moved across one would change the distortion,
    // not just the tone.
    AC::ScaleBlock(in, out, n, preGain_);
    stages_.lowPeak.Process(out, n);
    inputLowPass_.Process(out, n);
    inputNetwork_.Process(out, n);
    AC::ShapeBlock(shapers_[0], clip1_, out, n);
    gainSection1_[0].Process(out, n);
    couplingShelf_[0].Process(out, n);
    AC::ShapeBlock(shapers_[1], clip2_, out, n);
    gainSection2_[0].Process(out, n);
    AC::ShapeBlock(shapers_[2], clip3_, out, n);
    // The second pass uses the elements at index 1 and has no clipping between its filters, so its
    // losses add up until the fourth curve.
    gainSection1_[1].Process(out, n);
    couplingShelf_[1].Process(out, n);
    gainSection2_[1].Process(out, n);
    toneStack_.Process(out, n);
    AC::ShapeBlock(shapers_[3], clip4_, out, n);
    presenceNetwork_.Process(out, n);
    stages_.shelf.Process(out, n);
    stages_.midCut.Process(out, n);
    // Volume sits ahead of the power-amp curve, so it sets how hard that curve is driven. At full
    // volume and the default -3 dB trim the factor is about 21, and a signal of 0.28 already
    // reaches the domain end 5.94.
    AC::ScaleBlock(out, n, volume_ * powerAmpIn_.Gain() * kPowerAmpDrive);
    AC::ShapeBlock(shapers_[4], clip5_, out, n);
    gainShelf_.Process(out, n);
    outputHighPass_.Process(out, n);
    // At the default trim the factor is about 0.0196, which brings the curve's end value of 27.4
    // down to roughly 0.54.
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
    outputShelf_.Process(out, n);
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaKV50

// Registers this head as number 23, next to BrekkaKV120 at 22.
TONEWELL_REGISTER_AMP(23, Vorn::Dorvek::FX::TWMO::BrekkaKV50::Amp)
