#pragma once
// Two-channel compressor with one detector on the mid signal |(L + R)/2|, so both
// channels get the same gain and the stereo image stays put.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_EnvelopeFollower.h"

#include <atomic>

namespace Vorn::Dorvek::FX::TWMO::Compressor {

class Stereo {
public:
    Stereo() = default;
    ~Stereo();
    Stereo(const Stereo&) = delete;
    Stereo& operator=(const Stereo&) = delete;

    void Initialize() noexcept;
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept { life_.SetBlockLimit(n); }
    // The gain returns to 1; the detector keeps its envelope.
    void Reset() noexcept { currentGain_.store(1.0f, std::memory_order_relaxed); }
    void Process(const float** in, float** out, int n) noexcept;

    void Attack(float ms) noexcept { detector_.AttackTime(ms); }
    void Release(float ms) noexcept { detector_.ReleaseTime(ms); }
    void Threshold(float dB) noexcept;
    // 0 does nothing, 1 holds the level at the threshold (1 − 1/ratio in between).
    void Compression(float amount) noexcept { amount_ = amount; }
    void MakeUpGain(float dB) noexcept;

    // The gain of the last frame processed (make-up not included), for the meters.
    float CurrentGain() const noexcept { return currentGain_.load(std::memory_order_relaxed); }

private:
    AmpCommon::ModelLifecycle life_;
    // 0 until Threshold is called: every frame above silence then gets 1 − amount.
    float threshold_ = 0.0f;
    float amount_ = 1.0f;
    std::atomic<float> currentGain_{1.0f};
    float makeUp_ = 1.0f;
    TK::EnvelopeFollower detector_;
};

} // namespace Vorn::Dorvek::FX::TWMO::Compressor
