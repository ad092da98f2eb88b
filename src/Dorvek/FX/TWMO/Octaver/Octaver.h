#pragma once
// Analogue-style octave divider: a flip-flop toggled at every rising zero crossing of a
// low-passed copy makes a square wave one octave down; the input's envelope gives it the
// playing's level, a low-pass rounds it, a soft curve shapes it, and it is mixed with the
// dry signal.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::Octaver {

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
    void Dry(float x) noexcept { dryGain_ = x * x; }
    void Octave(float x) noexcept { octaveGain_ = x * x; }

private:
    AmpCommon::ModelLifecycle life_;
    bool wasPositive_ = false;
    float flipFlop_ = 1.0f;
    float dryGain_ = 1.0f;
    float octaveGain_ = 1.0f;
    TK::EnvelopeFollower follower_;
    TK::LinearInterpCurve outputCurve_;
    TK::Filter::FilterOrder2 tracking_;  // 80 Hz low-pass the zero crossings are taken from
    TK::Filter::FilterOrder2 smoothing_; // 100 Hz low-pass on the square wave
};

} // namespace Vorn::Dorvek::FX::TWMO::Octaver
