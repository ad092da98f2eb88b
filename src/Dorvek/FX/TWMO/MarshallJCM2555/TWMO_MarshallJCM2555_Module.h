#pragma once
// Two-channel British head with a lead channel: gain-dependent band limits into the lead
// clipper, the mid/treble stack, bass, treble and presence shelves, and two masters.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555 {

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
    void Gain(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void LeadMaster(float x);
    void Master(float x);
    void Lead(bool on);

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float OutputGain() const noexcept { return m_.outputGain_; }
        float BassValue() const noexcept { return m_.bass_; }
        // True while the gain low-pass filters; false while it is a plain gain.
        bool GainLowPassFilters() const noexcept { return m_.gainLowPassFilters_; }
        // The gain low-pass and the bass shelf alone, for measuring them.
        TK::Filter::FilterOrder1_NEON& GainLowPassSection() noexcept { return m_.gainLowPass_; }
        TK::Filter::FilterOrder2_NEON& BassSection() noexcept { return m_.bassShelf_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateGainFilter();
    void UpdateMidTreble();
    void UpdateBass();
    void UpdateTrebleShelf();
    void UpdatePresence();
    void UpdateOutputGain() noexcept;

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(shaper_, gainLowPass_, gainHighPass_, midTreble_, bassShelf_, trebleShelf_, presenceShelf_,
                        outputHighPass_);
    }

    AmpCommon::ModelLifecycle life_{1.0f};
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
    AmpCommon::TableCurve shaper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::MarshallJCM2555
