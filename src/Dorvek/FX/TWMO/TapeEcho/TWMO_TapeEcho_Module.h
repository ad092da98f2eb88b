#pragma once
// Tape echo: a fractional delay of up to one second whose length wavers with a slow wow
// cycle, a brightness low-pass in the echo path and an equal-power wet/dry balance.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_TimeSource.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWMO::TapeEcho {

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
    void Feedback(float x) noexcept { feedback_ = x; }
    void Level(float x) noexcept;
    void Wow(float x) noexcept;
    void Brightness(float x) noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float WetGain() const noexcept { return m_.wetGain_; }
        float DryGain() const noexcept { return m_.dryGain_; }
        // The delay without wow, in samples (with its fraction).
        float DelaySamples() const noexcept { return m_.delaySamples_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void ApplyDelay() noexcept;
    void DesignBrightness() noexcept;

    AmpCommon::ModelLifecycle life_;
    Delay::TimeSource time_;
    int capacity_ = 0;
    float feedback_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float wetGain_ = 1.0f;
    float dryGain_ = 0.0f;
    float brightness_ = 0.5f;
    float wow_ = 0.0f;
    float wowDepth_ = 0.0f;
    float wowCounter_ = 0.0f;
    float wowStep_ = 3.1179138e-6f;
    float delaySamples_ = 1.0f;
    TK::LinearInterpCurve wowShape_;
    TK::DelayLineLinearInterp line_;
    TK::Filter::FilterOrder2 echoFilter_;
};

} // namespace Vorn::Dorvek::FX::TWMO::TapeEcho
