#pragma once
// Trimmable bass head: a top cut and three input shelves, one pre-amp tube curve used on
// both sides of the gain network, a bass/mid/treble stack and a power stage. The gain knob
// glides: every few samples the model follows it through a 0.5 Hz smoother and redesigns
// the gain network while the smoothed value moves.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTrim.h"
#include "Dorvek/FX/TWMO/AmpCommon/ControlSteps.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::BrekkaMH200 {

class Amp {
public:
    Amp();
    ~Amp();
    Amp(const Amp&) = delete;
    Amp& operator=(const Amp&) = delete;

    void Initialize();
    void Deinitialize();
    // An unchanged rate changes nothing.
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    // Clears the signal state; the smoothed gain jumps to the knob.
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Stores the target only; Process glides towards it.
    void Gain(float x)
    {
        x = AmpCommon::KnobTravel(x);
        gain_ = x;
    }
    void Volume(float x);
    // Bass is held within 0.001..1 and stored that way.
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);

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
        float SmoothedGain() const noexcept { return m_.smoothedGain_; }

    private:
        Amp& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateFilters();
    void UpdateGainNetwork(float g);
    void UpdateToneEQ();
    void FollowGain() noexcept;
    void ProcessPiece(const float* in, float* out, int n) noexcept;

    AmpCommon::ModelLifecycle life_;
    bool designed_ = false; // sections hold designs for the current sample rate
    AmpCommon::AmpTrim preGain_;
    TK::Filter::FilterOrder1_NEON topCut_;
    TK::Filter::FilterOrder1_NEON inputShelf1_;
    TK::Filter::FilterOrder1_NEON inputShelf2_;
    TK::Filter::FilterOrder1_NEON inputShelf3_;
    TK::LinearInterpCurve preAmp_;
    TK::Filter::FilterOrder2_NEON gainNetwork_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    float volume_ = 1.0f;
    TK::LinearInterpCurve powerAmp_;
    TK::Filter::FilterOrder1_NEON outputHighPass_;
    TK::Filter::FilterOrder1_NEON gainSmoother_;
    AmpCommon::AmpTrim powerAmpIn_;
    AmpCommon::AmpTrim powerAmpOut_;
    AmpCommon::ControlSteps steps_;
    std::array<float, AmpCommon::ControlSteps::kPeriod> scratch_{};
    float gain_ = 0.5f;
    float smoothedGain_ = 0.5f;
    float networkGain_ = -1.0f; // the gain the network was last designed from
    float bass_ = 0.5f;
    float mid_ = 0.5f;
    float treble_ = 0.5f;
    TK::OversampledShapers<3> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::BrekkaMH200
