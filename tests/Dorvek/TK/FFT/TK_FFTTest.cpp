/*
 * Checks a real FFT that works in place and can be fed gradually. SetParams fixes size and
 * direction, Reset hands over the buffer, and SetAdvancementPoint says how many points are ready
 * and returns true once the transform is complete. Results are compared with a direct sum, with
 * the round trip, and between different ways of feeding the same data.
 */
#include "Dorvek/TK/FFT/TK_FFT.h"

#include "Support/AllocationCounter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using Vorn::Dorvek::TK::FFT::Progressive;

namespace {

// Takes its data by value, so the transform overwrites a copy and the caller's signal stays
// available for comparison.
std::vector<float> Transform(std::vector<float> data, int direction, bool normalise = true)
{
    Progressive fft;
    EXPECT_TRUE(fft.SetParams(static_cast<int>(data.size()), direction));
    fft.NormalizeInverse(normalise);
    fft.Reset(data.data());
    EXPECT_TRUE(fft.SetAdvancementPoint(static_cast<int>(data.size())));
    return data;
}

} // namespace

TEST(TKFFTProgressive, ForwardMatchesThePackedRealSpectrum)
{
    const int n = 256;
    const auto x = TestSupport::WhiteNoise(1.0, n, 21);
    const auto X = Transform(x, Progressive::kForward);
    // Sums one bin directly in double precision. The sine is added, not subtracted, so a transform
    // with the opposite sign convention would fail on the imaginary parts.
    auto bin = [&](int k, double& re, double& im) {
        re = im = 0.0;
        for (int j = 0; j < n; ++j) {
            const double a = 2.0 * std::numbers::pi * j * k / n;
            re += x[static_cast<size_t>(j)] * std::cos(a);
            im += x[static_cast<size_t>(j)] * std::sin(a); // e^(+i·a)
        }
    };
    double re, im;
    bin(0, re, im);
    EXPECT_NEAR(X[0], re, 1e-4);
    // For real input, bins 0 and n/2 have no imaginary part, so the packed layout keeps the real
    // part of bin n/2 in slot 1.
    bin(n / 2, re, im);
    EXPECT_NEAR(X[1], re, 1e-4);
    for (int k = 1; k < n / 2; ++k) {
        bin(k, re, im);
        ASSERT_NEAR(X[static_cast<size_t>(2 * k)], re, 1e-4) << k;
        ASSERT_NEAR(X[static_cast<size_t>(2 * k + 1)], im, 1e-4) << k;
    }
}

TEST(TKFFTProgressive, InverseRoundTripsWithAndWithoutNormalisation)
{
    for (int n : {16, 32, 256, 2048}) {
        const auto x = TestSupport::WhiteNoise(1.0, n, static_cast<uint32_t>(n));
        const auto X = Transform(x, Progressive::kForward);
        const auto back = Transform(X, Progressive::kInverse);
        const auto raw = Transform(X, Progressive::kInverse, false);
        for (int i = 0; i < n; ++i) {
            ASSERT_NEAR(back[static_cast<size_t>(i)], x[static_cast<size_t>(i)], 2e-6 * std::log2(n)) << n << " " << i;
            // Without normalisation the round trip scales by n/2, so 16 points come back 8 times
            // as large. The tolerance grows with that scale and with the number of stages,
            // log2(n).
            ASSERT_NEAR(raw[static_cast<size_t>(i)], 0.5f * static_cast<float>(n) * x[static_cast<size_t>(i)],
                        1e-6 * n * std::log2(n))
                << n << " " << i;
        }
    }
}

TEST(TKFFTProgressive, FeedingPointsOneByOneEqualsFeedingThemAtOnce)
{
    for (int direction : {Progressive::kForward, Progressive::kInverse}) {
        const int n = 256;
        const auto x = TestSupport::WhiteNoise(1.0, n, 5);
        const auto whole = Transform(x, direction);

        auto stepped = x;
        Progressive fft;
        fft.SetParams(n, direction);
        fft.Reset(stepped.data());
        EXPECT_FALSE(fft.SetAdvancementPoint(0));
        // Counting starts after SetParams and Reset, so it covers just the advancement calls.
        TestSupport::AllocationCounter count;
        for (int p = 1; p < n; ++p)
            ASSERT_FALSE(fft.SetAdvancementPoint(p)) << "completed early at point " << p;
        EXPECT_TRUE(fft.SetAdvancementPoint(n));
        EXPECT_EQ(count.Allocations(), 0u);
        EXPECT_EQ(stepped, whole) << direction;
        // Completed transforms stay completed and untouched.
        EXPECT_TRUE(fft.SetAdvancementPoint(n));
        EXPECT_EQ(stepped, whole);

        // Uneven chunks give the same result too.
        auto chunked = x;
        fft.Reset(chunked.data());
        // The repeated 3 adds no new points, and the jump from 41 to 100 adds many at once. Reset
        // alone starts this run, so size and direction must survive from the one before.
        for (int p : {3, 3, 40, 41, 100, 199, 255, 256})
            fft.SetAdvancementPoint(p);
        EXPECT_EQ(chunked, whole);
    }
}

TEST(TKFFTProgressive, RejectsSizesItCannotTransform)
{
    Progressive fft;
    for (int n : {0, 8, 100, -256})
        EXPECT_FALSE(fft.SetParams(n, Progressive::kForward)) << n;
    EXPECT_FALSE(fft.SetParams(64, 0));
    float data[64] = {};
    // After the refused SetParams calls, a buffer and a full count of points must still not report
    // a finished transform.
    fft.Reset(data);
    EXPECT_FALSE(fft.SetAdvancementPoint(64));
}
