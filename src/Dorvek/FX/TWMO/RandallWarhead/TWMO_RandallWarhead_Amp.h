#pragma once
// One-channel high-gain head with a nine-band graphic equaliser: five waveshapers with
// fixed first-order filters between them, a fourth-order bass and treble stack, a swept
// mid section, the equaliser and a final hard clip. It carries a spring reverb that no
// control turns up, so it only passes the dry signal.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::RandallWarhead {

class Amp {
public:
    static constexpr unsigned kBands = 9;

    Amp() = default;
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the five waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float x);
    void Bass(float x);
    void Mid(float x);
    void MidFrequency(float x);
    void Treble(float x);
    void Volume(float x);
    // Bands above the last act on the last.
    void GEq(unsigned band, float x);

    float BandValue(unsigned band) const noexcept { return bands_[band < kBands ? band : kBands - 1]; }
    static float OutputBound() noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Amp& m) noexcept : m_(m) {}
        float BassValue() const noexcept { return m_.bass_; }
        float MidFrequencyValue() const noexcept { return m_.midFrequency_; }
        // The mid section alone, for measuring it apart from the rest of the amp.
        TK::Filter::FilterOrder2_NEON& MidSection() noexcept { return m_.midSection_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateFilterPre1();
    void UpdateFilterPost1();
    void UpdateFilterPre2();
    void UpdateFixedSections();
    void UpdateToneEq();
    void UpdateMidEq();
    void UpdateGEq(unsigned band);

    float inputLevelDb_ = 0.0f;
    float outputLevelDb_ = 0.0f;
    float preClipLevelDb_ = 0.0f;
    float inputGain_ = 0.0f, outputGain_ = 0.0f, preClipGain_ = 0.0f; // the three levels as factors
    float gain_ = 0.5f;
    float volume_ = 0.06f;
    float treble_ = 0.5f;
    float bass_ = 0.5f;
    // The constructor sets these to the stored forms of knob 0.5 as well.
    float mid_ = 0.5f;
    float midFrequency_ = 0.85f;
    float bands_[kBands] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // The filter sections, listed once for the lifecycle calls (the plain tone stack has no
    // set-up, only a Reset).
    auto Sections() noexcept
    {
        return std::tie(inputShelf_, stage1HighPass_, stage1TrebleCut_, stage2Blocker_, stage2BassCut_,
                        stage2TrebleCut_, stage2HighPass_, stage3BassCut_, stage3LowPass_, stage4HighPass_,
                        stage5BassCut_, stage5LowPass_, stage6Blocker_, eqHighPass_, eqLowPass_, bandSections_,
                        inputBandPass_, midSection_, reverb_);
    }

    AmpCommon::ModelLifecycle life_;
    TK::Filter::FilterOrder2_NEON inputBandPass_;
    TK::Filter::FilterOrder1_NEON inputShelf_;
    TK::Filter::FilterOrder1_NEON stage1HighPass_;
    TK::Filter::FilterOrder1_NEON stage1TrebleCut_;
    TK::Filter::FilterOrder1_NEON stage2Blocker_;
    TK::Filter::FilterOrder1_NEON stage2BassCut_;
    TK::Filter::FilterOrder1_NEON stage2TrebleCut_;
    TK::Filter::FilterOrder1_NEON stage2HighPass_;
    TK::Filter::FilterOrder1_NEON stage3BassCut_;
    TK::Filter::FilterOrder1_NEON stage3LowPass_;
    TK::Filter::FilterOrder1_NEON stage4HighPass_;
    TK::Filter::FilterOrder1_NEON stage5BassCut_;
    TK::Filter::FilterOrder1_NEON stage5LowPass_;
    TK::Filter::FilterOrder1_NEON stage6Blocker_;
    TK::Filter::FilterOrder4 toneStack_;
    TK::Filter::FilterOrder2_NEON midSection_;
    TK::Filter::FilterOrder1_NEON eqHighPass_;
    TK::Filter::FilterOrder2_NEON bandSections_[kBands];
    TK::Filter::FilterOrder1_NEON eqLowPass_;
    TK::LinearInterpCurve clipper1_, clipper2_, clipper3_, clipper4_, km_;
    TK::LinearInterpCurve kmOdd_; // km_ and its odd extension as one curve, for the anti-aliased means
    SpringReverb::Module reverb_;
    TK::OversampledShapers<6> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::RandallWarhead
