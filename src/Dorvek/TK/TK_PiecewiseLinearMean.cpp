/*
 * Works out the anti-aliased output of a hard clip for a run of samples, several steps to a
 * vector. HardClip::Means chooses the eight-lane, four-lane or one-step path. Both vector paths
 * copy up to 64 inputs behind the previous sample and work out the same-cell and one-edge answers
 * for each lane. If some lane goes from one bound to the other, they replace its answer with one
 * from the antiderivative in double precision. Steps that do not fill a vector go through
 * PiecewiseLinearMean. The previous sample is carried from call to call, so runs must come in
 * stream order.
 */
#include "Dorvek/TK/TK_PiecewiseLinearMean.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#define TONEWELL_HAS_SSE2_CLIP_MEANS 1
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#include "Platform/VectorMath/VectorKernels.h"
// Says only that the compiler can build the eight-lane code; whether it runs is decided at run
// time in HardClip::Means.
#define TONEWELL_HAS_AVX2_CLIP_MEANS 1
#endif

namespace Vorn::Dorvek::TK {

#ifdef TONEWELL_HAS_AVX2_CLIP_MEANS
namespace {

// The target lets these functions use AVX2 while the rest of the file keeps the build's own
// instruction set. Contraction is off because fusing a multiply and an add into one rounding could
// change the last bits against the one-step Mean.
#define TONEWELL_AVX2 __attribute__((target("avx2"), optimize("fp-contract=off")))

// Chooses bit by bit, so each lane of the mask must be all ones or all zeros; a mixed mask would
// blend the bits of both values.
TONEWELL_AVX2 inline __m256 Select8(__m256 mask, __m256 yes, __m256 no) noexcept
{
    return _mm256_or_ps(_mm256_and_ps(mask, yes), _mm256_andnot_ps(mask, no));
}
TONEWELL_AVX2 inline __m256d Select4(__m256d mask, __m256d yes, __m256d no) noexcept
{
    return _mm256_or_pd(_mm256_and_pd(mask, yes), _mm256_andnot_pd(mask, no));
}

// Integral and AcrossTheClip above, for four lanes in double precision.
TONEWELL_AVX2 inline __m256d Integral4(__m256d v, __m256d below, __m256d above, double l, double h) noexcept
{
    const __m256d lo = _mm256_set1_pd(l), hi = _mm256_set1_pd(h), half = _mm256_set1_pd(0.5);
    // The three pieces join without a jump: under and inside are both 0 at lo, inside and over are
    // equal at hi. Without that a difference of two of them would be no area. For a clip to [-1,
    // 1], v = -3 gives -1·(-3 + 1) = 2 and v = 3 gives 0 + 1·(3 - 1) = 2.
    const __m256d under = _mm256_mul_pd(lo, _mm256_sub_pd(v, lo));
    const __m256d inside = _mm256_mul_pd(half, _mm256_sub_pd(_mm256_mul_pd(v, v), _mm256_mul_pd(lo, lo)));
    const __m256d over = _mm256_add_pd(_mm256_mul_pd(half, _mm256_sub_pd(_mm256_mul_pd(hi, hi), _mm256_mul_pd(lo, lo))),
                                       _mm256_mul_pd(hi, _mm256_sub_pd(v, hi)));
    return Select4(below, under, Select4(above, over, inside));
}

// Four 32-bit lane masks as 64-bit ones.
TONEWELL_AVX2 inline __m256d Wide4(__m128i mask) noexcept { return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(mask)); }

// The rise of the antiderivative over the length of the step. For a clip to [-1, 1] and a step
// from -3 to 5 the ends give 2 and 4, so the mean is (4 - 2) / 8 = 0.25.
TONEWELL_AVX2 inline __m128 AcrossTheClip4(__m128 a, __m128 b, __m128i ca, __m128i cb, double l, double h) noexcept
{
    const __m256d ad = _mm256_cvtps_pd(a), bd = _mm256_cvtps_pd(b);
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi32(2);
    const __m256d rise =
        _mm256_sub_pd(Integral4(bd, Wide4(_mm_cmpeq_epi32(cb, zero)), Wide4(_mm_cmpeq_epi32(cb, two)), l, h),
                      Integral4(ad, Wide4(_mm_cmpeq_epi32(ca, zero)), Wide4(_mm_cmpeq_epi32(ca, two)), l, h));
    // A lane whose ends are equal divides 0 by 0 here; the caller's mask drops that NaN, as such a
    // step stays in one cell.
    return _mm256_cvtpd_ps(_mm256_div_pd(rise, _mm256_sub_pd(bd, ad)));
}

// HardClip::Means eight steps at a time, lane for lane the same arithmetic.
TONEWELL_AVX2 void ClipMeansEight(const HardClip& clip, float& previous, const float* in, float* out, int n) noexcept
{
    constexpr int kRun = 64;
    float x[kRun + 1];
    const float lo = clip.lo, hi = clip.hi;
    const __m256 low = _mm256_set1_ps(lo), high = _mm256_set1_ps(hi), half = _mm256_set1_ps(0.5f);
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256i oneI = _mm256_set1_epi32(1), twoI = _mm256_set1_epi32(2);
    auto cellOf = [&](__m256 v) TONEWELL_AVX2 __attribute__((always_inline))
    {
        // A true comparison is -1 when read as an integer, so 1 + (-1) gives cell 0 and 1 - (-1)
        // gives cell 2. NaN fails both ordered comparisons and stays in cell 1. The test against
        // lo comes first and masks the other, as in Cell, which matters when lo equals hi.
        const __m256i below = _mm256_castps_si256(_mm256_cmp_ps(v, low, _CMP_LE_OQ));
        const __m256i above = _mm256_andnot_si256(below, _mm256_castps_si256(_mm256_cmp_ps(v, high, _CMP_GE_OQ)));
        return _mm256_sub_epi32(_mm256_add_epi32(oneI, below), above);
    };
    // In cell 1 the value itself is returned, which is how a NaN gets through to the output.
    auto valueOf = [&](__m256i cell, __m256 v) TONEWELL_AVX2 __attribute__((always_inline))
    {
        return Select8(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cell, _mm256_setzero_si256())), low,
                       Select8(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cell, twoI)), high, v));
    };
    while (n > 0) {
        const int m = std::min(n, kRun);
        x[0] = previous;
        std::copy_n(in, m, x + 1);
        int i = 0;
        for (; i + 8 <= m; i += 8) {
            // The two loads overlap by seven samples: a holds the starts of eight successive steps
            // and b their ends. That is why x has one place more than the run.
            const __m256 a = _mm256_loadu_ps(x + i), b = _mm256_loadu_ps(x + i + 1);
            const __m256i ca = cellOf(a), cb = cellOf(b);
            const __m256 within = valueOf(cb, _mm256_mul_ps(half, _mm256_add_ps(a, b)));
            // Neighbouring cells meet at the left end of the higher one, so the larger of the two
            // cell numbers names the edge crossed: 1 means lo, 2 means hi.
            const __m256i aAbove = _mm256_cmpgt_epi32(ca, cb);
            const __m256i top = _mm256_or_si256(_mm256_and_si256(aAbove, ca), _mm256_andnot_si256(aAbove, cb));
            const __m256 edge = Select8(_mm256_castsi256_ps(_mm256_cmpeq_epi32(top, oneI)), low, high);
            // The share of the step that lies in a's cell. With a clip to [-1, 1], a = 0.5 and b =
            // 1.5 the edge is 1 and w is 0.5, so the mean is 0.5·0.75 + 0.5·1 = 0.875. Where a
            // equals b the division gives no number, but the same-cell answer is kept for that
            // lane.
            const __m256 w = _mm256_div_ps(_mm256_sub_ps(edge, a), _mm256_sub_ps(b, a));
            const __m256 across = _mm256_add_ps(
                _mm256_mul_ps(w, valueOf(ca, _mm256_mul_ps(half, _mm256_add_ps(a, edge)))),
                _mm256_mul_ps(_mm256_sub_ps(one, w), valueOf(cb, _mm256_mul_ps(half, _mm256_add_ps(edge, b)))));
            const __m256 same = _mm256_castsi256_ps(_mm256_cmpeq_epi32(ca, cb));
            __m256 mean = Select8(same, within, across);
            // A difference of 2 or -2 means the step crosses both bounds, where the one-edge
            // formula does not hold.
            const __m256i span = _mm256_sub_epi32(ca, cb);
            const __m256 bound = _mm256_castsi256_ps(
                _mm256_or_si256(_mm256_cmpeq_epi32(span, twoI),
                                _mm256_cmpeq_epi32(span, _mm256_sub_epi32(_mm256_setzero_si256(), twoI))));
            // The double-precision work is skipped unless at least one lane needs it; when it
            // runs, it runs for all eight and the mask keeps the lanes that crossed.
            if (_mm256_movemask_ps(bound) != 0) {
                const __m128 lower = AcrossTheClip4(_mm256_castps256_ps128(a), _mm256_castps256_ps128(b),
                                                    _mm256_castsi256_si128(ca), _mm256_castsi256_si128(cb), lo, hi);
                const __m128 upper =
                    AcrossTheClip4(_mm256_extractf128_ps(a, 1), _mm256_extractf128_ps(b, 1),
                                   _mm256_extracti128_si256(ca, 1), _mm256_extracti128_si256(cb, 1), lo, hi);
                mean = Select8(bound, _mm256_insertf128_ps(_mm256_castps128_ps256(lower), upper, 1), mean);
            }
            _mm256_storeu_ps(out + i, mean);
        }
        // Fewer than eight steps are left here, and only in the last run, since a full run of 64
        // is eight whole groups.
        for (; i < m; ++i)
            out[i] = PiecewiseLinearMean(clip, x[i], x[i + 1]);
        // Taken from the copy, not from in, because the outputs may already have overwritten the
        // inputs.
        previous = x[m];
        in += m;
        out += m;
        n -= m;
    }
}
#undef TONEWELL_AVX2

} // namespace
#endif

#ifdef TONEWELL_HAS_SSE2_CLIP_MEANS
namespace {

// The four-float and two-double forms share a name, so Integral and the main loop pick by type;
// both need whole-lane masks.
inline __m128 Select(__m128 mask, __m128 yes, __m128 no) noexcept
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}
inline __m128d Select(__m128d mask, __m128d yes, __m128d no) noexcept
{
    return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// The clip's antiderivative at two samples in double precision, as Integral works it out;
// below and above are the lanes' cells 0 and 2 as 64-bit masks.
inline __m128d Integral(__m128d v, __m128d below, __m128d above, double l, double h) noexcept
{
    const __m128d lo = _mm_set1_pd(l), hi = _mm_set1_pd(h), half = _mm_set1_pd(0.5);
    const __m128d under = _mm_mul_pd(lo, _mm_sub_pd(v, lo));
    const __m128d inside = _mm_mul_pd(half, _mm_sub_pd(_mm_mul_pd(v, v), _mm_mul_pd(lo, lo)));
    const __m128d over = _mm_add_pd(_mm_mul_pd(half, _mm_sub_pd(_mm_mul_pd(hi, hi), _mm_mul_pd(lo, lo))),
                                    _mm_mul_pd(hi, _mm_sub_pd(v, hi)));
    return Select(below, under, Select(above, over, inside));
}

// The means of two steps from one bound to the other, from the antiderivatives at their ends.
inline __m128 AcrossTheClip(__m128 a, __m128 b, __m128i ca, __m128i cb, double l, double h) noexcept
{
    const __m128d ad = _mm_cvtps_pd(a), bd = _mm_cvtps_pd(b);
    // Doubling each of the two low 32-bit masks makes a 64-bit one, as all ones beside all ones is
    // still all ones. The upper two lanes are ignored.
    auto wide = [](__m128i mask) { return _mm_castsi128_pd(_mm_unpacklo_epi32(mask, mask)); };
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi32(2);
    const __m128d rise =
        _mm_sub_pd(Integral(bd, wide(_mm_cmpeq_epi32(cb, zero)), wide(_mm_cmpeq_epi32(cb, two)), l, h),
                   Integral(ad, wide(_mm_cmpeq_epi32(ca, zero)), wide(_mm_cmpeq_epi32(ca, two)), l, h));
    return _mm_cvtpd_ps(_mm_div_pd(rise, _mm_sub_pd(bd, ad)));
}

} // namespace

// Four steps side by side, each case worked out for every lane and the right one kept, as
// for the table curves (LinearInterpCurve::Means): a hard-driven clip changes case from one
// step to the next, and swings from one bound to the other at every edge of its square-like
// wave. Every case does the arithmetic of the one-step Mean in the same order.
void HardClip::Means(float& previous, const float* in, float* out, int n) const noexcept
{
#ifdef TONEWELL_HAS_AVX2_CLIP_MEANS
    // Eight at a time where the kernels in use have AVX2: the same bits.
    static const bool eight = &Platform::ActiveKernels() == Platform::Avx2Kernels();
    // Asked once, at the first call in the process, and then kept: a later change of the active
    // kernels has no effect here.
    if (eight) {
        ClipMeansEight(*this, previous, in, out, n);
        return;
    }
#endif
    constexpr int kRun = 64;
    float x[kRun + 1]; // the sample before the run, then the run (out may be in)
    const __m128 low = _mm_set1_ps(lo), high = _mm_set1_ps(hi), half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
    const __m128i oneI = _mm_set1_epi32(1), twoI = _mm_set1_epi32(2);
    // Cell: 0 at or below lo, 2 at or above hi, 1 between (NaN too).
    auto cellOf = [&](__m128 v) {
        const __m128i below = _mm_castps_si128(_mm_cmple_ps(v, low));
        const __m128i above = _mm_andnot_si128(below, _mm_castps_si128(_mm_cmpge_ps(v, high)));
        return _mm_sub_epi32(_mm_add_epi32(oneI, below), above);
    };
    auto valueOf = [&](__m128i cell, __m128 v) {
        return Select(_mm_castsi128_ps(_mm_cmpeq_epi32(cell, _mm_setzero_si128())), low,
                      Select(_mm_castsi128_ps(_mm_cmpeq_epi32(cell, twoI)), high, v));
    };
    while (n > 0) {
        const int m = std::min(n, kRun);
        x[0] = previous;
        std::copy_n(in, m, x + 1);
        int i = 0;
        // For n = 70 the first run makes 16 groups of four; the second has 6 steps, one group and
        // two left for the one-step loop.
        for (; i + 4 <= m; i += 4) {
            const __m128 a = _mm_loadu_ps(x + i), b = _mm_loadu_ps(x + i + 1);
            const __m128i ca = cellOf(a), cb = cellOf(b);
            const __m128 within = valueOf(cb, _mm_mul_ps(half, _mm_add_ps(a, b)));
            const __m128i aAbove = _mm_cmpgt_epi32(ca, cb);
            const __m128i top = _mm_or_si128(_mm_and_si128(aAbove, ca), _mm_andnot_si128(aAbove, cb));
            const __m128 edge = Select(_mm_castsi128_ps(_mm_cmpeq_epi32(top, oneI)), low, high);
            const __m128 w = _mm_div_ps(_mm_sub_ps(edge, a), _mm_sub_ps(b, a));
            const __m128 across =
                _mm_add_ps(_mm_mul_ps(w, valueOf(ca, _mm_mul_ps(half, _mm_add_ps(a, edge)))),
                           _mm_mul_ps(_mm_sub_ps(one, w), valueOf(cb, _mm_mul_ps(half, _mm_add_ps(edge, b)))));
            const __m128 same = _mm_castsi128_ps(_mm_cmpeq_epi32(ca, cb));
            __m128 mean = Select(same, within, across);
            const __m128i span = _mm_sub_epi32(ca, cb);
            const __m128 bound = _mm_castsi128_ps(_mm_or_si128(
                _mm_cmpeq_epi32(span, twoI), _mm_cmpeq_epi32(span, _mm_sub_epi32(_mm_setzero_si128(), twoI))));
            if (_mm_movemask_ps(bound) != 0) {
                const __m128 lower = AcrossTheClip(a, b, ca, cb, lo, hi);
                // AcrossTheClip reads the low two lanes of what it is given, so the high two are
                // moved down for the second call and the two halves are joined again below.
                const __m128 upper = AcrossTheClip(_mm_movehl_ps(a, a), _mm_movehl_ps(b, b), _mm_unpackhi_epi64(ca, ca),
                                                   _mm_unpackhi_epi64(cb, cb), lo, hi);
                mean = Select(bound, _mm_movelh_ps(lower, upper), mean);
            }
            _mm_storeu_ps(out + i, mean);
        }
        for (; i < m; ++i)
            out[i] = PiecewiseLinearMean(*this, x[i], x[i + 1]);
        // The next run starts from this sample, and so does the next call, which makes the split
        // into runs inaudible.
        previous = x[m];
        in += m;
        out += m;
        n -= m;
    }
}
#else
void HardClip::Means(float& previous, const float* in, float* out, int n) const noexcept
{
    // Without SSE2 the steps are taken one by one by the shared template, under the same contract
    // for previous and for out being in.
    PiecewiseLinearMeans(*this, previous, in, out, n);
}
#endif

} // namespace Vorn::Dorvek::TK
