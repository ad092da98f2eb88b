#pragma once
// Bass head: active bass shelf, swept mid peak and treble shelf ahead of the drive and its
// gently asymmetric clipper, then a resonant 30 Hz high-pass and the master.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::AmpegSVTClassic {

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
    void Freq(float x);
    void Treble(float x);
    void Volume(float x)
    {
        x = AmpCommon::KnobTravel(x);
        volumeGain_ = x * x;
    }

    float MidCentreHz() const noexcept;
    static float OutputBound() noexcept;

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        // The bass shelf alone, for measuring it.
        TK::Filter::FilterOrder2_NEON& BassSection() noexcept { return m_.bassShelf_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateBass();
    void UpdateMid();
    void UpdateTreble();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(shaper_, bassShelf_, trebleShelf_, midPeak_, outputHighPass_, clampBlocker_);
    }

    AmpCommon::ModelLifecycle life_;
    float bass_ = 0.5f;
    float treble_ = 0.5f;
    float mid_ = 0.5f;
    float frequency_ = 0.5f;
    float gain_ = 0.5f;
    float volumeGain_ = 0.5f;
    AmpCommon::TableCurve shaper_;
    TK::Filter::FilterOrder2_NEON bassShelf_;
    TK::Filter::FilterOrder2_NEON trebleShelf_;
    TK::Filter::FilterOrder2_NEON midPeak_;
    TK::Filter::FilterOrder2_NEON outputHighPass_;
    // The waveshaper is asymmetric, so a loud note reaches the clamp on one side only and
    // leaves it with an offset; this 7 Hz blocker behind the clamp takes it out again.
    TK::Filter::FilterOrder1_NEON clampBlocker_;
    TK::OversampledShapers<2> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpegSVTClassic
