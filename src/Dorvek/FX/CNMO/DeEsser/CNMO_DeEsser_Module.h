#pragma once
// Split-band sibilance limiter: the part of the signal above the split (7 or 5 kHz) is
// turned down by threshold/envelope whenever its envelope exceeds the threshold; the part
// below passes unchanged. The current gain reduction feeds the panel's meter.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <atomic>

namespace Vorn::Dorvek::FX::CNMO::DeEsser {

class Module {
public:
    void Initialize() noexcept;
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // 0 … 1: threshold from -5 dB down to -28 dB.
    void Mode(float x) noexcept;
    // true: split at 7 kHz, false: at 5 kHz.
    void Type(bool sevenKilohertz) noexcept;
    void Output(float gain) noexcept { outputGain_ = gain; }

    // Factor applied to the highs at the last sample processed (1 = no reduction); any thread.
    float GainReduction() const noexcept { return gainReduction_.load(std::memory_order_relaxed); }

    // The inner state the tests measure, read through one view and never by the chain.
    class Inspection {
    public:
        explicit Inspection(Module& m) noexcept : m_(m) {}
        float Threshold() const noexcept { return m_.threshold_; }

    private:
        Module& m_;
    };
    Inspection Inspect() noexcept { return Inspection(*this); }

private:
    void DesignSplit() noexcept;

    TWMO::AmpCommon::ModelLifecycle life_;
    float threshold_ = 0.5623413f; // -5 dB
    bool type_ = true;
    std::atomic<float> gainReduction_{1.0f};
    float outputGain_ = 1.0f;
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2 split_;
};

} // namespace Vorn::Dorvek::FX::CNMO::DeEsser
