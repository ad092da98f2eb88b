#pragma once
// The amp tremolo: the signal is multiplied by a gain shape (not a sine) that drops from 1
// to about 0.06 and recovers, once per LFO period, mixed with the dry signal by depth.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <array>

namespace Vorn::Dorvek::FX::TWMO::DravelTremolo {

class Module {
public:
    static constexpr unsigned kTablePoints = 128;
    static constexpr float kMinSpeedHz = 3.5f;
    static constexpr float kSpeedRangeHz = 7.6f; // up to 11.1 Hz

    Module() = default;
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    void Initialize();
    void Deinitialize();
    void SetSampleRate(float fs);
    void SetMaxBufferSize(unsigned) {}
    void Reset() { counter_ = 0; }
    void Process(const float* in, float* out, int n) noexcept;

    void Depth(float x);
    void Speed(float x);

    float SpeedHz() const noexcept { return speed_; }
    float DepthValue() const noexcept { return depth_; }

    // The gain shape over one period, phase -1 (start) to +1.
    static const std::array<float, kTablePoints>& GainShape();

private:
    void UpdateIncrement() noexcept;

    AmpCommon::ModelLifecycle life_;
    float speed_ = kMinSpeedHz;
    float depth_ = 0.0f;
    int counter_ = 0;
    float increment_ = 0.0f;
    TK::LinearInterpCurve lfo_;
};

} // namespace Vorn::Dorvek::FX::TWMO::DravelTremolo
