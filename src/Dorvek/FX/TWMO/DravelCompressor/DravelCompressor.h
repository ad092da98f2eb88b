#pragma once
// Compressor working in decibels: input gain, the level in dB (at least 1 dB) smoothed by
// an envelope, and a gain of 1/dB-to-linear(envelope), so every decibel of input above the
// floor is taken away again. Fixed output level.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::DravelCompressor {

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
    // x 0..1 (0 to 33 dB); the panel's four-position switch sends 0.2, 0.55, 0.7 or 0.92.
    void Compression(float x) noexcept;

private:
    AmpCommon::ModelLifecycle life_;
    float lastGain_ = 0.0f;
    float compressionGain_;
    float level_ = 0.5929f;
    TK::EnvelopeFollower follower_;
    TK::LinearInterpCurve levelToDb_;
    TK::LinearInterpCurve dbToGain_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelCompressor
