#pragma once
// Three-stage transistor fuzz: input and sustain filters, two inverting transistor clippers
// around a band-pass, and the third-order tone network that scoops the mids.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::BigMuffPi {

// One inverting stage over input magnitudes 0 … 4.5 (91 points); applied odd.
const std::array<float, 91>& gcClip1Table();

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
    void Sustain(float x) noexcept;
    void Tone(float x) noexcept;
    void Volume(float x) noexcept { volume_ = x; }

    // The clipper as the model applies it: sign(v)·curve(|v|).
    float Clip(float v) const noexcept;

private:
    void UpdateFilters() noexcept;
    void UpdateSustain() noexcept;
    void UpdateTone() noexcept;

    AmpCommon::ModelLifecycle life_;
    float sustain_ = 0.5f;
    float tone_ = 0.5f;
    float volume_ = 0.5f;
    float outputTrim_ = 1.0f;
    float trimDb_ = 1.0f;
    TK::Filter::FilterOrder1 inputLowPass_;
    TK::Filter::FilterOrder1 sustainHighPass_;
    TK::Filter::FilterOrder1 secondLowPass_;
    TK::Filter::FilterOrder1 highShelf_;
    TK::Filter::FilterOrder2 bandPass_;
    TK::Filter::FilterOrder3 toneNetwork_;
    TK::LinearInterpCurve clipper_;
    TK::OversampledShapers<2> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BigMuffPi
