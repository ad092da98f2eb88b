#pragma once
// One stereo band of the parametric equaliser: the same peaking band on both channels.

#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

class Stereo {
public:
    void Initialize() noexcept;
    void Deinitialize() noexcept;
    void SetSampleRate(float fs) noexcept;
    void SetMaxBufferSize(int n) noexcept;
    void Reset() noexcept;
    // Channel 0 through the left band, 1 through the right; out may equal in.
    void Process(const float** in, float** out, int n) noexcept;

    void F(float hz) noexcept;
    void Q(float q) noexcept;
    void Gain(float dB) noexcept;

private:
    bool initialized_ = false;
    float sampleRate_ = 44100.0f;
    int maxBlock_ = 0;
    Module left_;
    Module right_;
};

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
