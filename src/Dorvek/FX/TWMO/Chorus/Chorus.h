#pragma once
// Chorus: one delay line swept by a triangle LFO between 12 ms and 12 ms + depth, mixed
// with the dry signal. Above 1 Hz the sweep narrows in proportion to the rate, so the
// pitch wobble stays about the same at any speed.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/CounterLfo.h"
#include "Dorvek/TK/TK_DelayLine.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::Chorus {

class Module {
public:
    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Rate(float x) noexcept;  // 0.1 to 8.7 Hz
    void Depth(float x) noexcept; // 0 to 8 ms
    void Level(float x) noexcept { level_ = 0.5f * x; }

private:
    void UpdateSweep() noexcept;

    AmpCommon::ModelLifecycle life_;
    float rate_ = 0.1f;
    float depth_ = 0.0f;
    float level_ = 0.0f;
    StompKit::CounterLfo lfo_;
    float sweepDepth_ = 0.0f; // samples
    float baseDelay_ = 0.0f;  // samples
    TK::LinearInterpCurve triangle_;
    TK::DelayLineLinearInterp delayLine_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Chorus
