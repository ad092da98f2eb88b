#pragma once
// One-band parametric equaliser: a peaking biquad (centre, Q, gain) and an output level.
// At exactly 0 dB the band is skipped, so the block passes as level × input. Also the
// band of the stereo parametric equaliser, which drives it through F, Q and Gain.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

class Module {
public:
    Module() noexcept;

    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept { peak_.Reset(); }
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void F(float hz) noexcept;
    void Q(float q) noexcept;
    // Setting exactly 0 dB also clears the band, so switching it back on starts from rest.
    void Gain(float dB) noexcept;
    void Level(float dB) noexcept;

private:
    void UpdatePeak() noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    TK::Filter::FilterOrder2 peak_;
    float frequency_ = 1000.0f;
    float q_ = 0.7f;
    float gainDb_ = 0.0f;
    float level_ = 1.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
