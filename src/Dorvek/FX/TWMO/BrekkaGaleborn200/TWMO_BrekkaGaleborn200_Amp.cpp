/*
 * Models a two-channel bass of six waveshaping stages with a reverb mixed in before the power
 * stage, registered as amp 25. Tables indexed by the gain knobs give the poles, zeros and gains of
 * the gain sections, and the tone stacks are built from sums of knob terms. Setters store a value
 * and redesign just the sections that read it; until a usable rate is set the design is skipped,
 * and SetSampleRate later does it from the stored values. Process cuts a block into pieces that
 * fit the scratch buffer, and ProcessPiece runs the whole chain on each. SetMaxBufferSize and
 * SetSampleRate must both precede Process.
 */
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Amp.h"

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
#include "Dorvek/FX/TWMO/BrekkaGaleborn200/TWMO_BrekkaGaleborn200_Tables.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200 {

namespace AC = AmpCommon;
using TK::Utils;

namespace {

constexpr double kShapeStackScale = 0.005679;
constexpr double kChannel2StackScale = 0.010742857;
constexpr double kGainZero2 = 15379939.0;
constexpr float kChannel1Trim = 0.19275f; // dB2Linear(-14.3)
constexpr float kChannel2Trim = 0.15849f; // dB2Linear(-16)
constexpr float kPowerAmpDrive = 0.0188369f;
constexpr float kAttenuatorScale = 0.0059512f;
constexpr float kOutputScale = 0.015822785f;
constexpr float kCurve6Swing = 63.2169f;
// These index ch1Knob_, and the next enum ch2Knob_, so their order must match the initialiser
// lists in the constructor.
enum Ch1Knob { k1Z2, k1Z3, k1P1, k1P2, k1P3, k1Gain, k1P1b, k1P2b, k1Gain2 };
enum Ch2Knob { k2Z2, k2P1, k2P2, k2Gain, k2P1b, k2P2b, k2Gain2 };

AC::Analog3 Network3(const double (&b)[4], const double (&a)[4])
{
    AC::Analog3 p;
    // Coefficients are in ascending powers of s: element j multiplies s to the power j.
    std::copy(b, b + 4, p.B), std::copy(a, a + 4, p.A);
    return p;
}

AC::Analog2 Network2(const double (&b)[3], const double (&a)[3])
{
    AC::Analog2 p;
    std::copy(b, b + 3, p.B), std::copy(a, a + 3, p.A);
    return p;
}

// g·s·(s + zero)/((s + p1)(s + p2)).
AC::Analog2 GainSection2(double g, double zero, double p1, double p2)
{
    AC::Analog2 p;
    // B[0] stays zero, which gives the single s in the numerator and blocks DC.
    p.B[1] = g * zero, p.B[2] = g;
    p.A[0] = p1 * p2, p.A[1] = p1 + p2, p.A[2] = 1.0;
    return p;
}

// The stack columns in double, each converted to float, then B scaled by k.
AC::Analog3 ScaledStack(std::array<double, 7> c, double k)
{
    for (double& v : c)
        v = static_cast<float>(v);
    // Only the first three of the seven columns are scaled, so k changes the gain of the stack and
    // leaves its poles alone.
    for (std::size_t j = 0; j < 3; ++j)
        c[j] *= k;
    return AC::StackFromColumns(c);
}
} // namespace

float Amp::VolumeLaw(float x) noexcept
{
    const float a = AC::AudioTaper(x);
    // The lower part of a 500k pot in parallel with a 490k load, then the divider it forms with
    // the upper part. With a = 0.5, 250k becomes 165.5k and the result is 165.5 / 415.5 = 0.398,
    // not 0.5; a = 0 gives 0 and a = 1 gives 1.
    const float r = (a * 500000.0f * 490000.0f) / (a * 500000.0f + 490000.0f);
    return r / (r + (1.0f - a) * 500000.0f);
}

float Amp::OutputBound() noexcept
{
    // Curve 6 holds its ends; the 10 Hz high-pass at most doubles them.
    return 2.0f * kCurve6Swing * Utils::dB2Linear(1.2f) * kOutputScale;
}

namespace C1 = Channel1;
namespace C2 = Channel2;
using Curve = AC::TableCurve;

Amp::Amp()
    : ch1Knob_{Curve::Knob(C1::Sos1::gcZ2Table), Curve::Knob(C1::Sos1::gcZ3Table), Curve::Knob(C1::Sos1::gcP1Table),
               Curve::Knob(C1::Sos1::gcP2Table), Curve::Knob(C1::Sos1::gcP3Table), Curve::Knob(C1::Sos1::gcGainTable),
               Curve::Knob(C1::Sos2::gcP1Table), Curve::Knob(C1::Sos2::gcP2Table), Curve::Knob(C1::Sos2::gcGainTable)},
      ch2Knob_{Curve::Knob(C2::Sos1::gcZ2Table),   Curve::Knob(C2::Sos1::gcP1Table), Curve::Knob(C2::Sos1::gcP2Table),
               Curve::Knob(C2::Sos1::gcGainTable), Curve::Knob(C2::Sos2::gcP1Table), Curve::Knob(C2::Sos2::gcP2Table),
               Curve::Knob(C2::Sos2::gcGainTable)},
      clip_{Curve::ThroughOrigin(AmpClippers::gcClip1Table, -5.25f, 9.9f),
            Curve::ThroughOrigin(AmpClippers::gcClip2Table, -5.25f, 9.9f),
            Curve::ThroughOrigin(AmpClippers::gcClip3Table, -5.85f, 9.9f),
            Curve::ThroughOrigin(AmpClippers::gcClip4Table, -9.88f, 9.88f),
            Curve::ThroughOrigin(AmpClippers::gcClip5Table, -3.952f, 3.952f, 0.0f, 4.398403f),
            Curve::ThroughOrigin(AmpClippers::gcClip6Table, -2.964f, 2.964f)},
      powerAmpOut_(kOutputScale)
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
    reverb_.Quality(true);
    // The reverb is to return no dry signal, because ProcessPiece keeps the dry path in its own
    // buffer and adds the wet one to it.
    reverb_.DryAdjust(0.0f);
    preGain_.SetDb(14.482756f), powerAmpIn_.SetDb(22.758616f), powerAmpOut_.SetDb(1.2f);
    reverbSend_ = Utils::dB2Linear(10.0f);
    life_.Initialized();
}

void Amp::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    // With the scratch buffer gone, SetMaxBufferSize has to be called again before the next
    // Process.
    scratch_ = {};
    life_.Deinitialized();
}

void Amp::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    // The floor of 4 matters to Process, which rounds this size down to a multiple of 4: a smaller
    // buffer would give pieces of 0 samples and its loop would not advance.
    scratch_.assign(static_cast<std::size_t>(std::max(n, 4)), 0.0f);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(std::max(n, 4)));
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    if (!life_.Designable())
        return;
    // Everything that depends on the rate is designed here for both channels, whichever is
    // selected, so the other channel's sections are ready too.
    UpdatePreFilter1();
    UpdateCh1GainFilter1();
    UpdateCh2GainFilter1();
    // The gain rises from 39.19 / 40.00 = 0.98 at DC to 0.00481 / 0.00242 = 1.99 at high
    // frequencies; channel 2 has the same two limits with other corners.
    AC::Load(ch1_.interStage, Network2({39.187897, 1.996103, 0.0048113843}, {39.995892, 1.0, 0.0024201358}), fs);
    AC::Load(ch2_.interStage, Network2({41.748302, 2.07019, 0.0023992846}, {42.609093, 1.0, 0.0012068448}), fs);
    UpdateCh1GainFilter2();
    UpdateCh2GainFilter2();
    UpdateToneEQ1();
    UpdateToneEQ2();
    AC::LoadZeroPole(powerHighPass_, 0.0f, Utils::PreWarpFreq(20.0f, fs), 1.0f, fs);
    AC::LoadZeroPole(outputHighPass_, 0.0f, Utils::PreWarpFreq(10.0f, fs), 1.0f, fs);
    UpdateReverbLevel();
    UpdateTrimFilters();
    AC::DesignLowPass2(reverbTone_, 1.0f, reverbToneHz_, 0.7f, fs);
    reverb_.SetSampleRate(fs);
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::UpdatePreFilter1()
{
    const float fs = life_.SampleRate();
    const AC::Analog1 lowPass = AC::OnePoleLowPass(AC::Omega(19500.0f, fs), Utils::dB2Linear(-0.01f));
    AC::Load(ch1_.inputLowPass, lowPass, fs);
    AC::Load(ch2_.inputLowPass, lowPass, fs);
    AC::Load(
        ch1_.inputNetwork,
        Network3({50.128979, 1.6888452, 0.0011414345, -1.4882938e-12}, {52.902432, 1.0, 0.00070215872, 4.662954e-11}),
        fs);
    AC::Load(
        ch2_.inputNetwork,
        Network3({105.22118, 1.6509198, 0.0010890368, -1.4199735e-12}, {111.04267, 1.0, 0.00066993089, 4.4489006e-11}),
        fs);
}

// g·s·(s + z2)·(s + z3)/((s + p1)(s + p2)(s + p3)).
void Amp::UpdateCh1GainFilter1()
{
    if (!life_.Designable())
        return;
    // Reads one table at the present gain knob. Poles and zeros are in rad/s and the products are
    // formed in double.
    auto at = [this](int k) { return static_cast<double>(ch1Knob_[static_cast<std::size_t>(k)].Lookup(gain1_)); };
    const double z2 = at(k1Z2), z3 = at(k1Z3), p1 = at(k1P1), p2 = at(k1P2), p3 = at(k1P3), g = at(k1Gain);
    AC::Analog3 s;
    s.B[1] = g * z2 * z3, s.B[2] = g * (z2 + z3), s.B[3] = g;
    // The three poles multiplied out: poles 1, 2 and 3 would give 6, 11, 6 and 1.
    s.A[0] = p1 * p2 * p3, s.A[1] = p1 * p2 + p1 * p3 + p2 * p3, s.A[2] = p1 + p2 + p3, s.A[3] = 1.0;
    AC::Load(ch1_.gainSection1, s, life_.SampleRate());
}

// g·s·(s + z2)/((s + p1)(s + p2)).
void Amp::UpdateCh2GainFilter1()
{
    if (!life_.Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch2Knob_[static_cast<std::size_t>(k)].Lookup(gain2_)); };
    AC::Load(ch2_.gainSection1, GainSection2(at(k2Gain), at(k2Z2), at(k2P1), at(k2P2)), life_.SampleRate());
}

void Amp::UpdateCh1GainFilter2()
{
    if (!life_.Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch1Knob_[static_cast<std::size_t>(k)].Lookup(gain1_)); };
    // The zero is fixed for both channels and lies near 2.4 MHz, far above the audio band, so the
    // knob acts through the gain and the two poles.
    AC::Load(ch1_.gainSection2, GainSection2(at(k1Gain2), kGainZero2, at(k1P1b), at(k1P2b)), life_.SampleRate());
}

void Amp::UpdateCh2GainFilter2()
{
    if (!life_.Designable())
        return;
    auto at = [this](int k) { return static_cast<double>(ch2Knob_[static_cast<std::size_t>(k)].Lookup(gain2_)); };
    AC::Load(ch2_.gainSection2, GainSection2(at(k2Gain2), kGainZero2, at(k2P1b), at(k2P2b)), life_.SampleRate());
}

void Amp::UpdateToneEQ1()
{
    // Done before the rate check, so the stored value is in range even when no design follows.
    // Shape uses the same limits for its comparison, and the two must agree.
    shape_ = std::clamp(shape_, 0.001f, 0.999f);
    if (!life_.Designable())
        return;
    // The volume is a term of the stack because its setting changes the response, not just the
    // level. The knob order has to match the terms in the table.
    const auto c = AC::SumTerms<2, 7>(kShapeStack, {shape_, AC::DoubleAudioTaper(volume1_)});
    AC::Load(ch1_.toneStack, ScaledStack(c, kShapeStackScale), life_.SampleRate());
}

void Amp::UpdateToneEQ2()
{
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    mid_ = std::clamp(mid_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    // Bass and volume enter tapered, mid and treble as they are, in the order the table's terms
    // expect.
    const auto c = AC::SumTerms<4, 7>(kChannel2Stack,
                                      {AC::DoubleAudioTaper(bass_), mid_, treble_, AC::DoubleAudioTaper(volume2_)});
    AC::Load(ch2_.toneStack, ScaledStack(c, kChannel2StackScale), life_.SampleRate());
}

void Amp::UpdateTrimFilters()
{
    const float fs = life_.SampleRate();
    AC::DesignHighShelf(inputShelf_, 1.0f, -1.5f, 2000.0f, 0.7f, fs);
    AC::DesignLowShelf(lowShelf_, 1.0f, 0.5f, 89.0f, 0.7f, fs);
    AC::DesignHighShelf(highShelf_, 1.0f, -10.5f, 9500.0f, 0.7f, fs);
}

// 1210·r·s/((250000·r + 720000) + (4530.9399 + 1573.243·r - 1375·r²)·s); level 0 closes it.
void Amp::UpdateReverbLevel()
{
    if (!life_.Designable())
        return;
    const double r = reverbLevel_;
    AC::Analog1 p;
    p.B[1] = 1210.0 * r;
    // Both stay positive for r in 0..1. At r = 1 they are 970000 and 4729, which makes a high-pass
    // at about 33 Hz with a gain of 1210 / 4729 = 0.256 above it.
    p.A[0] = 250000.0 * r + 720000.0, p.A[1] = 4530.9399 + 1573.243 * r - 1375.0 * r * r;
    AC::Load(reverbLevelNetwork_, p, life_.SampleRate());
}

void Amp::Gain1(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The comparison is made after KnobTravel, in the units gain1_ is stored in; an unchanged knob
    // costs no redesign.
    if (x == gain1_)
        return;
    gain1_ = x;
    // Both sections look up their tables at gain1_, so they must be redesigned together.
    UpdateCh1GainFilter1();
    UpdateCh1GainFilter2();
}

void Amp::Gain2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain2_)
        return;
    gain2_ = x;
    UpdateCh2GainFilter1();
    UpdateCh2GainFilter2();
}

void Amp::Volume1(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == volume1_)
        return;
    volume1_ = x;
    // The volume acts in two places, as this plain gain after the stack and as a term inside the
    // stack, hence the redesign that follows.
    ch1_.volumeGain = VolumeLaw(x);
    UpdateToneEQ1();
}

void Amp::Volume2(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == volume2_)
        return;
    volume2_ = x;
    ch2_.volumeGain = VolumeLaw(x);
    UpdateToneEQ2();
}

void Amp::Shape(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.001f, 0.999f);
    if (x == shape_)
        return;
    shape_ = x;
    UpdateToneEQ1();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.01f, 1.0f);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneEQ2();
}

void Amp::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Compared in the terms it is stored in: the value held within its range.
    x = std::clamp(x, 0.01f, 1.0f);
    if (x == mid_)
        return;
    mid_ = x;
    UpdateToneEQ2();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Unlike bass and mid, treble is not held above 0.01.
    if (x == treble_)
        return;
    treble_ = x;
    UpdateToneEQ2();
}

void Amp::ReverbLevel(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == reverbLevel_)
        return;
    reverbLevel_ = x;
    // The reverb itself runs at a fixed level; the knob acts through reverbLevelNetwork_ on the
    // wet signal.
    reverb_.Level(1.0f);
    UpdateReverbLevel();
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    // Rounded down to a multiple of 4, so with a scratch buffer of 511 a block of 511 runs as 508
    // and then 3 samples. No piece exceeds the scratch buffer.
    const int piece = static_cast<int>(scratch_.size()) & ~3;
    for (int at = 0; at < n; at += piece)
        ProcessPiece(in + at, out + at, std::min(piece, n - at));
}

namespace {
template <class Block>
void RunChannel(Block& ch, const std::array<AC::TableCurve, 6>& clip, TK::OversampledShapers<6>& shapers, float trim,
                float* out, int n) noexcept
{
    // Works on either channel's block through the same member names. The channels also share the
    // first four curves and shapers, as one channel at most runs in a piece.
    ch.inputLowPass.Process(out, n);
    ch.inputNetwork.Process(out, n);
    AC::ShapeBlock(shapers[0], clip[0], out, n);
    ch.gainSection1.Process(out, n);
    ch.interStage.Process(out, n);
    AC::ShapeBlock(shapers[1], clip[1], out, n);
    ch.gainSection2.Process(out, n);
    AC::ShapeBlock(shapers[2], clip[2], out, n);
    ch.toneStack.Process(out, n);
    // Volume and trim come before the fourth curve, so they set how hard it is driven as well as
    // the level.
    AC::ScaleBlock(out, n, ch.volumeGain * trim);
    AC::ShapeBlock(shapers[3], clip[3], out, n);
}
} // namespace

void Amp::ProcessPiece(const float* in, float* out, int n) noexcept
{
    AC::ScaleBlock(in, out, n, preGain_.Gain());
    inputShelf_.Process(out, n);
    // Channel 1 uses ch1_ and channel 0 uses ch2_; with any other value the signal goes from the
    // input shelf straight to the power stage.
    if (channel_ == 1)
        RunChannel(ch1_, clip_, shapers_, kChannel1Trim, out, n);
    else if (channel_ == 0)
        RunChannel(ch2_, clip_, shapers_, kChannel2Trim, out, n);
    powerHighPass_.Process(out, n);
    lowShelf_.Process(out, n);
    highShelf_.Process(out, n);
    // At level 0 the reverb is not run at all, so its state stands still until the knob is raised.
    if (reverbLevel_ > 0.0f) {
        float* wet = scratch_.data();
        // The send is copied to the scratch buffer, which leaves the dry signal in out untouched
        // until the wet one is added.
        AC::ScaleBlock(out, wet, n, reverbSend_);
        reverb_.Process(wet, wet, n);
        reverbLevelNetwork_.Process(wet, n);
        reverbTone_.Process(wet, n);
        AC::AddBlock(out, wet, n);
    }
    AC::ScaleBlock(out, n, powerAmpIn_.Gain() * kPowerAmpDrive);
    AC::ShapeBlock(shapers_[4], clip_[4], out, n);
    // The attenuator sits between the last two curves, so raising atten_ also drives curve 6 less;
    // at 1 it mutes the signal.
    AC::ScaleBlock(out, n, (1.0f - atten_) * kAttenuatorScale);
    AC::ShapeBlock(shapers_[5], clip_[5], out, n);
    outputHighPass_.Process(out, n);
    AC::ScaleBlock(out, n, powerAmpOut_.Gain());
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200

TONEWELL_REGISTER_AMP(25, Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200::Amp)
