// Mixdowns and single-track renders of the studio: what the file holds (the clips summed
// through the faders at their places, the length the span and the tail give), and that the
// studio is back in real time afterwards, also when the render fails, is aborted or cannot
// start, with an older file at the same path kept whole.

#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "DAW/ProjectIds.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using namespace StudioTest;

constexpr double kMinus6dBFS = 0.50118723;
constexpr int kToneStart = 10000;
constexpr int kToneLength = 44100;
constexpr int kLowStart = 30000;
constexpr int kLowLength = 52050;
// The longest track ends here.
constexpr int kTracksEnd = kLowStart + kLowLength;

int64_t MixdownFrames(int64_t end) { return (end + kBounceTail) / 1024 * 1024; }

class StudioMixdown : public StudioRenders {
protected:
    // Track 1: a -6 dBFS 1 kHz tone; track 2: a quieter 220 Hz tone overlapping it; both fx off.
    void OpenTwoClips(bool output = true)
    {
        tone = TestSupport::Sine(1000.0, kMinus6dBFS, kToneLength);
        low = TestSupport::Sine(220.0, 0.2, kLowLength);
        WriteClipFile("tone.wav", tone);
        WriteClipFile("low.wav", low);
        auto tracks = Tracks(8);
        tracks[1] = {"fxButton=\"0\"", ClipXml(1, "tone.wav", kToneStart, kToneLength)};
        tracks[2] = {"fxButton=\"0\"", ClipXml(2, "low.wav", kLowStart, kLowLength)};
        Open(tracks, output);
    }
    // The sum of the clips at frame i, through unity faders and the centred pan.
    float Expected(int64_t i) const
    {
        float sum = 0.0f;
        if (i >= kToneStart && i < kToneStart + kToneLength)
            sum += tone[static_cast<std::size_t>(i - kToneStart)];
        if (i >= kLowStart && i < kLowStart + kLowLength)
            sum += low[static_cast<std::size_t>(i - kLowStart)];
        return sum * std::sqrt(0.5f);
    }

    std::vector<float> tone, low;
};

struct SpanCase {
    const char* name;
    bool withDrumSong;
    int64_t songFrames;
    int64_t end;
};

class MixdownSpan : public StudioMixdown, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(MixdownSpan, HoldsTheClipsSummedThroughTheFadersAndLeavesTheStudioLive)
{
    const auto& param = GetParam();
    OpenTwoClips();
    drums.songFrames = param.songFrames;
    const auto mix = folder / "mix.wav";
    ASSERT_TRUE(bridge->BounceTracksTo(mix.c_str(), param.withDrumSong));
    EXPECT_TRUE(bridge->IsBounceModeActive());
    // The project is offline while it renders: nothing is saved.
    EXPECT_FALSE(bridge->DocumentSave());
    EXPECT_FALSE(std::filesystem::exists(folder / "song" / "tracks.xml"));
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(ended, std::vector<bool>{true});

    const auto audio = ReadStereo(mix);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.bits, 16);
    ASSERT_EQ(static_cast<int64_t>(audio.left.size()), MixdownFrames(param.end));
    for (const auto* side : {&audio.left, &audio.right}) {
        for (int64_t i = 0; i < kTracksEnd + 1000; ++i)
            ASSERT_TRUE(WithinHundredthDbOr16Bit((*side)[static_cast<std::size_t>(i)], Expected(i))) << "frame " << i;
        // The -6 dBFS tone alone, before the low one starts: about -9 dBFS on each side.
        const std::span<const float> alone(side->data() + kToneStart + 1000, 16384);
        EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(alone, 1000.0)), -9.01, 0.01);
    }

    // Back in real time: bounce mode off, the drum engine's too, the armed track heard.
    EXPECT_TRUE(InRealTime());
    EXPECT_EQ(drums.modes, (std::vector<bool>{true, false}));
    EXPECT_NEAR(LivePeak(), 0.5f * std::sqrt(0.5f), 1e-4f);
    EXPECT_TRUE(bridge->DocumentSave());
    EXPECT_TRUE(std::filesystem::exists(folder / "song" / "tracks.xml"));
}

INSTANTIATE_TEST_SUITE_P(Spans, MixdownSpan,
                         ::testing::Values(SpanCase{"TracksOnly", false, 400000, kTracksEnd},
                                           SpanCase{"LongerDrumSong", true, 400000, 400000},
                                           SpanCase{"ShorterDrumSong", true, 1000, kTracksEnd}),
                         [](const auto& generated) { return std::string(generated.param.name); });

TEST_F(StudioMixdown, WithoutDrumsMutesThemForTheBounceOnlyAndSpansTheAudioTracks)
{
    OpenTwoClips();
    drums.songFrames = 400000;
    auto& drumsTrack = *bridge->Drums().record;
    ASSERT_NE(drumsTrack.node, nullptr);
    const auto mix = folder / "nodrums.wav";
    ASSERT_TRUE(bridge->BounceTracksNoMasterCompAndEqTo(mix.c_str()));
    EXPECT_TRUE(static_cast<bool>(drumsTrack.GetProperty(Ids::muteButton)));
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(ReadStereo(mix).left.size(), static_cast<std::size_t>(MixdownFrames(kTracksEnd)));
    EXPECT_FALSE(static_cast<bool>(drumsTrack.GetProperty(Ids::muteButton)));
    EXPECT_EQ(drums.modes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(InRealTime());

    // A drums channel the user had muted stays muted.
    drumsTrack.SetProperty(Ids::muteButton, true);
    ASSERT_TRUE(bridge->BounceTracksNoMasterCompAndEqTo(mix.c_str()));
    ASSERT_TRUE(RunUntilEnded(2));
    EXPECT_TRUE(static_cast<bool>(drumsTrack.GetProperty(Ids::muteButton)));
}

TEST_F(StudioMixdown, ATrackWithoutClipsRendersNothingAndTheNextMixdownWritesItsOwnFile)
{
    OpenTwoClips();
    const auto empty = folder / "empty.wav";
    ASSERT_TRUE(bridge->BounceTo(empty.c_str(), 3));
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(empty));
    EXPECT_TRUE(InRealTime());

    const auto mix = folder / "mix.wav";
    ASSERT_TRUE(bridge->BounceTracksTo(mix.c_str(), false));
    ASSERT_TRUE(RunUntilEnded(2));
    EXPECT_EQ(ended, (std::vector<bool>{true, true}));
    EXPECT_EQ(ReadStereo(mix).left.size(), static_cast<std::size_t>(MixdownFrames(kTracksEnd)));
}

TEST_F(StudioMixdown, ASingleTrackIsRenderedBeforeItsFaderAndPan)
{
    OpenTwoClips();
    bridge->Track(1).SetProperty(Ids::volumeFader, 0.2);
    bridge->Track(1).SetProperty(Ids::panSlider, 0.0);
    const auto alone = folder / "track1.wav";
    ASSERT_TRUE(bridge->BounceTo(alone.c_str(), 1));
    ASSERT_TRUE(RunUntilEnded());
    const auto audio = ReadStereo(alone);
    ASSERT_GE(audio.left.size(), static_cast<std::size_t>(kToneStart + kToneLength));
    for (int i = 0; i < kToneStart + kToneLength; ++i) {
        const float expected = i < kToneStart ? 0.0f : tone[static_cast<std::size_t>(i - kToneStart)];
        ASSERT_TRUE(WithinHundredthDbOr16Bit(audio.left[static_cast<std::size_t>(i)], expected)) << i;
        ASSERT_TRUE(WithinHundredthDbOr16Bit(audio.right[static_cast<std::size_t>(i)], expected)) << i;
    }
    EXPECT_TRUE(InRealTime());
}

TEST_F(StudioMixdown, ThatCannotStartReturnsFalseAndTheLiveOutputIsHeardAgain)
{
    struct Case {
        const char* name;
        bool output;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"no audio-output node", false, folder / "mix.wav"},
        {"a folder standing where the file goes", true, folder / "taken"},
        {"a relative path", true, "mix.wav"},
    };
    std::filesystem::create_directories(folder / "taken");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (bridge != nullptr) {
            ASSERT_TRUE(bridge->setCurrentProject(nullptr));
        }
        listener.reset();
        bridge.reset();
        ended.clear();
        drums.modes.clear();
        OpenTwoClips(c.output);
        auto& drumsTrack = *bridge->Drums().record;
        EXPECT_FALSE(bridge->BounceTracksTo(c.path.c_str(), false));
        EXPECT_FALSE(bridge->BounceTracksNoMasterCompAndEqTo(c.path.c_str()));
        EXPECT_FALSE(static_cast<bool>(drumsTrack.GetProperty(Ids::muteButton)));
        EXPECT_TRUE(InRealTime());
        // Without an audio-output node nothing is heard live either.
        if (c.output) {
            EXPECT_NEAR(LivePeak(), 0.5f * std::sqrt(0.5f), 1e-4f);
        }
        loop.RunFor(std::chrono::milliseconds(20));
        EXPECT_TRUE(InRealTime());
        EXPECT_FALSE(std::filesystem::exists(folder / "mix.wav"));
        EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
    }
}

TEST_F(StudioMixdown, AbortedEndsWithAnErrorInRealTimeAndKeepsTheOlderFile)
{
    OpenTwoClips();
    const auto mix = folder / "mix.wav";
    ASSERT_TRUE(bridge->BounceTracksTo(mix.c_str(), false));
    ASSERT_TRUE(RunUntilEnded());
    const auto before = ReadStereo(mix).left;

    // A longer mixdown over the same file, aborted before its first block (the bounce
    // thread renders only while this thread pumps messages).
    bridge->Track(2).SetProperty(Ids::volumeFader, 0.3);
    drums.songFrames = 4000000;
    ASSERT_TRUE(bridge->BounceTracksTo(mix.c_str(), true));
    bridge->BounceTracksAbort();
    EXPECT_FALSE(bridge->Engine().getAudioGraph()->isNonRealtime());
    EXPECT_FALSE(bridge->Engine().getTransport()->isNonRealtime());
    ASSERT_TRUE(RunUntilEnded(2));
    EXPECT_EQ(ended, (std::vector<bool>{true, false}));
    EXPECT_TRUE(InRealTime());
    EXPECT_EQ(ReadStereo(mix).left, before);
    EXPECT_NEAR(LivePeak(), 0.5f * std::sqrt(0.5f), 1e-4f);
}

} // namespace
