/*
 * Models an amp as a fixed chain of filters, two table curves, reverb and tremolo, worked through
 * in the output buffer. Gain and tone setters store their value and redesign just the filter they
 * touch, while Process only reads the results. Initialize has to run before SetSampleRate, because
 * it fills the pot tables the gain filter is designed from. SetSampleRate then rebuilds the
 * filters from the stored knobs, so those knobs may be set before a rate is known.
 */
#include "Dorvek/FX/TWMO/DravelPavrine/TWMO_DravelPavrine_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/AnalogPrototype.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vorn::Dorvek::FX::TWMO::DravelPavrine {

namespace AC = AmpCommon;

namespace PreAmpClippers {
// An odd count puts point 62 exactly at 0, so silence in gives silence out.
constexpr unsigned kPoints = 125;
// Asymmetric (grid step 0.0636): soft towards -1 below, flattening at 0.612 from 3.18 up.
inline double At(int i) { return AC::GridX(i, kPoints, -Amp::kPreAmpRange, Amp::kPreAmpRange); }
// The two equal last anchors hold the top flat from point 112 on. The table must span the same
// range that Initialize passes to the curve, or the whole shape is stretched.
const std::array<float, kPoints> gcClipTable = AC::MonotoneTable<kPoints>({{At(0), -0.999722},
                                                                           {At(28), -0.625251},
                                                                           {At(49), -0.229935},
                                                                           {0.0, 0.0},
                                                                           {At(63), 0.017229},
                                                                           {At(77), 0.249734},
                                                                           {At(98), 0.545179},
                                                                           {At(112), 0.612037},
                                                                           {At(124), 0.612037}},
                                                                          -Amp::kPreAmpRange, Amp::kPreAmpRange);
} // namespace PreAmpClippers

namespace PowerAmpClippers {
constexpr unsigned kPoints = 75;
// Odd-symmetric (grid step 0.10667): about 7.9 times the input near 0, saturating at
// ±19.5189 from about ±2.5 outward.
inline double At(int i) { return AC::GridX(i, kPoints, -Amp::kPowerAmpRange, Amp::kPowerAmpRange); }
// Only the positive half is listed, starting one step right of 0 (point 37); OddSymmetric supplies
// the mirrored half.
const AC::Anchor kHalf[] = {{At(38), 0.843287}, {At(40), 2.53063}, {At(48), 9.31822},
                            {At(56), 16.2405},  {At(61), 19.5189}, {At(74), 19.5189}};
const std::array<float, kPoints> gcClipPATable =
    AC::MonotoneTable<kPoints>(AC::OddSymmetric(kHalf), -Amp::kPowerAmpRange, Amp::kPowerAmpRange);
// Has to equal the last anchors of kHalf, as OutputBound computes its limit from it: 2 · 19.5189 ·
// 0.0251 is about 0.98.
constexpr float kSaturation = 19.5189f;
} // namespace PowerAmpClippers

namespace {
constexpr float kReverbWetAdjust = 3.8f;
constexpr double kCouplingPole = 37.303932; // about 5.9 Hz
} // namespace

float Amp::OutputBound() noexcept
{
    // The saturated power amp, doubled at most by the first-order blocker behind it.
    return 2.0f * PowerAmpClippers::kSaturation * TK::Utils::dB2Linear(-32.0f);
}

Amp::Amp() : powerAmpDrive_(TK::Utils::dB2Linear(30.0f)), outputConstant_(TK::Utils::dB2Linear(-32.0f)) {}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    AC::InitializeFlatCurve(preAmp_, PreAmpClippers::gcClipTable, -kPreAmpRange, kPreAmpRange);
    AC::InitializeFlatCurve(powerAmp_, PowerAmpClippers::gcClipPATable, -kPowerAmpRange, kPowerAmpRange);
    AmpCommon::InitializeAll(Sections());
    // Until this has run the tables hold zeros, which would give a gain filter with an all-zero
    // numerator.
    ComputeGainTables();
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
    reverb_.SetSampleRate(fs);
    reverb_.WetAdjust(kReverbWetAdjust);
    reverb_.ColorAdjust(-3.0f, 1500.0f, 0.3f);
    tremolo_.SetSampleRate(fs);
    if (life_.Designable()) {
        const double w = 2.0 * std::numbers::pi * TK::Utils::PreWarpFreq(18000.0f, fs);
        // Index i of B and A is the power of s, so this is w / (s + w). The corner is pre-warped
        // because 18 kHz lies close to the Nyquist frequency; the coupling pole near 6 Hz is used
        // as it is.
        AC::Analog1 lp;
        lp.B[0] = w;
        lp.A[0] = w;
        lp.A[1] = 1.0;
        AC::Load(inputLowPass_, lp, fs);
        // s / (s + pole) has no gain at DC, which removes the offset the asymmetric pre-amp curve
        // produces.
        AC::Analog1 hp;
        hp.B[1] = 1.0;
        hp.A[0] = kCouplingPole;
        hp.A[1] = 1.0;
        AC::Load(couplingHighPass_, hp, fs);
        AC::LoadZeroPole(powerAmpBlocker_, 0.0f, TK::Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
    }
    // Called directly, not through the setters, which return early when the knob has not moved.
    UpdateGainFilter();
    UpdateToneEQ();
}

void Amp::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    reverb_.SetMaxBufferSize(static_cast<unsigned>(n));
    tremolo_.SetMaxBufferSize(static_cast<unsigned>(n));
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Amp::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == gain_)
        return;
    gain_ = x;
    UpdateGainFilter();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == treble_)
        return;
    treble_ = x;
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

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    if (x == bass_)
        return;
    bass_ = x;
    UpdateToneEQ();
}

void Amp::Bright(bool on)
{
    if (on == bright_)
        return;
    bright_ = on;
    UpdateGainFilter();
}

void Amp::ComputeGainTables()
{
    // A log-taper pot swept in 100 steps: the two halves' resistances give the network.
    for (int i = 0; i < kGainTableSize; ++i) {
        // The 0.001 in u keeps it finite at i = 0, and as i stops at 99, t ends near 0.989 and 1 -
        // t never reaches 0. For i = 0, c is 0 and u is 1, so P = 10010.01, Q is about -7213.4 and
        // R about 2330032.6.
        const double t = 0.999 * i / 100.0;
        const double c = (1.0 / (1.0 - t) - 1.0) / 999.0;
        const double u = (1.0 / (t + 0.001) - 1.0) / 999.0;
        tableP_[i] = static_cast<float>(9989990.0 * c + 10010.01);
        tableQ_[i] = static_cast<float>(-7206.172 * u - 7.220613);
        tableR_[i] = static_cast<float>(2317688.8 * (c + u) + 12343.752);
    }
}

Amp::Network Amp::GainNetwork() const noexcept
{
    const double g = gain_;
    const double clamped = std::clamp(g, 0.001, 0.999);
    // Maps the knob to a table position: 0.5 gives 0.499 / 0.998 · 99 = 49.5, halfway between
    // entries 49 and 50.
    const double pos = (clamped - 0.001) / 0.998 * (kGainTableSize - 1);
    // The index stays inside the table even for a knob a hair past its end.
    const int i = std::clamp(static_cast<int>(std::floor(pos)), 0, kGainTableSize - 1);
    const double f = pos - i;
    auto read = [&](const float* table) {
        return i + 1 < kGainTableSize ? table[i] * (1.0 - f) + table[i + 1] * f : static_cast<double>(table[i]);
    };
    const double P = read(tableP_), Q = read(tableQ_), R = read(tableR_);
    // The unclamped g scales both numerator terms, so knob 0 mutes the network although the tables
    // are read at 0.001. Q is negative, so the stage inverts. Without the bright term only the
    // pole set by R is left and the highs roll off.
    return {g * P * Q, bright_ ? g * Q : 0.0, R};
}

void Amp::UpdateGainFilter()
{
    if (!life_.Designable())
        return;
    const Network net = GainNetwork();
    AC::Analog1 p;
    p.B[0] = net.numerator;
    p.B[1] = net.sTerm;
    p.A[0] = net.denominator;
    p.A[1] = 1.0;
    AC::Load(gainNetwork_, p, life_.SampleRate());
}

void Amp::UpdateToneEQ()
{
    // Written back to the knob field ahead of the early return, so the floor of 0.01 holds even
    // without a sample rate.
    bass_ = std::clamp(bass_, 0.01f, 1.0f);
    if (!life_.Designable())
        return;
    const double l = AC::DoubleAudioTaper(bass_), m = mid_, t = treble_;
    const double lm = l * m, lt = l * t, mt = m * t, m2 = m * m, t2 = t * t;
    AC::Analog3 p;
    // No constant term, so the stack blocks DC. The knob-free parts of B[1] and A[0] keep it
    // passing signal with the knobs down.
    p.B[0] = 0.0;
    p.B[1] = 2566.4 + 64160.0 * l + 1203.2 * m + 160.0 * t;
    p.B[2] = 0.25408 + 6.352 * l + 1.281408 * m + 2.352 * t + 30.1552 * lm - 1.206208 * m2;
    p.B[3] = 0.00010528 * m + 0.000752 * t + 0.002632 * lm + 0.0188 * lt - 0.000752 * mt - 0.00010528 * m2;
    p.A[0] = 2585600.0 + 640000.0 * l + 640000.0 * t;
    p.A[1] = 40736.32 + 73608.0 * l + 1215.232 * m + 10086.4 * t + 300.8 * lm + 15960.0 * lt + 300.8 * mt -
             12.032 * m2 - 40.0 * t2;
    p.A[2] = 14.6616 + 307.74 * l - 10.62952 * m + 3.61248 * t + 33.182 * lm + 75.612 * lt - 2.689152 * mt -
             1.32728 * m2 - 0.628 * t2 + 7.5012 * lm * t - l * t2 - 0.0188 * m * t2 - 0.300048 * m2 * t;
    p.A[3] = 0.000752 + 0.0188 * l - 0.0006392 * m + 0.000188 * t + 0.00282 * lm + 0.0047 * lt - 0.00017672 * mt -
             0.0001128 * m2 - 0.000188 * t2 + 0.000282 * lm * t - 0.0047 * l * t2 + 0.0001692 * m * t2 -
             1.128e-05 * m2 * t - 0.00047 * lm * t2 + 1.88e-05 * m2 * t2;
    AC::Load(toneStack_, p, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    inputLowPass_.Process(in, out, n);
    // Slot 0 belongs to the pre-amp and slot 1 to the power amp; sharing one would mix the state
    // of two different signals.
    AC::ShapeBlock(shapers_[0], preAmp_, out, n);
    couplingHighPass_.Process(out, n);
    gainNetwork_.Process(out, n);
    toneStack_.Process(out, n);
    reverb_.Process(out, out, n);
    tremolo_.Process(out, out, n);
    // 30 dB is a factor of about 31.6, so samples beyond roughly ±0.08 already reach the flat part
    // of the power-amp curve.
    AC::ScaleBlock(out, n, powerAmpDrive_);
    AC::ShapeBlock(shapers_[1], powerAmp_, out, n);
    powerAmpBlocker_.Process(out, n);
    AC::ScaleBlock(out, n, outputConstant_);
}

std::span<const float> Amp::PreAmpTable() { return PreAmpClippers::gcClipTable; }

std::span<const float> Amp::PowerAmpTable() { return PowerAmpClippers::gcClipPATable; }

} // namespace Vorn::Dorvek::FX::TWMO::DravelPavrine

TONEWELL_REGISTER_AMP(15, Vorn::Dorvek::FX::TWMO::DravelPavrine::Amp)
