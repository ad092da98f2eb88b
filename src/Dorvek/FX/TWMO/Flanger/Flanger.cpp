/*
 * Mixes the input with a copy of itself whose delay an LFO keeps changing. The rate and depth
 * setters store their values and let UpdateSweep turn them into an LFO step and sample counts,
 * which Process then reads. SetSampleRate sizes the line and calls UpdateSweep again, so knobs set
 * before the rate is known still count.
 */
#include "Dorvek/FX/TWMO/Flanger/Flanger.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/FX/TWMO/StompKit/LfoShapes.h"
#include "Dorvek/FX/TWMO/StompKit/TempoRate.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Flanger {

namespace {
constexpr float kBaseDelaySeconds = 0.0009f;
constexpr float kLineSeconds = 0.0018f;
constexpr float kMinimumRateHz = 0.1f;
const float kTrimOut = TK::Utils::dB2Linear(4.0f);
} // namespace

void Module::Initialize()
{
    raisedCosine_.Deinitialize();
    raisedCosine_.Initialize(StompKit::RaisedCosineCycle(), StompKit::kRaisedCosinePoints, -1.0f, 1.0f, 0.0f, 0.0f);
    // One sample stands in until SetSampleRate knows how long the line must be.
    delayLine_.Initialize(1);
    life_.Initialized();
}

void Module::Deinitialize()
{
    raisedCosine_.Deinitialize();
    delayLine_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    // Rounded up: the widest sweep reaches kLineSeconds exactly, and a read beyond the
    // line would wrap onto the sample just written.
    delayLine_.Initialize(static_cast<int>(std::ceil(kLineSeconds * life_.SampleRate())));
    UpdateSweep();
}

void Module::Reset() noexcept
{
    lfo_.Reset();
    feedbackMemory_ = 0.0f;
    delayLine_.Reset();
}

void Module::Rate(float x) noexcept
{
    // The square gives the slow rates more of the knob's travel: 0.5 is 2.25 Hz.
    rateKnob_ = 0.1f + 8.6f * x * x;
    UpdateSweep();
}

void Module::Rate(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept
{
    tempo_ = bpm;
    division_ = division;
    tuplet_ = tuplet;
    // With sync off the tempo is only stored, and BPMSync applies it later.
    if (sync_)
        UpdateSweep();
}

void Module::BPMSync(bool on) noexcept
{
    if (on == sync_)
        return;
    sync_ = on;
    UpdateSweep();
}

void Module::Depth(float x) noexcept
{
    // Held to the knob's range: a deeper sweep would read beyond the delay line.
    depth_ = 0.9f * std::clamp(x, 0.0f, 1.0f);
    UpdateSweep();
}

void Module::UpdateSweep() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    rate_ = sync_ ? StompKit::TempoRateHz(tempo_, division_, tuplet_, life_.SampleRate(), kMinimumRateHz, rate_)
                  : rateKnob_;
    lfo_.increment = rate_ / life_.SampleRate();
    // Above 1 Hz the depth is divided by the knob's rate, so a faster sweep is also a shallower
    // one.
    const float d = rateKnob_ > 1.0f ? depth_ / rateKnob_ : depth_;
    // Half the sweep, since c + 1 in Process reaches 2. At 48 kHz and a depth of 0.9 this is 21.6
    // samples, and 43.2 + 2 × 21.6 = 86.4 fits the line of 87.
    sweepDepth_ = 0.5f * life_.SampleRate() * 0.001f * d;
    baseDelay_ = kBaseDelaySeconds * life_.SampleRate();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const float wet = level_;
    const float dry = 1.0f - level_;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float c = raisedCosine_.Lookup(lfo_.Next());
        const float delay = baseDelay_ + sweepDepth_ * (c + 1.0f);
        const float v = x + feedbackMemory_;
        float y;
        // One sample at a time, because the next input needs this output through feedbackMemory_.
        delayLine_.Process(&v, &delay, &y, 1);
        feedbackMemory_ = feedback_ * y;
        out[i] = kTrimOut * (wet * y + dry * x);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::Flanger

TONEWELL_REGISTER_STOMP(4, Vorn::Dorvek::FX::TWMO::Flanger::Module)
