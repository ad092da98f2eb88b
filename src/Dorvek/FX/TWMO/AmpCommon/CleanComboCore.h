#pragma once
// What the clean combos with spring reverb and tremolo share, as a base their modules derive
// from: the set-up state, the spring reverb and the tremolo with their knobs, and the output
// stage (the clean-combo clipper, oversampled when anti-aliasing is on, then the model's
// trim). A model lists ComboSections() among its own sections, so that its lifecycle calls
// load the clipper's curve and set up the reverb and tremolo, and renders its tone sections
// around ReverbAndTremolo and Output.

#include "Dorvek/FX/TWMO/AmpCommon/BlockOps.h"
#include "Dorvek/FX/TWMO/AmpCommon/KnobTravel.h"
#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/AmpCommon/TableCurve.h"
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"
#include "Dorvek/FX/TWMO/SpringReverb/TWMO_SpringReverb_Module.h"
#include "Dorvek/TK/TK_OversampledShaper.h"

#include <tuple>

namespace Vorn::Dorvek::FX::TWMO::AmpCommon {

class CleanComboCore {
public:
    // On: the waveshapers run oversampled (full-quality devices).
    void AntiAliasing(TK::AntiAliasingLevel level) noexcept { shapers_.Enable(level); }
    float AntiAliasingDelay(TK::AntiAliasingLevel level) const noexcept { return shapers_.DelaySamples(level); }

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Reverb(float x) { reverb_.Level(KnobTravel(x)); }
    void TremoloSpeed(float x) { tremolo_.Speed(KnobTravel(x)); }
    void TremoloDepth(float x) { tremolo_.Depth(KnobTravel(x)); }
    void ReverbQuality(bool on) { reverb_.Quality(on); }

protected:
    // The clipper's oversampling.
    explicit CleanComboCore(TK::OversampledShaper::Setting shaper = {});

    auto ComboSections() noexcept { return std::tie(clipper_, reverb_, tremolo_); }
    void SetComboSampleRate(float fs);
    void SetComboBlockLimit(int n);
    void ResetClipper() noexcept { shapers_.Reset(); }

    void ReverbAndTremolo(float* io, int n) noexcept
    {
        reverb_.Process(io, io, n);
        tremolo_.Process(io, io, n);
    }
    void Output(float* io, int n, float trim) noexcept
    {
        ShapeBlock(shapers_[0], clipper_, io, n);
        ScaleBlock(io, n, trim);
    }

    ModelLifecycle life_;
    SpringReverb::Module reverb_;
    DravelTremolo::Module tremolo_;

private:
    TableCurve clipper_;
    TK::OversampledShapers<1> shapers_;
};

} // namespace Vorn::Dorvek::FX::TWMO::AmpCommon
