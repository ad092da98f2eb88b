#pragma once
// The one recursion every filter section runs: direct form I of order N,
//   y = b0·x + b1·x1 + … + bN·xN − aN·yN − … − a1·y1,
// the feedback terms taken oldest first so the newest output enters last: each sample then
// waits on the one before it for a single multiply and subtract, not the whole sum.
// State arrays hold the newest value first (x[0] = x1, y[0] = y1).

namespace Vorn::Dorvek::TK::Filter::Impl {

template <int N>
inline void RunDirectForm(const float (&b)[N + 1], const float (&a)[N], float (&xState)[N], float (&yState)[N],
                          const float* in, float* out, int n) noexcept
{
    float x[N], y[N];
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        x[k] = xState[k];
        y[k] = yState[k];
    }
    for (int i = 0; i < n; ++i) {
        const float xi = in[i];
        float acc = b[0] * xi;
#pragma GCC unroll 4
        for (int k = 0; k < N; ++k)
            acc += b[k + 1] * x[k];
#pragma GCC unroll 4
        for (int k = N - 1; k >= 0; --k)
            acc -= a[k] * y[k];
#pragma GCC unroll 4
        for (int k = N - 1; k > 0; --k) {
            x[k] = x[k - 1];
            y[k] = y[k - 1];
        }
        x[0] = xi;
        y[0] = acc;
        out[i] = acc;
    }
#pragma GCC unroll 4
    for (int k = 0; k < N; ++k) {
        xState[k] = x[k];
        yState[k] = y[k];
    }
}

} // namespace Vorn::Dorvek::TK::Filter::Impl
