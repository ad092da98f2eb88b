#pragma once
// Phaser with feedback: the four photocell all-pass stages of 100 precomputed sets, swept
// by a triangle LFO whose width and offset come from the frequency knob, the stage output
// plus the dry sample fed back by the intensity knob. The panel light reads the LFO.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/StompKit/CounterLfo.h"
#include "Dorvek/FX/TWMO/StompKit/PhotoAllPass.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <atomic>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::DravelPhaser {

class Module {
public:
    static constexpr int kSets = 100;
    static constexpr int kFrame = 64;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Speed(float x) noexcept; // 0.1 to 20 Hz
    void Int(float x) noexcept { intensity_ = 0.767f * x; }
    void Freq(float x) noexcept;
    // The LFO as last applied (0..1), for the panel; updated once per 64-sample frame.
    float GetLFOValue() const noexcept { return lfoValue_.load(std::memory_order_relaxed); }

private:
    using CoefficientSet = std::array<float, StompKit::kPhotoStages>;

    void CalcFilterCoeffs();

    AmpCommon::ModelLifecycle life_;
    float speed_ = 0.1f;
    StompKit::CounterLfo lfo_;
    std::atomic<float> lfoValue_{0.0f};
    int framePosition_ = 0;
    float intensity_ = 0.0f;
    float sweepOffset_ = 0.0f;
    float feedbackMemory_ = 0.0f;
    float sweepWidth_ = 0.0f;
    std::vector<CoefficientSet> sets_;
    TK::Filter::FilterOrder1 stages_[StompKit::kPhotoStages];
    TK::LinearInterpCurve triangle_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelPhaser
