#pragma once
// Plain digital delay: up to one second, echoes darkened by a 2300 Hz low-pass, separate
// dry and wet levels. Also the per-channel core of the stereo delay block, so it needs
// nothing but the toolkit.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/Delay/TWMO_Delay_TimeSource.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"

namespace Vorn::Dorvek::FX::TWMO::Delay {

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
    void Level(float x) noexcept { wetGain_ = x * x; }
    void LevelDry(float x) noexcept { dryGain_ = x * x; }

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        // The delay the line applies, in samples.
        int DelaySamples() const noexcept { return m_.line_.GetDelay(); }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void ApplyDelay() noexcept;

    AmpCommon::ModelLifecycle life_;
    TimeSource time_;
    int capacity_ = 0;
    float feedback_ = 0.0f;
    float feedbackSample_ = 0.0f;
    float dryGain_ = 1.0f;
    float wetGain_ = 1.0f;
    TK::DelayLine line_;
    TK::Filter::FilterOrder2 echoFilter_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Delay
