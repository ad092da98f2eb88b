#pragma once
// Limiter: input gain, a fast peak envelope (0.1 ms attack, 80 ms release) that pulls
// the gain down above −1 dB, level, and a hard clip so no sample leaves −1..1.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

namespace Vorn::Dorvek::FX::TWMO::Limiter {

class Module {
public:
    Module();

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept
    {
        lastGain_ = 0.0f;
        follower_.Reset();
    }
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Limit(float dB) noexcept; // input gain
    void Level(float dB) noexcept;

private:
    AmpCommon::ModelLifecycle life_{44100.0f};
    float lastGain_ = 0.0f;
    float inputGain_ = 1.0f;
    float level_ = 1.0f;
    TK::EnvelopeFollower follower_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Limiter
