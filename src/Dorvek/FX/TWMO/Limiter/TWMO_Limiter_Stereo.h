#pragma once
// Two-channel peak limiter: an input drive, a fast detector on the louder channel
// holding the level at −1 dB, an output level, a hard clamp to [−1, 1] as the last
// guard, and a peak meter of the output that falls 20 dB in 0.3 s.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <atomic>

namespace Vorn::Dorvek::FX::TWMO::Limiter {

class Stereo {
public:
    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize() noexcept;
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept;
    // Gain back to 1, meter to 0.
    void Reset() noexcept;
    void Process(const float** in, float** out, int n) noexcept;

    // Input drive in dB.
    void Limit(float dB) noexcept;
    // Output level in dB.
    void Level(float dB) noexcept;

    // Read by the meters on another thread.
    float CurrentGain() const noexcept { return currentGain_.load(std::memory_order_relaxed); }
    float PeakMeter() const noexcept { return meter_.load(std::memory_order_relaxed); }

private:
    void UpdateMeterDecay() noexcept;

    AmpCommon::ModelLifecycle life_{44100.0f};
    std::atomic<float> currentGain_{1.0f};
    float inputGain_ = 1.0f;
    float outputGain_ = 1.0f;
    std::atomic<float> meter_{0.0f};
    float meterDecay_ = 1.0f;
    TK::EnvelopeFollower detector_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Limiter
