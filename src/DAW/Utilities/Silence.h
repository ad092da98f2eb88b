#pragma once
// Whether a run of samples is silence: every sample +0 or -0 (a NaN or an infinity is not).

namespace Vorn::DAW::Utilities {

// The bits of each run of 16 samples are OR-ed without a branch, so the compiler makes it a
// few vector instructions, and a sounding block gives up at its first run.
bool isSilent(const float* samples, int frames) noexcept;

} // namespace Vorn::DAW::Utilities
