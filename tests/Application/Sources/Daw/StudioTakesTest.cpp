// Takes through the whole studio on the main thread: a take that ends becomes a clip of the
// armed track at its record start, with the file and the tempo it had when it ended, even
// when the next take has started before the main thread got round to it; a stop while the
// transport is still counting in adds nothing; the project length grows with the takes.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

constexpr int kBlock = 128;
constexpr float kLevel = 0.25f;

struct Clip {
    std::string file;
    int64_t start = 0;
    int64_t end = 0;
    double bpm = 0.0;
};

class StudioTakes : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(StudioTest::Tracks(8), true));
        bridge.SetTracksCount(8);
        bridge.SetBufferSamples(kBlock);
        bridge.SetMonitorEnabledWhenArmed(true);
        ASSERT_TRUE(bridge.setCurrentProject(project.get()));
    }
    void TearDown() override { ASSERT_TRUE(bridge.setCurrentProject(nullptr)); }

    void Blocks(int count)
    {
        std::vector<float> in(kBlock), left(kBlock), right(kBlock);
        for (int b = 0; b < count; ++b) {
            std::fill(in.begin(), in.end(), kLevel);
            bridge.Process(in.data(), left.data(), right.data(), kBlock);
        }
    }
    // Records a take of `blocks` blocks from `position` at `bpm`, stopping the recording only.
    void Take(int position, float bpm, int blocks)
    {
        bridge.SetBpm(bpm);
        bridge.SetPosition(position);
        bridge.TransportPlay();
        bridge.TransportRecordStart();
        Blocks(blocks);
        bridge.TransportRecordStop();
    }
    std::vector<Clip> ClipsOf(int track)
    {
        std::vector<Clip> clips;
        const auto& tree = bridge.Track(track).node->getItem().getNode();
        for (const auto& child : tree)
            if (child.hasType(Ids::AUDIOCLIP))
                clips.push_back(
                    {child[Ids::audioFile].toString().toStdString(), Values::readInt64(child[Ids::playStartSample]),
                     Values::readInt64(child[Ids::playEndSample]), Values::readDouble(child[Ids::recordedBpm])});
        std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.start < b.start; });
        return clips;
    }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Vorn::DAW::Project> project;
    DawMultiTrax bridge{true, *defaults};
};

TEST_F(StudioTakes, AStopAndAReRecordBeforeTheMainThreadRunsGiveEachTakeItsOwnFilePlaceAndTempo)
{
    Take(4400, 100.0f, 10);
    // The second take starts before the first one's clip is made.
    Take(88200, 140.0f, 20);
    bridge.TransportStop();
    EXPECT_TRUE(ClipsOf(0).empty()); // nothing is made before the main thread's turn
    bridge.RunMainThreadTasks();

    const auto clips = ClipsOf(0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].file, "Audio.wav");
    EXPECT_EQ(clips[0].start, 4400);
    EXPECT_EQ(clips[0].end, 4400 + 10 * kBlock);
    EXPECT_DOUBLE_EQ(clips[0].bpm, 100.0);
    EXPECT_EQ(clips[1].file, "Audio(2).wav");
    EXPECT_EQ(clips[1].start, 88200);
    EXPECT_EQ(clips[1].end, 88200 + 20 * kBlock);
    EXPECT_DOUBLE_EQ(clips[1].bpm, 140.0);
    for (int t = 1; t < 8; ++t)
        EXPECT_TRUE(ClipsOf(t).empty()) << t;

    // The take holds the dry input, and a second run makes no second clip of it.
    const auto take = DawTest::ReadFirstChannel(folder / "song" / "Audio" / "Audio.wav");
    ASSERT_EQ(take.samples.size(), static_cast<std::size_t>(10 * kBlock));
    EXPECT_NEAR(take.samples.front(), kLevel, 1e-4f);
    EXPECT_NEAR(take.samples.back(), kLevel, 1e-4f);
    bridge.RunMainThreadTasks();
    EXPECT_EQ(ClipsOf(0).size(), 2u);
    // The clip record is one undoable step.
    EXPECT_EQ(project->getUndoManager()->getUndoDescription(), "Clip Record");
}

TEST_F(StudioTakes, ATakeLaidOverAnOlderOneCutsItAtTheTakesEdges)
{
    Take(0, 120.0f, 40);
    bridge.TransportStop();
    bridge.RunMainThreadTasks();
    Take(10 * kBlock, 120.0f, 10);
    bridge.TransportStop();
    bridge.RunMainThreadTasks();
    const auto clips = ClipsOf(0);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].end, 10 * kBlock);
    EXPECT_EQ(clips[1].file, "Audio(2).wav");
    EXPECT_EQ(clips[2].start, 20 * kBlock);
    EXPECT_EQ(clips[2].end, 40 * kBlock);
}

TEST_F(StudioTakes, AStopWhileCountingInAddsNoClip)
{
    bridge.SetPosition(0);
    bridge.ArmRecordPreroll(100 * kBlock);
    bridge.TransportPlay();
    bridge.TransportRecordStart();
    Blocks(5);
    ASSERT_TRUE(bridge.IsPrerolling());
    bridge.TransportRecordStop();
    bridge.TransportStop();
    bridge.RunMainThreadTasks();
    EXPECT_TRUE(ClipsOf(0).empty());
}

TEST_F(StudioTakes, ATakeOnATrackDisarmedBeforeTheMainThreadRunsAddsNoClip)
{
    Take(0, 120.0f, 4);
    bridge.TransportStop();
    bridge.Track(0).SetArm(false);
    bridge.RunMainThreadTasks();
    EXPECT_TRUE(ClipsOf(0).empty());
}

TEST_F(StudioTakes, StoppingARecordingGrowsTheProjectToTenTimesTheLongestTrackPlusAMinute)
{
    auto playlist = project->getMainGroup().findItemWithName("Playlist").getNode();
    // A short take leaves the hour the project already has.
    Take(0, 120.0f, 4);
    EXPECT_EQ(Values::readInt(playlist[Ids::projectLength]), 3600);

    // A clip ending at 40 minutes: 10 x 2400 s + 60 s.
    auto clip = project->createNewItem(Ids::AUDIOCLIP, "long");
    clip.getNode().setProperty(Ids::playEndSample, "105840000.0", nullptr);
    bridge.Track(3).node->getItem().addChild(clip, -1, false);
    bridge.TransportRecordStart();
    bridge.TransportRecordStop();
    EXPECT_EQ(Values::readInt(playlist[Ids::projectLength]), 24060);
    EXPECT_EQ(bridge.Engine().getTransport()->getProjectLengthInSamples(), 24060LL * 44100);
    EXPECT_EQ(bridge.MaxRecordFrames(), 105840000);
    bridge.TransportStop();
}

} // namespace
