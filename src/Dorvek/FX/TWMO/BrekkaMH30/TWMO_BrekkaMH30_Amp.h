#pragma once
// Small trimmable combo: an inverting input network, two pre-amp tube stages around the
// gain network, a bass/mid/treble stack, a driver and a power amp, with the three trims.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::BrekkaMH30 {

class Amp {
public:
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
    void Gain(float x);
    // Knobs take 0..1 (beyond it the nearest end); bass and mid are held within 0.01..1 and
    // stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    // Silent until the first call: the volume gain starts at 0.
    void Volume(float x);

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
    void UpdateGain();
    void UpdateToneEQ();

    AmpCommon::ModelLifecycle life_;
    AmpCommon::AmpTrim preGain_;
    TK::Filter::FilterOrder3_NEON inputNetwork_;
    TK::Filter::FilterOrder1_NEON couplingHighPass_;
    TK::LinearInterpCurve preAmp1_;
    TK::Filter::FilterOrder2_NEON gainNetwork_;
    TK::LinearInterpCurve preAmp2_;
    TK::LinearInterpCurve driver_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    float volume_ = 0.0f;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::LinearInterpCurve powerAmp_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    float gain_ = 0.5f;
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    // Four chained hard-driven stages, each at four times the rate with the deep half-band.
    TK::OversampledShapers<4> shapers_{TK::Oversampling::kFourTimesDeep};
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaMH30
