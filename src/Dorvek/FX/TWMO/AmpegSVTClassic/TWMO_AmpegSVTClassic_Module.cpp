/*
 * Runs each block in place through three tone filters, a drive gain, an asymmetric clipper, a
 * high-pass, the volume and a hard clamp with a DC blocker behind it. The setters store their knob
 * values; those for tone also redesign the one filter they affect, or leave that to SetSampleRate
 * while life_ is not designable. SetSampleRate designs the filters from the stored knobs, so a new
 * rate keeps the settings.
 */
#include "Dorvek/FX/TWMO/AmpegSVTClassic/TWMO_AmpegSVTClassic_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Corners.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::AmpegSVTClassic {

namespace AC = AmpCommon;

namespace {
const float gcGainScale = TK::Utils::dB2Linear(17.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-5.7f);

// Eleven points over -1..1: a slightly steeper slope for positive input.
constexpr float kClipper[11] = {-0.7358669f, -0.60393029f, -0.4719938f, -0.34005719f, -0.20811801f, 0.0f,
                                0.25020289f, 0.50244051f,  0.7557258f,  1.0096866f,   1.2641331f};
} // namespace

// A blocker settled to 0 under a held +1 answers a drop to -1 with about -2; the trim, about
// 0.519, takes that to about 1.04.
float Module::OutputBound() noexcept
{
    // The clamp's bound, doubled at most by the first-order blocker behind it.
    return 2.0f * gcTrimOut;
}

// The curve keeps a span of kClipper, which is static and so still there when Initialize reads it.
// Inputs beyond ±1 stay at -0.736 or 1.264.
Module::Module() : shaper_(AC::TableCurve::Flat(kClipper, -1.0f, 1.0f)) {}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Module::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    // The rate goes to life_ first, because the updates below ask it whether they may design and
    // at what rate.
    life_.SetSampleRate(fs);
    UpdateBass();
    UpdateMid();
    UpdateTreble();
    if (!life_.Designable())
        return;
    AC::DesignHighPass2(outputHighPass_, 1.0f, 30.0f, 3.0f, fs);
    AC::LoadZeroPole(clampBlocker_, 0.0f, TK::Utils::PreWarpFreq(7.0f, fs), 1.0f, fs);
}

void Module::Reset()
{
    AmpCommon::ResetAll(Sections());
    shapers_.Reset();
}

void Module::Gain(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Squaring spreads the low gains over more of the travel: 0.5 gives 0.25 × 7.08, about 1.77.
    gain_ = x * x * gcGainScale;
}

void Module::Bass(float x)
{
    x = AmpCommon::KnobTravel(x);
    bass_ = x;
    UpdateBass();
}

void Module::Mid(float x)
{
    x = AmpCommon::KnobTravel(x);
    mid_ = x;
    UpdateMid();
}

void Module::Freq(float x)
{
    x = AmpCommon::KnobTravel(x);
    frequency_ = x;
    UpdateMid();
}

void Module::Treble(float x)
{
    x = AmpCommon::KnobTravel(x);
    treble_ = x;
    UpdateTreble();
}

// Squared, so the lower half of the travel covers only 250 to 912.5 Hz and the upper half goes on
// to 2900 Hz.
float Module::MidCentreHz() const noexcept { return 250.0f + 2650.0f * frequency_ * frequency_; }

void Module::UpdateBass()
{
    if (life_.Designable())
        AC::DesignLowShelf(bassShelf_, 1.0f, AC::CentredDb(bass_, 10.0f, 12.0f), 160.0f, 1.0f, life_.SampleRate());
}

void Module::UpdateMid()
{
    if (life_.Designable())
        AC::DesignPeaking(midPeak_, 1.0f, AC::CentredDb(mid_, 18.0f, 14.0f), MidCentreHz(), 1.0f, life_.SampleRate());
}

void Module::UpdateTreble()
{
    if (life_.Designable())
        AC::DesignHighShelf(trebleShelf_, 1.0f, AC::CentredDb(treble_, 18.0f, 14.0f), 1300.0f, 0.7f,
                            life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    bassShelf_.Process(io, io, n);
    midPeak_.Process(io, io, n);
    trebleShelf_.Process(io, io, n);
    AC::ScaleBlock(io, n, gain_);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    outputHighPass_.Process(io, io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    // Clamping after the volume lets that knob decide how hard the clamp is hit, and sets the ±1
    // that OutputBound starts from.
    AC::ClampBlock(shapers_[1], io, n, -1.0f, 1.0f);
    clampBlocker_.Process(io, io, n);
    AC::ScaleBlock(io, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return kClipper; }

} // namespace Vorn::Dorvek::FX::TWMO::AmpegSVTClassic

TONEWELL_REGISTER_AMP(4, Vorn::Dorvek::FX::TWMO::AmpegSVTClassic::Module)
