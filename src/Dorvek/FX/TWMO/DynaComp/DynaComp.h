#pragma once
// Compressor: input gain, then a peak envelope; above 1 the gain is 1/envelope, so the
// output level holds still while the input grows. Level after.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

namespace Vorn::Dorvek::FX::TWMO::DynaComp {

class Module {
public:
    Module();

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Compression(float x) noexcept; // 0 to 33 dB of input gain
    void Level(float x) noexcept { level_ = x * x; }

private:
    AmpCommon::ModelLifecycle life_;
    float lastGain_ = 0.0f;
    float compressionGain_;
    float level_ = 0.5929f;
    TK::EnvelopeFollower follower_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DynaComp
