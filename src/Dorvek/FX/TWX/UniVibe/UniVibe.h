#pragma once
// Photocell vibe: four all-pass stages whose resistance follows a lamp driven by a sine
// LFO through a photocell curve, recomputed once per 64-sample frame. Vibrato mode plays
// the phase-shifted signal alone, chorus mode mixes it with the dry signal; fixed peaks
// voice the output.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

namespace Vorn::Dorvek::FX::TWX::UniVibe {

class Module {
public:
    static constexpr int kFrame = 64;

    // inverted starts the LFO half a cycle later (the chain always passes false).
    void Initialize(bool inverted = false);
    void Deinitialize();
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Rate(float x) noexcept; // 1 to 8 Hz
    void Intensity(float x) noexcept { intensity_ = x; }
    void Volume(float x) noexcept { volume_ = 2.0f * x * x; }
    void ModeChorus(bool on) noexcept { chorus_ = on; }

private:
    void UpdatePostFilters() noexcept;
    void UpdatePhaserFilters(float phase) noexcept;

    TWMO::AmpCommon::ModelLifecycle life_;
    float rate_ = 1.0f;
    float intensity_ = 0.5f;
    float volume_ = 1.0f;
    bool chorus_ = false;
    int counter_ = 0;
    float increment_ = 0.0f;
    float rateKnob_ = 0.0f;
    int framePosition_ = 0;
    TK::Filter::FilterOrder1_NEON stages_[4];
    TK::Filter::FilterOrder2_NEON presence_;   // +3.2 dB at 1700 Hz
    TK::Filter::FilterOrder2_NEON lowCut_;     // −2.5 dB at 40 Hz
    TK::Filter::FilterOrder2_NEON chorusPeak_; // +5.5 dB at 1100 Hz, chorus mode only
    TK::LinearInterpCurve sine_;
    TK::LinearInterpCurve lampToResistance_;
};

} // namespace Vorn::Dorvek::FX::TWX::UniVibe
