#pragma once
// Recursive filter sections of orders one to four, direct form I, coefficients and state
// held inline. a0 is 1 and not stored. A new section passes its input unchanged (b0 = 1).
// Every Process accepts the same buffer as input and output.

#include <cstddef>

namespace Vorn::Dorvek::TK::Filter {

class FilterOrder1 {
public:
    void SetCoeffsZ(float b0, float b1, float a1) noexcept;
    // (B0 + B1·s)/(A0 + A1·s) by the bilinear transform; the history is kept.
    void SetCoeffsS(float B0, float B1, float A0, float A1, float fs) noexcept;
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    void Process(float* io, int n) noexcept { Process(io, io, n); }

    float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f;
    float x1 = 0.0f, y1 = 0.0f;
};

// First-order sections one after another, from in to out: each one's Process in turn, bit
// for bit, in one pass, so their recursions overlap. Built for two to five sections.
template <std::size_t Count>
void ProcessInSeries(FilterOrder1 (&sections)[Count], const float* in, float* out, int n) noexcept;

class FilterOrder2 {
public:
    void SetCoeffsZ(float b0, float b1, float b2, float a1, float a2) noexcept;
    void SetCoeffsS(float B0, float B1, float B2, float A0, float A1, float A2, float fs) noexcept;
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    void Process(float* io, int n) noexcept { Process(io, io, n); }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};

class FilterOrder3 {
public:
    void SetCoeffsS(float B0, float B1, float B2, float B3, float A0, float A1, float A2, float A3, float fs) noexcept;
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    void Process(float* io, int n) noexcept { Process(io, io, n); }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, b3 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, x3 = 0.0f, y1 = 0.0f, y2 = 0.0f, y3 = 0.0f;
};

class FilterOrder4 {
public:
    void SetCoeffsZ(float b0, float b1, float b2, float b3, float b4, float a1, float a2, float a3, float a4) noexcept;
    void Reset() noexcept;
    void Process(const float* in, float* out, int n) noexcept;
    void Process(float* io, int n) noexcept { Process(io, io, n); }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, b3 = 0.0f, b4 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, x3 = 0.0f, x4 = 0.0f, y1 = 0.0f, y2 = 0.0f, y3 = 0.0f, y4 = 0.0f;
};

} // namespace Vorn::Dorvek::TK::Filter
