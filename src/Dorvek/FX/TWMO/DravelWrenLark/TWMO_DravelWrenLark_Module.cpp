/*
 * Filters a block in place, drives it into the waveshaper with the volume gain and trims the
 * result by a fixed amount. Both knobs feed the shelf design, so either setter redesigns it from
 * the stored tone and volume values. Initialize builds the curve that Process shapes with, so it
 * has to run before the first block.
 */
#include "Dorvek/FX/TWMO/DravelWrenLark/TWMO_DravelWrenLark_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/MonotoneTable.h"
#include "Dorvek/FX/TWMO/AmpCommon/Waveshaper.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>

namespace Vorn::Dorvek::FX::TWMO::DravelWrenLark {

namespace AC = AmpCommon;

namespace {
const float gcVolumeScale = TK::Utils::dB2Linear(21.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-13.5f);

constexpr unsigned kShaperPoints = 85;

// The table is a function-local static, built on the first call, so the span ClipperTable hands
// out stays valid afterwards.
const std::array<float, kShaperPoints>& AllocatePowerAmpClipper()
{
    // Odd-symmetric hard S over -1..1 (grid step 1/42): steep up to 0.17, nearly flat from 0.29.
    constexpr int n = kShaperPoints;
    // Index 42 is x = 0, so at(44) is 2/42, about 0.048. The anchors give the positive half alone
    // and OddSymmetric supplies the other.
    auto at = [](int i) { return AC::GridX(i, n, -1.0, 1.0); };
    static const AC::Anchor half[] = {{at(44), 0.23492},  {at(45), 0.349932}, {at(49), 0.734593}, {at(50), 0.803713},
                                      {at(54), 0.942474}, {at(55), 0.948486}, {1.0, 1.0}};
    static const std::array<float, kShaperPoints> scTable =
        AC::MonotoneTable<kShaperPoints>(AC::OddSymmetric(half), -1.0, 1.0);
    return scTable;
}
} // namespace

Module::Module()
{
    // Usable at 44.1 kHz before any sample rate is set.
    UpdateToneShelf();
    AC::DesignHighPass2(highPass_, 1.0f, 120.0f, 0.6f, life_.SampleRate());
}

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    AC::InitializeFlatCurve(shaper_, AllocatePowerAmpClipper(), -1.0f, 1.0f);
    life_.Initialized();
}

void Module::Deinitialize()
{
    shaper_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    // The rate is stored first because UpdateToneShelf reads it back from life_.
    life_.SetSampleRate(fs);
    UpdateToneShelf();
    AC::DesignHighPass2(highPass_, 1.0f, 120.0f, 0.6f, fs);
}

void Module::Reset()
{
    toneShelf_.Reset();
    highPass_.Reset();
    shapers_.Reset();
}

void Module::Tone(float x)
{
    x = AmpCommon::KnobTravel(x);
    tone_ = AC::Square(x);
    UpdateToneShelf();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Skipping is right even on the first call: the starting knob and gain are both 0 and so
    // already agree.
    if (x == volumeKnob_)
        return;
    volumeKnob_ = x;
    volumeGain_ = AC::Square(x) * gcVolumeScale;
    UpdateToneShelf();
}

Module::Shelf Module::ToneShelf() const noexcept
{
    // The volume factor falls from 1 to a floor of 0.5, reached at a knob of about 0.71. With
    // tone_ at 1, volume 0 gives u = 1: +22 dB, 600 Hz, slope 0.3; full volume gives u = 0.5: 5.5
    // dB, 3800 Hz, slope 0.45. With tone_ at 0 the volume has no effect: -11 dB at 7000 Hz.
    const float u = tone_ * std::max(1.0f - AC::Square(volumeKnob_), 0.5f);
    return {-11.0f + 33.0f * u, 7000.0f - 6400.0f * u, 0.6f - 0.3f * u};
}

void Module::UpdateToneShelf()
{
    const Shelf s = ToneShelf();
    AC::DesignHighShelf(toneShelf_, 1.0f, s.dB, s.hz, s.slope, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    toneShelf_.Process(io, n);
    highPass_.Process(io, n);
    // The volume gain comes before the shaper, so it sets how hard the curve is driven and not
    // just the loudness.
    AC::ScaleBlock(io, n, volumeGain_);
    AC::ShapeBlock(shapers_[0], shaper_, io, n);
    AC::ScaleBlock(io, n, gcTrimOut);
}

std::span<const float> Module::ClipperTable() { return AllocatePowerAmpClipper(); }

} // namespace Vorn::Dorvek::FX::TWMO::DravelWrenLark

TONEWELL_REGISTER_AMP(8, Vorn::Dorvek::FX::TWMO::DravelWrenLark::Module)
