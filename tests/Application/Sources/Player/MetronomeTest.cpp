/*
 * Checks the metronome by rendering blocks at given frame positions and finding where clicks
 * begin. The fixture loads constant-level clicks, louder for the accent, so a sample's value tells
 * which click is sounding. Run() renders a range and Clicks() reduces it to positions and levels.
 * Tests that need a tempo at once switch the metronome off around SetBpm, because a change while
 * it sounds waits for the next beat. Unless a test sets otherwise, 120 beats a minute at 44100 Hz
 * give 22050 frames a beat.
 */
#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/sxiMetronome.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kAccent = 1.0f, kNormal = 0.5f;

class Metronome : public ::testing::Test {
protected:
    Metronome()
    {
        metronome_.SetInfo(44100, 256);
        SetClick(true, kAccent, 10);
        SetClick(false, kNormal, 10);
        metronome_.SetActive(true);
    }
    void SetClick(bool accent, float level, int frames)
    {
        gpoAudioBuffer click;
        click.AllocateAndUse(frames, 2);
        std::fill(click.data[0], click.data[0] + frames, level);
        // The negated right channel lets Run() notice swapped channels or a click written to one
        // side only.
        std::fill(click.data[1], click.data[1] + frames, -level);
        metronome_.SetBeatSamples(accent, click);
    }
    // Renders [from, to) in blocks; the right channel must mirror the left.
    std::vector<float> Run(uint64_t from, uint64_t to, int block = 256)
    {
        std::vector<float> left(to - from, 0.0f), right(to - from, 0.0f);
        for (uint64_t at = from; at < to; at += static_cast<uint64_t>(block)) {
            // The last block may be short: Run(0, 22051) renders 86 blocks of 256 frames, then one
            // of 35.
            const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(block), to - at));
            metronome_.MixAudio(left.data() + (at - from), right.data() + (at - from), n, at);
        }
        for (std::size_t i = 0; i < left.size(); ++i)
            EXPECT_EQ(right[i], -left[i]) << i;
        return left;
    }
    struct Click {
        uint64_t at;
        float level;
        bool operator==(const Click&) const = default;
    };
    static std::vector<Click> Clicks(const std::vector<float>& out, uint64_t from = 0)
    {
        std::vector<Click> clicks;
        // A click begins where sound follows silence, or at the first sample if that already
        // sounds. Clicks that touch without a silent frame between them would count as one.
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0.0f && (i == 0 || out[i - 1] == 0.0f))
                clicks.push_back({from + i, out[i]});
        return clicks;
    }

    sxi::Metronome metronome_;
};

TEST_F(Metronome, ClicksOnTheBeatGridWithTheAccentOnEachBar)
{
    struct Case {
        float bpm;
        int numerator, denominator;
        uint64_t beat;
    };
    // The tempo counts quarter notes: 44100 * 60 / 90 gives 29400 frames, and the eighths of 6/8
    // at 120 take half of 22050, which is 11025.
    const Case cases[] = {{120, 4, 4, 22050}, {90, 3, 4, 29400}, {120, 6, 8, 11025}};
    for (const auto& c : cases) {
        metronome_.SetActive(false);
        metronome_.SetSignature(c.numerator, c.denominator);
        metronome_.SetBpm(c.bpm);
        metronome_.SetActive(true);
        EXPECT_EQ(static_cast<uint64_t>(metronome_.FramesPerBeat()), c.beat) << c.bpm;
        // Two bars and one beat more, so the accent that opens the third bar is checked too: 9
        // beats in 4/4.
        const int beats = 2 * c.numerator + 1;
        const auto clicks = Clicks(Run(0, c.beat * static_cast<uint64_t>(beats)));
        ASSERT_EQ(clicks.size(), static_cast<std::size_t>(beats)) << c.bpm;
        for (int b = 0; b < beats; ++b) {
            EXPECT_EQ(clicks[static_cast<std::size_t>(b)].at, c.beat * static_cast<uint64_t>(b))
                << c.bpm << " beat " << b;
            EXPECT_EQ(clicks[static_cast<std::size_t>(b)].level, b % c.numerator == 0 ? kAccent : kNormal)
                << c.bpm << " beat " << b;
        }
    }
}

// The block starts at 86 * 256 = 22016 and the beat is due at 22050, so the click must begin 34
// frames in.
TEST_F(Metronome, TheSecondBeatFallsInsideTheBlockAt22016)
{
    Run(0, 22016);
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    metronome_.MixAudio(left.data(), right.data(), 256, 22016);
    EXPECT_EQ(Clicks(left), (std::vector<Click>{{34, kNormal}}));
}

TEST_F(Metronome, BlocksLargerThanItsOwnAreSplitWithoutMovingAClick)
{
    // The metronome was set up for 256 frames, so each call here asks for 16 times as many.
    const auto clicks = Clicks(Run(0, 8 * 22050, 4096));
    ASSERT_EQ(clicks.size(), 8u);
    for (std::size_t b = 0; b < clicks.size(); ++b)
        EXPECT_EQ(clicks[b].at, 22050 * b);
}

TEST_F(Metronome, ATempoChangeWhileSoundingStartsAtTheNextBeatAndTheBarGoesOn)
{
    // Frame 30000 lies between the beats at 22050 and 44100. The old tempo therefore holds up to
    // 44100, and from there beats are 44100 frames apart. That beat is the third of its bar, which
    // puts the next accent two beats later, at 132300.
    Run(0, 30000);
    metronome_.SetBpm(60.0f);
    EXPECT_EQ(metronome_.GetBpm(), 120.0f); // still waiting for the beat
    const auto clicks = Clicks(Run(30000, 44100 + 4 * 44100), 30000);
    const std::vector<Click> expected = {{44100, kNormal}, {88200, kNormal}, {132300, kAccent}, {176400, kNormal}};
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(metronome_.GetBpm(), 60.0f);
    EXPECT_EQ(metronome_.FramesPerBeat(), 44100);
}

TEST_F(Metronome, ABlockAtZeroRestartsTheBarWithAnAccent)
{
    // Ends just after the third beat, so a bar that simply went on would give a normal click next.
    Run(0, 2 * 22050 + 500);
    // The extra frame takes in the first sample of the beat at 22050.
    const auto clicks = Clicks(Run(0, 22050 + 1));
    EXPECT_EQ(clicks, (std::vector<Click>{{0, kAccent}, {22050, kNormal}}));
}

TEST_F(Metronome, AClickLongerThanABeatIsCutAtTheNext)
{
    metronome_.SetActive(false);
    metronome_.SetBpm(240.0f * 4); // 2,756 frames a beat
    metronome_.SetActive(true);
    SetClick(true, kAccent, 5000);
    SetClick(false, kNormal, 5000);
    // Adjoining clicks leave no silence for Clicks() to find, so the samples are read directly. At
    // frame 2756 the level must be 0.5 alone; a first click still sounding would add to it and
    // give 1.5.
    const auto out = Run(0, 2 * 2756);
    EXPECT_EQ(out[2755], kAccent);
    EXPECT_EQ(out[2756], kNormal);
}

TEST_F(Metronome, ClickingAllocatesNothing)
{
    std::vector<float> left(4096), right(4096);
    // Set before counting starts, while the new tempo is taken over inside the counted loop, which
    // runs past the beat at 22050.
    metronome_.SetBpm(90.0f); // pending, taken at a beat
    TestSupport::AllocationCounter count;
    for (uint64_t at = 0; at < 20 * 4096; at += 4096)
        metronome_.MixAudio(left.data(), right.data(), 4096, at);
    EXPECT_EQ(count.Allocations(), 0u);
}

TEST_F(Metronome, RendersNothingWhenSilentByDesignOrWithoutATempo)
{
    struct Case {
        const char* what;
        void (*setUp)(sxi::Metronome&);
    };
    const Case cases[] = {
        {"inactive", [](sxi::Metronome& m) { m.SetActive(false); }},
        {"tempo 0",
         [](sxi::Metronome& m) {
             m.SetActive(false);
             m.SetBpm(0.0f);
             m.SetActive(true);
         }},
        {"negative tempo",
         [](sxi::Metronome& m) {
             m.SetActive(false);
             m.SetBpm(-120.0f);
             m.SetActive(true);
         }},
        {"no sample rate yet", [](sxi::Metronome& m) { m.SetInfo(0, 256); }},
    };
    for (const auto& c : cases) {
        sxi::Metronome m;
        m.SetInfo(44100, 256);
        gpoAudioBuffer click;
        click.AllocateAndUse(10, 2);
        std::fill(click.data[0], click.data[0] + 10, 1.0f);
        m.SetBeatSamples(true, click);
        m.SetActive(true);
        // Applied after activation, so the tempo cases switch off first to make their value count
        // at once.
        c.setUp(m);
        // MixAudio adds to what the buffers hold, so they start with a signal: unchanged values
        // prove that nothing was mixed in and nothing was cleared. The same buffers serve all
        // blocks, so a click in an early one would still show at the end.
        std::vector<float> left(256, 0.125f), right(256, -0.125f);
        for (uint64_t at = 0; at < 4 * 22050; at += 256)
            m.MixAudio(left.data(), right.data(), 256, at);
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(left[static_cast<std::size_t>(i)], 0.125f) << c.what;
            ASSERT_EQ(right[static_cast<std::size_t>(i)], -0.125f) << c.what;
        }
    }
}

} // namespace
