#include "Dorvek/TK/Filter/TK_FilterSections.h"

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
    Bilinear(b, a, B0, B1, A0, A1, fs);
    SetCoeffsZ(b[0], b[1], a[0]);
}

void FilterOrder1::Reset() noexcept
{
    x1 = y1 = 0.0f;
}

void FilterOrder1::Process(const float* in, float* out, int n) noexcept
{
    float sx1 = x1, sy1 = y1;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = b0 * x + b1 * sx1 - a1 * sy1;
        sx1 = x;
        sy1 = y;
        out[i] = y;
    }
    x1 = sx1;
    y1 = sy1;
}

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

void FilterOrder2::Reset() noexcept
{
    x1 = x2 = y1 = y2 = 0.0f;
}

void FilterOrder2::Process(const float* in, float* out, int n) noexcept
{
    float sx1 = x1, sx2 = x2, sy1 = y1, sy2 = y2;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = b0 * x + b1 * sx1 + b2 * sx2 - a1 * sy1 - a2 * sy2;
        sx2 = sx1;
        sx1 = x;
        sy2 = sy1;
        sy1 = y;
        out[i] = y;
    }
    x1 = sx1;
    x2 = sx2;
    y1 = sy1;
    y2 = sy2;
}

// ---- order 3

void FilterOrder3::SetCoeffsS(float B0, float B1, float B2, float B3, float A0, float A1, float A2, float A3,
                              float fs) noexcept
{
    float b[4], a[3];
    Bilinear(b, a, B0, B1, B2, B3, A0, A1, A2, A3, fs);
    b0 = b[0];
    b1 = b[1];
    b2 = b[2];
    b3 = b[3];
    a1 = a[0];
    a2 = a[1];
    a3 = a[2];
}

void FilterOrder3::Reset() noexcept
{
    x1 = x2 = x3 = y1 = y2 = y3 = 0.0f;
}

void FilterOrder3::Process(const float* in, float* out, int n) noexcept
{
    float sx1 = x1, sx2 = x2, sx3 = x3, sy1 = y1, sy2 = y2, sy3 = y3;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = b0 * x + b1 * sx1 + b2 * sx2 + b3 * sx3 - a1 * sy1 - a2 * sy2 - a3 * sy3;
        sx3 = sx2;
        sx2 = sx1;
        sx1 = x;
        sy3 = sy2;
        sy2 = sy1;
        sy1 = y;
        out[i] = y;
    }
    x1 = sx1;
    x2 = sx2;
    x3 = sx3;
    y1 = sy1;
    y2 = sy2;
    y3 = sy3;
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

void FilterOrder4::Reset() noexcept
{
    x1 = x2 = x3 = x4 = y1 = y2 = y3 = y4 = 0.0f;
}

void FilterOrder4::Process(const float* in, float* out, int n) noexcept
{
    float sx1 = x1, sx2 = x2, sx3 = x3, sx4 = x4, sy1 = y1, sy2 = y2, sy3 = y3, sy4 = y4;
    for (int i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = b0 * x + b1 * sx1 + b2 * sx2 + b3 * sx3 + b4 * sx4 - a1 * sy1 - a2 * sy2 - a3 * sy3 - a4 * sy4;
        sx4 = sx3;
        sx3 = sx2;
        sx2 = sx1;
        sx1 = x;
        sy4 = sy3;
        sy3 = sy2;
        sy2 = sy1;
        sy1 = y;
        out[i] = y;
    }
    x1 = sx1;
    x2 = sx2;
    x3 = sx3;
    x4 = sx4;
    y1 = sy1;
    y2 = sy2;
    y3 = sy3;
    y4 = sy4;
}

} // namespace Vorn::Dorvek::TK::Filter
