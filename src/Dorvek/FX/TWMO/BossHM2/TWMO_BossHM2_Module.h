#pragma once
// Heavy distortion: two fixed gain networks, a distortion shelf, a biased symmetric clipper
// whose bias is taken out again after it, and low and high colour equalisers.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::BossHM2 {

// The clipper over -4.5 … 4.5 (201 points).
const std::array<float, 201>& gcClipperTable();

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
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Dist(float x) noexcept;
    void ColorL(float x) noexcept;
    void ColorH(float x) noexcept;
    void Level(float x) noexcept { level_ = x; }

private:
    void UpdateDistortionShelf() noexcept;
    void UpdateColorLow() noexcept;
    void UpdateColorHigh() noexcept;

    AmpCommon::ModelLifecycle life_;
    float inputGain_ = 1.0f;
    TK::Filter::FilterOrder2_NEON gainNetwork1_;
    TK::Filter::FilterOrder2_NEON gainNetwork2_;
    TK::Filter::FilterOrder2_NEON distortionShelf_;
    TK::LinearInterpCurve clipper_;
    TK::Filter::FilterOrder2_NEON highColour_;
    TK::Filter::FilterOrder2_NEON lowColour_;
    float level_ = 1.0f;
    float outputTrim_ = 1.0f;
    float dist_ = 0.5f;
    float colorLowKnob_ = 0.5f;
    float colorHighKnob_ = 0.5f;
    float biasOffset_ = 0.0f; // curve(bias), removed after the clipper
    // Four times the rate: its clipper's highest harmonics fold far above the audible band.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::BossHM2
