#pragma once
// The fractional resampler behind each synthesis channel: it is asked for n outputs, says how
// many inputs it needs for them, and keeps just enough history between calls to continue
// seamlessly. Ratios from 0.125 up are supported.

#include <vector>

namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl {

class PullResampler {
public:
    void SetMaxBufLen(int n);
    void SetRatio(float ratio) noexcept { step_ = 1.0f / ratio; }
    // Inputs needed for the next n outputs; the following Process takes exactly that many.
    int HowManyInFor(int n) noexcept;
    void Process(float* out, const float* in) noexcept;
    void Reset() noexcept;

private:
    std::vector<float> history_;
    float position_ = 1.0f;
    int retained_ = 1;
    float step_ = 1.0f;
    int outputs_ = 0;
    int inputs_ = 0;
};

} // namespace Vorn::Dorvek::FX::CNMO::PitchShifterSync::Impl
