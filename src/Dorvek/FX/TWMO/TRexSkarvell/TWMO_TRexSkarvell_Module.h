#pragma once
// Two-channel overdrive with a clean branch: the drive branch (gain network, optional voice
// shelf, hard clip, tone network) is mixed with a filtered copy of the clean input, then
// level and a switchable boost.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <vector>

namespace Vorn::Dorvek::FX::TWMO::TRexSkarvell {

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
    // On: the drive's clip runs oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x) noexcept;
    void Tone(float x) noexcept;
    void Voice(bool on) noexcept;
    void Mix(float mix) noexcept;
    void Level(float x) noexcept { level_ = x; }
    void Boost(float x) noexcept;
    void BoostSwitch(bool on) noexcept { boostOn_ = on; }

private:
    void UpdateGainFilter() noexcept;
    void UpdateGainFilterDry() noexcept;
    void UpdateToneFilters() noexcept;
    void ProcessChunk(const float* in, float* out, int n) noexcept;

    AmpCommon::ModelLifecycle life_;
    float inputGain_ = 1.0f;
    TK::Filter::FilterOrder2_NEON inputHighPass_;
    TK::Filter::FilterOrder2_NEON gainNetwork_;
    TK::Filter::FilterOrder1_NEON voiceShelf_;
    TK::Filter::FilterOrder2_NEON toneNetwork_;
    TK::Filter::FilterOrder1_NEON driveHighPass_;
    TK::Filter::FilterOrder1_NEON cleanShelf_;
    TK::Filter::FilterOrder1_NEON cleanHighPass_;
    TK::Filter::FilterOrder2_NEON cleanPeak_;
    TK::Filter::FilterOrder2_NEON tonePeak_;
    float level_ = 1.0f;
    float boostGain_ = 1.0f;
    float outputGain_ = 1.0f;
    std::vector<float> clean_;
    bool voice_ = false;
    float gainKnob_ = 0.5f;
    float toneKnob_ = 0.5f;
    float mix_ = 0.0f;
    bool boostOn_ = false;
    // A lone hard clip, whose harmonics fall off the slowest: the wide transition, at four
    // times the rate.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimesWide};
};

} // namespace Vorn::Dorvek::FX::TWMO::TRexSkarvell
