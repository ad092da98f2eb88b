/*
 * Runs float blocks through recursive filters of order one to four. Coefficients arrive ready made
 * for the z domain or as s-domain polynomials that Bilinear converts for a sample rate, and they
 * stay in the object beside the input and output history. Each Process gathers both into small
 * arrays, lets RunDirectForm work through the block and copies the history back, so consecutive
 * blocks join up as one stream. Setting coefficients leaves the history alone, and Reset does the
 * reverse.
 */
#include "Dorvek/TK/Filter/TK_FilterSections.h"

#include "Dorvek/TK/Filter/TK_DirectForm.h"
#include "Dorvek/TK/Filter/TK_FilterDesigners.h"

namespace Vorn::Dorvek::TK::Filter {

// ---- order 1

void FilterOrder1::SetCoeffsZ(float nb0, float nb1, float na1) noexcept
{
    b0 = nb0;
    b1 = nb1;
    a1 = na1;
}

void FilterOrder1::SetCoeffsS(float B0, float B1, float A0, float A1, float fs) noexcept
{
    float b[2], a[1];
    // Bilinear yields b0 and b1 but only a1 for the denominator, because the sections assume a
    // leading coefficient of 1.
    Bilinear(b, a, B0, B1, A0, A1, fs);
    SetCoeffsZ(b[0], b[1], a[0]);
}

void FilterOrder1::Reset() noexcept { x1 = y1 = 0.0f; }

void FilterOrder1::Process(const float* in, float* out, int n) noexcept
{
    const float b[] = {b0, b1}, a[] = {a1};
    float x[] = {x1}, y[] = {y1};
    Impl::RunDirectForm<1>(b, a, x, y, in, out, n);
    // RunDirectForm sees only the local copies, so without this write-back the next block would
    // start from stale history.
    x1 = x[0];
    y1 = y[0];
}

template <std::size_t Count>
void ProcessInSeries(FilterOrder1 (&sections)[Count], const float* in, float* out, int n) noexcept
{
    // Flat layout, section after section: two b values, then one a, x and y each. With Count = 3
    // the last section has b0 and b1 at b[4] and b[5] and a1 at a[2].
    float b[2 * Count], a[Count], x[Count], y[Count];
    for (std::size_t s = 0; s < Count; ++s) {
        b[2 * s] = sections[s].b0;
        b[2 * s + 1] = sections[s].b1;
        a[s] = sections[s].a1;
        x[s] = sections[s].x1;
        y[s] = sections[s].y1;
    }
    Impl::RunDirectForm<1, static_cast<int>(Count)>(b, a, x, y, in, out, n);
    // Each section gets its own history back, so a later call may run it alone or in a series
    // again.
    for (std::size_t s = 0; s < Count; ++s) {
        sections[s].x1 = x[s];
        sections[s].y1 = y[s];
    }
}

// The template body is visible only in this source file, so a new section count needs its own line
// here to link.
template void ProcessInSeries<2>(FilterOrder1 (&)[2], const float*, float*, int) noexcept;
template void ProcessInSeries<3>(FilterOrder1 (&)[3], const float*, float*, int) noexcept;
template void ProcessInSeries<4>(FilterOrder1 (&)[4], const float*, float*, int) noexcept;
template void ProcessInSeries<5>(FilterOrder1 (&)[5], const float*, float*, int) noexcept;

// ---- order 2

void FilterOrder2::SetCoeffsZ(float nb0, float nb1, float nb2, float na1, float na2) noexcept
{
    b0 = nb0;
    b1 = nb1;
    b2 = nb2;
    a1 = na1;
    a2 = na2;
}

void FilterOrder2::SetCoeffsS(float B0, float B1, float B2, float A0, float A1, float A2, float fs) noexcept
{
    float b[3], a[2];
    Bilinear(b, a, B0, B1, B2, A0, A1, A2, fs);
    SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
}

void FilterOrder2::Reset() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

void FilterOrder2::Process(const float* in, float* out, int n) noexcept
{
    const float b[] = {b0, b1, b2}, a[] = {a1, a2};
    float x[] = {x1, x2}, y[] = {y1, y2};
    Impl::RunDirectForm<2>(b, a, x, y, in, out, n);
    // Slot k of x and y belongs to the members numbered k + 1, as in a; b has no such shift
    // because it starts at b0.
    x1 = x[0];
    y1 = y[0];
    x2 = x[1];
    y2 = y[1];
}

// ---- order 3

void FilterOrder3::SetCoeffsS(float B0, float B1, float B2, float B3, float A0, float A1, float A2, float A3,
                              float fs) noexcept
{
    float b[4], a[3];
    // This class has no z-domain setter to forward to, so the results go straight into the
    // members.
    Bilinear(b, a, B0, B1, B2, B3, A0, A1, A2, A3, fs);
    b0 = b[0];
    b1 = b[1];
    b2 = b[2];
    b3 = b[3];
    a1 = a[0];
    a2 = a[1];
    a3 = a[2];
}

void FilterOrder3::Reset() noexcept { x1 = x2 = x3 = y1 = y2 = y3 = 0.0f; }

void FilterOrder3::Process(const float* in, float* out, int n) noexcept
{
    const float b[] = {b0, b1, b2, b3}, a[] = {a1, a2, a3};
    float x[] = {x1, x2, x3}, y[] = {y1, y2, y3};
    Impl::RunDirectForm<3>(b, a, x, y, in, out, n);
    x1 = x[0];
    y1 = y[0];
    x2 = x[1];
    y2 = y[1];
    x3 = x[2];
    y3 = y[2];
}

// ---- order 4

void FilterOrder4::SetCoeffsZ(float nb0, float nb1, float nb2, float nb3, float nb4, float na1, float na2, float na3,
                              float na4) noexcept
{
    b0 = nb0;
    b1 = nb1;
    b2 = nb2;
    b3 = nb3;
    b4 = nb4;
    a1 = na1;
    a2 = na2;
    a3 = na3;
    a4 = na4;
}

void FilterOrder4::Reset() noexcept { x1 = x2 = x3 = x4 = y1 = y2 = y3 = y4 = 0.0f; }

void FilterOrder4::Process(const float* in, float* out, int n) noexcept
{
    const float b[] = {b0, b1, b2, b3, b4}, a[] = {a1, a2, a3, a4};
    float x[] = {x1, x2, x3, x4}, y[] = {y1, y2, y3, y4};
    Impl::RunDirectForm<4>(b, a, x, y, in, out, n);
    x1 = x[0];
    y1 = y[0];
    x2 = x[1];
    y2 = y[1];
    x3 = x[2];
    y3 = y[2];
    x4 = x[3];
    y4 = y[3];
}

} // namespace Vorn::Dorvek::TK::Filter
