#pragma once
// Small two-channel head: each channel has its own gain network with level compensation,
// tone filter and third filter (a bass shelf on channel 0, a treble cut on channel 1); a
// 15 W / 30 W switch picks one of two sets of tube curves. It has no controls: its knob
// values keep their construction values and SetSampleRate designs everything from them.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::BrekkaDualDread {

class Amp {
public:
    Amp() = default;
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    // An unchanged rate changes nothing.
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // The gain each channel's level compensation applies for a gain knob position.
    static float LevelCompensation0(float knob) noexcept;
    static float LevelCompensation1(float knob) noexcept;
    // The output never exceeds this.
    static float OutputBound() noexcept;

private:
    // One power mode's curves: first stage, channel 0 and channel 1 second stages, driver,
    // power amp.
    struct CurveSet {
        std::array<TK::LinearInterpCurve, 5> stage;
    };

    void UpdateFilters();
    void UpdateGainNetworks();
    void UpdateToneFilters();
    void UpdatePowerAmpGains() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(topCut_, inputShelf_, couplingHighPass_, toneFilter0_, bassShelf0_, toneFilter1_, trebleCut1_,
                        outputHighPass_, gainNetwork_);
    }

    AmpCommon::ModelLifecycle life_;
    bool designed_ = false;
    float preGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON topCut_;
    TK::Filter::FilterOrder1_NEON inputShelf_;
    std::array<TK::Filter::FilterOrder2_NEON, 2> gainNetwork_;
    CurveSet low_;  // 15 W
    CurveSet high_; // 30 W
    TK::Filter::FilterOrder1_NEON couplingHighPass_;
    TK::Filter::FilterOrder1_NEON toneFilter0_;
    TK::Filter::FilterOrder1_NEON bassShelf0_;
    TK::Filter::FilterOrder1_NEON toneFilter1_;
    TK::Filter::FilterOrder1_NEON trebleCut1_;
    // Nothing sets the volumes, so they start fully open and the model sounds.
    std::array<float, 2> volume_ = {0.03f, 0.03f};
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    float powerAmpIn_ = 1.0f;
    float powerAmpOut_ = 0.0f;
    std::array<float, 2> gainKnob_ = {0.5f, 0.5f};
    std::array<float, 2> levelCompensation_ = {0.5f, 0.5f};
    std::array<float, 2> toneKnob_ = {0.5f, 0.5f};
    int power_ = 1;
    int channel_ = 0;
    float powerAmpInDb_ = 0.0f;
    float powerAmpOutDb_ = -2.06896663f;
    TK::OversampledShapers<4> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaDualDread
