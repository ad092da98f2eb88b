#pragma once
// Noise filter: a low-pass that closes as the playing dies away. The envelope at the
// start of each block and the depth knob pick one of 64 precomputed cut-offs from 270 Hz
// to 1870 Hz; a deeper setting lets the envelope close the filter further.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <array>
#include <vector>

namespace Vorn::Dorvek::FX::TWMO::NoiseFilter {

class Module {
public:
    static constexpr int kSets = 64;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(int n);
    void Reset() noexcept
    {
        lowPass_.Reset();
        follower_.Reset();
    }
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    // Knob x 0..1.
    void Depth(float x) noexcept { depthComplement_ = 1.0f - x; }

private:
    using CoefficientSet = std::array<float, 5>;

    AmpCommon::ModelLifecycle life_;
    float depthComplement_ = 0.0f;
    TK::EnvelopeFollower follower_;
    TK::Filter::FilterOrder2 lowPass_;
    std::vector<CoefficientSet> sets_;
    std::vector<float> envelope_;
};

} // namespace Vorn::Dorvek::FX::TWMO::NoiseFilter
