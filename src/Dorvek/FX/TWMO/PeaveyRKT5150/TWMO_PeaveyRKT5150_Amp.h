#pragma once
// High-gain head: a long chain of band-limiting filters and a gain-dependent shelf pair
// into one very steep pre-amp curve, the passive stack, a low resonance peak (Presence),
// the volume and a symmetric output-stage curve.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::PeaveyRKT5150 {

class Amp {
public:
    Amp();
    virtual ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void Volume(float x);

    static float OutputBound() noexcept;

private:
    void UpdateStaticPreFilters();
    void UpdateGainDependentFilters();
    void UpdateToneEQ();
    void UpdatePresence();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(inputBandPass_, inputLowShelf_, gainShelves_, midBandPass_, preAmpLowPass_, shelfAndTopCut_,
                        postCurve_, toneStack_, presence_, outputHighPass_, outputHighPass2_);
    }

    AmpCommon::ModelLifecycle life_;
    float inputGain_;
    float gain_ = 0.43f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float outputDrive_;
    float presenceKnob_ = 0.0f;
    float volume_ = 0.075f;
    TK::Filter::FilterOrder2_NEON inputBandPass_;
    TK::Filter::FilterOrder1_NEON inputLowShelf_;
    TK::Filter::FilterOrder2_NEON gainShelves_;
    TK::Filter::FilterOrder2_NEON midBandPass_;
    TK::Filter::FilterOrder2_NEON preAmpLowPass_;
    TK::Filter::FilterOrder2_NEON shelfAndTopCut_;
    TK::LinearInterpCurve preAmp_;
    TK::Filter::FilterOrder2_NEON postCurve_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON presence_;
    TK::LinearInterpCurve outputCurve_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::Filter::FilterOrder2_NEON outputHighPass2_;
    // Four times the rate: its stages' highest harmonics fold far above the audible band.
    TK::OversampledShapers<2> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::PeaveyRKT5150
