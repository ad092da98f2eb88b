#pragma once
// Small single-ended combo: a tone shelf whose range narrows as the volume comes up, a
// 120 Hz high-pass and a hard output stage.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::DravelWrenLark {

class Module {
public:
    Module();
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(float* io, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Tone(float x);
    void Volume(float x);

    // The tone shelf's gain (dB), frequency (Hz) and slope at the current knobs.
    struct Shelf {
        float dB, hz, slope;
    };
    Shelf ToneShelf() const noexcept;

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        TK::Filter::FilterOrder2& ToneSection() noexcept { return m_.toneShelf_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateToneShelf();

    AmpCommon::ModelLifecycle life_{44100.0f};
    float tone_ = 0.5f; // x²
    float volumeKnob_ = 0.0f;
    float volumeGain_ = 0.0f;
    TK::Filter::FilterOrder2 toneShelf_;
    TK::Filter::FilterOrder2 highPass_;
    TK::LinearInterpCurve shaper_;
    // Four times the rate: its stage's highest harmonics fold far above the audible band.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelWrenLark
