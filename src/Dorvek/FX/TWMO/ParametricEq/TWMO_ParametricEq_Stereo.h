#pragma once
// One stereo band of the parametric equaliser: the same peaking band on both channels.

#include "Dorvek/FX/TWMO/AmpCommon/ModelLifecycle.h"
#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"

#include <tuple>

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
    // The filter sections, listed once for the lifecycle calls.
    auto Sections() noexcept { return std::tie(left_, right_); }

    AmpCommon::ModelLifecycle life_{44100.0f};
    Module left_;
    Module right_;
};

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq
