#pragma once
// The signal path of the first-order drive pedals: high-pass, drive gain, hard clip at ±1,
// tone low-pass, level. With the level knob full up the output never leaves ±0.473.

#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::StompKit {

class HardClipDrive {
public:
    void DriveDb(float dB) noexcept;
    // Level knob x (0..1): level = 0.473·x².
    void LevelKnob(float x) noexcept { level_ = 0.473f * x * x; }
    // Filters are designed only once a sample rate is known.
    void DesignHighPass(float hz, float fs) noexcept;
    void DesignToneLowPass(float hz, float fs) noexcept;

    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    // On: the clip runs oversampled (full-quality devices), still within ±1.
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { clip_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return clip_.DelaySamples(level); }

private:
    float drive_ = 1.0f;
    float level_ = 1.0f;
    TK::Filter::FilterOrder1 highPass_;
    TK::Filter::FilterOrder1 toneLowPass_;
    TK::OversampledShaper clip_{TK::Oversampling::kTwiceWide}; // a lone hard clip, then the tone
};

} // namespace Vorn::Dorvek::FX::TWMO::StompKit
