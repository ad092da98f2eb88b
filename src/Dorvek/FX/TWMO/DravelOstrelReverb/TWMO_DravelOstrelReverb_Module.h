#pragma once
// Clean combo with reverb, tremolo and a bright switch whose treble lift grows as the
// volume comes down (a bright cap across the volume pot).

#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb {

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
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Treble(float x);
    void Mid(float x);
    void Bass(float x);
    void Reverb(float x)
    {
        x = AmpCommon::KnobTravel(x);
        reverb_.Level(x);
    }
    void TremoloSpeed(float x)
    {
        x = AmpCommon::KnobTravel(x);
        tremolo_.Speed(x);
    }
    void TremoloDepth(float x)
    {
        x = AmpCommon::KnobTravel(x);
        tremolo_.Depth(x);
    }
    void Bright(bool on);
    void ReverbQuality(bool on) { reverb_.Quality(on); }

    // Boost of the bright shelf at the current volume, in dB.
    float BrightBoostDb() const noexcept;

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float VolumeGain() const noexcept { return m_.volumeGain_; }
        // The bright shelf alone, for measuring it.
        TK::Filter::FilterOrder2& BrightSection() noexcept { return m_.brightShelf_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateToneEQ();
    void UpdateBright();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(reverb_, tremolo_); }

    AmpCommon::ModelLifecycle life_;
    float bass_ = 0.5f;   // x²
    float mid_ = 0.5f;    // x²
    float treble_ = 0.5f; // x
    bool bright_ = false;
    float volumeKnob_ = 1.0f;
    float volumeGain_ = 0.0f; // silent until the volume is set
    TK::Filter::FilterOrder1 inputShelf_;
    TK::Filter::FilterOrder1 highPass_;
    TK::Filter::FilterOrder3 toneStack_;
    TK::Filter::FilterOrder2 brightShelf_;
    TK::LinearInterpCurve shaper_;
    SpringReverb::Module reverb_;
    DravelTremolo::Module tremolo_;
    // Four times the rate: its stage's highest harmonics fold far above the audible band.
    TK::OversampledShapers<1> shapers_{TK::Oversampling::kFourTimes};
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb
