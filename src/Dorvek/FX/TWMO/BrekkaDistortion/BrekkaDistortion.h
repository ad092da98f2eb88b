#pragma once
// Pack distortion: audio-taper gain into a 357 Hz high-pass and an asymmetric clipper,
// then five fixed voicing filters (3 kHz low-pass, 106 Hz high-pass, +14.9 dB low shelf,
// 3 kHz low-pass) and a tone shelf around 1 kHz, audio-taper volume.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaDistortion {

class Module {
public:
    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Gain(float x) noexcept;
    void Volume(float x) noexcept;
    void Tone(float x) noexcept;

private:
    void UpdateFixedFilters() noexcept;
    void UpdateToneShelf() noexcept;

    AmpCommon::ModelLifecycle life_;
    float inputTrim_ = 1.0f;
    float outputTrim_ = 1.0f;
    float gain_ = 0.0f;
    float tone_ = 0.5f;
    float volume_ = 0.0f;
    TK::Filter::FilterOrder1_NEON inputHighPass_;
    TK::LinearInterpCurve clipper_;
    TK::Filter::FilterOrder1_NEON lowPass1_;
    TK::Filter::FilterOrder1_NEON highPass_;
    TK::Filter::FilterOrder1_NEON lowShelf_;
    TK::Filter::FilterOrder1_NEON lowPass2_;
    TK::Filter::FilterOrder1_NEON toneShelf_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDistortion
