#pragma once
// Small trimmable combo: an inverting input network, two pre-amp tube stages around the
// gain network, a bass/mid/treble stack, a driver and a power amp, with the three trims.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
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
    void SetMaxBufferSize(int n) { maxBlock_ = n; }
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(bool on) noexcept { shapers_.Enable(on); }

    void Gain(float x);
    // Knobs take 0..1 (beyond it the nearest end); bass and mid are held within 0.01..1 and
    // stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    // Silent until the first call: the volume gain starts at 0.
    void Volume(float x);

    float BassValue() const noexcept { return bass_; }
    float MidValue() const noexcept { return mid_; }

    void GainAdjPre(float dB) { preGain_.SetDb(dB); }
    float GainAdjPre() const noexcept { return preGain_.Db(); }
    void TrimPowerAmpPre(float dB) { powerAmpIn_.SetDb(dB); }
    float TrimPowerAmpPre() const noexcept { return powerAmpIn_.Db(); }
    void TrimPowerAmpPost(float dB) { powerAmpOut_.SetDb(dB); }
    float TrimPowerAmpPost() const noexcept { return powerAmpOut_.Db(); }

    // The output never exceeds this at the default trims.
    static float OutputBound() noexcept;

private:
    void UpdateGain();
    void UpdateToneEQ();
    bool Designable() const noexcept { return initialized_ && sampleRate_ > 0.0f; }

    bool initialized_ = false;
    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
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
    TK::OversampledShapers<4> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaMH30
