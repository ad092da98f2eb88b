#pragma once
// Blackface-style combo with reverb and tremolo: an inverting volume network first, the
// two-knob stack, a fixed gain, high-pass and bright shelf, then reverb, tremolo and the
// output curve.

#include "Dorvek/FX/TWMO/AmpCommon/CleanComboCore.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb {

class Module : public AmpCommon::CleanComboCore {
public:
    // Four times the rate: its clipper's highest harmonics fold far above the audible band.
    Module() : CleanComboCore(TK::Oversampling::kFourTimes) {}
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Treble(float x);
    void Bass(float x);
    // This combo's names for the tremolo's knobs.
    void Speed(float x) { TremoloSpeed(x); }
    void Intensity(float x) { TremoloDepth(x); }

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        const SpringReverb::Module& SpringReverbBlock() const noexcept { return m_.reverb_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdateVolume();
    void UpdateToneEQ();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return ComboSections(); }

    float volume_ = 0.5f;
    float treble_ = 0.5f;
    float bass_ = 0.5f;
    float preGain_ = 55.0f;
    TK::Filter::FilterOrder1 volumeNetwork_;
    TK::Filter::FilterOrder1 highPass_;
    TK::Filter::FilterOrder2 brightShelf_;
    TK::Filter::FilterOrder3 toneStack_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Dravel65MorvaleReverb
