/*
 * Runs a block in place through the shared clean tone, the reverb and tremolo, an optional bright
 * shelf, the volume gain and a fixed trim. The shelf depends on the volume knob, the switch and
 * the sample rate, so a change to one of them goes through UpdateBright. Process then only applies
 * stored values.
 */
#include "Dorvek/FX/TWMO/DravelOstrelReverb/TWMO_DravelOstrelReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb {

namespace AC = AmpCommon;

namespace {
const float gcVolumeScale = 8.0f * TK::Utils::dB2Linear(8.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-11.7f);
} // namespace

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
    life_.SetSampleRate(fs);
    SetComboSampleRate(fs);
    SetToneSampleRate(fs);
    UpdateBright();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    SetComboBlockLimit(n);
}

void Module::Reset()
{
    ResetTone();
    brightShelf_.Reset();
    AmpCommon::ResetAll(Sections());
    ResetClipper();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // Stored before UpdateBright, which reads it through BrightBoostDb.
    volumeKnob_ = x;
    volumeGain_ = x * gcVolumeScale;
    UpdateBright();
}

void Module::Bright(bool on)
{
    bright_ = on;
    UpdateBright();
}

// The cube puts most of the lift at the low end: 9 dB at knob 1, about 12.9 dB at 0.5 (9 + 31 ·
// 0.125) and 40 dB at 0.
float Module::BrightBoostDb() const noexcept { return 9.0f + 31.0f * AC::Cube(1.0f - volumeKnob_); }

void Module::UpdateBright()
{
    // Without a rate there is nothing to design against; SetSampleRate calls here again once it is
    // known.
    if (bright_ && life_.SampleRate() > 0.0f)
        AC::DesignHighShelf(brightShelf_, 1.0f, BrightBoostDb(), 6500.0f, 0.25f, life_.SampleRate());
    else
        brightShelf_.Reset();
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    ProcessTone(io, n);
    ReverbAndTremolo(io, n);
    if (bright_)
        brightShelf_.Process(io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    Output(io, n, gcTrimOut);
}

} // namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb

TONEWELL_REGISTER_AMP(6, Vorn::Dorvek::FX::TWMO::DravelOstrelReverb::Module)
