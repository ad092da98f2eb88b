/*
 * Checks the running filter sections of orders one to four. Each order has a plain section and a
 * twin; the twin keeps its data in a block that Initialize creates and Deinitialize releases, so
 * it must be initialised before coefficients are set. Order<N> names the two types and loads both
 * with one design, and the typed tests run once per order. Later tests cover presets, redesign in
 * mid-stream, the fused kernels and running sections in series. Comparisons are exact where two
 * runs must do the same arithmetic and use a tolerance where rounding may differ.
 */
#include "Dorvek/TK/Filter/TK_DirectForm.h"
#include "Dorvek/TK/Filter/TK_Filter.h"

#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Vorn::Dorvek::TK::Filter;

namespace {

constexpr float kFs = 44100.0f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One stable section of each order, from an analog prototype with real poles and zeros,
// loaded into a plain section and its twin alike.
template <int N>
struct Order;

template <>
struct Order<1> {
    // The kernel test takes this as its template argument N.
    static constexpr int kOrder = 1;
    using Plain = FilterOrder1;
    using Twin = FilterOrder1_NEON;
    static void Design(Plain& p, Twin& t)
    {
        float b[2], a[1];
        // Zero at 200 Hz, pole at 2 kHz: the gain rises from 0.7·200/2000 = 0.07 at DC to 0.7 at
        // the top of the band.
        BilinearZP(b, a, 200.0f, 2000.0f, 0.7f, kFs);
        p.SetCoeffsZ(b[0], b[1], a[0]);
        t.SetCoeffsZ(b[0], b[1], a[0]);
    }
};

template <>
struct Order<2> {
    static constexpr int kOrder = 2;
    using Plain = FilterOrder2;
    using Twin = FilterOrder2_NEON;
    static void Design(Plain& p, Twin& t)
    {
        float b[3], a[2];
        // A boost of 9 dB around 700 Hz, with the whole response scaled by 0.9.
        MakeRBJPeaking(b, a, 0.9f, 9.0f, 700.0f, 2.0f, kFs);
        p.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
        t.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    }
};

template <>
struct Order<3> {
    static constexpr int kOrder = 3;
    using Plain = FilterOrder3;
    using Twin = FilterOrder3_NEON;
    static void Design(Plain& p, Twin& t)
    {
        const double w1 = kTwoPi * 300.0, w2 = kTwoPi * 1500.0, w3 = kTwoPi * 6000.0;
        // (s + w1)(s + w2)(s + w3) over a numerator with zeros at 100 Hz and 3 kHz.
        const float A[] = {static_cast<float>(w1 * w2 * w3), static_cast<float>(w1 * w2 + w1 * w3 + w2 * w3),
                           static_cast<float>(w1 + w2 + w3), 1.0f};
        // The factor w3 in the numerator cancels the pole at 6 kHz at DC, leaving a gain of
        // 100·3000/(300·1500), or about 0.67. The cubic term stays 0, so the response falls to
        // zero at half the sample rate.
        const double z1 = kTwoPi * 100.0, z2 = kTwoPi * 3000.0;
        const float B[] = {static_cast<float>(w3 * z1 * z2), static_cast<float>(w3 * (z1 + z2)), static_cast<float>(w3),
                           0.0f};
        // The plain section converts the analog prototype itself, while the twin gets the result
        // of Bilinear. Comparing the two therefore also checks that both conversions agree.
        p.SetCoeffsS(B[0], B[1], B[2], B[3], A[0], A[1], A[2], A[3], kFs);
        float b[4], a[3];
        Bilinear(b, a, B[0], B[1], B[2], B[3], A[0], A[1], A[2], A[3], kFs);
        t.SetCoeffsZ(b[0], b[1], b[2], b[3], a[0], a[1], a[2]);
    }
};

template <>
struct Order<4> {
    static constexpr int kOrder = 4;
    using Plain = FilterOrder4;
    using Twin = FilterOrder4_NEON;
    static void Design(Plain& p, Twin& t)
    {
        // Two resonant low-passes in cascade (Q 2 at 800 Hz, Q 0.6 at 5 kHz).
        const double w1 = kTwoPi * 800.0, w2 = kTwoPi * 5000.0, q1 = 2.0, q2 = 0.6;
        // The denominators w² + (w/q)·s + s², in rising powers of s.
        const double d1[] = {w1 * w1, w1 / q1, 1.0}, d2[] = {w2 * w2, w2 / q2, 1.0};
        double A[5] = {};
        // Multiplies the two quadratics: terms whose powers add up to the same sum collect in one
        // slot, so A[0] is w1²·w2² and A[4] is 1.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                A[i + j] += d1[i] * d2[j];
        float b[5], a[4];
        // The numerator is the constant A[0] alone, equal to the denominator's constant, so the DC
        // gain is 1.
        Bilinear(b, a, static_cast<float>(A[0]), 0, 0, 0, 0, static_cast<float>(A[0]), static_cast<float>(A[1]),
                 static_cast<float>(A[2]), static_cast<float>(A[3]), static_cast<float>(A[4]), kFs);
        p.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
        t.SetCoeffsZ(b[0], b[1], b[2], b[3], b[4], a[0], a[1], a[2], a[3]);
    }
};

// Feeds x through one section in consecutive blocks and returns the output. The section is not
// reset, so its history runs across the block borders and stays in it after the call; callers that
// compare two runs need two sections or a Reset.
template <class Section>
std::vector<float> RunInBlocks(Section& s, const std::vector<float>& x, int block, bool inPlace)
{
    std::vector<float> out(x.size());
    // In place, the output buffer starts as a copy of the input, and x itself is never written.
    if (inPlace)
        out = x;
    for (size_t start = 0; start < x.size(); start += static_cast<size_t>(block)) {
        // The last block may be shorter: 1000 samples in blocks of 7 are 142 full blocks and one
        // of 6.
        const int n = static_cast<int>(std::min(x.size() - start, static_cast<size_t>(block)));
        s.Process(inPlace ? out.data() + start : x.data() + start, out.data() + start, n);
    }
    return out;
}

template <class T>
class TKFilterSections : public ::testing::Test {
};

using Orders = ::testing::Types<Order<1>, Order<2>, Order<3>, Order<4>>;
// Instantiates the typed tests for the four orders, with TypeParam standing for Order<1> to
// Order<4>.
TYPED_TEST_SUITE(TKFilterSections, Orders);

} // namespace

TYPED_TEST(TKFilterSections, FreshPlainSectionPassesItsInputAndFreshTwinIsSilent)
{
    const auto x = TestSupport::WhiteNoise(0.5, 256);
    typename TypeParam::Plain plain;
    // Exact equality: with its default coefficients a plain section must hand samples on without
    // any rounding.
    EXPECT_EQ(RunInBlocks(plain, x, 64, false), x);

    typename TypeParam::Twin twin;
    // Initialize alone leaves the twin without a pass-through, so until coefficients are set its
    // output is zero.
    twin.Initialize();
    for (float y : RunInBlocks(twin, x, 64, false))
        ASSERT_EQ(y, 0.0f);
}

TYPED_TEST(TKFilterSections, InPlaceEqualsOutOfPlaceAndTwinEqualsPlain)
{
    const auto x = TestSupport::WhiteNoise(0.8, 4096, 7);
    typename TypeParam::Plain plainOut, plainIn;
    typename TypeParam::Twin twinOut, twinIn;
    twinOut.Initialize();
    twinIn.Initialize();
    // Separate sections for the two ways of running, because a section used once already holds
    // history.
    TypeParam::Design(plainOut, twinOut);
    TypeParam::Design(plainIn, twinIn);

    const auto plain = RunInBlocks(plainOut, x, 128, false);
    // In place, an output sample overwrites its input, so a section that read an input again after
    // writing would differ here.
    EXPECT_EQ(RunInBlocks(plainIn, x, 128, true), plain);
    const auto twin = RunInBlocks(twinOut, x, 128, false);
    EXPECT_EQ(RunInBlocks(twinIn, x, 128, true), twin);

    const double peak = TestSupport::Peak(plain);
    // The tolerance below scales with the peak, so a nearly silent output would make the
    // comparison say nothing about the design.
    ASSERT_GT(peak, 0.05);
    // Twin and plain may round differently, so they are held to 1e-4 of the peak and not to equal
    // bits.
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(twin[i], plain[i], 1e-4 * peak) << "sample " << i;
}

TYPED_TEST(TKFilterSections, BlockSizeDoesNotChangeTheOutput)
{
    const auto x = TestSupport::WhiteNoise(0.8, 1000, 3);
    typename TypeParam::Plain plainA, plainB;
    typename TypeParam::Twin twinA, twinB;
    twinA.Initialize();
    twinB.Initialize();
    TypeParam::Design(plainA, twinA);
    TypeParam::Design(plainB, twinB);
    // The single block of 1000 never has to pick up its history again, while blocks of 7 do so 142
    // times.
    EXPECT_EQ(RunInBlocks(plainA, x, 1000, false), RunInBlocks(plainB, x, 7, false));
    // Blocks of one sample make the twin store and reload its state after every sample.
    EXPECT_EQ(RunInBlocks(twinA, x, 1000, false), RunInBlocks(twinB, x, 1, false));
}

TYPED_TEST(TKFilterSections, ResetClearsHistoryAndKeepsCoefficients)
{
    const auto noise = TestSupport::WhiteNoise(0.8, 500, 5);
    const auto impulse = TestSupport::Impulse(300);
    typename TypeParam::Plain fresh, used;
    typename TypeParam::Twin freshTwin, usedTwin;
    freshTwin.Initialize();
    usedTwin.Initialize();
    TypeParam::Design(fresh, freshTwin);
    TypeParam::Design(used, usedTwin);
    // The outputs are dropped; these runs only fill the histories with something that Reset has to
    // clear.
    RunInBlocks(used, noise, 100, false);
    RunInBlocks(usedTwin, noise, 100, false);
    used.Reset();
    usedTwin.Reset();
    // An impulse shows both halves of the rule: leftover history would add a tail to the response,
    // and lost coefficients would change its shape.
    EXPECT_EQ(RunInBlocks(used, impulse, 100, false), RunInBlocks(fresh, impulse, 100, false));
    EXPECT_EQ(RunInBlocks(usedTwin, impulse, 100, false), RunInBlocks(freshTwin, impulse, 100, false));
}

TYPED_TEST(TKFilterSections, EmptyBlocksChangeNothingAndProcessingDoesNotAllocate)
{
    const auto x = TestSupport::WhiteNoise(0.8, 256, 9);
    typename TypeParam::Plain a, b;
    typename TypeParam::Twin ta, tb;
    ta.Initialize();
    tb.Initialize();
    TypeParam::Design(a, ta);
    TypeParam::Design(b, tb);
    std::vector<float> outA(256), outB(256), outTa(256), outTb(256);
    {
        // The counter lives only in this scope, and the output vectors are created before it, so
        // it sees nothing but the Process calls.
        TestSupport::AllocationCounter count;
        a.Process(x.data(), outA.data(), 128);
        ta.Process(x.data(), outTa.data(), 128);
        float dummy = 7.0f;
        // A count of zero or below must neither write the sample nor touch the history. These
        // calls sit between the two halves of one stream, so the comparison with an unbroken run
        // of 256 would show any change of state.
        a.Process(&dummy, &dummy, 0);
        a.Process(&dummy, &dummy, -4);
        ta.Process(&dummy, &dummy, 0);
        EXPECT_EQ(dummy, 7.0f);
        a.Process(x.data() + 128, outA.data() + 128, 128);
        ta.Process(x.data() + 128, outTa.data() + 128, 128);
        EXPECT_EQ(count.Allocations(), 0u);
    }
    b.Process(x.data(), outB.data(), 256);
    tb.Process(x.data(), outTb.data(), 256);
    EXPECT_EQ(outA, outB);
    EXPECT_EQ(outTa, outTb);
}

TYPED_TEST(TKFilterSections, TwinBlockHoldsEightFloatsPerOrderPlusTwo)
{
    // Indexed by the order itself, with entry 0 as filler: 8·1 + 2 = 10 up to 8·4 + 2 = 34.
    constexpr int kOrders[] = {0, 10, 18, 26, 34};
    typename TypeParam::Twin twin;
    EXPECT_FALSE(twin.IsInitialized());
    EXPECT_EQ(twin.BlockLength(), 0);
    twin.Initialize();
    typename TypeParam::Plain plain;
    // The plain section is here only because Design loads both.
    TypeParam::Design(plain, twin);
    const int length = twin.BlockLength();
    ASSERT_TRUE(length == 10 || length == 18 || length == 26 || length == 34);
    // A length of 26, for example, gives (26 - 2)/8 = 3.
    const int order = (length - 2) / 8;
    EXPECT_EQ(kOrders[order], length);
    // The block must start on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(twin.Block()) % 16, 0u);
    const auto x = TestSupport::WhiteNoise(0.5, 64);
    // Puts real values into the history, so the check of the odd slots covers a block in use and
    // not just a fresh one.
    RunInBlocks(twin, x, 64, false);
    // Values sit in the even slots only; the odd ones must still be zero after processing.
    for (int i = 1; i < length; i += 2)
        EXPECT_EQ(twin.Block()[i], 0.0f) << "odd slot " << i;
    twin.Deinitialize();
    EXPECT_FALSE(twin.IsInitialized());
    EXPECT_EQ(twin.Block(), nullptr);
}

TEST(TKFilterSectionsTwin, UninitialisedTwinProcessesToSilenceWithoutTouchingMemory)
{
    FilterOrder2_NEON twin;
    // These coefficients would pass the input unchanged. Had they been kept, the ones fed in below
    // would come out as ones and not as zeros.
    twin.SetCoeffsZ(1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    twin.Reset();
    twin.Reset(1.0f);
    std::vector<float> io(16, 1.0f);
    twin.Process(io.data(), io.data(), 16);
    for (float y : io)
        EXPECT_EQ(y, 0.0f);
    // Initialize replaces the block: the coefficients set before are gone.
    FilterOrder1_NEON one;
    one.Initialize();
    one.SetCoeffsZ(1.0f, 0.0f, 0.0f);
    // The second call discards the pass-through set just before, again shown by ones turning into
    // zeros.
    one.Initialize();
    io.assign(16, 1.0f);
    one.Process(io.data(), io.data(), 16);
    for (float y : io)
        EXPECT_EQ(y, 0.0f);
}

TEST(TKFilterSectionsTwin, ResetToValueStartsInTheSteadyStateOfThatValue)
{
    // Dyadic coefficients: the steady state is exact.
    FilterOrder2_NEON two;
    two.Initialize();
    // The b values add up to 0.75, and so does 1 - 0.5 + 0.25, so the DC gain is 1 and the steady
    // output equals the input.
    two.SetCoeffsZ(0.1875f, 0.375f, 0.1875f, -0.5f, 0.25f);
    // Reset with a value must come after the coefficients, because the steady output it presets
    // depends on them.
    two.Reset(0.5f);
    auto held = TestSupport::Constant(64, 0.5f);
    two.Process(held.data(), held.data(), 64);
    for (float y : held)
        ASSERT_EQ(y, 0.5f);

    FilterOrder1_NEON one;
    one.Initialize();
    // Again unity gain at DC: 0.5/(1 - 0.5) = 1.
    one.SetCoeffsZ(0.25f, 0.25f, -0.5f);
    one.Reset(-0.75f);
    held = TestSupport::Constant(64, -0.75f);
    one.Process(held.data(), held.data(), 64);
    for (float y : held)
        ASSERT_EQ(y, -0.75f);

    // Designed low-passes: the first sample lands within a couple of ulp of the steady state
    // v·Σb/(1 + Σa). Later samples drift to the float recursion's own fixed point, which for a
    // very low corner (1 + Σa tiny) sits measurably away, so the whole block is checked only
    // where that distance is itself a few ulp.
    auto ulpsFrom = [](float y, double target) {
        // Stepping toward 2·t moves away from zero for either sign, so the difference is the size
        // of one ulp at the target. The target must not be 0, and none of the values used here
        // gives that.
        const float t = static_cast<float>(target);
        return std::fabs(y - target) / std::fabs(std::nextafter(t, 2.0f * t) - t);
    };
    for (float fc : {100.0f, 800.0f, 5000.0f, 15000.0f}) {
        for (float v : {0.3f, -0.77f, 1.0e-3f}) {
            float b[3], a[2];
            MakeButterworthLowPass(b, a, 1.0f, fc, kFs);
            two.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
            two.Reset(v);
            held = TestSupport::Constant(256, v);
            two.Process(held.data(), held.data(), 256);
            // Summed in double precision, because for a low corner 1 + a1 + a2 is a small
            // remainder of much larger terms and float rounding would distort it.
            const double steady = v * (static_cast<double>(b[0]) + b[1] + b[2]) / (1.0 + a[0] + a[1]);
            EXPECT_LE(ulpsFrom(held[0], steady), 2.0) << fc << " " << v;
            if (fc >= 800.0f) {
                for (size_t i = 0; i < held.size(); ++i)
                    ASSERT_LE(ulpsFrom(held[i], steady), 8.0) << fc << " " << v << " sample " << i;
            }
        }
    }
    // Without the preset a low-pass rings in from zero.
    const float v = 0.3f;
    float b[3], a[2];
    MakeButterworthLowPass(b, a, 1.0f, 800.0f, kFs);
    two.SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
    // Reset without a value clears the history, so the first output is just b0·v, far below the
    // 0.3 it settles to.
    two.Reset();
    held = TestSupport::Constant(8, v);
    two.Process(held.data(), held.data(), 8);
    EXPECT_LT(held[0], 0.01f);
}

TEST(TKFilterSectionsPlain, AnalogSetterKeepsTheRunningHistory)
{
    // Re-designing a running section with the same prototype must not click.
    const auto x = TestSupport::Sine(440.0, 0.5, 2048);
    FilterOrder1 whole1, split1;
    FilterOrder2 whole2, split2;
    FilterOrder3 whole3, split3;
    auto design = [](FilterOrder1& f1, FilterOrder2& f2, FilterOrder3& f3) {
        // Arguments in rising powers of s, numerator first; here 1000/(6000 + s), a first-order
        // low-pass.
        f1.SetCoeffsS(1000.0f, 0.0f, 6000.0f, 1.0f, kFs);
        f2.SetCoeffsS(4.0e7f, 0.0f, 0.0f, 4.0e7f, 3000.0f, 1.0f, kFs);
        f3.SetCoeffsS(1.0e11f, 0.0f, 0.0f, 0.0f, 1.0e11f, 8.0e7f, 9000.0f, 1.0f, kFs);
    };
    design(whole1, whole2, whole3);
    design(split1, split2, split3);
    std::vector<float> w1(2048), w2(2048), w3(2048), s1(2048), s2(2048), s3(2048);
    whole1.Process(x.data(), w1.data(), 2048);
    whole2.Process(x.data(), w2.data(), 2048);
    whole3.Process(x.data(), w3.data(), 2048);
    split1.Process(x.data(), s1.data(), 1000);
    split2.Process(x.data(), s2.data(), 1000);
    split3.Process(x.data(), s3.data(), 1000);
    // The same prototype gives the same coefficients, so the split run must equal the whole one
    // exactly. A setter that also cleared the history would restart the filters from rest at
    // sample 1000 and break the equality.
    design(split1, split2, split3);
    split1.Process(x.data() + 1000, s1.data() + 1000, 1048);
    split2.Process(x.data() + 1000, s2.data() + 1000, 1048);
    split3.Process(x.data() + 1000, s3.data() + 1000, 1048);
    EXPECT_EQ(w1, s1);
    EXPECT_EQ(w2, s2);
    EXPECT_EQ(w3, s3);
}

namespace {

// Runs one kernel of order N over x in blocks of 128, from rest, with the section's design.
template <int N>
std::vector<float> RunKernel(Impl::DirectFormFn kernel, const float* b, const float* a, const std::vector<float>& x)
{
    // The past N inputs and outputs, zero for a start from rest. They are declared outside the
    // loop because the kernel carries them from block to block.
    float xs[std::size_t{N}] = {}, ys[std::size_t{N}] = {};
    std::vector<float> y(x.size());
    for (size_t start = 0; start < x.size(); start += 128) {
        const int n = static_cast<int>(std::min<size_t>(128, x.size() - start));
        kernel(b, a, xs, ys, x.data() + start, y.data() + start, n);
    }
    return y;
}

template <int N>
void ExpectFusedMatchesBaseline(const float* b, const float* a)
{
    // Null where the processor lacks the instructions. The skip returns from this helper only, so
    // callers should have nothing after it that relies on the comparison.
    const Impl::DirectFormFn fused = Impl::FusedDirectForm<N>();
    if (!fused)
        GTEST_SKIP() << "no AVX2 and FMA on this processor";
    const std::vector<std::pair<const char*, std::vector<float>>> signals = {
        {"noise", TestSupport::WhiteNoise(0.8, 4096, 13)}, {"impulse", TestSupport::Impulse(4096)},
        {"low sine", TestSupport::Sine(60.0, 0.9, 4096)},  {"high sine", TestSupport::Sine(15000.0, 0.9, 4096)},
        {"step", std::vector<float>(4096, 0.5f)},          {"quiet noise", TestSupport::WhiteNoise(1e-5, 4096, 17)},
    };
    for (const auto& [name, x] : signals) {
        // The baseline kernel is the reference, and both start from rest with the same
        // coefficients and input.
        const auto want = RunKernel<N>(Impl::BaselineDirectForm<N>(), b, a, x);
        const auto got = RunKernel<N>(fused, b, a, x);
        // The tolerance is relative to each signal's own peak, so quiet noise is judged as
        // strictly as loud; the floor keeps it above zero if the output is silent.
        const double peak = std::max(TestSupport::Peak(want), 1e-12);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(got[i], want[i], 1e-4 * peak) << name << " sample " << i;
    }
}

} // namespace

namespace {

// The plain section's coefficients as the kernels take them: b0 … bN, a1 … aN.
void ReadCoeffs(const FilterOrder1& p, float (&b)[2], float (&a)[1]) { b[0] = p.b0, b[1] = p.b1, a[0] = p.a1; }
// One overload per order. The array sizes, N + 1 for b and N for a, are part of the signature, so
// arrays of the wrong order do not compile.
void ReadCoeffs(const FilterOrder2& p, float (&b)[3], float (&a)[2])
{
    b[0] = p.b0, b[1] = p.b1, b[2] = p.b2, a[0] = p.a1, a[1] = p.a2;
}
void ReadCoeffs(const FilterOrder3& p, float (&b)[4], float (&a)[3])
{
    b[0] = p.b0, b[1] = p.b1, b[2] = p.b2, b[3] = p.b3, a[0] = p.a1, a[1] = p.a2, a[2] = p.a3;
}
void ReadCoeffs(const FilterOrder4& p, float (&b)[5], float (&a)[4])
{
    b[0] = p.b0, b[1] = p.b1, b[2] = p.b2, b[3] = p.b3, b[4] = p.b4;
    a[0] = p.a1, a[1] = p.a2, a[2] = p.a3, a[3] = p.a4;
}

} // namespace

TYPED_TEST(TKFilterSections, FusedMultiplyAddPathMatchesTheBaselinePathOnEverySignal)
{
    constexpr int N = TypeParam::kOrder;
    typename TypeParam::Plain plain;
    typename TypeParam::Twin twin;
    // Design writes to both sections, so the twin is initialised here although only the plain
    // coefficients are used.
    twin.Initialize();
    TypeParam::Design(plain, twin);
    float b[std::size_t{N} + 1], a[std::size_t{N}];
    ReadCoeffs(plain, b, a);
    ExpectFusedMatchesBaseline<N>(b, a);
}

// First-order twins in series give, bit for bit, what each one's Process gives in turn, over
// blocks of uneven length with the state carried from one to the next; a twin never
// initialised among them still gives its silence where it stands.
TEST(TKFilterSectionsTwin, SectionsInSeriesMatchEachInTurnExactly)
{
    // Pairs of zero and pole in hertz. The fourth nearly cancels, while the last has a DC gain of
    // 0.9·12000/5 = 2160, so rounding differences upstream would be magnified.
    const float corners[][2] = {
        {200.0f, 2000.0f}, {3000.0f, 80.0f}, {20.0f, 7000.0f}, {900.0f, 900.5f}, {12000.0f, 5.0f}};
    auto make = [&](FilterOrder1_NEON(&s)[5], bool initialise) {
        for (std::size_t k = 0; k < 5; ++k) {
            if (initialise)
                s[k].Initialize();
            float b[2], a[1];
            BilinearZP(b, a, corners[k][0], corners[k][1], 0.9f, kFs);
            s[k].SetCoeffsZ(b[0], b[1], a[0]);
        }
    };
    const auto x = TestSupport::WhiteNoise(0.8, 1000, 21);
    for (const bool oneUninitialised : {false, true}) {
        // Two sets with equal designs, because both runs build up their own history.
        FilterOrder1_NEON one[5], series[5];
        make(one, true);
        make(series, true);
        if (oneUninitialised) {
            // The second section then outputs zeros, and those, not the original signal, are what
            // the third one must receive.
            one[1].Deinitialize();
            series[1].Deinitialize();
        }
        std::vector<float> want = x, got = x;
        // The blocks grow as 1, 5, 13, 29, 61, 125, 253 and 509 samples, and the last holds the
        // remaining 4. The odd lengths reach any handling of leftover samples.
        for (std::size_t start = 0, n = 1; start < x.size(); start += n, n = std::min(2 * n + 3, x.size() - start)) {
            const int m = static_cast<int>(std::min(n, x.size() - start));
            for (FilterOrder1_NEON& s : one)
                s.Process(want.data() + start, m);
            // The starts 0, 6, 48, 234 and 996 use one run of five, while 1, 19, 109 and 487 use a
            // run of two and one of three. Switching between them checks that the state left in
            // the sections is the same either way.
            if (start % 2 == 0) {
                ProcessInSeries(got.data() + start, m, series[0], series[1], series[2], series[3], series[4]);
            } else {
                ProcessInSeries(got.data() + start, m, series[0], series[1]);
                ProcessInSeries(got.data() + start, m, series[2], series[3], series[4]);
            }
        }
        for (std::size_t i = 0; i < x.size(); ++i)
            ASSERT_EQ(got[i], want[i]) << "sample " << i << (oneUninitialised ? ", one uninitialised" : "");
        // An empty block must leave the buffer as it is.
        ProcessInSeries(got.data(), 0, series[0], series[1], series[2], series[3], series[4]);
        EXPECT_EQ(got[0], want[0]);
    }
}

// A second-order twin then a first-order one in one pass, and plain first-order sections in
// series, give what each one's Process gives in turn, bit for bit, over blocks of uneven
// length; an uninitialised twin still gives its silence where it stands.
TEST(TKFilterSectionsTwin, MixedOrdersAndPlainSectionsInSeriesMatchEachInTurnExactly)
{
    float b2[3], a2[2], b1[2], a1[1];
    MakeRBJPeaking(b2, a2, 1.0f, 9.0f, 700.0f, 2.0f, kFs);
    BilinearZP(b1, a1, 3000.0f, 80.0f, 0.9f, kFs);
    const auto x = TestSupport::WhiteNoise(0.8, 1000, 29);
    for (const bool secondUninitialised : {false, true}) {
        FilterOrder2_NEON peak[2];
        FilterOrder1_NEON shelf[2];
        // Index 0 runs section by section and index 1 in series, both with the same design.
        for (int k = 0; k < 2; ++k) {
            peak[k].Initialize();
            peak[k].SetCoeffsZ(b2[0], b2[1], b2[2], a2[0], a2[1]);
            if (!secondUninitialised)
                shelf[k].Initialize();
            shelf[k].SetCoeffsZ(b1[0], b1[1], a1[0]);
        }
        FilterOrder1 plainOne[4], plainSeries[4];
        for (int k = 0; k < 4; ++k) {
            // The coefficients are -0.9, -0.45, 0 and 0.45. Using the same one for b0 and a1, with
            // b1 = 1, gives unit gain at every frequency; at 0 the stage is a pure delay of one
            // sample.
            const float coefficient = -0.9f + 0.45f * static_cast<float>(k); // all-pass stages
            plainOne[k].SetCoeffsZ(coefficient, 1.0f, coefficient);
            plainSeries[k].SetCoeffsZ(coefficient, 1.0f, coefficient);
        }
        // plainGot only needs its size, because the plain series call reads from x and writes
        // elsewhere; the other three start as copies and are processed in place.
        std::vector<float> want = x, got = x, plainWant = x, plainGot(x.size());
        for (std::size_t start = 0, n = 1; start < x.size(); start += n, n = std::min(2 * n + 3, x.size() - start)) {
            const int m = static_cast<int>(std::min(n, x.size() - start));
            // The peak comes before the shelf, in the order in which the series call takes them;
            // another order would round differently.
            peak[0].Process(want.data() + start, m);
            shelf[0].Process(want.data() + start, m);
            ProcessInSeries(got.data() + start, m, peak[1], shelf[1]);
            for (FilterOrder1& section : plainOne)
                section.Process(plainWant.data() + start, m);
            ProcessInSeries(plainSeries, x.data() + start, plainGot.data() + start, m);
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(got[i], want[i]) << "sample " << i << (secondUninitialised ? ", one uninitialised" : "");
            ASSERT_EQ(plainGot[i], plainWant[i]) << "plain sections, sample " << i;
        }
    }
}

// Likewise second-order twins in runs of two and three, as a graphic equaliser's bands run,
// boosting and cutting by turns so every band's rounding shows.
TEST(TKFilterSectionsTwin, BandsInSeriesMatchEachInTurnExactly)
{
    FilterOrder2_NEON one[9], series[9];
    for (std::size_t k = 0; k < 9; ++k) {
        float b[3], a[2];
        const float gainDb = k % 2 == 0 ? 9.0f : -7.5f;
        // The centres double from 60 Hz to 15360 Hz, which keeps the ninth band below half the
        // sample rate.
        MakeRBJPeaking(b, a, 1.0f, gainDb, 60.0f * static_cast<float>(1u << k), 1.4f, kFs);
        for (FilterOrder2_NEON* s : {&one[k], &series[k]}) {
            s->Initialize();
            s->SetCoeffsZ(b[0], b[1], b[2], a[0], a[1]);
        }
    }
    const auto x = TestSupport::WhiteNoise(0.8, 1000, 23);
    std::vector<float> want = x, got = x;
    // Seven blocks of 128 and a last one of 104.
    for (std::size_t start = 0; start < x.size(); start += 128) {
        const int m = static_cast<int>(std::min<std::size_t>(128, x.size() - start));
        for (FilterOrder2_NEON& s : one)
            s.Process(want.data() + start, m);
        // Runs of two and three cover bands 0 to 4, and the loop below does bands 5 to 8 singly.
        // The band order matches the reference, which exact equality needs.
        ProcessInSeries(got.data() + start, m, series[0], series[1]);
        ProcessInSeries(got.data() + start, m, series[2], series[3], series[4]);
        for (std::size_t k = 5; k < 9; ++k)
            series[k].Process(got.data() + start, m);
    }
    for (std::size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "sample " << i;
}
