#pragma once
// Germanium-style fuzz: a −28 dB high shelf at the input, up to 35 dB of drive, a positive
// bias into an asymmetric clipper (soft, lower negative swing), a 20 Hz DC blocker that
// removes the bias again, volume.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::FuzzFace {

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
    // Clears the input shelf and settles the DC blocker on the bias, so that silence
    // stays silent instead of thumping while the blocker takes the bias out.
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Fuzz(float x) noexcept;
    void Volume(float x) noexcept { volume_ = 0.5f * x; }

private:
    static float MaxGain() noexcept; // 35 dB

    AmpCommon::ModelLifecycle life_;
    float fuzz_ = MaxGain();
    float volume_ = 0.5f;
    TK::Filter::FilterOrder2_NEON inputShelf_;
    TK::Filter::FilterOrder1_NEON dcBlocker_;
    TK::LinearInterpCurve clipper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::FuzzFace
