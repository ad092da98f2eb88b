#pragma once
// Block resampler for the song units: spreads k outputs evenly over the m inputs of each
// call with cubic Hermite interpolation, two samples behind (it keeps the last three inputs
// as the left neighbours of the next call). No phase is carried between calls.

namespace Vorn::Dorvek::FX::CNMO::PSTS {

class Resampler {
public:
    void Process(const float* in, int inCount, float* out, int outCount) noexcept;
    void Reset() noexcept { history_[0] = history_[1] = history_[2] = 0.0f; }

private:
    float history_[3] = {0.0f, 0.0f, 0.0f}; // x[-3], x[-2], x[-1]
};

} // namespace Vorn::Dorvek::FX::CNMO::PSTS
