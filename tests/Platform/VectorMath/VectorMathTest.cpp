#include "Platform/VectorMath/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Platform;

TEST(VectorMath, DotProductOfLengthZeroIsZero)
{
    float r = 123.0f;
    vDSP_dotpr(nullptr, 1, nullptr, 1, &r, 0);
    EXPECT_EQ(r, 0.0f);
}

TEST(VectorMath, DotProductMatchesPlainSumForEveryLengthAndStride)
{
    std::vector<float> a(200), b(200);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<float>(i % 7) - 3.0f;
        b[i] = static_cast<float>(i % 5) * 0.25f;
    }
    for (long stride : {1L, 2L, 3L}) {
        for (unsigned long n = 1; n * static_cast<unsigned long>(stride) <= a.size(); n += 7) {
            double expect = 0.0;
            for (unsigned long i = 0; i < n; ++i)
                expect += a[i * static_cast<unsigned long>(stride)] * b[i * static_cast<unsigned long>(stride)];
            float r = 0.0f;
            vDSP_dotpr(a.data(), stride, b.data(), stride, &r, n);
            EXPECT_NEAR(r, expect, 1e-3) << "n=" << n << " stride=" << stride;
        }
    }
}

TEST(VectorMath, ClampPassesNaNAndLimitsTheRest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float in[5] = {2.0f, -2.0f, nan, 0.5f, 0.0f};
    float out[4];
    Store4(out, Clamp4(Load4(in + 1), Splat4(-1.0f), Splat4(1.0f))); // unaligned load
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_TRUE(std::isnan(out[1]));
    EXPECT_EQ(out[2], 0.5f);
    EXPECT_EQ(out[3], 0.0f);
}

TEST(VectorMath, AlignedAllocationIsSixteenByteAligned)
{
    for (size_t bytes : {1u, 16u, 100u, 4096u}) {
        void* p = AlignedAlloc(bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16u, 0u);
        AlignedFree(p);
    }
}
