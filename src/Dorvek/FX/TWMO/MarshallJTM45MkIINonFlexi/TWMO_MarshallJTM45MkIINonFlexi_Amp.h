#pragma once
// Early-style lead head with a normal and a bright input, each with its own gain network, one
// pre-amp triode curve, the passive stack, a presence peak and a push-pull power curve.
// No volume knob: the output level is fixed.

#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi {

class Amp {
public:
    Amp() = default;
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { maxBlock_ = n; }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(bool on) noexcept { shapers_.Enable(on); }

    void Presence(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void GainB(float x);
    void GainN(float x);
    void Channel(int channel);

    float BassValue() const noexcept { return bass_; }
    static float OutputBound() noexcept;

private:
    void UpdateBrightGain();
    void UpdateNormalGain();
    void UpdateToneStack();
    void UpdatePresence();
    bool Designable() const noexcept { return initialized_ && sampleRate_ > 0.0f; }

    bool initialized_ = false;
    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
    TK::Filter::FilterOrder1_NEON brightHighPass_;
    TK::Filter::FilterOrder2_NEON brightGain_;
    TK::Filter::FilterOrder2_NEON normalGain_;
    TK::LinearInterpCurve preAmp_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON presence_;
    TK::LinearInterpCurve powerAmp_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    float gainB_ = 0.5f;
    float gainN_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presenceKnob_ = 0.0f;
    int channel_ = 0;
    TK::OversampledShapers<2> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJTM45MkIINonFlexi
