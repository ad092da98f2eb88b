#include "Dorvek/FX/CNMO/PSTS/CNMO_PSTS_Unit.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace Vorn::Dorvek::FX::CNMO::PSTS;
using namespace TestSupport;

namespace {
template <class U>
void SetUpForPlayer(U& unit, unsigned outputBlock)
{
    unit.SampleRate(44100.0f);
    unit.GrainFrequency(15.0f);
    unit.QualityReduction(3);
    unit.OutputBufferSize(outputBlock);
}
} // namespace

TEST(SongStretch, PlayerGrainIs2940SamplesAndRatioOneIsTheIdentity)
{
    Mono mono;
    SetUpForPlayer(mono, 512);
    EXPECT_EQ(mono.GrainLength(), 2940);
    const auto in = WhiteNoise(0.5, 512 * 40, 4);
    std::vector<float> out(in.size());
    for (std::size_t s = 0; s < in.size(); s += 512) {
        mono.InputBufferSize(512);
        mono.PitchRatio(1.0f);
        mono.Process(in.data() + s, out.data() + s);
    }
    EXPECT_EQ(out, in); // no delay either
}

TEST(SongStretch, StretchesDeliverEveryRequestedFrameOverALongRun)
{
    // A steady level survives any splice, so a frame the stretcher failed to make shows as a 0.
    // 128 -> 256 is the exact x2; 200 -> 256 leaves a fraction of a sample per grain.
    for (unsigned input : {128u, 200u, 100u}) {
        SCOPED_TRACE(testing::Message() << "input " << input);
        Mono mono;
        SetUpForPlayer(mono, 256);
        const std::vector<float> in(input, 0.5f);
        std::vector<float> out(256);
        int maxQueued = 0;
        const int calls = 120 * 44100 / 256;
        for (int call = 0; call < calls; ++call) {
            mono.InputBufferSize(input);
            mono.PitchRatio(1.0f);
            mono.Process(in.data(), out.data());
            if (call > 3 * 2940 / static_cast<int>(input)) { // past the first grains
                for (float v : out)
                    ASSERT_NEAR(v, 0.5f, 1e-6f) << "call " << call;
                maxQueued = std::max(maxQueued, mono.QueuedOutput());
            }
        }
        // The queue neither runs dry nor grows: at most one grain's output and one block wait.
        EXPECT_LE(maxQueued, static_cast<int>(256u * 2940u / input) + 256 + 8);
    }
}

TEST(SongStretch, PitchTwoAtTimeOneRaisesA440HzToneTo880Hz)
{
    Mono mono;
    SetUpForPlayer(mono, 512);
    const auto in = Sine(440.0, 0.5, 512 * 200);
    std::vector<float> out(in.size());
    for (std::size_t s = 0; s < in.size(); s += 512) {
        mono.InputBufferSize(512);
        mono.PitchRatio(2.0f);
        mono.Process(in.data() + s, out.data() + s);
    }
    EXPECT_EQ(mono.ResampledSize(), 256u);
    const std::span<const float> tail(out.data() + 44100, 44100);
    EXPECT_NEAR(DominantFrequencyHz(tail, 600.0, 1200.0), 880.0, 1.0);
}

// The player's extremes with its continuity correction (up to 15 frames either way) on small
// blocks, for a minute of song: every buffer holds what it is asked to (the sanitizer run
// checks the memory) and the tone keeps sounding. The correction changes the resampling
// ratio block by block, so these runs do not hold the pitch exactly.
TEST(SongStretch, PlayerExtremesRunAMinuteInMonoAndStereo)
{
    struct Case {
        float time, pitch;
    };
    for (const Case c : {Case{0.5f, 2.0f}, Case{2.0f, 0.5f}}) {
        for (unsigned block : {64u, 512u}) {
            SCOPED_TRACE(testing::Message() << "time " << c.time << " pitch " << c.pitch << " block " << block);
            Mono mono;
            Stereo stereo;
            SetUpForPlayer(mono, block);
            SetUpForPlayer(stereo, block);
            std::mt19937 jitter(7);
            std::uniform_int_distribution<int> correction(-15, 15);
            const int maxIn = static_cast<int>(2 * block) + 15;
            const auto source = Sine(220.0, 0.5, maxIn + 44100);
            std::vector<float> left(block), right(block), last(static_cast<std::size_t>(44100 / block) * block);
            long consumed = 0;
            bool finite = true;
            const int calls = static_cast<int>(60 * 44100 / block);
            for (int call = 0; call < calls; ++call) {
                const int n = std::max(1, static_cast<int>(c.time * static_cast<float>(block)) + correction(jitter));
                const float* chunk = source.data() + consumed % 44100; // the tone repeats every second
                consumed += n;
                mono.InputBufferSize(static_cast<unsigned>(n));
                mono.PitchRatio(c.pitch);
                mono.Process(chunk, left.data());
                const float* in[2] = {chunk, chunk};
                float* out[2] = {left.data(), right.data()};
                stereo.InputBufferSize(static_cast<unsigned>(n));
                stereo.PitchRatio(c.pitch);
                stereo.Process(in, out);
                finite = finite && AllFinite(left) && AllFinite(right);
                const long keep = calls - static_cast<long>(last.size() / block);
                if (call >= keep)
                    std::copy(right.begin(), right.end(), last.begin() + (call - keep) * block);
            }
            EXPECT_TRUE(finite);
            EXPECT_GT(Rms(last), 0.1); // the tone still sounds (0.35 in)
        }
    }
}
