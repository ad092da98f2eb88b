/*
 * Turns knob positions into filter designs and drive for the clip stage. A filter depends on its
 * knob and on the sample rate, so a change of either designs it again.
 */
#include "Dorvek/FX/TWMO/Distortion/Distortion.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

namespace Vorn::Dorvek::FX::TWMO::Distortion {

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    stage_.DesignHighPass(HighPassHz(), life_.SampleRate());
    stage_.DesignToneLowPass(ToneHz(), life_.SampleRate());
}

// Linear in decibels: x = 0.5 gives 22.5 dB.
void Module::Gain(float x) noexcept { stage_.DriveDb(45.0f * x); }

void Module::Tone(float x) noexcept
{
    if (x == tone_)
        return;
    tone_ = x;
    stage_.DesignToneLowPass(ToneHz(), life_.SampleRate());
}

void Module::Character(float x) noexcept
{
    if (x == character_)
        return;
    character_ = x;
    stage_.DesignHighPass(HighPassHz(), life_.SampleRate());
}

} // namespace Vorn::Dorvek::FX::TWMO::Distortion

TONEWELL_REGISTER_STOMP(3, Vorn::Dorvek::FX::TWMO::Distortion::Module)
