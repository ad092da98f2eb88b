#pragma once
// Small one-channel head: two inverting pre-amp stages around the gain network, a driver,
// a one-knob tone filter and a power amp, with a 7.5 W / 15 W switch that picks one of two
// sets of tube curves, and the three trims.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::BrekkaWeeDread {

class Amp {
public:
    Amp() = default;
    ~Amp();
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
    // Silent until the first call: the volume gain starts at 0.
    void Volume(float x);
    void Gain(float x);
    void Tone(float x);
    // 0 picks the 7.5 W curves; any other value the 15 W ones.
    void Power(int mode);

    void GainAdjPre(float dB) { preGain_.SetDb(dB); }
    float GainAdjPre() const noexcept { return preGain_.Db(); }
    void TrimPowerAmpPre(float dB);
    float TrimPowerAmpPre() const noexcept { return powerAmpInDb_; }
    void TrimPowerAmpPost(float dB);
    float TrimPowerAmpPost() const noexcept { return powerAmpOutDb_; }

    // The output never exceeds this at the default trims.
    static float OutputBound() noexcept;

private:
    // One set of tube curves: first and second pre-amp stage, driver, power amp.
    struct CurveSet {
        std::array<TK::LinearInterpCurve, 4> stage;
    };

    void UpdateGain();
    void UpdateTone();
    void UpdatePowerAmpGains() noexcept;

    AmpCommon::ModelLifecycle life_;
    AmpCommon::AmpTrim preGain_;
    TK::Filter::FilterOrder1_NEON topCut_;
    TK::Filter::FilterOrder1_NEON inputShelf_;
    TK::Filter::FilterOrder2_NEON gainNetwork_;
    TK::Filter::FilterOrder2_NEON gainBandPass_;
    TK::Filter::FilterOrder1_NEON couplingHighPass_;
    TK::Filter::FilterOrder1_NEON toneFilter_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    CurveSet low_;  // 7.5 W
    CurveSet high_; // 15 W
    float volume_ = 0.0f;
    float powerAmpIn_ = 1.0f;
    float powerAmpOut_ = 0.0f;
    float gain_ = 0.5f;
    float tone_ = 0.5f;
    int power_ = 1;
    float powerAmpInDb_ = 0.0f;
    float powerAmpOutDb_ = -10.2f;
    // Four times the rate: its stages' highest harmonics fold far above the audible band.
    TK::OversampledShapers<4> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaWeeDread
