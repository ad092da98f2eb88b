#pragma once
// Compact digital delay of up to 800 ms: a softened input top, a 7 kHz low-pass on the
// echoes, the dry signal at unity, and a delay time that glides to a new setting (the
// repeats bend in pitch) instead of jumping.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_TimeSource.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::BossDD3 {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Delay(float ms) noexcept;
    void Delay(float bpm, TK::BPM::TimeDivision division, TK::BPM::Tuplet tuplet) noexcept;
    void BPMSync(bool on) noexcept;
    void Feedback(float x) noexcept;
    void Level(float x) noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float FeedbackFactor() const noexcept { return m_.feedback_; }
        float WetLevel() const noexcept { return m_.wetLevel_; }
        // Where the delay is gliding to, in samples.
        float TargetDelaySamples() const noexcept { return m_.line_.GetTargetDelay(); }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void ApplyDelay() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(inputShelf_, echoFilter_); }

    AmpCommon::ModelLifecycle life_;
    Delay::TimeSource time_;
    int capacity_ = 0;
    float feedback_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float wetLevel_ = 0.8912509f; // Level(1): the -1 dB wet gain
    float lowPassHz_ = 7000.0f;
    TK::DelayLineLinearInterpPcrControlled line_;
    TK::Filter::FilterOrder2_NEON inputShelf_;
    TK::Filter::FilterOrder1_NEON echoFilter_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BossDD3
