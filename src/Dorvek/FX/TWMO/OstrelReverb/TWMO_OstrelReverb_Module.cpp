/*
 * Runs an amplifier model in place on one buffer: tone, then reverb and tremolo, then the presence
 * peak, the volume and a fixed output trim. The knob setters only prepare values that Process
 * reads, and the presence filter is redesigned when its knob or the sample rate changes. The
 * sample rate and block limit must be set before Process is called.
 */
#include "Dorvek/FX/TWMO/OstrelReverb/TWMO_OstrelReverb_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::OstrelReverb {

namespace AC = AmpCommon;

namespace {
const float gcVolumeScale = 2.0f * TK::Utils::dB2Linear(8.0f);
const float gcTrimOut = TK::Utils::dB2Linear(-5.7f);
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
    UpdatePresence();
}

void Module::SetMaxBufferSize(int n)
{
    life_.SetBlockLimit(n);
    SetComboBlockLimit(n);
}

void Module::Reset()
{
    ResetTone();
    AmpCommon::ResetAll(Sections());
    ResetClipper();
}

void Module::Volume(float x)
{
    x = AmpCommon::KnobTravel(x);
    // The scale is 2 × 8 dB, about 5.02, so a knob travel of 0.5 gives a gain of about 2.51 before
    // the output trim.
    volumeGain_ = x * gcVolumeScale;
}

void Module::Presence(float x)
{
    x = AmpCommon::KnobTravel(x);
    const float p = AC::Square(x);
    if (p == presence_)
        return;
    presence_ = p;
    UpdatePresence();
}

void Module::UpdatePresence()
{
    // Presence may be set before the sample rate is known: the value stays in presence_, and
    // SetSampleRate calls this again once life_ holds the rate.
    if (!life_.Designable())
        return;
    // The squared knob keeps the lower half gentle: a travel of 0.5 gives 9 × 0.25 = 2.25, against
    // 9 at full.
    AC::DesignPeaking(presencePeak_, 1.0f, 9.0f * presence_, 10000.0f, 0.6f, life_.SampleRate());
}

void Module::Process(float* io, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    ProcessTone(io, n);
    ReverbAndTremolo(io, n);
    presencePeak_.Process(io, io, n);
    AC::ScaleBlock(io, n, volumeGain_);
    Output(io, n, gcTrimOut);
}

} // namespace Vorn::Dorvek::FX::TWMO::OstrelReverb

TONEWELL_REGISTER_AMP(1, Vorn::Dorvek::FX::TWMO::OstrelReverb::Module)
