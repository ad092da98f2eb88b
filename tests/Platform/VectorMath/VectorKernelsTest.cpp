#include "Platform/VectorMath/VectorKernels.h"

#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Every kernel set this processor can run: the baseline always, AVX2 where present.
std::vector<const VectorKernels*> RunnableSets()
{
    std::vector<const VectorKernels*> sets{&BaselineKernels()};
    if (const VectorKernels* avx2 = Avx2Kernels())
        sets.push_back(avx2);
    return sets;
}

struct Signal {
    const char* name;
    std::vector<float> samples;
};

// Signals that tell a misplaced tap, a dropped tail or a lost lane apart from rounding.
std::vector<Signal> SignalTable(int frames)
{
    std::vector<float> ramp(static_cast<size_t>(frames)), alternating(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        ramp[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames) - 0.5f;
        alternating[static_cast<size_t>(i)] = i % 2 ? -1.0f : 1.0f;
    }
    return {
        {"noise", TestSupport::WhiteNoise(0.9, frames, 11)},
        {"impulses",
         [&] {
             auto x = TestSupport::Impulse(frames, 3);
             for (int at = 17; at < frames; at += 97)
                 x[static_cast<size_t>(at)] = -0.5f;
             return x;
         }()},
        {"sine", TestSupport::Sine(997.0, 0.7, frames)},
        {"ramp", ramp},
        {"alternating", alternating},
        {"quiet noise", TestSupport::WhiteNoise(1e-6, frames, 5)},
        {"loud noise", TestSupport::WhiteNoise(1e4, frames, 6)},
    };
}

// The reference in double precision, with the sum of magnitudes that bounds float rounding.
struct Reference {
    double value = 0.0;
    double magnitude = 0.0;
};

void ExpectWithinRounding(float got, const Reference& want, const std::string& where)
{
    ASSERT_TRUE(std::isfinite(got)) << where;
    EXPECT_NEAR(got, want.value, 1e-5 * want.magnitude + 1e-30) << where;
}

} // namespace

TEST(VectorKernels, DotProductsMatchADoublePrecisionSumForEveryLength)
{
    const auto signals = SignalTable(600);
    const auto weights = TestSupport::WhiteNoise(0.8, 600, 2);
    for (const VectorKernels* set : RunnableSets()) {
        for (const Signal& s : signals) {
            for (unsigned long n :
                 {0ul, 1ul, 3ul, 7ul, 8ul, 9ul, 31ul, 32ul, 33ul, 100ul, 128ul, 511ul, 512ul, 600ul}) {
                // Offsets of one float: loads must not assume alignment.
                const float* a = s.samples.data() + 1;
                const float* b = weights.data() + 2;
                const unsigned long len = std::min(n, 597ul);
                Reference want;
                for (unsigned long i = 0; i < len; ++i) {
                    want.value += static_cast<double>(a[i]) * b[i];
                    want.magnitude += std::fabs(static_cast<double>(a[i]) * b[i]);
                }
                ExpectWithinRounding(set->dot(a, b, len), want,
                                     std::string(set->name) + " " + s.name + " n=" + std::to_string(len));
            }
        }
    }
}

TEST(VectorKernels, ConvolutionMatchesTheDirectSumForEveryBlockAndTableLength)
{
    const auto taps = TestSupport::WhiteNoise(0.5, 512, 21);
    const auto signals = SignalTable(512 + 200);
    for (const VectorKernels* set : RunnableSets()) {
        for (const Signal& s : signals) {
            for (int length : {1, 5, 8, 128, 512}) {
                for (int n : {1, 4, 12, 36, 128, 131, 200}) {
                    const float* x = s.samples.data() + 511; // 511 older samples before x
                    std::vector<float> out(static_cast<size_t>(n), -7.0f);
                    set->convolve(taps.data(), length, x, out.data(), n);
                    for (int i = 0; i < n; ++i) {
                        Reference want;
                        for (int k = 0; k < length; ++k) {
                            const double term = static_cast<double>(taps[static_cast<size_t>(k)]) * x[i - k];
                            want.value += term;
                            want.magnitude += std::fabs(term);
                        }
                        ExpectWithinRounding(out[static_cast<size_t>(i)], want,
                                             std::string(set->name) + " " + s.name + " taps=" + std::to_string(length) +
                                                 " n=" + std::to_string(n) + " i=" + std::to_string(i));
                    }
                }
            }
        }
    }
}

TEST(VectorKernels, AnImpulseThroughTheConvolutionGivesEachTapExactly)
{
    const auto taps = TestSupport::WhiteNoise(0.5, 512, 4);
    for (const VectorKernels* set : RunnableSets()) {
        for (int length : {128, 512}) {
            // length − 1 silent older samples, an impulse, then silence.
            std::vector<float> x(static_cast<size_t>(2 * length), 0.0f);
            x[static_cast<size_t>(length - 1)] = 1.0f;
            std::vector<float> out(static_cast<size_t>(length + 1));
            set->convolve(taps.data(), length, x.data() + length - 1, out.data(), length + 1);
            for (int i = 0; i < length; ++i)
                ASSERT_EQ(out[static_cast<size_t>(i)], taps[static_cast<size_t>(i)]) << set->name << " tap " << i;
            EXPECT_EQ(out[static_cast<size_t>(length)], 0.0f) << set->name;
        }
    }
}

TEST(VectorKernels, TheEnvironmentSwitchForcesTheBaselineAndOtherwiseTheBestSetRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each choice is made once per process, so each is checked in a fresh one.
    EXPECT_EXIT(
        {
            setenv("TONEWELL_BASELINE_SIMD", "1", 1);
            std::exit(&ActiveKernels() == &BaselineKernels() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            unsetenv("TONEWELL_BASELINE_SIMD");
            const VectorKernels* best = Avx2Kernels() ? Avx2Kernels() : &BaselineKernels();
            std::exit(&ActiveKernels() == best ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
