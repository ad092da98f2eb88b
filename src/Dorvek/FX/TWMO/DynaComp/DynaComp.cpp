#include "Dorvek/FX/TWMO/DynaComp/DynaComp.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::DynaComp {

Module::Module() : compressionGain_(TK::Utils::dB2Linear(19.8f)) {}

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
    follower_.AttackTime(3.0f);
    follower_.ReleaseTime(450.0f);
}

void Module::Reset() noexcept
{
    lastGain_ = 0.0f;
    follower_.Reset();
}

void Module::Compression(float x) noexcept { compressionGain_ = std::pow(10.0f, 33.0f * x / 20.0f); }

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    for (int i = 0; i < n; ++i) {
        const float v = compressionGain_ * in[i];
        float e;
        follower_.Process(&v, &e, 1);
        const float g = e > 1.0f ? 1.0f / e : 1.0f;
        lastGain_ = g;
        out[i] = v * g * level_;
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::DynaComp

TONEWELL_REGISTER_STOMP(12, Vorn::Dorvek::FX::TWMO::DynaComp::Module)
