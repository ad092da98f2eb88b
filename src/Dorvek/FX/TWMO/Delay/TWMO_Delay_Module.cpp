/*
 * Runs a filtered feedback echo whose line is sized for one second of samples. The setters record
 * the time in time_, and ApplyDelay turns it into a delay in samples; echoFilter_ and
 * feedbackSample_ carry the loop from block to block. SetSampleRate must come before Process, as
 * it sizes the line and designs the filter.
 */
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_Module.h"

#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_EchoLoop.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    line_.Initialize(1); // sized for real by SetSampleRate
    life_.Initialized();
}

void Module::Deinitialize()
{
    line_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    capacity_ = static_cast<int>(fs);
    line_.Initialize(static_cast<unsigned>(capacity_ > 0 ? capacity_ : 0));
    // Follows the new rate and capacity_, since the delay is computed from one and held to the
    // other.
    ApplyDelay();
    line_.Reset();
    feedbackSample_ = 0.0f;
    float b[3], a[2];
    TK::Filter::MakeRBJLowPass(b, a, 1.0f, 2300.0f, 0.8f, fs);
    echoFilter_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    echoFilter_.Reset();
}

void Module::Reset() noexcept
{
    line_.Reset();
    feedbackSample_ = 0.0f;
    echoFilter_.Reset();
}

void Module::Delay(float ms) noexcept
{
    // Stored even while synced, though the line then keeps its tempo-based delay.
    time_.Milliseconds(ms);
    if (!time_.Synced())
        ApplyDelay();
}

void Module::Delay(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
{
    time_.Tempo(bpm, division, tuplet);
    if (time_.Synced())
        ApplyDelay();
}

void Module::BPMSync(bool on) noexcept
{
    if (time_.Sync(on))
        ApplyDelay();
}

void Module::ApplyDelay() noexcept
{
    // Truncated to whole samples; a followed tempo of 0 gives Samples() = 0.
    const float d = ClampSamples(time_.Samples(life_.SampleRate()), 0.0f, static_cast<float>(capacity_));
    // At 48000 Hz a request of 1500 ms is 72000 samples and is held to 48000.
    line_.Delay(static_cast<int>(d));
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    ProcessEchoLoop(in, out, n, line_, echoFilter_, feedbackSample_, {feedback_, dryGain_, wetGain_, 3.0f});
}

} // namespace Vorn::Dorvek::FX::TWMO::Delay

TONEWELL_REGISTER_STOMP(2, Vorn::Dorvek::FX::TWMO::Delay::Module)
