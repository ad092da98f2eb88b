#pragma once
// Class-A combo with a cut control: input shelf, passive bass/treble stack, spring reverb,
// a high-shelf tone cut, then the output stage's saturation.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::VoxAC30 {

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
    void Process(float* io, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Bass(float x);
    void Treble(float x);
    void Tone(float x);
    void Reverb(float x)
    {
        x = AmpCommon::KnobTravel(x);
        reverb_.Level(x);
    }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float ToneValue() const noexcept { return m_.tone_; }
        float VolumeGain() const noexcept { return m_.volumeGain_; }
        // The tone cut alone, for measuring it.
        TK::Filter::FilterOrder2_NEON& ToneCutSection() noexcept { return m_.toneCut_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateToneEQ();
    void UpdateToneCut();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(toneStack_, toneCut_, reverb_); }

    AmpCommon::ModelLifecycle life_;
    // Stored forms of the knobs' default 0.5.
    float bass_ = 0.03f;   // 0.01 + 0.08·x²
    float treble_ = 0.25f; // x²
    float tone_ = 0.25f;   // (1 - x)²
    float volumeKnob_ = 1.0f;
    float volumeGain_ = 1.0f;
    TK::LinearInterpCurve shaper_;
    TK::Filter::FilterOrder1 inputShelf_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON toneCut_;
    SpringReverb::Module reverb_;
    // Four times the rate: its stage's highest harmonics fold far above the audible band.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::VoxAC30
