#pragma once
// Circuit model of a bucket-brigade flanger: an LFO-driven control voltage sets the clock of
// a 512-stage delay chip (the delay falls exponentially with the voltage, 17 ms at 2.2 V to
// 0.69 ms at 11.38 V); the chip's input and reconstruction filters, a soft limiter and the
// regeneration loop sit around the line, and the dry and wet paths are summed at the end.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"
#include "Dorvek/TK/TK_LFO.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::MXR117Flanger {

namespace Limiter {
// The chip driver's soft limiter over input magnitudes 0 … 2 in steps of 0.01.
const std::array<float, 201>& gcClip1Table();
} // namespace Limiter

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Rate(float hz) noexcept;
    void Depth(float x) noexcept;
    void Manual(float x) noexcept;
    void Regen(float x) noexcept;

    void Update() noexcept;
    void UpdateFilters() noexcept;

    // Delay of the chip at a control voltage (held within 2.2 … 11.38 V), in seconds.
    static double ChipDelaySeconds(double cv) noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        // The delay the line applied to the last sample processed, in samples.
        float LastDelaySamples() const noexcept { return m_.lastDelay_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateControlVoltage() noexcept;
    void DesignRegen() noexcept;
    void ProcessChunk(const float* in, float* out, int n) noexcept;

    // The filter sections and the four LFOs, each listed once.
    auto Sections() noexcept
    {
        return std::tie(preEmphasis_, lineInputFilter_, dryOutputFilter_, wetOutputFilter_, regenFilter_,
                        feedbackLowPass_, antiAliasLowPass_, reconstructionBandPass_, reconstructionLowPass_);
    }
    auto Lfos() noexcept { return std::tie(lfoTriangle_, lfoSaw_, lfoSquare_, lfoSine_); }

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder1_NEON preEmphasis_;
    TK::Filter::FilterOrder1_NEON lineInputFilter_;
    TK::Filter::FilterOrder1_NEON dryOutputFilter_;
    TK::Filter::FilterOrder1_NEON wetOutputFilter_;
    TK::Filter::FilterOrder2_NEON regenFilter_;
    TK::Filter::FilterOrder1_NEON feedbackLowPass_;
    TK::Filter::FilterOrder1_NEON antiAliasLowPass_;
    TK::Filter::FilterOrder3_NEON reconstructionBandPass_;
    TK::Filter::FilterOrder2_NEON reconstructionLowPass_;
    TK::LfoTriangle lfoTriangle_;
    TK::LfoSaw lfoSaw_;
    TK::LfoSquare lfoSquare_;
    TK::LfoSine lfoSine_;
    TK::Filter::FilterOrder1_NEON smoother_;
    TK::DelayLineLinearInterp line_;
    TK::LinearInterpCurve clipper_;
    TK::LinearInterpCurve delayCurve_;
    std::vector<float> lfoBuffer_;
    std::vector<float> delayBuffer_; // control voltage, then delay in samples
    std::vector<float> dryBuffer_;
    std::vector<float> wetBuffer_;
    float rate_ = 0.5f;
    float regen_ = 0.5f;
    float depth_ = 0.5f;
    float manual_ = 0.5f;
    int waveform_ = 0; // 0 triangle, 1 saw, 2 square, 3 sine
    float feedbackFactor_ = 1.15f;
    float inputGain_ = 1.0f;
    float outputGain_ = 1.0f;
    float feedbackSample_ = 0.0f;
    float cvScale_ = 0.0f;
    float cvOffset_ = 0.0f;
    float smootherHz_ = 0.736f;
    float lastDelay_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::MXR117Flanger
