#pragma once
// Two-channel head with spring reverb and power attenuator. Each channel is its own
// pre-amp: input network, three clipping stages, gain sections read from knob tables of
// poles, zeros and gains, a stack loaded by the channel's volume pot, the volume and a
// fourth clipper. The selected channel feeds the common power section: fixed shelves, the
// reverb, the power-amp clipper, the attenuator and the output clipper.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>
#include <tuple>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200 {

// One channel's pre-amp sections; the first gain section is third order on channel 1 and
// second order on channel 2.
template <class GainSection1>
struct ChannelBlock {
    TK::Filter::FilterOrder1_NEON inputLowPass;
    TK::Filter::FilterOrder3_NEON inputNetwork;
    GainSection1 gainSection1;
    TK::Filter::FilterOrder2_NEON interStage;
    TK::Filter::FilterOrder2_NEON gainSection2;
    TK::Filter::FilterOrder3_NEON toneStack;
    float volumeGain = 0.0f;

    auto Sections() noexcept
    {
        return std::tie(inputLowPass, inputNetwork, gainSection1, interStage, gainSection2, toneStack);
    }
};

class Amp {
public:
    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    // Sizes the reverb's scratch block; blocks longer than n are processed in pieces.
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain1(float x);
    void Volume1(float x);
    // Held within 0.001..0.999 and stored that way.
    void Shape(float x);
    void Gain2(float x);
    void Volume2(float x);
    // Knobs take 0..1 (beyond it the nearest end); bass and mid are held within 0.01..1 and
    // stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void ReverbLevel(float x);
    void Atten(float x)
    {
        x = AmpCommon::KnobTravel(x);
        atten_ = x;
    }
    // 1 plays channel 1, 0 channel 2; any other value plays neither.
    void Channel(int channel) { channel_ = channel; }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    void GainAdjPre(float dB) { preGain_.SetDb(dB); }
    float GainAdjPre() const noexcept { return preGain_.Db(); }
    void TrimPowerAmpPre(float dB) { powerAmpIn_.SetDb(dB); }
    float TrimPowerAmpPre() const noexcept { return powerAmpIn_.Db(); }
    void TrimPowerAmpPost(float dB) { powerAmpOut_.SetDb(dB); }
    float TrimPowerAmpPost() const noexcept { return powerAmpOut_.Db(); }

    // The volume pot's gain for a knob position: its lower part loaded by 490 kΩ.
    static float VolumeLaw(float x) noexcept;
    // The output never exceeds this at the default trims.
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float ShapeValue() const noexcept { return m_.shape_; }
        float BassValue() const noexcept { return m_.bass_; }
        float MidValue() const noexcept { return m_.mid_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdatePreFilter1();
    void UpdateCh1GainFilter1();
    void UpdateCh2GainFilter1();
    void UpdateCh1GainFilter2();
    void UpdateCh2GainFilter2();
    void UpdateToneEQ1();
    void UpdateToneEQ2();
    void UpdateTrimFilters();
    void UpdateReverbLevel();
    void ProcessPiece(const float* in, float* out, int n) noexcept;
    // The filter sections and curves, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(clip_, ch1Knob_, ch2Knob_, ch1_, ch2_, inputShelf_, lowShelf_, highShelf_, powerHighPass_,
                        reverbLevelNetwork_, reverbTone_, outputHighPass_, reverb_);
    }

    AmpCommon::ModelLifecycle life_;
    int channel_ = 0;
    AmpCommon::AmpTrim preGain_;
    TK::Filter::FilterOrder2_NEON inputShelf_;
    TK::Filter::FilterOrder2_NEON lowShelf_;
    TK::Filter::FilterOrder2_NEON highShelf_;
    ChannelBlock<TK::Filter::FilterOrder3_NEON> ch1_;
    ChannelBlock<TK::Filter::FilterOrder2_NEON> ch2_;
    // Channel 1: Sos1 z2, z3, p1, p2, p3, gain; Sos2 p1, p2, gain.
    std::array<AmpCommon::TableCurve, 9> ch1Knob_;
    // Channel 2: Sos1 z2, p1, p2, gain; Sos2 p1, p2, gain.
    std::array<AmpCommon::TableCurve, 7> ch2Knob_;
    std::array<AmpCommon::TableCurve, 6> clip_;
    TK::Filter::FilterOrder1_NEON powerHighPass_;
    float reverbSend_ = 1.0f;
    SpringReverb::Module reverb_;
    TK::Filter::FilterOrder1_NEON reverbLevelNetwork_;
    TK::Filter::FilterOrder2_NEON reverbTone_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    std::vector<float> scratch_;
    float gain1_ = 0.0f;
    float gain2_ = 0.0f;
    float volume1_ = 0.0f;
    float volume2_ = 0.0f;
    float bass_ = 0.0f;
    float mid_ = 0.0f;
    float treble_ = 0.0f;
    float shape_ = 0.0f;
    float atten_ = 0.0f;
    float reverbLevel_ = 0.0f;
    float reverbToneHz_ = 6000.0f;
    // The first three stages at four times the rate with the deep half-band: their fold-back
    // is what the later stages distort again; those fold little of what reaches them.
    TK::OversampledShapers<6> shapers_{TK::Oversampling::kFourTimesDeep, TK::Oversampling::kFourTimesDeep,
                                       TK::Oversampling::kFourTimesDeep, TK::Oversampling::kTwice,
                                       TK::Oversampling::kTwice,         TK::Oversampling::kTwice};
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaGaleborn200
