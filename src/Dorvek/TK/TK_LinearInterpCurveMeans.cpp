#include "Dorvek/TK/TK_LinearInterpCurve.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <xmmintrin.h>
#include <emmintrin.h>
#define TONEWELL_HAS_SSE2_CURVE_MEANS 1
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#include "Platform/VectorMath/VectorKernels.h"
#define TONEWELL_HAS_AVX2_CURVE_MEANS 1
#endif

namespace Vorn::Dorvek::TK {

// The run of means a waveshaper's oversampled steps need, the largest cost of anti-aliasing.
// In two passes over a run: first each sample's piece is looked up once and its line laid
// out field by field (it serves the step the sample ends and the one it starts), then four
// steps at a time work out the cases within a piece and across one edge side by side and
// keep the right one per lane, so the steps' changing cases cost no mispredicted branches.
// A group with a step over several edges, a piece wide or more, also works out all its steps
// from the antiderivative in double and keeps those where they belong (a hard-driven stage has
// such a step in most groups, and taken one by one each waited on its own division). Every
// case does the arithmetic of the one-step Mean in the same order, so the two agree bit for
// bit. Where the processor has AVX2 the same steps run eight at a time, lane for lane the same
// arithmetic (nothing fused), so every width gives the same bits.
struct LinearInterpCurveMeans {
#ifdef TONEWELL_HAS_SSE2_CURVE_MEANS
    static void FourAtATime(const LinearInterpCurve& c, float& previous, const float* in, float* out, int n) noexcept;
#endif
#ifdef TONEWELL_HAS_AVX2_CURVE_MEANS
    static void EightAtATime(const LinearInterpCurve& c, float& previous, const float* in, float* out, int n) noexcept;
#endif
};

#ifdef TONEWELL_HAS_SSE2_CURVE_MEANS
namespace {

// y + slope·(x − px), as Value works it out.
inline __m128 OnLine(__m128 y, __m128 slope, __m128 px, __m128 x) noexcept
{
    return _mm_add_ps(y, _mm_mul_ps(slope, _mm_sub_ps(x, px)));
}
inline __m128 Midpoint(__m128 a, __m128 b) noexcept { return _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(a, b)); }
inline __m128 Select(__m128 mask, __m128 yes, __m128 no) noexcept
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

} // namespace

void LinearInterpCurveMeans::FourAtATime(const LinearInterpCurve& c, float& previous, const float* in, float* out,
                                         int n) noexcept
{
    constexpr int kRun = 64;
    // Sample j − 1 of the run at j: the step to sample i runs from [i] to [i + 1].
    alignas(16) float x[kRun + 4], px[kRun + 4], py[kRun + 4], slope[kRun + 4];
    alignas(16) int piece[kRun + 4];
    const LinearInterpCurve::Piece* pieces = c.pieces_;
    const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
    const __m128 xMin = _mm_set1_ps(c.xMin_), scale = _mm_set1_ps(c.scale_), top = _mm_set1_ps(c.pieceTop_);
    const __m128i oneI = _mm_set1_epi32(1);
    // Each sample's piece and line, laid out field by field from j on (four of them).
    auto lookUp = [&](int j, __m128 v) {
        _mm_storeu_ps(x + j, v);
        // As Cell works it out; max_ps gives its second operand for NaN, as std::max(0, t)
        // gives 0.
        const __m128 t = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(v, xMin), scale), one);
        const __m128i cell = _mm_sub_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(t, _mm_setzero_ps()), top)), oneI);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(piece + j), cell);
        // The four pieces' first fields (x, y, slope, pad) as rows, turned into columns.
        __m128 r0 = _mm_loadu_ps(&pieces[piece[j] + 1].x), r1 = _mm_loadu_ps(&pieces[piece[j + 1] + 1].x);
        __m128 r2 = _mm_loadu_ps(&pieces[piece[j + 2] + 1].x), r3 = _mm_loadu_ps(&pieces[piece[j + 3] + 1].x);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_storeu_ps(px + j, r0);
        _mm_storeu_ps(py + j, r1);
        _mm_storeu_ps(slope + j, r2);
    };
    // The means of the four steps from i on from the antiderivative, two lanes of double at
    // a time, lane for lane as Integral and the one-step mean work them out.
    auto two = [](const float* at) {
        // Two floats wherever they lie: the 64-bit load makes no claim of a double's alignment.
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))));
    };
    auto integral = [&](int k) {
        const __m128d d = _mm_sub_pd(two(x + k), two(px + k));
        const __m128d rest = _mm_set_pd(pieces[piece[k + 1] + 1].integral, pieces[piece[k] + 1].integral);
        return _mm_add_pd(
            rest, _mm_mul_pd(d, _mm_add_pd(two(py + k), _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(0.5), two(slope + k)), d))));
    };
    auto fromIntegrals = [&](int i) {
        __m128 pair[2];
        for (int h = 0; h < 2; ++h) {
            const int k = i + 2 * h;
            pair[h] = _mm_cvtpd_ps(
                _mm_div_pd(_mm_sub_pd(integral(k + 1), integral(k)), _mm_sub_pd(two(x + k + 1), two(x + k))));
        }
        return _mm_movelh_ps(pair[0], pair[1]);
    };
    while (n > 0) {
        const int m = std::min(n, kRun);
        // The sample before the run, then the run four at a time; a last part group is
        // filled out with its last sample.
        lookUp(0, _mm_set1_ps(previous));
        for (int j = 0; j < m; j += 4) {
            if (j + 4 <= m) {
                lookUp(j + 1, _mm_loadu_ps(in + j));
            } else {
                float rest[4];
                for (int k = 0; k < 4; ++k)
                    rest[k] = in[std::min(j + k, m - 1)];
                lookUp(j + 1, _mm_loadu_ps(rest));
            }
        }
        int i = 0;
        for (; i + 4 <= m; i += 4) {
            const __m128 a = _mm_loadu_ps(x + i), b = _mm_loadu_ps(x + i + 1);
            const __m128 xa = _mm_loadu_ps(px + i), xb = _mm_loadu_ps(px + i + 1);
            const __m128 ya = _mm_loadu_ps(py + i), yb = _mm_loadu_ps(py + i + 1);
            const __m128 sa = _mm_loadu_ps(slope + i), sb = _mm_loadu_ps(slope + i + 1);
            const __m128i ca = _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + i));
            const __m128i cb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + i + 1));

            const __m128 within = OnLine(ya, sa, xa, _mm_mul_ps(half, _mm_add_ps(a, b)));
            const __m128 edge = Select(_mm_castsi128_ps(_mm_cmpgt_epi32(ca, cb)), xa, xb);
            const __m128 w = _mm_div_ps(_mm_sub_ps(edge, a), _mm_sub_ps(b, a));
            const __m128 across = _mm_add_ps(_mm_mul_ps(w, OnLine(ya, sa, xa, Midpoint(a, edge))),
                                             _mm_mul_ps(_mm_sub_ps(one, w), OnLine(yb, sb, xb, Midpoint(edge, b))));
            const __m128 same = _mm_castsi128_ps(_mm_cmpeq_epi32(ca, cb));
            const __m128 next = _mm_castsi128_ps(_mm_or_si128(_mm_cmpeq_epi32(_mm_sub_epi32(ca, cb), oneI),
                                                              _mm_cmpeq_epi32(_mm_sub_epi32(cb, ca), oneI)));
            const __m128 twoOrFewer = _mm_or_ps(same, next);
            __m128 mean = Select(same, within, across);
            if (_mm_movemask_ps(twoOrFewer) != 0xf)
                mean = Select(twoOrFewer, mean, fromIntegrals(i));
            _mm_storeu_ps(out + i, mean);
        }
        for (; i < m; ++i)
            out[i] = PiecewiseLinearMean(c, x[i], x[i + 1]);
        previous = x[m];
        in += m;
        out += m;
        n -= m;
    }
}
#endif

#ifdef TONEWELL_HAS_AVX2_CURVE_MEANS
namespace {

#define TONEWELL_AVX2 __attribute__((target("avx2"), optimize("fp-contract=off")))

TONEWELL_AVX2 inline __m256 OnLine8(__m256 y, __m256 slope, __m256 px, __m256 x) noexcept
{
    return _mm256_add_ps(y, _mm256_mul_ps(slope, _mm256_sub_ps(x, px)));
}
TONEWELL_AVX2 inline __m256 Midpoint8(__m256 a, __m256 b) noexcept
{
    return _mm256_mul_ps(_mm256_set1_ps(0.5f), _mm256_add_ps(a, b));
}
TONEWELL_AVX2 inline __m256 Select8(__m256 mask, __m256 yes, __m256 no) noexcept
{
    return _mm256_or_ps(_mm256_and_ps(mask, yes), _mm256_andnot_ps(mask, no));
}
// The four floats at lo and at hi, side by side in the two halves.
TONEWELL_AVX2 inline __m256 TwoRows(const float* lo, const float* hi) noexcept
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(lo)), _mm_loadu_ps(hi), 1);
}

} // namespace

TONEWELL_AVX2 void LinearInterpCurveMeans::EightAtATime(const LinearInterpCurve& c, float& previous, const float* in,
                                                        float* out, int n) noexcept
{
    constexpr int kRun = 64;
    // As in FourAtATime, eight lanes wide.
    alignas(32) float x[kRun + 8], px[kRun + 8], py[kRun + 8], slope[kRun + 8];
    alignas(32) int piece[kRun + 8];
    const LinearInterpCurve::Piece* pieces = c.pieces_;
    const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f);
    const __m256 xMin = _mm256_set1_ps(c.xMin_), scale = _mm256_set1_ps(c.scale_), top = _mm256_set1_ps(c.pieceTop_);
    const __m256i oneI = _mm256_set1_epi32(1);
    auto lookUp = [&](int j, __m256 v) TONEWELL_AVX2 __attribute__((always_inline))
    {
        _mm256_storeu_ps(x + j, v);
        const __m256 t = _mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(v, xMin), scale), one);
        const __m256i cell =
            _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(t, _mm256_setzero_ps()), top)), oneI);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(piece + j), cell);
        const int* p = piece + j;
        // Rows of pieces k and k + 4 in the two halves, turned into columns half by half.
        const __m256 r0 = TwoRows(&pieces[p[0] + 1].x, &pieces[p[4] + 1].x);
        const __m256 r1 = TwoRows(&pieces[p[1] + 1].x, &pieces[p[5] + 1].x);
        const __m256 r2 = TwoRows(&pieces[p[2] + 1].x, &pieces[p[6] + 1].x);
        const __m256 r3 = TwoRows(&pieces[p[3] + 1].x, &pieces[p[7] + 1].x);
        const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpacklo_ps(r2, r3);
        const __m256 t2 = _mm256_unpackhi_ps(r0, r1), t3 = _mm256_unpackhi_ps(r2, r3);
        _mm256_storeu_ps(px + j, _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0)));
        _mm256_storeu_ps(py + j, _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2)));
        _mm256_storeu_ps(slope + j, _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0)));
    };
    // The means of the eight steps from i on from the antiderivative, lane for lane as
    // Integral and the one-step mean work them out in double.
    static_assert(sizeof(LinearInterpCurve::Piece) == 3 * sizeof(double) &&
                  offsetof(LinearInterpCurve::Piece, integral) == 2 * sizeof(double));
    const double* fields = reinterpret_cast<const double*>(pieces);
    const __m128i three = _mm_set1_epi32(3), integralAt = _mm_set1_epi32(3 + 2);
    // (The masked gather, every lane on, as the plain one trips a false uninitialised warning.)
    const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    auto integral = [&](const int* cell, const float* at) TONEWELL_AVX2 __attribute__((always_inline))
    {
        // Piece cell + 1's integral is field 3·(cell + 1) + 2 of the doubles they make up.
        const __m128i index =
            _mm_add_epi32(_mm_mullo_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cell)), three), integralAt);
        const __m256d d =
            _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(at)), _mm256_cvtps_pd(_mm_loadu_ps(px + (at - x))));
        const __m256d y = _mm256_cvtps_pd(_mm_loadu_ps(py + (at - x)));
        const __m256d s = _mm256_cvtps_pd(_mm_loadu_ps(slope + (at - x)));
        return _mm256_add_pd(
            _mm256_mask_i32gather_pd(_mm256_setzero_pd(), fields, index, all, 8),
            _mm256_mul_pd(d, _mm256_add_pd(y, _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(0.5), s), d))));
    };
    auto fromIntegrals = [&](int i) TONEWELL_AVX2 __attribute__((always_inline))
    {
        __m128 half4[2];
        for (int h = 0; h < 2; ++h) {
            const int k = i + 4 * h;
            const __m256d width =
                _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(x + k + 1)), _mm256_cvtps_pd(_mm_loadu_ps(x + k)));
            half4[h] = _mm256_cvtpd_ps(
                _mm256_div_pd(_mm256_sub_pd(integral(piece + k + 1, x + k + 1), integral(piece + k, x + k)), width));
        }
        return _mm256_set_m128(half4[1], half4[0]);
    };
    while (n > 0) {
        const int m = std::min(n, kRun);
        lookUp(0, _mm256_set1_ps(previous));
        for (int j = 0; j < m; j += 8) {
            if (j + 8 <= m) {
                lookUp(j + 1, _mm256_loadu_ps(in + j));
            } else {
                float rest[8];
                for (int k = 0; k < 8; ++k)
                    rest[k] = in[std::min(j + k, m - 1)];
                lookUp(j + 1, _mm256_loadu_ps(rest));
            }
        }
        int i = 0;
        for (; i + 8 <= m; i += 8) {
            const __m256 a = _mm256_loadu_ps(x + i), b = _mm256_loadu_ps(x + i + 1);
            const __m256 xa = _mm256_loadu_ps(px + i), xb = _mm256_loadu_ps(px + i + 1);
            const __m256 ya = _mm256_loadu_ps(py + i), yb = _mm256_loadu_ps(py + i + 1);
            const __m256 sa = _mm256_loadu_ps(slope + i), sb = _mm256_loadu_ps(slope + i + 1);
            const __m256i ca = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(piece + i));
            const __m256i cb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(piece + i + 1));

            const __m256 within = OnLine8(ya, sa, xa, _mm256_mul_ps(half, _mm256_add_ps(a, b)));
            const __m256 edge = Select8(_mm256_castsi256_ps(_mm256_cmpgt_epi32(ca, cb)), xa, xb);
            const __m256 w = _mm256_div_ps(_mm256_sub_ps(edge, a), _mm256_sub_ps(b, a));
            const __m256 across =
                _mm256_add_ps(_mm256_mul_ps(w, OnLine8(ya, sa, xa, Midpoint8(a, edge))),
                              _mm256_mul_ps(_mm256_sub_ps(one, w), OnLine8(yb, sb, xb, Midpoint8(edge, b))));
            const __m256 same = _mm256_castsi256_ps(_mm256_cmpeq_epi32(ca, cb));
            const __m256 next =
                _mm256_castsi256_ps(_mm256_or_si256(_mm256_cmpeq_epi32(_mm256_sub_epi32(ca, cb), oneI),
                                                    _mm256_cmpeq_epi32(_mm256_sub_epi32(cb, ca), oneI)));
            const __m256 twoOrFewer = _mm256_or_ps(same, next);
            __m256 mean = Select8(same, within, across);
            if (_mm256_movemask_ps(twoOrFewer) != 0xff)
                mean = _mm256_blendv_ps(fromIntegrals(i), mean, twoOrFewer);
            _mm256_storeu_ps(out + i, mean);
        }
        for (; i < m; ++i)
            out[i] = PiecewiseLinearMean(c, x[i], x[i + 1]);
        previous = x[m];
        in += m;
        out += m;
        n -= m;
    }
}
#undef TONEWELL_AVX2
#endif

void LinearInterpCurve::Means(float& previous, const float* in, float* out, int n) const noexcept
{
    assert(initialised_);
#ifdef TONEWELL_HAS_AVX2_CURVE_MEANS
    // The widest the kernels in use take (TONEWELL_BASELINE_SIMD=1 keeps four lanes); every
    // width gives the same bits.
    static const bool eight = &Platform::ActiveKernels() == Platform::Avx2Kernels();
    if (eight) {
        LinearInterpCurveMeans::EightAtATime(*this, previous, in, out, n);
        return;
    }
#endif
#ifdef TONEWELL_HAS_SSE2_CURVE_MEANS
    LinearInterpCurveMeans::FourAtATime(*this, previous, in, out, n);
#else
    PiecewiseLinearMeans(*this, previous, in, out, n);
#endif
}

} // namespace Vorn::Dorvek::TK
