/*
 * Runs a chain of inverting table-lookup clippers with filters between them, mixes in a reverb
 * path, and ends with a fifth clipper, a high-pass and an output scale. The gain, tone and reverb
 * setters limit the knob, skip an unchanged value and redesign the sections that depend on it,
 * from tables or from polynomials in the knob position. SetSampleRate redesigns all the filters
 * from the stored knobs. Process needs Initialize, SetMaxBufferSize and SetSampleRate to have run,
 * and cuts a block into pieces that fit the scratch buffer of the reverb path.
 */
#include "Dorvek/FX/TWMO/BrekkaCragvel50/TWMO_BrekkaCragvel50_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/StackTerms.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaCragvel50 {

namespace AC = AmpCommon;
using TK::Utils;

// Every curve falls (each stage inverts) and holds its end values beyond its domain.
namespace AmpClippers {
// 107 points over 13.78 units make a step of 0.13, so input 0 falls exactly on point 30. The two
// sides bend differently: -2 gives about 49.8 and 2 gives about -56.2, which adds even harmonics
// and a DC offset for the later filters to remove.
const std::array<float, 107> gcClip1Table = AC::MonotoneTable<107>({{-3.9, 75.4407},
                                                                    {-2, 49.8301},
                                                                    {-1, 28.4612},
                                                                    {-0.5, 14.7766},
                                                                    {-0.05, 1.4968},
                                                                    {0, 0},
                                                                    {0.05, -1.49694},
                                                                    {0.5, -14.9077},
                                                                    {1, -29.4489},
                                                                    {2, -56.1697},
                                                                    {4, -95.4705},
                                                                    {8, -126.414},
                                                                    {9.88, -133.627}},
                                                                   -3.9, 9.88);
// The steepest of the curves at the origin, about 35.9 per unit, and the flattest of the four
// pre-amp curves at its positive end: from 8 to 9.88 it moves by only 2.
const std::array<float, 107> gcClip2Table = AC::MonotoneTable<107>({{-3.9, 90.4098},
                                                                    {-2, 59.7392},
                                                                    {-1, 34.125},
                                                                    {-0.5, 17.7178},
                                                                    {-0.05, 1.79476},
                                                                    {0, 0},
                                                                    {0.05, -1.79487},
                                                                    {0.5, -17.817},
                                                                    {1, -34.8633},
                                                                    {2, -64.2857},
                                                                    {4, -99.8402},
                                                                    {8, -117.867},
                                                                    {9.88, -119.837}},
                                                                   -3.9, 9.88);
// The gentlest of the four pre-amp curves at the origin, about 24.6 per unit. It still falls by
// nearly 15 per unit where the table ends, so holding the end value beyond 9.88 makes a sharp
// corner here.
const std::array<float, 107> gcClip3Table = AC::MonotoneTable<107>({{-3.9, 71.0763},
                                                                    {-2, 42.6033},
                                                                    {-1, 23.6626},
                                                                    {-0.5, 12.1787},
                                                                    {-0.05, 1.22988},
                                                                    {0, 0},
                                                                    {0.05, -1.22998},
                                                                    {0.5, -12.2771},
                                                                    {1, -24.4181},
                                                                    {2, -47.7826},
                                                                    {4, -88.124},
                                                                    {8, -136.923},
                                                                    {9.88, -164.436}},
                                                                   -3.9, 9.88);
const std::array<float, 107> gcClip4Table = AC::MonotoneTable<107>({{-3.9, 85.8199},
                                                                    {-2, 52.1743},
                                                                    {-1, 29.083},
                                                                    {-0.5, 14.9849},
                                                                    {-0.05, 1.51384},
                                                                    {0, 0},
                                                                    {0.05, -1.51395},
                                                                    {0.5, -15.0899},
                                                                    {1, -29.8842},
                                                                    {2, -57.5357},
                                                                    {4, -100.601},
                                                                    {8, -139.747},
                                                                    {9.88, -151.703}},
                                                                   -3.9, 9.88);
// Nearly symmetric, with 103 points in steps of 0.078 that put 0 on point 51. Input 2 already
// reaches 26.2 of the final 28.7. OutputBound repeats the larger end, 28.7274, so a change here
// has to be made there too.
const std::array<float, 103> gcClip5Table = AC::MonotoneTable<103>({{-3.978, 28.6941},
                                                                    {-2, 26.1777},
                                                                    {-1, 18.5721},
                                                                    {-0.5, 10.5387},
                                                                    {-0.05, 1.10495},
                                                                    {0, 0},
                                                                    {0.05, -1.10495},
                                                                    {0.5, -10.5398},
                                                                    {1, -18.5787},
                                                                    {2, -26.1995},
                                                                    {3.978, -28.7274}},
                                                                   -3.978, 3.978);
} // namespace AmpClippers

namespace Sos1 {
// The first gain is tiny but not 0, more than 6 million times below the others. The section runs
// twice in the chain, so this gain acts squared.
const AC::KnobTable gcGainTable = AC::MakeKnobTable({0.0008296429, 5324.438, 5478.883, 5490.893, 5131.067});
const AC::KnobTable gcZ2Table = AC::MakeKnobTable({10000, 10101.01, 11111.11, 16248.5, 3013797});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({20042.37, 20042.36, 20056.31, 20655.28, 21266.68});
const AC::KnobTable gcP3Table = AC::MakeKnobTable({9615525, 674154.4, 75989.85, 27895.15, 1817809});
} // namespace Sos1

namespace Sos2 {
// The peak gain of this section is g/(p1 + p2): the second to fifth entries give about 0.0059,
// 0.059, 0.22 and 0.58. Gain and pole tables therefore belong together and can't be tuned one at a
// time.
const AC::KnobTable gcGainTable = AC::MakeKnobTable({0.0009026844, 5927.34, 6870.6, 9475.477, 47212.8});
const AC::KnobTable gcP1Table = AC::MakeKnobTable({842.1752, 842.1739, 842.0392, 840.1404, 828.8208});
const AC::KnobTable gcP2Table = AC::MakeKnobTable({1.408363e+07, 1000537, 115945.7, 41634.47, 81111.04});
} // namespace Sos2

namespace {
using Term = AC::StackTerm<3, 7>;
// Columns B1/k B2/k B3/k A0 A1 A2 A3; powers of (l, m, t).
const Term kToneStack[] = {
    {{0, 0, 0}, {0.05, 8.017777778e-06, 0.0, 0.602, 0.003213645, 1.153528772e-06, 9.72257748e-11}},
    {{1, 0, 0}, {1.0, 0.0001603555556, 0.0, 1.0, 0.0110325, 1.599961e-05, 1.944515496e-09}},
    {{0, 1, 0}, {0.04888888889, 3.361111111e-05, 3.885444444e-09, 0.0, 0.0003311, -4.4095205e-07, -6.42904823e-11}},
    {{0, 0, 1}, {0.01111111111, 1.906666667e-05, 5.243333333e-09, 0.5, 0.00268, 9.759805e-07, 8.8066825e-11}},
    {{1, 1, 0}, {0.0, 0.00055, 7.770888889e-08, 0.0, 0.00055, 4.785275e-06, 6.5870585e-10}},
    {{1, 0, 1}, {0.0, 0.0, 1.048666667e-07, 0.0, 0.005375, 1.311475e-05, 1.7613365e-09}},
    {{0, 2, 0}, {0.0, -2.75e-05, -3.885444444e-09, 0.0, -2.75e-05, -2.3926375e-07, -3.29352925e-11}},
    {{0, 1, 1}, {0.0, 0.0, -5.243333333e-09, 0.0, 0.000275, -4.499e-07, -7.210995e-11}},
    {{0, 0, 2}, {0.0, 0.0, 0.0, 0.0, -6.25e-05, -3.25875e-07, -8.01625e-11}},
    {{1, 1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 2.95625e-06, 3.191375e-10}},
    {{1, 0, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -6.875e-07, -1.60325e-09}},
    {{0, 2, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, -1.478125e-07, -1.5956875e-11}},
    {{0, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, -3.4375e-08, 6.125625e-11}},
    {{1, 1, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -3.78125e-10}},
    {{0, 2, 2}, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.890625e-11}},
};

constexpr double kStackScale = 0.00621;
constexpr float kPowerAmpInScale = 0.15277778f;
constexpr float kOutputScale = 0.031746034f;
// In rad/s, about 352.5 Hz: the one pole of the first gain section that doesn't move with the
// knob.
constexpr double kGainPole1 = 2215.0315;
// Indices into knobCurves_. The order has to match the initialiser list in the constructor, or a
// pole would be read as a gain.
enum KnobCurve { kZ2, kP2, kP3, kGain1, kP1b, kP2b, kGain2 };
} // namespace

// Comes to about 0.914. The last clipper limits whatever reaches it, so volume, reverb and the
// earlier trims don't enter; its end value, kOutputScale and the -6 dB that Initialize sets do.
float Amp::OutputBound() noexcept
{
    // The power-amp curve's larger end through the 7 Hz high-pass (at most doubled).
    return 2.0f * 28.7274f * Utils::dB2Linear(-6.0f) * kOutputScale;
}

// The limits passed with each clipper table repeat those it was built with; a mismatch would
// stretch the curve along its input.
Amp::Amp()
    : clip1_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip1Table, -3.9f, 9.88f)),
      clip2_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip2Table, -3.9f, 9.88f)),
      clip3_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip3Table, -3.9f, 9.88f)),
      clip4_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip4Table, -3.9f, 9.88f)),
      knobCurves_{AC::TableCurve::Knob(Sos1::gcZ2Table),  AC::TableCurve::Knob(Sos1::gcP2Table),
                  AC::TableCurve::Knob(Sos1::gcP3Table),  AC::TableCurve::Knob(Sos1::gcGainTable),
                  AC::TableCurve::Knob(Sos2::gcP1Table),  AC::TableCurve::Knob(Sos2::gcP2Table),
                  AC::TableCurve::Knob(Sos2::gcGainTable)},
      clip5_(AC::TableCurve::ThroughOrigin(AmpClippers::gcClip5Table, -3.978f, 3.978f)), powerAmpIn_(kPowerAmpInScale),
      powerAmpOut_(kOutputScale)
{
}

Amp::~Amp()
{
    // Avoids a second Deinitialize when the owner has already called it.
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    reverb_.Quality(true);
    reverb_.DryAdjust(0.0f);
    reverb_.Level(1.0f);
    // OutputBound relies on the last of these. With 1.8 dB and kPowerAmpInScale the drive into the
    // last clipper is about 0.188, so a level near 21.2 reaches the end of its table.
    preGain_.SetDb(-6.0f), powerAmpIn_.SetDb(1.8f), powerAmpOut_.SetDb(-6.0f);
    reverbSend_ = Utils::dB2Linear(10.0f);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    scratch_ = {};
    life_.Deinitialized();
}

void Amp::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    // At least 4, because Process rounds the piece length down to a multiple of 4: a limit of 2
    // would otherwise give pieces of 0 and a loop that never advances. The assignment may
    // allocate, so it doesn't belong on the render thread.
    scratch_.assign(static_cast<std::size_t>(std::max(n, 4)), 0.0f);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(std::max(n, 4)));
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    UpdatePreFilter1();
    UpdateGainFilter1();
    // Losses of about 0.0186 and 0.0193, folded into the numerators below. They bring the large
    // clipper outputs back towards the input range of the next table without a scaling pass of
    // their own.
    const double g1 = Utils::dB2Linear(-34.6f), g2 = Utils::dB2Linear(-34.3f);
    AC::Analog3 c1;
    c1.B[0] = g1 * 1.3562838e13, c1.B[1] = g1 * 1.5173291e11, c1.B[2] = g1 * 1.6104531e8;
    c1.A[0] = 3.7862762e11, c1.A[1] = 2.9181496e9, c1.A[2] = 3088089, c1.A[3] = 11.224414;
    for (auto& s : coupling1_)
        AC::Load(s, c1, fs);
    UpdateGainFilter2();
    AC::Analog3 c2;
    c2.B[0] = g2 * 9288940, c2.B[1] = g2 * 245395.22, c2.B[2] = g2 * 902.84784;
    c2.A[0] = 378282.19, c2.A[1] = 5582.7871, c2.A[2] = 17.460747, c2.A[3] = 6.9714319e-5;
    AC::Load(coupling2_, c2, fs);
    // B[0] stays 0, so this network blocks the DC offset that the uneven clipper before it
    // produces. In its middle band it passes about 679/1366, or 0.5.
    AC::Analog2 c3;
    c3.B[1] = 679.24121, c3.B[2] = 7.7918005e-5;
    c3.A[0] = 307488.09, c3.A[1] = 1366.1898, c3.A[2] = 0.017103681;
    for (auto& s : coupling3_)
        AC::Load(s, c3, fs);
    UpdateToneEQ();
    AC::Load(postLowPass_, AC::OnePoleLowPass(AC::Omega(postLowPassHz_, fs), Utils::dB2Linear(-0.6f)), fs);
    // The zero at 0 Hz removes the offset left by the last clipper, whose two ends differ
    // slightly.
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
    UpdateReverbLevel();
    AC::DesignLowPass2(reverbTone_, 1.0f, reverbToneHz_, 0.7f, fs);
    reverb_.SetSampleRate(fs);
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

// Has no Designable check of its own, since its caller SetSampleRate has already made it. The
// negative gain of the input network, about -0.858, flips the polarity ahead of the first clipper.
void Amp::UpdatePreFilter1()
{
    const float fs = life_.SampleRate();
    AC::Load(inputLowPass_, AC::OnePoleLowPass(AC::Omega(19500.0f, fs), Utils::dB2Linear(-0.6f)), fs);
    float b[4], a[3];
    TK::Filter::BilinearZP(b, a, 10.610332f, 3482.0784f, 319.78531f, 3149.7334f, 299.10211f, 19.332905f,
                           Utils::dB2Linear(-34.6f) * -46.065197f, fs);
    inputNetwork_.SetCoeffsZ(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
}

// g·s·(s + z2)/((s + 2215.0315)(s + p2)(s + p3)).
void Amp::UpdateGainFilter1()
{
    // A knob moved before the rate is usable is only stored; SetSampleRate calls this again once
    // it can design.
    if (!life_.Designable())
        return;
    const double z2 = knobCurves_[kZ2].Lookup(gain_), p2 = knobCurves_[kP2].Lookup(gain_);
    const double p3 = knobCurves_[kP3].Lookup(gain_), g = knobCurves_[kGain1].Lookup(gain_);
    const double p1 = kGainPole1;
    AC::Analog3 s;
    s.B[1] = g * z2, s.B[2] = g;
    // The three pole factors multiplied out by powers of s. The numerator has no constant term, so
    // DC from the preceding clipper is blocked. With the third entry of each table, g·z2 is about
    // 6.09e7 against a leading denominator term of 1.
    s.A[0] = p1 * p2 * p3, s.A[1] = p1 * p2 + (p1 + p2) * p3, s.A[2] = p1 + p2 + p3, s.A[3] = 1.0;
    for (auto& f : gainSection1_)
        AC::Load(f, s, life_.SampleRate());
}

// g·s/((s + p1)(s + p2)).
void Amp::UpdateGainFilter2()
{
    if (!life_.Designable())
        return;
    const double p1 = knobCurves_[kP1b].Lookup(gain_), p2 = knobCurves_[kP2b].Lookup(gain_);
    const double g = knobCurves_[kGain2].Lookup(gain_);
    AC::Analog2 s;
    // The single s term puts a zero at DC and lets the response fall again above p2, so the
    // section is a band-pass.
    s.B[1] = g;
    s.A[0] = p1 * p2, s.A[1] = p1 + p2, s.A[2] = 1.0;
    AC::Load(gainSection2_, s, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    // Clamped ahead of the rate check, so the stored values are in range even when nothing is
    // designed yet. Bass(0) leaves 0.01 behind, and the setter compares the next value with that.
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    mid_ = std::clamp(mid_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    // Each row adds its seven columns times the row's powers of bass, mid and treble; only bass is
    // tapered first. For example A0 is 0.602 + l + 0.5·t, so a tapered bass of 0.1 and a treble of
    // 0.5 give 0.952.
    auto c = AC::SumTerms<3, 7>(kToneStack, {AC::DoubleAudioTaper(bass_), mid_, treble_});
    // Rounds the sums to float before the scale is applied; swapping the two loops would change
    // the last digits of the coefficients.
    for (std::size_t j = 0; j < 7; ++j)
        c[j] = static_cast<float>(c[j]);
    // Only B1 to B3 are scaled, which sets the stack's gain and leaves its poles alone.
    for (std::size_t j = 0; j < 3; ++j)
        c[j] *= kStackScale;
    AC::Load(toneStack_, AC::StackFromColumns(c), life_.SampleRate());
}

// Level 0 closes the path completely (an all-zero numerator).
void Amp::UpdateReverbLevel()
{
    if (!life_.Designable())
        return;
    // Has to stay double and within 0..1. At r = 1 the large terms of A[2] cancel down to about
    // 400 out of 2.4e10, which float couldn't hold, and just above 1 the sum turns negative and
    // the filter unstable.
    const double r = reverbLevel_;
    AC::Analog2 p;
    p.B[1] = -1.1e14 * r, p.B[2] = 7.4249999e9 * (r * r - r);
    p.A[0] = 2.2727273e15 * r + 6.5454545e15;
    p.A[1] = 3.6085782e14 + 1.2485604e14 * r - 1.2515341e14 * r * r;
    p.A[2] = 28080400 + 2.428167e10 * r - 2.430975e10 * r * r;
    AC::Load(reverbLevelNetwork_, p, life_.SampleRate());
}

void Amp::Gain(float x)
{
    // Limited before the comparison, so 1.5 and 1.0 count as the same setting and don't cause a
    // second redesign.
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    gain_ = x;
    // Both sections read gain_, so they are redesigned together; updating one alone would pair
    // poles and gains from two knob positions.
    UpdateGainFilter1();
    UpdateGainFilter2();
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

void Amp::ReverbLevel(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == reverbLevel_)
        return;
    reverbLevel_ = x;
    // The knob acts through reverbLevelNetwork_ after the reverb, so the reverb's own level is
    // held at 1.
    reverb_.Level(1.0f);
    UpdateReverbLevel();
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // A scratch size of 510 gives pieces of 508, so a block of 510 runs as 508 and then 2.
    // SetMaxBufferSize must come first, and again after Deinitialize, because an empty scratch_
    // makes the piece length 0.
    const int piece = static_cast<int>(scratch_.size()) & ~3;
    for (int at = 0; at < n; at += piece)
        ProcessPiece(in + at, out + at, std::min(piece, n - at));
}

void Amp::ProcessPiece(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    inputLowPass_.Process(out, n);
    inputNetwork_.Process(out, n);
    // Each clipper uses a shaper of its own, because oversampling keeps a history that has to
    // follow one signal.
    AC::ShapeBlock(shapers_[0], clip1_, out, n);
    gainSection1_[0].Process(out, n);
    coupling1_[0].Process(out, n);
    AC::ShapeBlock(shapers_[1], clip2_, out, n);
    gainSection1_[1].Process(out, n);
    coupling1_[1].Process(out, n);
    gainSection2_.Process(out, n);
    coupling2_.Process(out, n);
    AC::ShapeBlock(shapers_[2], clip3_, out, n);
    coupling3_[0].Process(out, n);
    AC::ShapeBlock(shapers_[3], clip4_, out, n);
    coupling3_[1].Process(out, n);
    toneStack_.Process(out, n);
    // Sits ahead of the reverb send and the last clipper, so the volume scales dry and wet alike
    // and also sets how hard that clipper is driven.
    AC::ScaleBlock(out, n, volume_);
    postLowPass_.Process(out, n);
    // At level 0 the reverb isn't run at all, so its state stands still until the level is raised
    // again or Reset clears it.
    if (reverbLevel_ > 0.0f) {
        float* wet = scratch_.data();
        // The send is a copy at 10 dB, about 3.16 times, so out keeps the dry signal until the wet
        // one is added back. The piece length never exceeds scratch_, so the copy fits.
        AC::ScaleBlock(out, wet, n, reverbSend_);
        reverb_.Process(wet, wet, n);
        reverbLevelNetwork_.Process(wet, n);
        reverbTone_.Process(wet, n);
        AC::AddBlock(out, wet, n);
    }
    // The wet signal has been added by now, so dry and reverb are clipped together and share the
    // limit that OutputBound gives.
    AC::ScaleBlock(out, n, powerAmpIn_.Gain());
    AC::ShapeBlock(shapers_[4], clip5_, out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaCragvel50

TONEWELL_REGISTER_AMP(24, Vorn::Dorvek::FX::TWMO::BrekkaCragvel50::Amp)
