#include "Dorvek/TK/TK_DelayLine.h"

#include "Support/AllocationCounter.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Vorn::Dorvek::TK;

TEST(TKDelayLine, DelaysByWholeSamplesAndResetsToSilence)
{
    DelayLine line;
    line.Initialize(10);
    for (int d : {0, 1, 7, 10}) {
        line.Delay(d);
        line.Reset();
        const auto x = TestSupport::WhiteNoise(1.0, 50, 3);
        for (int i = 0; i < 50; ++i) {
            const float y = line.Process(x[static_cast<size_t>(i)]);
            ASSERT_EQ(y, i >= d ? x[static_cast<size_t>(i - d)] : 0.0f) << "delay " << d << " sample " << i;
        }
    }
    // Out of range delays are held at the ends instead of reading outside the line.
    line.Delay(50);
    EXPECT_EQ(line.GetDelay(), 10);
    line.Delay(-3);
    EXPECT_EQ(line.GetDelay(), 0);
}

TEST(TKCombFB, ImpulseResponseRepeatsWithFeedbackPowersEveryDelayPlusOne)
{
    struct Case {
        unsigned delay;
        float feedback;
    };
    for (const Case c : {Case{9, 0.5f}, Case{0, -0.75f}, Case{40, 0.9f}}) {
        CombFB comb;
        comb.Initialize(64);
        comb.Delay(c.delay);
        comb.FeedBack(c.feedback);
        comb.Reset();
        const int period = static_cast<int>(c.delay) + 1;
        for (int i = 0; i < 6 * period; ++i) {
            const float y = comb.Process(i == 0 ? 1.0f : 0.0f);
            const float expected = i % period == 0 ? std::pow(c.feedback, static_cast<float>(i / period)) : 0.0f;
            ASSERT_NEAR(y, expected, 1e-6f) << "delay " << c.delay << " sample " << i;
        }
        // Reset clears the loop.
        comb.Reset();
        EXPECT_EQ(comb.Process(0.0f), 0.0f);
        for (int i = 0; i < 3 * period; ++i)
            ASSERT_EQ(comb.Process(0.0f), 0.0f);
    }
}

TEST(TKDelayLineLinearInterp, InterpolatesBetweenNeighbouringSamples)
{
    DelayLineLinearInterp line;
    ASSERT_TRUE(line.Initialize(100));
    const auto x = TestSupport::WhiteNoise(1.0, 400, 11);
    std::vector<float> y(400);

    std::vector<float> delays(400, 0.0f);
    line.Process(x.data(), delays.data(), y.data(), 400);
    EXPECT_EQ(y, x);

    line.Reset();
    delays.assign(400, 1.5f);
    line.Process(x.data(), delays.data(), y.data(), 400);
    for (size_t i = 2; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(y[i], 0.5f * (x[i - 1] + x[i - 2])) << i;
    EXPECT_EQ(line.GetDelay(), 1.5f);

    // A delay below one sample mixes the input with the sample before it, across wraps.
    line.Reset();
    delays.assign(400, 0.25f);
    line.Process(x.data(), delays.data(), y.data(), 400);
    for (size_t i = 1; i < x.size(); ++i)
        ASSERT_NEAR(y[i], 0.75f * x[i] + 0.25f * x[i - 1], 1e-6f) << i;

    // The longest delay, and hostile delays held inside the line.
    line.Reset();
    delays.assign(400, 100.0f);
    line.Process(x.data(), delays.data(), y.data(), 400);
    for (size_t i = 100; i < x.size(); ++i)
        ASSERT_EQ(y[i], x[i - 100]) << i;
    delays.assign(400, std::numeric_limits<float>::quiet_NaN());
    delays[1] = 1.0e9f;
    delays[2] = -5.0f;
    line.Process(x.data(), delays.data(), y.data(), 400);
    EXPECT_EQ(y[0], x[0]);
    EXPECT_EQ(y[2], x[2]);
}

// A loop that feeds the line from its own reads, run as its owners run it: the stretch that
// ReadsNoneWritten allows read whole and written after, one sample at a time where it allows
// none. Sweeping delays from near 0 to beyond the line, NaN among them, give the samples of
// one Process call a sample, bit for bit, across the line's wraps.
TEST(TKDelayLineLinearInterp, BlockReadsAndWritesGiveTheSamplesOfProcess)
{
    const auto x = TestSupport::WhiteNoise(1.0, 3000, 5);
    std::vector<float> delays(x.size());
    for (size_t i = 0; i < delays.size(); ++i)
        delays[i] = 70.0f + 69.5f * static_cast<float>(std::sin(0.01 * static_cast<double>(i))) +
                    (i % 997 == 0 ? 1.0e9f : 0.0f);
    delays[1500] = std::numeric_limits<float>::quiet_NaN();
    DelayLineLinearInterp bySample, byBlock;
    ASSERT_TRUE(bySample.Initialize(130));
    ASSERT_TRUE(byBlock.Initialize(130));
    const auto fedBack = [](float in, float read) { return in + 0.9f * read; };
    std::vector<float> want(x.size()), got(x.size());
    float last = 0.0f;
    for (size_t i = 0; i < x.size(); ++i) {
        const float w = fedBack(x[i], last);
        bySample.Process(&w, &delays[i], &want[i], 1);
        last = want[i];
    }
    last = 0.0f;
    int blocks = 0;
    for (int at = 0; at < static_cast<int>(x.size());) {
        const int left = std::min(static_cast<int>(x.size()) - at, 128);
        const int m = byBlock.ReadsNoneWritten(&delays[static_cast<size_t>(at)], left);
        if (m == 0) {
            const float w = fedBack(x[static_cast<size_t>(at)], last);
            byBlock.Process(&w, &delays[static_cast<size_t>(at)], &got[static_cast<size_t>(at)], 1);
            last = got[static_cast<size_t>(at++)];
            continue;
        }
        byBlock.Read(&delays[static_cast<size_t>(at)], &got[static_cast<size_t>(at)], m);
        std::vector<float> w(static_cast<size_t>(m));
        for (int i = 0; i < m; ++i) {
            w[static_cast<size_t>(i)] = fedBack(x[static_cast<size_t>(at + i)], last);
            last = got[static_cast<size_t>(at + i)];
        }
        byBlock.Write(w.data(), m);
        at += m;
        ++blocks;
    }
    EXPECT_GT(blocks, 20); // the long delays did run as blocks
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << i;
    EXPECT_EQ(byBlock.GetDelay(), bySample.GetDelay());
}

TEST(TKDelayLineLinearInterpPcr, GlideReachesItsTargetInTargetSamplesAndStays)
{
    DelayLineLinearInterpPcrControlled line;
    ASSERT_TRUE(line.Initialize(1000));
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kJump);
    line.Delay(100.0f);
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kGlide);
    EXPECT_EQ(line.GetDelay(), 100.0f);

    line.Delay(200.0f);
    for (int i = 1; i <= 300; ++i) {
        line.Process(0.0f);
        if (i < 200) {
            ASSERT_LT(line.GetDelay(), 200.0f) << i;
        } else {
            ASSERT_EQ(line.GetDelay(), 200.0f) << i;
        }
        if (i == 100) {
            EXPECT_FLOAT_EQ(line.GetDelay(), 150.0f);
        }
    }
    // Gliding down as well.
    line.Delay(50.0f);
    for (int i = 1; i <= 50; ++i)
        line.Process(0.0f);
    EXPECT_EQ(line.GetDelay(), 50.0f);
}

TEST(TKDelayLineLinearInterpPcr, JumpAppliesAtOnceAndTinyGlideTargetsJump)
{
    DelayLineLinearInterpPcrControlled line;
    line.Initialize(64);
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kJump);
    line.Delay(10.0f);
    const auto x = TestSupport::WhiteNoise(1.0, 64, 2);
    for (int i = 0; i < 64; ++i) {
        const float y = line.Process(x[static_cast<size_t>(i)]);
        ASSERT_EQ(y, i >= 10 ? x[static_cast<size_t>(i - 10)] : 0.0f) << i;
    }
    // In glide mode a target of 1 sample or less would divide by itself: it jumps.
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kGlide);
    for (float target : {1.0f, 0.5f, 0.0f}) {
        line.Delay(target);
        EXPECT_EQ(line.GetDelay(), target);
        const float y = line.Process(3.0f);
        EXPECT_TRUE(std::isfinite(y)) << target;
    }
    EXPECT_EQ(line.Process(2.0f), 2.0f); // delay 0: the input itself
}

TEST(TKDelayLineLinearInterpPcr, GlideReplaysTheLineAtTheChangedSpeed)
{
    // A ramp in the line: while the delay grows by 0.5 per sample the output advances by
    // 0.5 per sample (half speed, an octave down), as a slowed clock would play it.
    DelayLineLinearInterpPcrControlled line;
    line.Initialize(1000);
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kJump);
    line.Delay(100.0f);
    line.ChangeMode(DelayLineLinearInterpPcrControlled::kGlide);
    float t = 0.0f;
    for (int i = 0; i < 300; ++i)
        line.Process(t++);
    line.Delay(200.0f);
    float previous = line.Process(t++);
    for (int i = 1; i < 199; ++i) {
        const float y = line.Process(t++);
        ASSERT_NEAR(y - previous, 0.5f, 1e-3f) << i;
        previous = y;
    }
}

TEST(TKDelayLineXFaded, RingIsThePowerOfTwoAboveDelayPlusBlock)
{
    struct Case {
        int maxDelay;
        int block;
        int ring;
    };
    for (const Case c : {Case{1000, 128, 2048}, Case{896, 128, 2048}, Case{895, 128, 1024}, Case{10, 4, 16}}) {
        DelayLineXFaded line;
        line.SetMaxBufferSize(c.block);
        line.SetMaxDelaySamples(c.maxDelay);
        EXPECT_EQ(line.GetRingSize(), c.ring) << c.maxDelay << "/" << c.block;
    }
    // The maximum only grows.
    DelayLineXFaded line;
    line.SetMaxBufferSize(128);
    line.SetMaxDelaySamples(1000);
    line.SetMaxDelaySamples(100);
    EXPECT_EQ(line.GetMaxDelaySamples(), 1000);
    EXPECT_EQ(line.GetRingSize(), 2048);
}

TEST(TKDelayLineXFaded, MaximumTimeWaitsForTheSampleRate)
{
    DelayLineXFaded line;
    line.SetMaxBufferSize(128);
    line.SetMaxDelayTime(20.0f);
    EXPECT_EQ(line.GetRingSize(), 0);
    std::vector<float> io(128, 1.0f);
    line.Process(io.data(), 128); // no ring yet: silence, no crash
    EXPECT_EQ(io[0], 0.0f);
    line.SetSampleRate(44100.0f);
    EXPECT_EQ(line.GetMaxDelaySamples(), 882);
    EXPECT_EQ(line.GetRingSize(), 1024);
}

namespace {

struct XFadedFixture {
    DelayLineXFaded line;
    float t = 0.0f; // the input is a ramp, so each output names the input sample it came from

    explicit XFadedFixture(int delay)
    {
        line.SetMaxBufferSize(16);
        line.SetSampleRate(44100.0f);
        line.SetMaxDelaySamples(400);
        line.SetDelaySamples(delay);
        line.Reset();
    }
    std::vector<float> Block(int n = 16)
    {
        std::vector<float> io(static_cast<size_t>(n));
        for (float& v : io)
            v = t++;
        line.Process(io.data(), n);
        return io;
    }
    // Delay in force for an output sample produced at input time now.
    static float Lag(float now, float out) { return now - out; }
};

} // namespace

TEST(TKDelayLineXFaded, DelayChangeFadesLinearlyOverTheTapDistance)
{
    XFadedFixture f(100);
    for (int i = 0; i < 20; ++i)
        f.Block();
    f.line.SetDelaySamples(60); // 40 samples apart: a 40-sample fade
    EXPECT_TRUE(f.line.IsFading());
    std::vector<float> out;
    const float start = f.t;
    for (int i = 0; i < 3; ++i)
        for (float v : f.Block())
            out.push_back(v);
    // Sample i of the fade = old·(1 − i/40) + new·(i/40), old and new taps 40 apart.
    for (int i = 0; i < 48; ++i) {
        const float now = start + static_cast<float>(i);
        const float oldTap = now - 100.0f, newTap = now - 60.0f;
        const float g = i < 40 ? static_cast<float>(i) / 40.0f : 1.0f;
        ASSERT_NEAR(out[static_cast<size_t>(i)], oldTap + g * (newTap - oldTap), 1e-3f) << i;
    }
    EXPECT_FALSE(f.line.IsFading());
}

TEST(TKDelayLineXFaded, ChangesDuringAFadeQueueAndTheLastOneWins)
{
    XFadedFixture f(100);
    for (int i = 0; i < 20; ++i)
        f.Block();
    f.line.SetDelaySamples(70); // a 30-sample fade
    f.Block();
    f.line.SetDelaySamples(300); // waits
    f.line.SetDelaySamples(250); // replaces the waiting change
    EXPECT_EQ(f.line.GetDelaySamples(), 250);
    // The first fade ends 14 samples into the next block; the queued change then fades on
    // over |70 − 250| samples, starting mid-block.
    std::vector<float> out;
    std::vector<float> when;
    for (int b = 0; b < 20; ++b) {
        const float start = f.t;
        const auto block = f.Block();
        for (size_t i = 0; i < block.size(); ++i) {
            out.push_back(block[i]);
            when.push_back(start + static_cast<float>(i));
        }
    }
    // Just after the first fade: wholly the 70-sample tap.
    EXPECT_NEAR(XFadedFixture::Lag(when[14], out[14]), 70.0f, 1e-3f);
    // At the end of everything the line delays by exactly the last value asked for.
    for (size_t i = out.size() - 64; i < out.size(); ++i)
        ASSERT_EQ(XFadedFixture::Lag(when[i], out[i]), 250.0f) << i;
    EXPECT_FALSE(f.line.IsFading());
}

TEST(TKDelayLineXFaded, ProcessesWithoutAllocatingAndInPlaceEqualsOutOfPlace)
{
    XFadedFixture a(37), b(37);
    const auto x = TestSupport::WhiteNoise(1.0, 16 * 40, 4);
    std::vector<float> outA(x.size()), ioB = x;
    {
        TestSupport::AllocationCounter count;
        for (size_t s = 0; s < x.size(); s += 16) {
            if (s == 160) {
                a.line.SetDelaySamples(5);
                b.line.SetDelaySamples(5);
            }
            a.line.Process(x.data() + s, outA.data() + s, 16);
            b.line.Process(ioB.data() + s, 16);
        }
        EXPECT_EQ(count.Allocations(), 0u);
    }
    EXPECT_EQ(outA, ioB);
    for (size_t i = 37; i < 160; ++i)
        ASSERT_EQ(outA[i], x[i - 37]) << i;
    for (size_t i = 160 + 32; i < x.size(); ++i)
        ASSERT_EQ(outA[i], x[i - 5]) << i;
}
