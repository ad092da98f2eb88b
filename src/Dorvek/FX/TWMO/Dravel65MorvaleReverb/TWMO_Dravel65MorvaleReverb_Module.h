#pragma once
// Blackface-style combo with reverb and tremolo: an inverting volume network first, the
// two-knob stack, a fixed gain, high-pass and bright shelf, then reverb, tremolo and the
// output curve.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb {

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
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Treble(float x);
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
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        const SpringReverb::Module& SpringReverbBlock() const noexcept { return m_.reverb_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateVolume();
    void UpdateToneEQ();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(reverb_, tremolo_); }

    AmpCommon::ModelLifecycle life_;
    float volume_ = 0.5f;
    float treble_ = 0.5f;
    float bass_ = 0.5f;
    float preGain_ = 55.0f;
    TK::Filter::FilterOrder1 volumeNetwork_;
    TK::Filter::FilterOrder1 highPass_;
    TK::Filter::FilterOrder2 brightShelf_;
    TK::Filter::FilterOrder3 toneStack_;
    TK::LinearInterpCurve shaper_;
    SpringReverb::Module reverb_;
    DravelTremolo::Module tremolo_;
    // Four times the rate: its stage's highest harmonics fold far above the audible band.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb
