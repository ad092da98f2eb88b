#pragma once
// Fuzz pedal: 500 Hz low-pass, up to 40 dB of drive, then an asymmetric clip: positive
// samples are cut flat at 0.6, negative ones bend along a quarter sine down to −1.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::Fuzz {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept
    {
        lowPass_.Reset();
        shapers_.Reset();
    }
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Drive(float x) noexcept { drive_ = 1.0f + 100.0f * x * x; }
    void Volume(float x) noexcept { volume_ = 0.5f * x; }

private:
    AmpCommon::ModelLifecycle life_;
    float drive_ = 100.0f;
    float volume_ = 0.5f;
    TK::Filter::FilterOrder1 lowPass_;
    TK::LinearInterpCurve clipper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Fuzz
