#pragma once
// High-gain head: a low cut into a hot, asymmetric pre-amp clipper whose positive half is
// then trimmed back, the passive stack, a 100 Hz high-pass, spring reverb and presence.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::MesaTriple {

class Module {
public:
    static constexpr float kPositiveTrim = 0.7156464f;

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(float* io, int n) noexcept;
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
    void Reverb(float x)
    {
        x = AmpCommon::KnobTravel(x);
        reverb_.Level(x);
    }
    void Volume(float x)
    {
        x = AmpCommon::KnobTravel(x);
        volumeGain_ = x;
    }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    static float OutputBound() noexcept;

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float PreGain() const noexcept { return m_.preGain_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateToneEQ();
    void UpdatePresence();

    AmpCommon::ModelLifecycle life_;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float presence_ = 0.5f; // x²
    float gainKnob_ = 0.5f;
    float preGain_ = 0.0f;
    float volumeGain_ = 1.0f;
    TK::LinearInterpCurve shaper_;
    TK::Filter::FilterOrder2 lowShelf_;
    TK::Filter::FilterOrder2 highPass_;
    TK::Filter::FilterOrder2 presencePeak_;
    TK::Filter::FilterOrder3 toneStack_;
    SpringReverb::Module reverb_;
    // Four times the rate: its stages' highest harmonics fold far above the audible band.
    TK::OversampledShapers<3> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::MesaTriple
