#pragma once
// Tremolo: the level follows a sine pushed through a logistic curve, so the shape knob
// morphs the modulation from a near-sine to a near-square. The speed comes from the knob
// (0.5 to 13.2 Hz) or, in sync mode, from the tempo's note value, and is held to
// 0.5..13.2 Hz either way; a speed change keeps the LFO at the same point of its cycle.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_BPM.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaTremolo {

class Module {
public:
    static constexpr float kMinSpeedHz = 0.5f;
    static constexpr float kMaxSpeedHz = 13.2f;

    Module();

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void SpeedKnob(float x) noexcept;
    void Shape(float x) noexcept;
    void Depth(float x) noexcept { depth_ = x; }
    // Tempo and note value for sync mode; a tempo that is not positive keeps the speed in force.
    void SpeedBPM(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept;
    void BPMSync(bool on) noexcept;

private:
    float KnobSpeedHz() const noexcept { return 0.5f + 12.7f * speedKnob_ * speedKnob_; }
    float CurrentSpeedSource() const noexcept { return sync_ ? tempoSpeed_ : KnobSpeedHz(); }
    void UpdateSpeed(float hz) noexcept;

    AmpCommon::ModelLifecycle life_;
    int position_ = 0; // samples into the LFO period
    int period_ = 1;   // samples
    float inputTrim_ = 1.0f;
    TK::Filter::FilterOrder1_NEON highCut_;
    float outputTrim_ = 1.0f;
    float depth_ = 0.5f;
    float shape_ = 0.5f;
    float speedKnob_ = 0.0f;
    float speed_ = 1.0f;
    float tempoSpeed_ = 1.0f;
    TK::BPM::TimeDivision division_ = TK::BPM::kEighth;
    TK::BPM::Tuplet tuplet_ = TK::BPM::kStraight;
    bool sync_ = false;
    float tempo_ = 0.0f;
    float shapeDrive_ = 0.0f;
    float logisticOfDrive_ = 0.0f;
    float logisticOfMinusDrive_ = 0.0f;
    float previousSpeed_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaTremolo
