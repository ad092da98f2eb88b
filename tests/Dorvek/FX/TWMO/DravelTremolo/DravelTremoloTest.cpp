/*
 * Tests a tremolo that multiplies the signal by a gain read from a cyclic table. Most tests feed a
 * constant 1, so the output is the gain curve itself and its period and depth can be read from the
 * samples. The cycle position lives in the module and carries on from one Run to the next, until
 * Reset or a depth of zero sends it back to the start.
 */
#include "Dorvek/FX/TWMO/DravelTremolo/TWMO_DravelTremolo_Module.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vorn::Dorvek::FX::TWMO;
using namespace TestSupport;

namespace {
// Owns a module made ready in the order initialise, block limit, sample rate. Run works in place
// in blocks of 128, within the limit of 256.
struct Tremolo {
    DravelTremolo::Module m;
    Tremolo()
    {
        m.Initialize();
        m.SetMaxBufferSize(256);
        m.SetSampleRate(44100.0f);
    }
    std::vector<float> Run(std::vector<float> x)
    {
        return RenderInBlocks(std::move(x), 128, [&](float* io, int n) { m.Process(io, io, n); });
    }
};

// Sample indices where the gain restarts at 1 (the phase wraps to -1).
std::vector<int> Restarts(const std::vector<float>& gain)
{
    std::vector<int> at;
    // Needs a gain curve, that is, the answer to a constant 1. It marks the step from below 1 to
    // exactly 1, so a run of ones counts once, and the start at index 0 is not reported.
    for (size_t i = 1; i < gain.size(); ++i)
        if (gain[i] == 1.0f && gain[i - 1] != 1.0f)
            at.push_back(static_cast<int>(i));
    return at;
}
} // namespace

TEST(DravelTremolo, GainShapeHasItsTellingRows)
{
    const auto& t = DravelTremolo::Module::GainShape();
    const std::pair<int, float> rows[] = {
        {0, 1.0f},      {1, 0.98222f},  {2, 0.83936f},  {4, 0.42067f},  {8, 0.13618f},  {16, 0.06298f}, {26, 0.05996f},
        {40, 0.17178f}, {48, 0.51492f}, {56, 0.91094f}, {64, 0.99641f}, {96, 0.99933f}, {127, 0.99997f}};
    for (auto [entry, value] : rows)
        EXPECT_FLOAT_EQ(t[static_cast<size_t>(entry)], value) << "entry " << entry;
    EXPECT_FLOAT_EQ(*std::min_element(t.begin(), t.end()), 0.05996f);
    // The lowest entry is 26. From there the table may not fall towards 127, and rbegin + 101 is
    // entry 26 again, from which it may not fall going back to 0. Together this allows a single
    // trough.
    EXPECT_TRUE(std::is_sorted(t.begin() + 26, t.end()));
    EXPECT_TRUE(std::is_sorted(t.rbegin() + (127 - 26), t.rend()));
}

TEST(DravelTremolo, FullDepthOnDcCyclesEvery12601SamplesDownToSixPercent)
{
    Tremolo trem;
    trem.m.Depth(1.0f);
    // Four cycles and a little more give at least the three restarts needed to compare two
    // spacings. 12601 samples at 44100 Hz are about 3.5 cycles a second.
    const auto gain = trem.Run(Constant(4 * 12601 + 100, 1.0f));
    EXPECT_EQ(gain[0], 1.0f);
    const auto restarts = Restarts(gain);
    ASSERT_GE(restarts.size(), 3u);
    for (size_t k = 1; k < restarts.size(); ++k)
        EXPECT_NEAR(restarts[k] - restarts[k - 1], 12601, 1);
    EXPECT_NEAR(*std::min_element(gain.begin(), gain.end()), 0.060, 0.001);
    EXPECT_LE(*std::max_element(gain.begin(), gain.end()), 1.0f);
}

TEST(DravelTremolo, SpeedKnobReachesElevenPointOneHertz)
{
    Tremolo trem;
    trem.m.Speed(1.0f);
    EXPECT_FLOAT_EQ(trem.m.SpeedHz(), 11.1f);
    trem.m.Depth(1.0f);
    const auto gain = trem.Run(Constant(44100, 1.0f));
    const auto restarts = Restarts(gain);
    ASSERT_GE(restarts.size(), 3u);
    // One cycle lasts 44100 / 11.1 = 3972.97 samples, which whole sample indices cannot show, so
    // the spacing is averaged over the restarts found.
    const double period = double(restarts.back() - restarts.front()) / double(restarts.size() - 1);
    EXPECT_NEAR(44100.0 / period, 11.1, 0.01);
}

TEST(DravelTremolo, DepthZeroInPlaceLeavesTheBlockBitIdentical)
{
    Tremolo trem;
    trem.m.Depth(0.7f);
    trem.Run(Sine(200.0, 0.5, 5000)); // mid-cycle
    trem.m.Depth(0.0f);
    const auto in = WhiteNoise(1.0, 1024, 7);
    // Compared for exact equality: at depth zero the samples must pass through untouched, not be
    // multiplied by a gain close to 1.
    EXPECT_EQ(trem.Run(in), in);
}

TEST(DravelTremolo, DepthZeroAndResetRestartTheCycleAtFullGain)
{
    for (bool viaReset : {false, true}) {
        Tremolo trem;
        trem.m.Depth(1.0f);
        trem.Run(Constant(3000, 1.0f)); // deep in the trough
        if (viaReset)
            trem.m.Reset();
        else {
            // Nothing is processed between the two calls, so setting the depth to zero must itself
            // restart the cycle.
            trem.m.Depth(0.0f);
            trem.m.Depth(1.0f);
        }
        const auto gain = trem.Run(Constant(4, 1.0f));
        EXPECT_EQ(gain[0], 1.0f) << (viaReset ? "Reset" : "Depth(0)");
    }
}

TEST(DravelTremolo, HalfDepthMixesDryAndModulated)
{
    Tremolo trem;
    trem.m.Depth(0.5f);
    // A complete cycle is needed for the lowest table entry to be reached, where the mix gives 0.5
    // + 0.5 * 0.05996 = 0.53.
    const auto gain = trem.Run(Constant(12601, 1.0f));
    EXPECT_NEAR(*std::min_element(gain.begin(), gain.end()), 0.5 + 0.5 * 0.05996, 1e-4);
}
