#pragma once
// Stereo chorus pedal, run mono: a sine LFO sweeps one delay between a lower and an upper
// time set by the width and rate knobs; the wet path gets a bass shelf and a treble peak,
// and the mix passes a gentle output shelf. At width 0 both times are 2.475 ms and the
// delay stands still.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"
#include "Dorvek/TK/TK_LFO.h"

#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::MXRStereoChorus {

class Module {
public:
    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1 (bass and treble as the panel maps them: 0 is flat).
    void Intensity(float x) noexcept;
    void Width(float x) noexcept;
    void Rate(float x) noexcept;
    void Bass(float x) noexcept;
    void Treble(float x) noexcept;

private:
    void UpdateDelays() noexcept;
    void UpdateLfoPeriod() noexcept;
    void UpdateBassShelf() noexcept;
    void UpdateTreble() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(bassShelf_, trebleSection_, outputShelf_); }

    AmpCommon::ModelLifecycle life_;
    float bass_ = 0.5f;
    float treble_ = 0.5f;
    float intensity_ = 0.5f;
    float mix_ = 0.13f;
    float width_ = 0.5f;
    float rate_ = 0.5f;
    TK::Filter::FilterOrder1_NEON bassShelf_;
    TK::Filter::FilterOrder2_NEON trebleSection_;
    TK::Filter::FilterOrder1_NEON outputShelf_;
    TK::LFOLinearInterp lfo_;
    TK::DelayLineLinearInterp delayLine_;
    std::vector<float> delays_; // per sample, in samples
    std::vector<float> wet_;
    float lowerDelay_ = 0.0f; // samples
    float upperDelay_ = 0.0f; // samples
};

} // namespace Vorn::Dorvek::FX::TWMO::MXRStereoChorus
