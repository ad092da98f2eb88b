#pragma once
// Two-channel lead head: a first-stage band-pass carrying the pre-amp gain (and the crunch
// boost), then either the normal channel (one triode curve, optional bright filter) or the
// overdrive channel (gain shelf, band-pass, two triode curves), a hard clip, the passive
// stack, a presence network that cuts at 11 kHz below 7/11 and shelves up above it, and
// the selected channel's master.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::SoldanoSLO100 {

class Amp {
public:
    // Presence knob value where the network turns from the 11 kHz cut to the 1 kHz shelf.
    static constexpr float kPresenceSplit = 0.636363626f;
    static constexpr float kClipLimit = 4.5f;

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
    void NormalGain(float x);
    void Crunch(bool on);
    void Bright(bool on);
    void Overdrive(bool on);
    void ODGain(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void NormalMaster(float x);
    void ODMaster(float x);
    void Presence(float x);

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float ActiveMaster() const noexcept { return m_.activeMaster_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateFilters();
    void UpdateH1Filter();
    void UpdateODGainShelf();
    void UpdateToneStack();
    void UpdatePresence();
    void SelectMaster() noexcept { activeMaster_ = overdrive_ ? odMaster_ : normalMaster_; }

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(normalCurve_, odCurve1_, odCurve2_, firstStage_, normalShelf_, brightFilter_, odGainShelf_,
                        odBandPass_, odHighPass_, odLowPass_, outputHighPass_, toneStack_, presence_);
    }

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder2_NEON firstStage_;
    TK::Filter::FilterOrder1_NEON normalShelf_;
    TK::Filter::FilterOrder1_NEON brightFilter_;
    float normalGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON odGainShelf_;
    AmpCommon::TableCurve normalCurve_;
    TK::Filter::FilterOrder2_NEON odBandPass_;
    AmpCommon::TableCurve odCurve1_;
    TK::Filter::FilterOrder1_NEON odHighPass_;
    AmpCommon::TableCurve odCurve2_;
    TK::Filter::FilterOrder2_NEON odLowPass_;
    float odGain_ = 1.0f;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON presence_;
    float activeMaster_ = 1.0f;
    bool overdrive_ = false;
    bool crunch_ = false;
    bool bright_ = false;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float normalMaster_ = 0.5f;
    float odMaster_ = 0.5f;
    float presenceKnob_ = 0.0f;
    // Four chained stages at four times the rate with the deep half-band.
    TK::OversampledShapers<4> shapers_{TK::Oversampling::kFourTimesDeep};
};

} // namespace Vorn::Dorvek::FX::TWMO::SoldanoSLO100
