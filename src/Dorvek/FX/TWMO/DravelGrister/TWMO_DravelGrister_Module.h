#pragma once
// Blend fuzz: a fixed input gain into an asymmetric clipper gives the dry path; a full-wave
// rectified copy of it, shaped by a tone network and three fixed filters, is the sustain
// branch, blended in against the dry path in opposite polarity.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::DravelGrister {

// The clipper over -1 … 1 (61 points) and the rectifier over -1 … 1 (32 points).
const std::array<float, 61>& gcClipperTable();
const std::array<float, 32>& gcRectifierTable();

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
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x) noexcept;
    void Sustain(float x) noexcept;
    void Tone(float x) noexcept;
    void ToneOn(bool on) noexcept;
    void Blend(float x) noexcept;

    static float InputGain() noexcept;

private:
    void UpdateStaticFilters() noexcept;
    void UpdateTone() noexcept;
    void ProcessChunk(const float* in, float* out, int n) noexcept;

    AmpCommon::ModelLifecycle life_;
    float volume_ = 0.0f;
    float sustain_ = 0.0f;
    float tone_ = 0.0f;
    bool toneOn_ = false;
    float dryGain_ = 0.2818383f; // blend 0: -11 dB
    float wetGain_ = 0.0f;
    std::vector<float> sustainBranch_;
    TK::LinearInterpCurve clipper_;
    TK::LinearInterpCurve rectifier_;
    TK::Filter::FilterOrder2 toneNetwork_;
    TK::Filter::FilterOrder2 highPass_;
    TK::Filter::FilterOrder1 lowPass_;
    TK::Filter::FilterOrder2 peakingCut_;
    TK::OversampledShapers<2> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelGrister
