#pragma once
// Two-channel British head with a lead channel: gain-dependent band limits into the lead
// clipper, the mid/treble stack, bass, treble and presence shelves, and two masters.

#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>

namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555 {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int) {}
    void Reset();
    void Process(float* io, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(bool on) noexcept { shapers_.Enable(on); }

    void Gain(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void LeadMaster(float x);
    void Master(float x);
    void Lead(bool on);

    float OutputGain() const noexcept { return outputGain_; }
    float BassValue() const noexcept { return bass_; }
    // True while the gain low-pass filters; false while it is a plain gain.
    bool GainLowPassFilters() const noexcept { return gainLowPassFilters_; }
    // The gain low-pass and the bass shelf alone, for measuring them.
    TK::Filter::FilterOrder1_NEON& GainLowPassSection() noexcept { return gainLowPass_; }
    TK::Filter::FilterOrder2_NEON& BassSection() noexcept { return bassShelf_; }

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

private:
    void UpdateGainFilter();
    void UpdateMidTreble();
    void UpdateBass();
    void UpdateTrebleShelf();
    void UpdatePresence();
    void UpdateOutputGain() noexcept;
    bool Designable() const noexcept { return initialized_; }

    bool initialized_ = false;
    float sampleRate_ = 1.0f;
    bool lead_ = true;
    float gain_ = 1.0f;
    float treble_ = 0.5f;
    float mid_ = 0.5f;
    float bass_ = 0.5f;
    float leadMaster_ = 0.5f;
    float master_ = 0.5f;
    float presence_ = 0.0f;
    float outputGain_ = 0.0f;
    bool gainLowPassFilters_ = true;
    TK::Filter::FilterOrder1_NEON gainLowPass_;
    TK::Filter::FilterOrder1_NEON gainHighPass_;
    TK::Filter::FilterOrder3_NEON midTreble_;
    TK::Filter::FilterOrder2_NEON bassShelf_;
    TK::Filter::FilterOrder2_NEON trebleShelf_;
    TK::Filter::FilterOrder1_NEON presenceShelf_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::LinearInterpCurve shaper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555
