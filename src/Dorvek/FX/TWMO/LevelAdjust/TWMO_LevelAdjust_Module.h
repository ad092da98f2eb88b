#pragma once
// A gain stage in dB with an optional peak meter whose held value falls by 20 dB in 0.3 s.
// The interface reads the held peak while the render thread updates it.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"

#include <atomic>

namespace Vorn::Dorvek::FX::TWMO::LevelAdjust {

class Module {
public:
    void Initialize() noexcept { life_.Initialized(); }
    void Deinitialize() noexcept { life_.Deinitialized(); }
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept;
    void Reset() noexcept { heldPeak_.store(0.0f, std::memory_order_relaxed); }
    // in and out may be the same buffer. With the meter off only whole groups of four
    // samples are written.
    void Process(const float* in, float* out, int n) noexcept;

    // gain := 10^(dB/20)
    void Level(float dB) noexcept;
    void EnableMeter(bool on) noexcept;
    float HeldPeak() const noexcept { return heldPeak_.load(std::memory_order_relaxed); }

private:
    void UpdateDecay() noexcept;

    AmpCommon::ModelLifecycle life_;
    int blockLimit_ = 0;
    std::atomic<bool> meterOn_{true};
    std::atomic<float> gain_{1.0f};
    std::atomic<float> heldPeak_{0.0f};
    std::atomic<float> decayPerSample_{0.0f};
    // Render thread: decayPerSample^n for the block length it was computed for.
    float decayPerBlock_ = 0.0f;
    float decayPerBlockSource_ = -1.0f;
    int decayBlockLength_ = 0;
};

} // namespace Vorn::Dorvek::FX::TWMO::LevelAdjust
