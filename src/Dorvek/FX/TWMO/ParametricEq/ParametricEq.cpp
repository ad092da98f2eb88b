#include "Dorvek/FX/TWMO/ParametricEq/ParametricEq.h"

#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"
#include "Platform/VectorMath/BlockOps.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Dorvek::FX::TWMO::ParametricEq {

namespace {
// A centre at or beyond half the sample rate, or a Q that is not positive, would give an
// unstable section: values from a damaged preset are held to a designable range.
constexpr float kLowestHz = 10.0f;
constexpr float kHighestFraction = 0.45f;
constexpr float kLowestQ = 0.01f;
} // namespace

Module::Module() noexcept { UpdatePeak(); }

void Module::SetSampleRate(float fs) noexcept
{
    life_.SetSampleRate(fs);
    UpdatePeak();
}

void Module::F(float hz) noexcept
{
    if (hz == frequency_)
        return;
    frequency_ = hz;
    UpdatePeak();
}

void Module::Q(float q) noexcept
{
    if (q == q_)
        return;
    q_ = q;
    UpdatePeak();
}

void Module::Gain(float dB) noexcept
{
    if (dB == gainDb_)
        return;
    gainDb_ = dB;
    UpdatePeak();
    if (dB == 0.0f)
        peak_.Reset();
}

void Module::Level(float dB) noexcept { level_ = std::pow(10.0f, dB / 20.0f); }

void Module::UpdatePeak() noexcept
{
    const float hz = std::min(std::max(frequency_, kLowestHz), kHighestFraction * life_.SampleRate());
    const float q = std::max(q_, kLowestQ);
    float b[3], a[2];
    TK::Filter::MakeRBJPeaking(b, a, 1.0f, gainDb_, hz, q, life_.SampleRate());
    peak_.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void Module::Process(const float* in, float* out, int n) noexcept
{
    TONEWELL_CHECK_BLOCK(life_, n);
    if (gainDb_ != 0.0f) {
        peak_.Process(in, out, n);
        Platform::ScaleBlock(out, out, n, level_);
    } else {
        Platform::ScaleBlock(in, out, n, level_);
    }
}

} // namespace Vorn::Dorvek::FX::TWMO::ParametricEq

TONEWELL_REGISTER_STOMP(14, Vorn::Dorvek::FX::TWMO::ParametricEq::Module)
