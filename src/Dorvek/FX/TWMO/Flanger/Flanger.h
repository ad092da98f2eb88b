#pragma once
// Flanger: a short delay line (0.9 to 1.8 ms) swept by a raised-cosine LFO, with feedback
// into the line. The rate follows the knob or, in sync mode, one LFO period per note
// value of the current tempo (never slower than 0.1 Hz).

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/CounterLfo.h"
#include "Dorvek/TK/TK_BPM.h"
#include "Dorvek/TK/TK_DelayLine.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::Flanger {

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
    void Rate(float x) noexcept; // 0.1 to 8.7 Hz
    // Tempo and note value for sync mode; a tempo that is not positive keeps the rate in force.
    void Rate(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept;
    void BPMSync(bool on) noexcept;
    void Depth(float x) noexcept; // 0 to 0.9 ms of sweep
    void Feedback(float x) noexcept { feedback_ = 0.85f * x; }
    void Level(float x) noexcept { level_ = 0.5f * x; }

private:
    void UpdateSweep() noexcept;

    AmpCommon::ModelLifecycle life_;
    float rateKnob_ = 0.1f;
    float tempo_ = 0.0f;
    TK::BPM::TimeDivision division_ = TK::BPM::kEighth;
    TK::BPM::Tuplet tuplet_ = TK::BPM::kStraight;
    bool sync_ = false;
    float depth_ = 0.0f;
    float feedback_ = 0.0f;
    float feedbackMemory_ = 0.0f;
    float level_ = 0.5f;
    float rate_ = 0.1f; // the rate in force, Hz
    StompKit::CounterLfo lfo_;
    float sweepDepth_ = 0.0f; // samples
    float baseDelay_ = 0.0f;  // samples
    TK::LinearInterpCurve raisedCosine_;
    TK::DelayLineLinearInterp delayLine_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Flanger
