#pragma once
// Clean combo with reverb, tremolo and a bright switch whose treble lift grows as the
// volume comes down (a bright cap across the volume pot).

#include "Dorvek/FX/TWMO/AmpCommon/CleanComboTone.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb {

class Module : public AmpCommon::CleanComboTone<TK::Filter::FilterOrder3> {
public:
    // Four times the rate: its clipper's highest harmonics fold far above the audible band.
    Module() : CleanComboTone(TK::Oversampling::kFourTimes) {}
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset();
    void Process(float* io, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Bright(bool on);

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
    void UpdateBright();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tuple_cat(ToneSections(), ComboSections()); }

    bool bright_ = false;
    float volumeKnob_ = 1.0f;
    float volumeGain_ = 0.0f; // silent until the volume is set
    TK::Filter::FilterOrder2 brightShelf_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelOstrelReverb
