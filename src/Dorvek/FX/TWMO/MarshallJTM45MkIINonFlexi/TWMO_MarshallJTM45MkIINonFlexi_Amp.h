#pragma once
// Early-style lead head with a normal and a bright input, each with its own gain network, one
// pre-amp triode curve, the passive stack, a presence peak and a push-pull power curve.
// No volume knob: the output level is fixed.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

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
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Presence(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void GainB(float x);
    void GainN(float x);
    void Channel(int channel);

    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float BassValue() const noexcept { return m_.bass_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateBrightGain();
    void UpdateNormalGain();
    void UpdateToneStack();
    void UpdatePresence();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(brightHighPass_, brightGain_, normalGain_, toneStack_, presence_, outputHighPass_);
    }

    AmpCommon::ModelLifecycle life_;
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
