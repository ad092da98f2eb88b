#pragma once
// Digital delay of the second gear pack: up to one second, a resonant tone filter in the
// echo path, the dry signal at unity and feedback held below self-oscillation.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_TimeSource.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaDelay {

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
    void Level(float x) noexcept { wetGain_ = x; }
    void Tone(float x) noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float FeedbackFactor() const noexcept { return m_.feedback_; }
        int DelaySamples() const noexcept { return m_.line_.GetDelay(); }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void ApplyDelay() noexcept;
    void DesignTone() noexcept;

    AmpCommon::ModelLifecycle life_;
    Delay::TimeSource time_;
    int capacity_ = 0;
    float feedback_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float wetGain_ = 1.0f;
    float tone_ = 0.5f; // stored as given until the first Tone call cubes it
    TK::DelayLine line_;
    TK::Filter::FilterOrder2_NEON echoFilter_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDelay
