#include "Dorvek/FX/TWMO/AmpegB15W/TWMO_AmpegB15W_Amp.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::AmpegB15W {

namespace AC = AmpCommon;

namespace {
constexpr unsigned kClipperPoints = 111;
constexpr float kBassTaper = 0.776f;
constexpr float kPowerAmpBoost = 2.0f;
constexpr float kOutputDivisor = 1.72f;
// The master stage clamps to ±1 and the output constant then takes that to 1.84, past the
// chain's final clip: with its factory knobs (power switch on, master 9.2) a plucked guitar
// reached it, and its bass cabinet lifts a clamped low note further. 0.4 of it (-8 dB)
// leaves a clamped peak at 0.74 and room for the cabinet, with the factory rig still level
// with the other amps.
constexpr float kHeadroom = 0.4f;

// Decreasing (the stage inverts): held at 0.642393 up to about -0.06, through 0 at the
// centre, down to -1 at the top of the domain (grid step (2/13)/110).
auto At(int i) { return AC::GridX(i, kClipperPoints, -Amp::kClipperRange, Amp::kClipperRange); }
const std::array<float, kClipperPoints> gcClipper2Table =
    AC::MonotoneTable<kClipperPoints>({{At(0), 0.642393},
                                       {At(12), 0.642393},
                                       {At(18), 0.628146},
                                       {At(36), 0.379526},
                                       {At(54), 0.0202246},
                                       {0.0, 0.0},
                                       {At(66), -0.225219},
                                       {At(84), -0.61032},
                                       {At(96), -0.872465},
                                       {At(108), -0.999955},
                                       {At(110), -1.0}},
                                      -Amp::kClipperRange, Amp::kClipperRange);

// The low section's network: 221k, 221k, 100k, 3.3M, 1M, 67.65k, 4.7 nF, 470 pF, +28 dB,
// and +10 dB while switched out.
constexpr float kUltraLoR[6] = {221000.0f, 221000.0f, 100000.0f, 3300000.0f, 1000000.0f, 67653.797f};
constexpr float kUltraLoCa = 4.7e-09f;
constexpr float kUltraLoCb = 4.7e-10f;
constexpr float kUltraLoGainDb = 28.0f;
constexpr float kUltraLoBypassDb = 10.0f;
} // namespace

float Amp::OutputBound() noexcept { return TK::Utils::dB2Linear(10.0f) / kOutputDivisor * kHeadroom; }

Amp::Amp()
    : inputPad_(TK::Utils::dB2Linear(-36.0f)), outputConstant_(TK::Utils::dB2Linear(10.0f)),
      shaper_(AC::TableCurve::Flat(gcClipper2Table, -kClipperRange, kClipperRange))
{
}

Amp::~Amp()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Amp::Initialize()
{
    ultraLo_.Initialize(kUltraLoR[0], kUltraLoR[1], kUltraLoR[2], kUltraLoR[3], kUltraLoR[4], kUltraLoR[5], kUltraLoCa,
                        kUltraLoCb, TK::Utils::dB2Linear(kUltraLoGainDb), kUltraLoBypassDb);
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Amp::Deinitialize()
{
    ultraLo_.Deinitialize();
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Amp::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    ultraLo_.SetSampleRate(fs);
    ultraHi_.SetSampleRate(fs);
    if (life_.Designable()) {
        AC::LoadZeroPole(shaperBlocker_, 0.0f, TK::Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
        AC::DesignLowPass1(lowPass_, 1.0f, TK::Utils::PreWarpFreq(12500.0f, fs), fs);
        AC::DesignPeaking(midScoop_, 1.0f, -4.4f, 190.0f, 0.5f, fs);
    }
    UpdateBass();
    UpdateTreble();
    midEq_.SetSampleRate(fs);
}

void Amp::Reset()
{
    AmpCommon::ResetAll(Sections());
    ultraLo_.Reset();
    shapers_.Reset();
}

void Amp::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    bass_ = std::pow(std::max(x, 0.0f), kBassTaper);
    UpdateBass();
}

void Amp::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = x;
    UpdateTreble();
}

void Amp::UpdateBass()
{
    if (life_.Designable())
        AC::DesignLowShelf(bassShelf_, 1.0f, AC::CentredDb(bass_, 8.0f, 18.0f), 130.0f, 0.5f, life_.SampleRate());
}

void Amp::UpdateTreble()
{
    if (!life_.Designable())
        return;
    const float u = 2.0f * treble_ - 1.0f;
    if (u < 0.0f)
        AC::DesignHighShelf(trebleShelf_, 1.0f, 18.0f * u, 1200.0f, 0.4f, life_.SampleRate());
    else
        AC::DesignHighShelf(trebleShelf_, 1.0f, 15.0f * u, 700.0f, 0.4f, life_.SampleRate());
}

void Amp::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    AC::ScaleBlock(in, out, n, inputPad_);
    AC::ClampBlock(shapers_[1], out, n, -2.3f, 1.9f);
    if (ultraLo_.Active())
        ultraLo_.Section().Process(out, n);
    else
        AC::ScaleBlock(out, n, ultraLo_.BypassGain());
    if (ultraHi_.Active())
        ultraHi_.Section().Process(out, n);
    AC::ScaleBlock(out, n, gain_);
    AC::ShapeBlock(shapers_[0], shaper_, out, n);
    shaperBlocker_.Process(out, n);
    lowPass_.Process(out, n);
    bassShelf_.Process(out, n);
    trebleShelf_.Process(out, n);
    midEq_.Section().Process(out, n);
    midScoop_.Process(out, n);
    AC::ScaleBlock(out, n, master_ * masterLevel_ * (powerAmp_ ? kPowerAmpBoost : 1.0f));
    AC::ClampBlock(shapers_[2], out, n, -1.0f, 1.0f);
    AC::ScaleBlock(out, n, outputConstant_ / kOutputDivisor * kHeadroom);
}

std::span<const float> Amp::ClipperTable() { return gcClipper2Table; }

} // namespace Vorn::Dorvek::FX::TWMO::AmpegB15W

TONEWELL_REGISTER_AMP(14, Vorn::Dorvek::FX::TWMO::AmpegB15W::Amp)
