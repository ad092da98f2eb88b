#pragma once
// Flip-top bass combo: a padded input into the switchable low and high sections, an
// inverting single-ended stage, then bass and treble shelves, the five-position mid
// control and a fixed mid scoop before the master and power-amp switch.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_MidEq.h"
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraHi.h"
#include "Dorvek/FX/TWX/AmpegToneEq/TWX_AmpegToneEq_UltraLo.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <span>
#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::AmpegB15W {

class Amp {
public:
    static constexpr float kClipperRange = 0.07692308f; // 1/13

    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n) { life_.SetBlockLimit(n); }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x)
    {
        x = AmpCommon::KnobTravel(x);
        gain_ = x;
    }
    void Bass(float x);
    void Mid(float x)
    {
        x = AmpCommon::KnobTravel(x);
        midEq_.Mid(x);
    }
    void Treble(float x);
    void MidEq(unsigned position) { midEq_.MidEqVal(position); }
    void UltraLo(bool on) { ultraLo_.UltraLoActive(on); }
    void UltraHi(bool on) { ultraHi_.UltraHiActive(on); }
    void PowerAmpW(bool on) { powerAmp_ = on; }
    void Master(float x)
    {
        x = AmpCommon::KnobTravel(x);
        master_ = x;
    }

    static float OutputBound() noexcept;
    TWX::AmpegToneEq::MidEq& MidEqSection() noexcept { return midEq_; }
    TWX::AmpegToneEq::UltraLo& UltraLoSection() noexcept { return ultraLo_; }
    TWX::AmpegToneEq::UltraHi& UltraHiSection() noexcept { return ultraHi_; }

    // The waveshaper table (the values the curve is built from).
    static std::span<const float> ClipperTable();

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        TK::Filter::FilterOrder2_NEON& BassSection() noexcept { return m_.bassShelf_; }
        TK::Filter::FilterOrder2_NEON& TrebleSection() noexcept { return m_.trebleShelf_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateBass();
    void UpdateTreble();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(shaper_, ultraHi_, midEq_, shaperBlocker_, lowPass_, bassShelf_, trebleShelf_, midScoop_);
    }

    AmpCommon::ModelLifecycle life_;
    float gain_ = 0.5f;
    float inputPad_;
    float masterLevel_ = 1.0f;
    float outputConstant_;
    float master_ = 0.5f;
    float bass_ = 0.5f; // x^0.776
    float treble_ = 0.5f;
    bool powerAmp_ = false;
    AmpCommon::TableCurve shaper_;
    // The waveshaper is lopsided (0.64 one way, 1 the other), so a loud note leaves it with
    // an offset; a 7 Hz blocker right behind it takes that out before the tone stages and
    // the master clamp.
    TK::Filter::FilterOrder1_NEON shaperBlocker_;
    TK::Filter::FilterOrder1_NEON lowPass_;
    TK::Filter::FilterOrder2_NEON bassShelf_;
    TK::Filter::FilterOrder2_NEON trebleShelf_;
    TK::Filter::FilterOrder2_NEON midScoop_;
    TWX::AmpegToneEq::MidEq midEq_;
    TWX::AmpegToneEq::UltraLo ultraLo_;
    TWX::AmpegToneEq::UltraHi ultraHi_;
    TK::OversampledShapers<3> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpegB15W
