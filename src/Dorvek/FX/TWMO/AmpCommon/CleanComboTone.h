#pragma once
// The front two of the clean combos share (CleanComboSections.h): the input shelf, the
// passive bass/mid/treble stack and the 85 Hz high-pass, with the three knobs, as a base
// their modules derive from. ToneFilter is the stack's section: one that needs set-up (a
// SIMD section) is listed in ToneSections() for the lifecycle calls and designed once the
// model is set up; a plain one is designed as soon as there is a rate, and reset here.

#include "Dorvek/FX/TWMO/AmpCommon/AmpTapers.h"
#include "Dorvek/FX/TWMO/AmpCommon/CleanComboCore.h"
#include "Dorvek/FX/TWMO/AmpCommon/CleanComboSections.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

template <class ToneFilter>
class CleanComboTone : public CleanComboCore {
public:
    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Bass(float x)
    {
        bass_ = Square(KnobTravel(x));
        UpdateToneEQ();
    }
    void Mid(float x)
    {
        mid_ = Square(KnobTravel(x));
        UpdateToneEQ();
    }
    void Treble(float x)
    {
        treble_ = KnobTravel(x);
        UpdateToneEQ();
    }

protected:
    using CleanComboCore::CleanComboCore;

    static constexpr bool kToneNeedsSetUp = requires(ToneFilter & f) { f.Initialize(); };

    auto ToneSections() noexcept
    {
        if constexpr (kToneNeedsSetUp)
            return std::tie(toneStack_);
        else
            return std::tuple<>{};
    }
    // After the model's lifecycle has the rate.
    void SetToneSampleRate(float fs)
    {
        DesignCleanComboInputShelf(inputShelf_, fs);
        DesignCleanComboHighPass(highPass_, fs);
        UpdateToneEQ();
    }
    void ResetTone() noexcept
    {
        inputShelf_.Reset();
        highPass_.Reset();
        if constexpr (!kToneNeedsSetUp)
            toneStack_.Reset();
    }
    void ProcessTone(float* io, int n) noexcept
    {
        inputShelf_.Process(io, n);
        toneStack_.Process(io, io, n);
        highPass_.Process(io, n);
    }

private:
    void UpdateToneEQ()
    {
        const bool designable = kToneNeedsSetUp ? life_.Designable() : life_.SampleRate() > 0.0f;
        if (designable)
            Load(toneStack_, CleanComboToneStack(bass_, mid_, treble_), life_.SampleRate());
    }

    float bass_ = 0.5f;   // x²
    float mid_ = 0.5f;    // x²
    float treble_ = 0.5f; // x
    TK::Filter::FilterOrder1 inputShelf_;
    TK::Filter::FilterOrder1 highPass_;
    ToneFilter toneStack_;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
