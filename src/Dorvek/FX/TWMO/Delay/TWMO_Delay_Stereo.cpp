/*
 * Runs one mono delay per channel. Lifecycle calls and the settings written here go to both sides
 * alike, while Process keeps the signals apart: channel 0 feeds the left delay and channel 1 the
 * right, with nothing passed between them.
 */
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Stereo.h"
#include "Dorvek/FX/TWMO/AmpCommon/Sections.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

Stereo::~Stereo()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Stereo::Initialize()
{
    AmpCommon::InitializeAll(Sections());
    life_.Initialized();
}

void Stereo::Deinitialize()
{
    AmpCommon::DeinitializeAll(Sections());
    life_.Deinitialized();
}

void Stereo::SetSampleRate(float fs)
{
    left_.SetSampleRate(fs);
    right_.SetSampleRate(fs);
}

void Stereo::SetMaxBufferSize(int n) noexcept
{
    left_.SetMaxBufferSize(n);
    right_.SetMaxBufferSize(n);
}

void Stereo::Reset() noexcept
{
    AmpCommon::ResetAll(Sections());
}

void Stereo::Process(const float** in, float** out, int n) noexcept
{
    left_.Process(in[0], out[0], n);
    right_.Process(in[1], out[1], n);
}

void Stereo::BPMSync(bool on) noexcept
{
    left_.BPMSync(on);
    right_.BPMSync(on);
}

void Stereo::Feedback(float x) noexcept
{
    left_.Feedback(x);
    right_.Feedback(x);
}

// Each side squares x itself, so pass the knob value and not a gain: 0.5 gives a wet gain of 0.25.
void Stereo::Level(float x) noexcept
{
    left_.Level(x);
    right_.Level(x);
}

void Stereo::LevelDry(float x) noexcept
{
    left_.LevelDry(x);
    right_.LevelDry(x);
}

} // namespace Vorn::Dorvek::FX::TWMO::Delay
