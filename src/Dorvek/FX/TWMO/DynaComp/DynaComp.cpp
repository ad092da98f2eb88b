/*
 * Boosts the input, follows its envelope and divides by that envelope wherever it exceeds 1.
 * Process works in short runs, and the follower carries its state from one run to the next, so the
 * split does not restart the envelope.
 */
#include "Dorvek/FX/TWMO/DynaComp/DynaComp.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Dorvek/TK/TK_Utils.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::DynaComp {

// 19.8 dB is what Compression gives for a knob at 0.6, since 33 * 0.6 = 19.8.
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
    // The envelope follows the input alone, so a run's envelope comes in one pass.
    const auto gainFor = [](float envelope) { return envelope > 1.0f ? 1.0f / envelope : 1.0f; };
    // Fixed stack buffers avoid allocation for any block length: 300 samples go as 128, 128 and
    // 44. The boosted copy in v also lets out be the same buffer as in.
    constexpr int kRun = 128;
    float v[kRun], e[kRun];
    while (n > 0) {
        const int m = std::min(n, kRun);
        for (int i = 0; i < m; ++i)
            v[i] = compressionGain_ * in[i];
        follower_.Process(v, e, m);
        for (int i = 0; i < m; ++i)
            out[i] = v[i] * gainFor(e[i]) * level_;
        lastGain_ = gainFor(e[m - 1]);
        in += m;
        out += m;
        n -= m;
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::DynaComp

TONEWELL_REGISTER_STOMP(12, Vorn::Dorvek::FX::TWMO::DynaComp::Module)
