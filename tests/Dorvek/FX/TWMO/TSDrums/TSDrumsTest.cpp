#include "Dorvek/FX/TWMO/TSDrums/TWMO_TSDrums_Module.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

using namespace Vorn::Dorvek;
using FX::TWMO::TSDrums::Module;
using FX::TWMO::TSDrums::Status;

namespace {
constexpr int kW = 1102; // 25 ms at 44.1 kHz

// A loop held in memory; reads fail from failAtRead on (counting every Read call).
class MemoryIn : public TK::Stream::In {
public:
    MemoryIn(std::vector<float> l, std::vector<float> r) : l_(std::move(l)), r_(std::move(r))
    {
        d_.frames = static_cast<int>(l_.size());
        d_.channels = 2;
        d_.sampleRate = 44100.0f;
    }
    const TK::Stream::Descriptor& GetDescriptor() const override { return d_; }
    void Seek(int frame) override { pos_ = frame; }
    int Read(float** ch, int frames) override
    {
        if (reads_++ >= failAtRead || pos_ + frames > d_.frames)
            return 0;
        std::copy_n(l_.begin() + pos_, frames, ch[0]);
        std::copy_n(r_.begin() + pos_, frames, ch[1]);
        pos_ += frames;
        return 1;
    }
    int failAtRead = 1 << 30;

private:
    std::vector<float> l_, r_;
    TK::Stream::Descriptor d_;
    int pos_ = 0;
    int reads_ = 0;
};

class MemoryOut : public TK::Stream::Out {
public:
    MemoryOut() { d_ = {0, 2, 44100.0f}; }
    const TK::Stream::Descriptor& GetDescriptor() const override { return d_; }
    void Write(const float** ch, int frames) override
    {
        l.insert(l.end(), ch[0], ch[0] + frames);
        r.insert(r.end(), ch[1], ch[1] + frames);
        writes.push_back(frames);
    }
    std::vector<float> l, r;
    std::vector<int> writes;

private:
    TK::Stream::Descriptor d_;
};

// Decaying noise hits starting on block boundaries, with quiet between them.
std::vector<float> DrumLoop(const std::vector<int>& hitBlocks, int blocks, uint32_t seed)
{
    std::vector<float> x(static_cast<std::size_t>(blocks * kW) + 517, 0.0f); // a partial block at the end
    const auto noise = TestSupport::WhiteNoise(0.8, 8000, seed);
    for (int b : hitBlocks)
        for (int i = 0; i < 8000 && b * kW + i < static_cast<int>(x.size()); ++i)
            x[static_cast<std::size_t>(b * kW + i)] =
                noise[static_cast<std::size_t>(i)] * static_cast<float>(std::exp(-i / 600.0));
    return x;
}

// Where each hit starts: the first sample above the threshold after a quiet stretch.
std::vector<std::size_t> HitStarts(const std::vector<float>& x)
{
    std::vector<std::size_t> starts;
    std::size_t quiet = 10000;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) > 0.05f && quiet > 2000)
            starts.push_back(i);
        quiet = std::fabs(x[i]) > 1e-4f ? 0 : quiet + 1;
    }
    return starts;
}
} // namespace

TEST(TSDrums, RatioOneIsTheIdentityIn25msBlocks)
{
    const auto l = DrumLoop({0, 9, 17}, 30, 1), r = DrumLoop({4, 9, 25}, 30, 2);
    MemoryIn in(l, r);
    MemoryOut out;
    Module m;
    EXPECT_EQ(m.TimeStretch(in, out, 1.0f), Status::kFinished);
    EXPECT_EQ(out.l, l);
    EXPECT_EQ(out.r, r);
    EXPECT_EQ(out.writes.front(), kW);
    EXPECT_EQ(out.writes.back(), 517); // the partial block keeps its length
    EXPECT_FLOAT_EQ(m.progress.load(), 1.0f);
}

TEST(TSDrums, RatioTwoDoublesTheLengthAndKeepsEveryAttack)
{
    const std::vector<int> hits = {0, 8, 16, 24, 32};
    const auto l = DrumLoop(hits, 40, 3), r = DrumLoop(hits, 40, 4);
    MemoryIn in(l, r);
    MemoryOut out;
    Module m;
    ASSERT_EQ(m.TimeStretch(in, out, 2.0f), Status::kFinished);
    EXPECT_NEAR(static_cast<double>(out.l.size()) / static_cast<double>(l.size()), 2.0, 0.05);
    const auto before = HitStarts(l), after = HitStarts(out.l);
    ASSERT_EQ(before.size(), hits.size());
    ASSERT_EQ(after.size(), hits.size());
    const std::size_t attack = 44100 * 5 / 1000;
    for (std::size_t h = 0; h < hits.size(); ++h) {
        const double src = TestSupport::Rms(std::span<const float>(l.data() + before[h], attack));
        const double got = TestSupport::Rms(std::span<const float>(out.l.data() + after[h], attack));
        EXPECT_NEAR(TestSupport::ToDb(got), TestSupport::ToDb(src), 1.0) << "hit " << h;
    }
    // Blocks between the hits were lengthened, none beyond three times the target.
    const auto& plan = m.Plan();
    EXPECT_GT(*std::max_element(plan.begin(), plan.end()), kW);
    EXPECT_LE(*std::max_element(plan.begin(), plan.end()), 3 * 2 * kW);
}

TEST(TSDrums, ShorterLoopsShrinkAndATinyLoopIsCopied)
{
    const auto l = DrumLoop({0, 12}, 24, 5);
    MemoryIn in(l, l);
    MemoryOut out;
    Module m;
    ASSERT_EQ(m.TimeStretch(in, out, 0.5f), Status::kFinished);
    EXPECT_NEAR(static_cast<double>(out.l.size()) / static_cast<double>(l.size()), 0.5, 0.1);
    EXPECT_TRUE(TestSupport::AllFinite(out.l));

    const std::vector<float> tiny(300, 0.25f);
    MemoryIn tinyIn(tiny, tiny);
    MemoryOut tinyOut;
    ASSERT_EQ(m.TimeStretch(tinyIn, tinyOut, 2.0f), Status::kFinished);
    EXPECT_EQ(tinyOut.l, tiny);
}

TEST(TSDrums, AFailedReadStopsAndIsReportedAndCancelStopsAfterTheBlock)
{
    const auto l = DrumLoop({0, 10}, 20, 6);
    {
        MemoryIn in(l, l);
        in.failAtRead = 20 + 5; // the first pass reads 20 blocks; the sixth block of the render fails
        MemoryOut out;
        Module m;
        EXPECT_EQ(m.TimeStretch(in, out, 1.5f), Status::kReadFailed);
        EXPECT_EQ(out.writes.size(), 5u); // nothing written for the block that failed
    }
    {
        MemoryIn in(l, l);
        in.failAtRead = 3; // during the onset pass: nothing written at all
        MemoryOut out;
        Module m;
        EXPECT_EQ(m.TimeStretch(in, out, 1.5f), Status::kReadFailed);
        EXPECT_TRUE(out.writes.empty());
    }
    {
        MemoryIn in(l, l);
        MemoryOut out;
        Module m;
        m.cancel = true;
        EXPECT_EQ(m.TimeStretch(in, out, 1.5f), Status::kCancelled);
        EXPECT_TRUE(out.writes.empty());
        EXPECT_FALSE(m.cancel.load()); // cleared, so the module can run again
        EXPECT_EQ(m.TimeStretch(in, out, 1.5f), Status::kFinished);
    }
    {
        MemoryIn in(l, l);
        MemoryOut out;
        Module m;
        EXPECT_EQ(m.TimeStretch(in, out, 0.0f), Status::kBadRequest);
        EXPECT_EQ(m.TimeStretch(in, out, std::nanf("")), Status::kBadRequest);
        EXPECT_TRUE(out.writes.empty());
    }
}

// A loop must last its length at the new tempo to the frame: a loop that comes out short
// leaves a gap before its repeat. Loops with hits far apart, close together, on every other
// block, or none at all, with a partial last block or whole blocks only. Hits on every other
// block leave too little between them to halve the loop: it comes out longer, never shorter.
TEST(TSDrums, TheLoopLastsItsLengthTimesTheRatioToTheFrame)
{
    const struct {
        const char* name;
        std::vector<int> hits;
        int blocks;
        float lowest; // the smallest ratio the blocks between the hits can reach
    } loops[] = {
        {"sparse", {0, 20, 40}, 48, 0.0f},
        {"dense", {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, 20, 0.7f},
        {"late hit", {0, 37}, 39, 0.0f},
        {"no hit", {}, 30, 0.0f},
    };
    const float ratios[] = {0.5f, 85.0f / 120.0f, 0.9f, 1.2f, 120.0f / 85.0f, 2.0f, 2.5f};
    for (const auto& loop : loops)
        for (const int tail : {0, 517})
            for (const float ratio : ratios) {
                auto l = DrumLoop(loop.hits, loop.blocks, 7);
                l.resize(static_cast<std::size_t>(loop.blocks * kW + tail));
                MemoryIn in(l, l);
                MemoryOut out;
                Module m;
                ASSERT_EQ(m.TimeStretch(in, out, ratio), Status::kFinished);
                const auto expected = std::llround(static_cast<double>(l.size()) * static_cast<double>(ratio));
                const auto made = static_cast<long long>(out.l.size());
                if (ratio >= loop.lowest)
                    EXPECT_EQ(made, expected) << loop.name << " tail " << tail << " ratio " << ratio;
                else
                    EXPECT_GT(made, expected) << loop.name << " tail " << tail << " ratio " << ratio;
                EXPECT_EQ(std::accumulate(m.Plan().begin(), m.Plan().end(), 0LL), made);
                EXPECT_TRUE(TestSupport::AllFinite(out.l));
            }
}

// Two beats at 85 BPM (31,129 frames a beat) make two beats at 120 BPM, 44,100 frames: the
// ratio alone gives 44,099.4, so the caller asks for the length itself.
TEST(TSDrums, AnExactLengthIsKeptAndTheHitsStayInPlace)
{
    const std::vector<int> hits = {0, 14, 28, 42};
    auto l = DrumLoop(hits, 56, 8);
    l.resize(2 * 31129);
    MemoryIn in(l, l);
    MemoryOut out;
    Module m;
    ASSERT_EQ(m.TimeStretch(in, out, 85.0f / 120.0f, 44100), Status::kFinished);
    ASSERT_EQ(out.l.size(), 44100u);
    // Each hit lands where the ratio puts it, within a block.
    const auto before = HitStarts(l), after = HitStarts(out.l);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t h = 0; h < before.size(); ++h)
        EXPECT_NEAR(static_cast<double>(after[h]), static_cast<double>(before[h]) * 85.0 / 120.0, kW) << "hit " << h;
}
