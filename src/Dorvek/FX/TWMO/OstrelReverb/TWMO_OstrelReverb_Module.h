#pragma once
// Clean American combo with reverb and tremolo: input shelf, passive bass/mid/treble stack,
// an 85 Hz high-pass, spring reverb, tremolo, a presence peak and a soft output stage.
// The default amp of the chain.

#include "Dorvek/FX/TWMO/AmpCommon/CleanComboTone.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::OstrelReverb {

class Module : public AmpCommon::CleanComboTone<TK::Filter::FilterOrder3_NEON> {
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

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Volume(float x);
    void Presence(float x);

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float PresenceValue() const noexcept { return m_.presence_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void UpdatePresence();

    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tuple_cat(ToneSections(), std::tie(presencePeak_), ComboSections()); }

    float presence_ = 0.5f; // x²
    float volumeGain_ = 1.0f;
    TK::Filter::FilterOrder2_NEON presencePeak_;
};

} // namespace Vorn::Dorvek::FX::TWMO::OstrelReverb
