#pragma once
// Boutique clean amp with reverb and tremolo: an asymmetric pre-amp curve, a gain network
// interpolated from a pot's resistance tables (with a bright cap), the passive stack, then
// a hot push-pull power stage.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::DravelPavrine {

class Amp {
public:
    static constexpr int kGainTableSize = 100;
    static constexpr float kPreAmpRange = 3.9432f;
    static constexpr float kPowerAmpRange = 3.946667f;

    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x);
    void Treble(float x);
    void Mid(float x);
    void Bass(float x);
    void Reverb(float x)
    {
        x = AmpCommon::KnobTravel(x);
        reverb_.Level(x);
    }
    void Speed(float x)
    {
        x = AmpCommon::KnobTravel(x);
        tremolo_.Speed(x);
    }
    void Intensity(float x)
    {
        x = AmpCommon::KnobTravel(x);
        tremolo_.Depth(x);
    }
    void Bright(bool on);
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    // The gain network's analog values (g·P·Q, k, R of (g·P·Q + k·s)/(R + s)) at the knob.
    struct Network {
        double numerator, sTerm, denominator;
    };
    Network GainNetwork() const noexcept;
    static float OutputBound() noexcept;
    TK::Filter::FilterOrder1_NEON& GainNetworkSection() noexcept { return gainNetwork_; }

    // The pre-amp and power-amp curve tables.
    static std::span<const float> PreAmpTable();
    static std::span<const float> PowerAmpTable();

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
    void ComputeGainTables();
    void UpdateGainFilter();
    void UpdateToneEQ();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(inputLowPass_, couplingHighPass_, powerAmpBlocker_, gainNetwork_, toneStack_, reverb_,
                        tremolo_);
    }

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder1_NEON inputLowPass_;
    TK::LinearInterpCurve preAmp_;
    TK::Filter::FilterOrder1_NEON couplingHighPass_;
    TK::Filter::FilterOrder1_NEON gainNetwork_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::LinearInterpCurve powerAmp_;
    // The pre-amp curve is asymmetric, so the odd power-amp curve driven hard by its
    // lopsided wave leaves an offset; a 7 Hz blocker behind it takes that out.
    TK::Filter::FilterOrder1_NEON powerAmpBlocker_;
    float powerAmpDrive_;
    float outputConstant_;
    SpringReverb::Module reverb_;
    DravelTremolo::Module tremolo_;
    float tableP_[kGainTableSize] = {};
    float tableR_[kGainTableSize] = {};
    float tableQ_[kGainTableSize] = {};
    float gain_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    bool bright_ = true;
    // Four times the rate: its stages' highest harmonics fold far above the audible band.
    TK::OversampledShapers<2> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelPavrine
