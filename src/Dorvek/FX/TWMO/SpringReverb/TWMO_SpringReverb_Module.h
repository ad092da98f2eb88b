#pragma once
// The spring reverb that several amps carry inside them: the input is band-passed around
// 2.1 kHz, given a colour peak, and fed to two (or, at high quality, four) parallel feedback
// combs whose sum, scaled by level/16, is added to the dry signal.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_DelayLine.h"

#include <vector>

namespace Vorn::Dorvek::FX::TWMO::SpringReverb {

class Module {
public:
    static constexpr int kCombCount = 4;
    // Delay times (s); each feedback decays to -60 dB in 2.6 s: g = 10^(-3·t/2.6).
    static constexpr float kCombSeconds[kCombCount] = {0.0297f, 0.033f, 0.0411f, 0.0437f};
    static constexpr float kCombFeedback[kCombCount] = {0.9241251f, 0.91605824f, 0.89655495f, 0.8903831f};

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(unsigned n);
    void Reset();
    // The hosts run it in place (in == out).
    void Process(const float* in, float* out, int n) noexcept;

    void Level(float x);
    void WetAdjust(float x);
    void DryAdjust(float x) { dryAdjust_ = x; }
    void ColorAdjust(float gainDb, float frequencyHz, float q);
    void Quality(bool on);

    float LevelValue() const noexcept { return level_; }
    float WetGain() const noexcept { return wetGain_; }
    bool QualityValue() const noexcept { return quality_; }
    // Comb delay in samples at the current sample rate (0 before one is set).
    int CombDelay(int comb) const noexcept { return combDelay_[comb]; }

private:
    void ClearState();
    void DesignColour();

    AmpCommon::ModelLifecycle life_;
    float level_ = 0.0f;
    float wetGain_ = 0.0f;
    float wetAdjust_ = 1.0f;
    float dryAdjust_ = 1.0f;
    float colourGainDb_ = 8.0f;
    float colourHz_ = 700.0f;
    float colourQ_ = 0.3f;
    bool quality_ = false;
    std::vector<float> filtered_, scratch_, sum_;
    TK::Filter::FilterOrder2 bandPass_;
    TK::Filter::FilterOrder2 colour_;
    TK::CombFB combs_[kCombCount];
    int combDelay_[kCombCount] = {};
};

} // namespace Vorn::Dorvek::FX::TWMO::SpringReverb
