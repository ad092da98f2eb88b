#pragma once
// Coefficient designers for the filter sections. Each writes the numerator b (b0 … bN) and
// the denominator a (a1 … aN, a0 = 1) of one section. Analog prototypes are given in
// ascending powers of s and turned into sections by the bilinear transform with K = 2·fs
// and no pre-warping; fc, zero and pole frequencies are in Hz, dB is a gain in decibels
// and the leading gain is a plain factor applied to the numerator.

namespace Vorn::Dorvek::TK::Filter {

// (B0 + B1·s + …)/(A0 + A1·s + …) of orders 1 to 4.
void Bilinear(float (&b)[2], float (&a)[1], float B0, float B1, float A0, float A1, float fs) noexcept;
void Bilinear(float (&b)[3], float (&a)[2], float B0, float B1, float B2, float A0, float A1, float A2,
              float fs) noexcept;
void Bilinear(float (&b)[4], float (&a)[3], float B0, float B1, float B2, float B3, float A0, float A1, float A2,
              float A3, float fs) noexcept;
void Bilinear(float (&b)[5], float (&a)[4], float B0, float B1, float B2, float B3, float B4, float A0, float A1,
              float A2, float A3, float A4, float fs) noexcept;

// gain·(s + 2π·zeroHz)/(s + 2π·poleHz); gain is the gain as s → ∞.
void BilinearZP(float (&b)[2], float (&a)[1], float zeroHz, float poleHz, float gain, float fs) noexcept;
// gain·Π(s + 2π·z_i)/Π(s + 2π·p_i).
void BilinearZP(float (&b)[4], float (&a)[3], float z1, float z2, float z3, float p1, float p2, float p3, float gain,
                float fs) noexcept;

// gain·s/(s + ω) and gain·ω/(s + ω), ω = 2π·fc.
void MakeAnalogHighPass(float (&b)[2], float (&a)[1], float gain, float fc, float fs) noexcept;
void MakeAnalogLowPass(float (&b)[2], float (&a)[1], float gain, float fc, float fs) noexcept;

// First-order shelves designed directly in z; fc is where the gain is half-way in dB.
void MakeAnalogShelfLowMitra(float (&b)[2], float (&a)[1], float gain, float dB, float fc, float fs) noexcept;
void MakeAnalogShelfHighMitra(float (&b)[2], float (&a)[1], float gain, float dB, float fc, float fs) noexcept;

// Second-order Butterworth low-pass, corner pre-warped (and held at or below 0.45·fs).
void MakeButterworthLowPass(float (&b)[3], float (&a)[2], float gain, float fc, float fs) noexcept;

// Cookbook second-order shapes.
void MakeRBJHighPass(float (&b)[3], float (&a)[2], float gain, float fc, float Q, float fs) noexcept;
void MakeRBJLowPass(float (&b)[3], float (&a)[2], float gain, float fc, float Q, float fs) noexcept;
void MakeRBJPeaking(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float Q, float fs) noexcept;
// S is the shelf slope (up to 1).
void MakeRBJLowShelving(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float S, float fs) noexcept;
void MakeRBJHighShelving(float (&b)[3], float (&a)[2], float gain, float dB, float fc, float S, float fs) noexcept;

} // namespace Vorn::Dorvek::TK::Filter
