#pragma once
// Modified lead head: a high-shelved input into two inverting triode curves with a gain
// network between them, the passive stack, volume and a presence network. Mode 1 adds a
// low-mid boost before the gain network and softens the inter-stage treble shelf.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::MarshallAFD100 {

class Amp {
public:
    Amp();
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
    void Gain(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void Volume(float x);
    void Channel(int mode);

private:
    void UpdateFilters();
    void UpdateGainNetwork();
    void UpdateToneStack();
    void UpdatePresence();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(firstTube_, secondTube_, inputShelf_, couplingHighPass_, preAmpLowPass_, modeBoost_,
                        interStageShelf_, outputLowPass_, gainNetwork_, toneStack_, presence_, outputHighPass_);
    }

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder2_NEON inputShelf_;
    TK::Filter::FilterOrder1_NEON couplingHighPass_;
    TK::Filter::FilterOrder2_NEON preAmpLowPass_;
    TK::Filter::FilterOrder2_NEON modeBoost_;
    TK::Filter::FilterOrder1_NEON interStageShelf_;
    TK::Filter::FilterOrder2_NEON outputLowPass_;
    TK::Filter::FilterOrder1_NEON gainNetwork_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON presence_;
    AmpCommon::TableCurve firstTube_;
    AmpCommon::TableCurve secondTube_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    float volumeGain_ = 1.0f;
    int mode_ = 1;
    float gain_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presenceKnob_ = 0.5f;
    // Two stages driven far past their tables: four times the rate with the deep half-band.
    TK::OversampledShapers<2> shapers_{TK::Oversampling::kFourTimesDeep};
};

} // namespace Vorn::Dorvek::FX::TWMO::MarshallAFD100
