/*
 * Drives each sample by the input gain, follows its envelope, turns the gain down while the
 * envelope is over the threshold, then applies the level and clips. The constructor and
 * SetSampleRate both hand the follower the rate held in life_, so the two stay in step.
 */
#include "Dorvek/FX/TWMO/Limiter/Limiter.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::Limiter {

namespace {
const float kThreshold = TK::Utils::dB2Linear(-1.0f);
} // namespace

Module::Module()
{
    follower_.SetSampleRate(life_.SampleRate());
    follower_.AttackTime(0.1f);
    follower_.ReleaseTime(80.0f);
}

void Module::Initialize()
{
    follower_.Initialize();
    life_.Initialized();
}

void Module::Deinitialize()
{
    follower_.Deinitialize();
    life_.Deinitialized();
}

void Module::SetSampleRate(float fs)
{
    life_.SetSampleRate(fs);
    follower_.SetSampleRate(life_.SampleRate());
}

void Module::Limit(float dB) noexcept { inputGain_ = std::pow(10.0f, dB / 20.0f); }

void Module::Level(float dB) noexcept { level_ = std::pow(10.0f, dB / 20.0f); }

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int i = 0; i < n; ++i) {
        const float v = inputGain_ * in[i];
        float e;
        follower_.Process(&v, &e, 1);
        // With the threshold at about 0.891, an envelope of 1.782 gives a gain of 0.5.
        const float g = e > kThreshold ? kThreshold / e : 1.0f;
        lastGain_ = g;
        const float y = v * g * level_;
        // level_ acts after the gain reduction, so y can pass 1: +6 dB turns 0.891 into about
        // 1.78.
        out[i] = y <= -1.0f ? -1.0f : std::min(y, 1.0f);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::Limiter

TONEWELL_REGISTER_STOMP(13, Vorn::Dorvek::FX::TWMO::Limiter::Module)
