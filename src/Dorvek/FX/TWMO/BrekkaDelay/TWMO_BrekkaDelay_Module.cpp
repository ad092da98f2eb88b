/*
 * Runs an echo loop through a resonant low-pass and registers it as stomp 42. Setters store their
 * values and redo at once the delay or filter design that depends on them; Process hands the line,
 * the filter, the fed-back sample and the gains to ProcessEchoLoop. Initialize must come first,
 * then SetSampleRate, which gives the line its real size.
 */
#include "Dorvek/FX/TWMO/BrekkaDelay/TWMO_BrekkaDelay_Module.h"

#include "Dorvek/FX/TWMO/AmpCommon/Designs.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_EchoLoop.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaDelay {

namespace {
constexpr float kMaxFeedback = 0.98f;
const float gcToneGain = TK::Utils::dB2Linear(-6.1f);
} // namespace

Module::~Module()
{
    if (life_.IsInitialised())
        Deinitialize();
}

void Module::Initialize()
{
    line_.Initialize(1); // sized for real by SetSampleRate
    echoFilter_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    line_.Deinitialize();
    echoFilter_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    capacity_ = static_cast<int>(fs);
    line_.Initialize(static_cast<unsigned>(capacity_ > 0 ? capacity_ : 0));
    // The sample count depends on the rate and the new capacity, so it is worked out again once
    // the line is rebuilt.
    ApplyDelay();
    line_.Reset();
    feedbackSample_ = 0.0f;
    DesignTone();
}

void Module::Reset() noexcept
{
    line_.Reset();
    feedbackSample_ = 0.0f;
    echoFilter_.Reset();
}

void Module::Delay(float ms) noexcept
{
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
    // At 48 kHz the line holds 48000 samples, so a request for 72000 is cut to 48000.
    const float d = Delay::ClampSamples(time_.Samples(life_.SampleRate()), 0.0f, static_cast<float>(capacity_));
    line_.Delay(static_cast<int>(d));
}

// The first test is false for NaN, which therefore gives 0; 1.2 gives 0.98.
void Module::Feedback(float x) noexcept { feedback_ = x > 0.0f ? (x < kMaxFeedback ? x : kMaxFeedback) : 0.0f; }

void Module::Tone(float x) noexcept
{
    // Tone(0.5) stores 0.125 and puts the cutoff at 200 + 3800 · 0.125 = 675 Hz, while the uncubed
    // starting value of 0.5 gives 2100 Hz.
    tone_ = x * x * x;
    DesignTone();
}

void Module::DesignTone() noexcept
{
    if (!life_.Designable())
        return;
    AmpCommon::DesignLowPass2(echoFilter_, gcToneGain, 200.0f + 3800.0f * tone_, 2.0f, life_.SampleRate());
    echoFilter_.Reset();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    Delay::ProcessEchoLoop(in, out, n, line_, echoFilter_, feedbackSample_, {feedback_, 1.0f, wetGain_, 3.0f});
}

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDelay

TONEWELL_REGISTER_STOMP(42, Vorn::Dorvek::FX::TWMO::BrekkaDelay::Module)
