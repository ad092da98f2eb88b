#pragma once
// Envelope filter: a resonant low-pass whose cut-off (100 Hz to 5 kHz) rises with the
// playing's envelope, chosen once per 64-sample frame from 64 frequencies × 6 resonances
// precomputed at the sample rate.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::EnvelopeFilter {

class Module {
public:
    static constexpr int kFrequencies = 64;
    static constexpr int kResonances = 6;
    static constexpr int kFrame = 64;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knobs, x 0..1.
    void Freq(float x) noexcept { frequency_ = x; }
    void Depth(float x) noexcept { depth_ = x; }
    void Resonance(float x) noexcept;

private:
    using CoefficientSet = std::array<float, 5>;

    void PrepareCoeffs();

    AmpCommon::ModelLifecycle life_;
    float frequency_ = 0.0f;
    float depth_ = 0.5f;
    int resonance_ = 0;
    int framePosition_ = 0;
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2 lowPass_;
    std::vector<CoefficientSet> sets_; // [frequency][resonance]
    std::vector<float> envelope_;
};

} // namespace Vorn::Dorvek::FX::TWMO::EnvelopeFilter
