#pragma once
// Small single-ended combo: a tone shelf whose range narrows as the volume comes up, a
// 120 Hz high-pass and a hard output stage.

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
    void SetMaxBufferSize(int n) { maxBlock_ = n; }
    void Reset();
    void Process(float* io, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(bool on) noexcept { shapers_.Enable(on); }

    void Tone(float x);
    void Volume(float x);

    // The tone shelf's gain (dB), frequency (Hz) and slope at the current knobs.
    struct Shelf {
        float dB, hz, slope;
    };
    Shelf ToneShelf() const noexcept;
    TK::Filter::FilterOrder2& ToneSection() noexcept { return toneShelf_; }

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

private:
    void UpdateToneShelf();

    bool initialized_ = false;
    float sampleRate_ = 44100.0f;
    int maxBlock_ = 0;
    float tone_ = 0.5f; // x²
    float volumeKnob_ = 0.0f;
    float volumeGain_ = 0.0f;
    TK::Filter::FilterOrder2 toneShelf_;
    TK::Filter::FilterOrder2 highPass_;
    TK::LinearInterpCurve shaper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelWrenLark
