#pragma once
// One-channel head with a spring reverb: four inverting pre-amp stages, a gain control
// through two sections read from knob tables of poles, zeros and gains, a bass/mid/treble
// stack, the reverb path and a power amp, with the three trims. The first gain section and
// two coupling networks run twice; the second pass goes through twins with the same
// coefficients and a history of their own.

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

namespace Vorn::Dorvek::FX::TWMO::BrekkaCragvel50 {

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
    void Gain(float x);
    // Knobs take 0..1 (beyond it the nearest end); bass and mid are held within 0.01..1 and
    // stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    // The linear volume gain, no taper; silent until the first call.
    void Volume(float x)
    {
        x = AmpCommon::KnobTravel(x);
        volume_ = x;
    }
    void ReverbLevel(float x);
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    void GainAdjPre(float dB) { preGain_.SetDb(dB); }
    float GainAdjPre() const noexcept { return preGain_.Db(); }
    void TrimPowerAmpPre(float dB) { powerAmpIn_.SetDb(dB); }
    float TrimPowerAmpPre() const noexcept { return powerAmpIn_.Db(); }
    void TrimPowerAmpPost(float dB) { powerAmpOut_.SetDb(dB); }
    float TrimPowerAmpPost() const noexcept { return powerAmpOut_.Db(); }

    // The output never exceeds this at the default trims.
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float BassValue() const noexcept { return m_.bass_; }
        float MidValue() const noexcept { return m_.mid_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdatePreFilter1();
    void UpdateGainFilter1();
    void UpdateGainFilter2();
    void UpdateToneEQ();
    void UpdateReverbLevel();
    void ProcessPiece(const float* in, float* out, int n) noexcept;
    // The filter sections and curves, listed once for the lifecycle calls.
    auto Sections() noexcept
    {
        return std::tie(clip1_, clip2_, clip3_, clip4_, clip5_, knobCurves_, inputLowPass_, inputNetwork_,
                        gainSection2_, coupling2_, toneStack_, postLowPass_, reverbLevelNetwork_, reverbTone_,
                        outputHighPass_, gainSection1_, coupling1_, coupling3_, reverb_);
    }

    AmpCommon::ModelLifecycle life_;
    AmpCommon::AmpTrim preGain_;
    TK::Filter::FilterOrder1_NEON inputLowPass_;
    TK::Filter::FilterOrder3_NEON inputNetwork_;
    AmpCommon::TableCurve clip1_;
    std::array<TK::Filter::FilterOrder3_NEON, 2> gainSection1_;
    std::array<TK::Filter::FilterOrder3_NEON, 2> coupling1_;
    AmpCommon::TableCurve clip2_;
    TK::Filter::FilterOrder2_NEON gainSection2_;
    TK::Filter::FilterOrder3_NEON coupling2_;
    AmpCommon::TableCurve clip3_;
    std::array<TK::Filter::FilterOrder2_NEON, 2> coupling3_;
    AmpCommon::TableCurve clip4_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    float volume_ = 0.0f;
    TK::Filter::FilterOrder1_NEON postLowPass_;
    float reverbSend_ = 1.0f;
    SpringReverb::Module reverb_;
    TK::Filter::FilterOrder2_NEON reverbLevelNetwork_;
    TK::Filter::FilterOrder2_NEON reverbTone_;
    // Sos1 zero 2, poles 2 and 3, gain; Sos2 poles 1 and 2, gain.
    std::array<AmpCommon::TableCurve, 7> knobCurves_;
    AmpCommon::TableCurve clip5_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    std::vector<float> scratch_;
    float gain_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    float reverbLevel_ = 0.5f;
    float postLowPassHz_ = 19500.0f;
    float reverbToneHz_ = 6000.0f;
    TK::OversampledShapers<5> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaCragvel50
