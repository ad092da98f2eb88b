#pragma once
// Two cascaded gain stages through one rising, asymmetric tube curve, band-limited between
// them and after, into the passive stack and spring reverb.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::DravelVantorel {

class Module {
public:
    static constexpr float kShaperMin = -3.2340426f;
    static constexpr float kShaperMax = 8.0f;

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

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
    void Gain1(float x);
    void Gain2(float x);
    void Treble(float x);
    void Bass(float x);
    void Mid(float x);
    void Volume(float x);
    void Reverb(float x)
    {
        x = AmpCommon::KnobTravel(x);
        reverb_.Level(x);
    }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    static float OutputBound() noexcept;

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

private:
    void UpdateToneEQ();

    AmpCommon::ModelLifecycle life_;
    float gain1_ = 0.5f;
    float gain2_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float volumeGain_ = 0.5f;
    TK::Filter::FilterOrder2 highPass1_;
    TK::Filter::FilterOrder2 lowPass_;
    TK::Filter::FilterOrder1 highPass2_;
    TK::Filter::FilterOrder3 toneStack_;
    TK::LinearInterpCurve shaper_;
    SpringReverb::Module reverb_;
    // The deep half-band: each stage passes the next one no images of its top harmonics.
    TK::OversampledShapers<3> shapers_{TK::Oversampling::kTwiceDeep};
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelVantorel
