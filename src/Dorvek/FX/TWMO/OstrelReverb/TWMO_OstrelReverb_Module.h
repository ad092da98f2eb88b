#pragma once
// Clean American combo with reverb and tremolo: input shelf, passive bass/mid/treble stack,
// an 85 Hz high-pass, spring reverb, tremolo, a presence peak and a soft output stage.
// The default amp of the chain.

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

namespace Vorn::Dorvek::FX::TWMO::OstrelReverb {

class Module {
public:
    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(float* io, int n) noexcept;
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(bool on) noexcept { shapers_.Enable(on); }

    void Volume(float x);
    void Bass(float x);
    void Mid(float x);
    void Treble(float x);
    void Presence(float x);
    void Reverb(float x) { x = AmpCommon::KnobTravel(x); reverb_.Level(x); }
    void TremoloSpeed(float x) { x = AmpCommon::KnobTravel(x); tremolo_.Speed(x); }
    void TremoloDepth(float x) { x = AmpCommon::KnobTravel(x); tremolo_.Depth(x); }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    float PresenceValue() const noexcept { return presence_; }

private:
    void UpdateToneEQ();
    void UpdatePresence();
    bool Designable() const noexcept { return initialized_ && sampleRate_ > 0.0f; }

    bool initialized_ = false;
    float sampleRate_ = 0.0f;
    int maxBlock_ = 0;
    float bass_ = 0.5f;     // x²
    float mid_ = 0.5f;      // x²
    float treble_ = 0.5f;   // x
    float presence_ = 0.5f; // x²
    float volumeGain_ = 1.0f;
    TK::Filter::FilterOrder1 inputShelf_;
    TK::Filter::FilterOrder1 highPass_;
    TK::Filter::FilterOrder3_NEON toneStack_;
    TK::Filter::FilterOrder2_NEON presencePeak_;
    TK::LinearInterpCurve shaper_;
    SpringReverb::Module reverb_;
    DravelTremolo::Module tremolo_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::OstrelReverb
