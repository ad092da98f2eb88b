#pragma once
// Decibel, taper and frequency helpers shared by the filter designers and the models.

namespace Vorn::Dorvek::TK {

struct Utils {
    // 20·log10(x); x must be positive.
    static float Linear2dB(float x) noexcept;
    // 10^(dB/20).
    static float dB2Linear(float dB) noexcept;
    // x^power. With power log2(10) = 3.321928 this is the audio taper: 0.5 gives 0.1.
    static float PotentiomerLogA(float x, float power) noexcept;
    // Bilinear pre-warp: f is clamped to [0, 0.45·fs], then fs/π·tan(π·f/fs).
    static float PreWarpFreq(float f, float fs) noexcept;
};

} // namespace Vorn::Dorvek::TK
