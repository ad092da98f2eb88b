#pragma once
// Clean boost: the signal times a gain given in decibels. At 0 dB the block passes bit for bit.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"

namespace Vorn::Dorvek::FX::TWMO::Booster {

class Module {
public:
    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept { life_.SetSampleRate(fs); }
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    void Reset() noexcept {}
    void Process(const float* in, float* out, int n) noexcept;

    // Setters: called on the render thread, or on the main thread while it holds the chain
    // lock, so never while Process runs.
    void Gain(float dB) noexcept;

private:
    AmpCommon::ModelLifecycle life_;
    float gain_ = 1.0f;
    float gainDb_ = 0.0f;
};

} // namespace Vorn::Dorvek::FX::TWMO::Booster
