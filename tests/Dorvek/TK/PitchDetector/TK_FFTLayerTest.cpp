/*
 * Feeds white noise through the transform layer and compares the inverse results with a
 * Hann-windowed copy of the input computed here. A processor that leaves the spectrum untouched
 * makes that comparison possible and counts how often the layer calls it. A frame has to fill
 * before it can be transformed, and its result is reported when the next frame is complete. The
 * last test runs the magnitude processor on its own.
 */
#include "Dorvek/TK/PitchDetector/TK_FFTLayer.h"

#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace Vorn::Dorvek::TK::PitchDetector::Impl;

namespace {

// Leaves the spectrum alone, so a result is the windowed frame itself (scaled).
class PassThrough : public FFTProcessor {
public:
    void operator()(float*) override { ++calls; }
    int calls = 0;
};

} // namespace

TEST(TKFFTLayer, FrameResultIsReadyTwoFramesAfterItBegan)
{
    const int N = 1024, block = 128;
    PassThrough processor;
    FFTLayer layer(&processor);
    layer.SetParams(N, 1);
    layer.DoNotNormalize_Inverse_FFT(true);
    EXPECT_EQ(layer.GetLatency(), 2 * N);

    const auto x = TestSupport::WhiteNoise(1.0, 3 * N, 8);
    std::vector<int> readyAfter;
    for (int b = 0; b < 3 * N / block; ++b) {
        if (layer.FeedPCM(x.data() + b * block, block))
            readyAfter.push_back(b + 1);
        if (b + 1 == 8) {
            // The first result comes from the cleared buffers.
            for (int i = 0; i < N; ++i)
                ASSERT_EQ(layer.GetInvFFT()[i], 0.0f) << i;
        }
        if (b + 1 == 16) {
            // The first frame of input, windowed, times N/2 without normalisation.
            for (int i = 0; i < N; ++i) {
                // Dividing by N, not N - 1, makes the window periodic: 0 at i = 0 and exactly 1 at
                // i = 512.
                const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / N);
                ASSERT_NEAR(layer.GetInvFFT()[i], N / 2 * w * x[static_cast<size_t>(i)], 2e-3) << i;
            }
        }
    }
    EXPECT_EQ(readyAfter, (std::vector<int>{8, 16, 24}));
    EXPECT_EQ(processor.calls, 3);
}

TEST(TKFFTLayer, OneLongCallEqualsManyShortOnesAndNormalisingDividesByN)
{
    const int N = 256;
    PassThrough p1, p2;
    FFTLayer whole(&p1), pieces(&p2);
    whole.SetParams(N, 1);
    pieces.SetParams(N, 1);
    const auto x = TestSupport::WhiteNoise(1.0, 2 * N, 4);
    EXPECT_TRUE(whole.FeedPCM(x.data(), 2 * N));
    bool ready = false;
    // FeedPCM stands left of || so that it still runs once ready is true. The other way round,
    // feeding would stop after the first result, the all-zero one at sample 256.
    for (int i = 0; i < 2 * N; i += 4)
        ready = pieces.FeedPCM(x.data() + i, 4) || ready;
    EXPECT_TRUE(ready);
    for (int i = 0; i < N; ++i) {
        ASSERT_EQ(whole.GetInvFFT()[i], pieces.GetInvFFT()[i]) << i;
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / N);
        ASSERT_NEAR(whole.GetInvFFT()[i], 0.5 * w * x[static_cast<size_t>(i)], 1e-5) << i;
    }
}

TEST(TKFFTLayer, AutocorrelationProcessorTakesMagnitudes)
{
    float spectrum[] = {3.0f, 4.0f, 6.0f, -8.0f, 0.0f, -2.0f, 1.0f, 0.0f};
    FFT_Processor_ACFer acf(8);
    // Each pair becomes its magnitude and a zero: (6, -8) gives 10, 0. The first pair is treated
    // alike: (3, 4) gives 5, 0.
    acf(spectrum);
    EXPECT_EQ(std::vector<float>(spectrum, spectrum + 8), (std::vector<float>{5, 0, 10, 0, 2, 0, 1, 0}));
}
