#include "Dorvek/FX/TWMO/Chorus/Chorus.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Chorus {

namespace {
constexpr float kTriangleLFO[5] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
constexpr float kBaseDelaySeconds = 0.012f;
constexpr float kLineSeconds = 0.02f; // base delay plus the widest sweep
const float kTrim = TK::Utils::dB2Linear(2.0f);
} // namespace

void Module::Initialize()
{
    triangle_.Deinitialize();
    triangle_.Initialize(kTriangleLFO, 5, -1.0f, 1.0f, 0.0f, 0.0f);
    delayLine_.Initialize(1);
    life_.Initialized();
}

void Module::Deinitialize()
{
    triangle_.Deinitialize();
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
    delayLine_.Reset();
}

void Module::Rate(float x) noexcept
{
    rate_ = 0.1f + 8.6f * x * x;
    UpdateSweep();
}

void Module::Depth(float x) noexcept
{
    // Held to the knob's range: a deeper sweep would read beyond the delay line.
    depth_ = 8.0f * std::clamp(x, 0.0f, 1.0f);
    UpdateSweep();
}

void Module::UpdateSweep() noexcept
{
    if (!(life_.SampleRate() > 0.0f))
        return;
    lfo_.increment = rate_ / life_.SampleRate();
    const float d = rate_ > 1.0f ? depth_ / rate_ : depth_;
    sweepDepth_ = 0.5f * life_.SampleRate() * 0.001f * d;
    baseDelay_ = kBaseDelaySeconds * life_.SampleRate();
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    const float wet = level_;
    const float dry = 1.0f - level_;
    // A run's delays first, then the line over the whole run: one call instead of one a sample.
    constexpr int kRun = 128;
    float delays[kRun], delayed[kRun];
    while (n > 0) {
        const int m = std::min(n, kRun);
        for (int i = 0; i < m; ++i)
            delays[i] = baseDelay_ + sweepDepth_ * (triangle_.Lookup(lfo_.Next()) + 1.0f);
        delayLine_.Process(in, delays, delayed, m);
        for (int i = 0; i < m; ++i)
            out[i] = kTrim * (wet * delayed[i] + dry * in[i]);
        in += m;
        out += m;
        n -= m;
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::Chorus

TONEWELL_REGISTER_STOMP(1, Vorn::Dorvek::FX::TWMO::Chorus::Module)
