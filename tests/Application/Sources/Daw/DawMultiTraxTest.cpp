// The studio bridge: its track records and how a project binds to them, arming, the
// transport operations, the flags every bound project gets, the master settings kept with
// the project, and the sound of the armed track and of a clip through the whole studio.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/AllocationCounter.h"
#include "Support/MessageLoop.h"
#include "Support/Signals.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using StudioTest::Tracks;

// The parameter picks the layout: true is the tablet, false the phone. Tests create their bridge
// before their project, so the project is destroyed first, and the bridge has to be unbound from
// it before the test body ends.
class Bridge : public ::testing::TestWithParam<bool> {
protected:
    // Each project gets its own folder under the temporary one, so the names used within one test
    // must differ. A test with clips puts the audio files in that folder's Audio subfolder before
    // it binds the project.
    std::unique_ptr<Vorn::DAW::Project> Write(const std::string& name, const std::vector<StudioTest::TrackSpec>& tracks,
                                              bool drums)
    {
        return StudioTest::WriteProject(folder / name, StudioTest::ProjectXml(tracks, drums));
    }
    // Eight tracks are set before a project is bound, which is why the tests find eight records at
    // first and the drums record at index 8 afterwards. The 128 samples match the blocks the sound
    // tests render.
    std::unique_ptr<DawMultiTrax> MakeBridge()
    {
        auto bridge = std::make_unique<DawMultiTrax>(GetParam(), *defaults);
        bridge->SetTracksCount(8);
        bridge->SetBufferSamples(128);
        return bridge;
    }

    // Declared first, so the message loop is destroyed after the folder, the defaults and whatever
    // a test creates.
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
};

TEST_P(Bridge, HasEightUnboundRecordsUntilAProjectBindsItsChannelsInOrder)
{
    auto bridge = MakeBridge();
    ASSERT_EQ(bridge->RecordsCount(), 8);
    for (int i = 0; i < 8; ++i) {
        // A uid of -1 means no project was ever bound. After binding, a record that found no
        // channel has 0 instead.
        EXPECT_EQ(bridge->Track(i).nodeUid, -1) << i;
        EXPECT_TRUE(bridge->Track(i).GetProperty(Ids::recButton).isVoid()) << i;
    }
    EXPECT_EQ(bridge->GetArmedTrack(), -1);

    // Five audio channels and no drums: the other three records and the drums one stay empty.
    auto project = Write("five", Tracks(5), false);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    // Binding adds the ninth record, for the drums, even though this project has no drums channel.
    ASSERT_EQ(bridge->RecordsCount(), 9);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bridge->Track(i).nodeUid, StudioTest::kFirstTrack + i) << i;
        EXPECT_NE(bridge->Track(i).node, nullptr) << i;
    }
    for (int i = 5; i < 9; ++i) {
        auto& record = bridge->Track(i);
        EXPECT_EQ(record.nodeUid, 0) << i;
        EXPECT_EQ(record.node, nullptr) << i;
        // An empty record has no node to write to, so the value is dropped and reads back as void.
        record.SetProperty(Ids::muteButton, true);
        EXPECT_TRUE(record.GetProperty(Ids::muteButton).isVoid()) << i;
    }
    EXPECT_EQ(bridge->Drums().record, &bridge->Track(8));
    EXPECT_EQ(bridge->Drums().index, 8);
    EXPECT_EQ(bridge->GetArmedTrack(), 0);
    // The project is destroyed before the bridge here, so the bridge must let go of it first.
    ASSERT_TRUE(bridge->setCurrentProject(nullptr));
}

TEST_P(Bridge, ArmingOneTrackDisarmsTheOthersAndDisarmingClearsOnlyThatTrack)
{
    auto bridge = MakeBridge();
    auto project = Write("arm", Tracks(8), true);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    ASSERT_EQ(bridge->Drums().record->nodeUid, StudioTest::kDrumsId);
    // The drums are armed through the raw property, so the loop over nine records also shows that
    // arming track 3 clears the drums.
    bridge->Drums().record->SetProperty(Ids::recButton, true);

    bridge->Track(3).SetArm(true);
    EXPECT_EQ(bridge->GetArmedTrack(), 3);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(bridge->Track(i).IsArmed(), i == 3) << i;

    // Track 5 was not armed, so disarming it must leave track 3 alone.
    bridge->Track(5).SetArm(false);
    EXPECT_TRUE(bridge->Track(3).IsArmed());
    bridge->Track(3).SetArm(false);
    EXPECT_EQ(bridge->GetArmedTrack(), -1);
    ASSERT_TRUE(bridge->setCurrentProject(nullptr));
}

TEST_P(Bridge, LoopPointsTempoAndLoopAreStoredOnThePlaylistOnlyWithAProject)
{
    auto bridge = MakeBridge();
    // With no project bound the bridge still remembers the points and returns them, but there is
    // no playlist to store them on.
    bridge->SetLoopPoints(44100, 88200);
    EXPECT_EQ(bridge->GetLoopStart(), 44100);
    EXPECT_EQ(bridge->GetLoopEnd(), 88200);

    auto project = Write("loop", Tracks(8), true);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    // A value tree is a handle to shared data, so this copy sees what the bridge writes to the
    // playlist later on.
    auto playlist = project->getMainGroup().findItemWithName("Playlist").getNode();
    EXPECT_DOUBLE_EQ(static_cast<double>(playlist[Ids::loopStart]), 0.0); // the earlier call stored nothing
    bridge->SetLoopPoints(4000, 8000);
    bridge->SetLoopActive(true);
    bridge->SetBpm(90.0f);
    EXPECT_EQ(static_cast<int>(playlist[Ids::loopStart]), 4000);
    EXPECT_EQ(static_cast<int>(playlist[Ids::loopEnd]), 8000);
    EXPECT_TRUE(static_cast<bool>(playlist[Ids::loopActive]));
    EXPECT_FLOAT_EQ(static_cast<float>(playlist[Ids::playlistBpm]), 90.0f);
    EXPECT_TRUE(bridge->IsLoopActive());
    // The tempo has to reach the engine's transport as well as the playlist property.
    EXPECT_FLOAT_EQ(bridge->Engine().getTransport()->getTempo(), 90.0f);

    // Moving the position must not start the transport.
    bridge->SetPosition(1000);
    EXPECT_EQ(bridge->Position(), 1000);
    EXPECT_TRUE(bridge->IsTransportStopped());
    bridge->TransportPlay();
    EXPECT_FALSE(bridge->IsTransportStopped());
    bridge->TransportStop();
    EXPECT_TRUE(bridge->IsTransportStopped());
    ASSERT_TRUE(bridge->setCurrentProject(nullptr));
}

TEST_P(Bridge, MonitorFlagsReachEveryNewlyBoundProject)
{
    auto bridge = MakeBridge();
    // The flags are set once, before any project exists. The second pass of the loop shows that
    // they are applied at every binding and not used up by the first.
    bridge->SetMonitorEnabledWhenArmed(true);
    bridge->SetMonitorEnableDuringPlayback(false);
    for (const char* name : {"first", "second"}) {
        auto project = Write(name, Tracks(8), true);
        // The monitor buttons of the first eight channels are written as off, so reading them as
        // on can only be the work of the binding.
        for (int i = 0; i < 8; ++i)
            project->getMainGroup().findItemWithName("Core").getChild(i).getNode().setProperty(Ids::monitorButton,
                                                                                               false, nullptr);
        ASSERT_TRUE(bridge->setCurrentProject(project.get())) << name;
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(static_cast<bool>(bridge->Track(i).GetProperty(Ids::monitorButton))) << name << " " << i;
            EXPECT_FALSE(static_cast<bool>(bridge->Track(i).GetProperty(Ids::monitorDuringPlayback)))
                << name << " " << i;
        }
        ASSERT_TRUE(bridge->setCurrentProject(nullptr));
    }
}

TEST_P(Bridge, MasterSettingsSurviveASaveAndARebindOfTheReloadedFile)
{
    auto bridge = MakeBridge();
    auto& master = bridge->MasterFx();
    int row = 0;
    // Finds the first row that has parameter info and does not belong to a track, because only
    // such a row is a master setting. The row differs between layouts, so it is searched for, and
    // each layout must have at least one.
    while (master.IsTrackParameter(row) || master.ParamInfo(row) == nullptr)
        ++row;
    {
        auto project = Write("master", Tracks(8), true);
        ASSERT_TRUE(bridge->setCurrentProject(project.get()));
        // Set after binding, because the value is kept with the bound project and has to be in it
        // when the save below runs.
        bridge->SetMasterParam(0, row, 0.25f);
        ASSERT_TRUE(project->save().wasOk());
        ASSERT_TRUE(bridge->setCurrentProject(nullptr));
    }
    // The file is read into a new project and bound to a new bridge, so 0.25 cannot be left over
    // in the first project's memory or the first bridge's effects.
    Vorn::DAW::Project reloaded(juce::File((folder / "master" / "Song.daw").string()), ".daw");
    auto bridgeAgain = MakeBridge();
    ASSERT_TRUE(bridgeAgain->setCurrentProject(&reloaded));
    EXPECT_FLOAT_EQ(bridgeAgain->MasterFx().GetParameter(row), 0.25f);
    ASSERT_TRUE(bridgeAgain->setCurrentProject(nullptr));
}

TEST_P(Bridge, AProjectThatCannotBeSavedIsNotSwitchedAway)
{
    auto bridge = MakeBridge();
    auto first = Write("first", Tracks(8), true);
    auto second = Write("second", Tracks(3), true);
    ASSERT_TRUE(bridge->setCurrentProject(first.get()));
    // Marks the project as having unsaved changes, so that switching away has something to save.
    first->changed();
    // The project's folder becomes a file: the save cannot write it.
    std::filesystem::remove_all(folder / "first");
    juce::File((folder / "first").string()).replaceWithText("in the way");
    EXPECT_FALSE(bridge->setCurrentProject(second.get()));
    EXPECT_EQ(bridge->Engine().getProject(), first.get());
    // The second project has only three tracks, so a uid on record 7 shows that the records still
    // belong to the first one and were not half switched.
    EXPECT_EQ(bridge->Track(7).nodeUid, StudioTest::kFirstTrack + 7);
    // Goes straight to the engine, since unbinding through the bridge would attempt the same
    // impossible save. The project is destroyed before the bridge, so the engine must not keep it.
    bridge->Engine().setProject(nullptr);
}

TEST(OldProjects, MoveIntoTheDocumentsFolderExceptTheScratchTakeAndNamesAlreadyThere)
{
    TestSupport::TempFolder folder;
    const juce::File old((folder / "private" / "recorder").string());
    const juce::File documents((folder / "Documents").string());
    // "Old Song" exists only in the old place and can move. "Taken" exists in both, with different
    // contents, so an overwrite in either direction would show.
    for (const char* made : {"private/recorder/Old Song", "private/recorder/Taken", "Documents/Taken"})
        std::filesystem::create_directories(folder / made);
    ASSERT_TRUE(old.getChildFile("Old Song").getChildFile("tracks.xml").replaceWithText("old song"));
    ASSERT_TRUE(old.getChildFile("temprec.wav").replaceWithText("scratch"));
    ASSERT_TRUE(old.getChildFile("Taken").getChildFile("tracks.xml").replaceWithText("older"));
    ASSERT_TRUE(documents.getChildFile("Taken").getChildFile("tracks.xml").replaceWithText("newer"));

    DawMultiTrax::MoveProjectsFromOldLocation(old, documents);
    EXPECT_EQ(documents.getChildFile("Old Song").getChildFile("tracks.xml").loadFileAsString(), "old song");
    EXPECT_FALSE(old.getChildFile("Old Song").exists());
    // The scratch take must stay where it was, and the check after this one rules out a copy as
    // well.
    EXPECT_TRUE(old.getChildFile("temprec.wav").existsAsFile());
    EXPECT_FALSE(documents.getChildFile("temprec.wav").exists());
    // Neither copy of a name both folders hold is lost.
    EXPECT_EQ(documents.getChildFile("Taken").getChildFile("tracks.xml").loadFileAsString(), "newer");
    EXPECT_EQ(old.getChildFile("Taken").getChildFile("tracks.xml").loadFileAsString(), "older");
    // Without an old folder nothing happens.
    DawMultiTrax::MoveProjectsFromOldLocation(juce::File((folder / "none").string()), documents);
    EXPECT_TRUE(documents.getChildFile("Old Song").isDirectory());
}

// Renders blocks of the studio; returns the two outputs of the last one.
struct Rendered {
    std::vector<float> left, right;
};

// Plays audio through the whole studio in both layouts. SetUp connects a rig with its six slots
// bypassed, a test then writes and binds its project, and Block feeds the bridge one buffer at a
// time. Consecutive calls render consecutive stretches of the song, because the transport and the
// fader carry on from one to the next.
class StudioSound : public Bridge {
protected:
    void SetUp() override
    {
        dsp.SetSampleRate(44100.0f);
        // With the six slots bypassed the rig only clips, so the expected output can be worked out
        // from the input alone.
        for (int s = 1; s <= 6; ++s)
            dsp.Bypass(s, true);
        bridge = MakeBridge();
        bridge->SetDspEngine(&dsp);
        bridge->SetMonitorEnabledWhenArmed(true);
    }
    // Runs even when a failed assertion ends the test body early, so the project is always asked
    // to unbind before the members are destroyed.
    void TearDown() override { ASSERT_TRUE(bridge->setCurrentProject(nullptr)); }
    // Turns the master effects off so that the output can be compared with exact levels. The
    // switches have different parameter numbers in the two layouts. Call it after binding, because
    // the master settings are kept with the project.
    void MasterEffectsOff()
    {
        static constexpr int kPhoneSwitches[] = {4, 8, 12};
        static constexpr int kTabletSwitches[] = {5, 11, 17, 27};
        if (GetParam())
            for (int p : kTabletSwitches)
                bridge->SetMasterParam(0, p, 0.0f);
        else
            for (int p : kPhoneSwitches)
                bridge->SetMasterParam(0, p, 0.0f);
    }
    Rendered Block(const std::vector<float>& input)
    {
        Rendered out{std::vector<float>(input.size()), std::vector<float>(input.size())};
        // Process takes a non-const input pointer, so it gets a copy and the caller's samples stay
        // intact for comparison.
        auto in = input;
        bridge->Process(in.data(), out.left.data(), out.right.data(), static_cast<int>(in.size()));
        return out;
    }

    // The order of these members matters: the rig holds a pointer to the host and the bridge one
    // to the rig, so they must be destroyed in reverse, the bridge first and the host last.
    EngineTestHost host;
    DspEngine dsp{&host};
    // Outlives the bridge, which may still be bound to it when a test stops early.
    std::unique_ptr<Vorn::DAW::Project> project;
    std::unique_ptr<DawMultiTrax> bridge;
};

// Within 0.01 dB of the expected value, or both below -120 dB.
::testing::AssertionResult WithinHundredthDb(float actual, float expected)
{
    // The factor in brackets is about 0.00115, so an expected 0.7071 may be off by about 0.0008.
    // The added 1e-6 is -120 dB and keeps samples near zero from having to match exactly.
    const float tolerance = std::abs(expected) * (std::pow(10.0f, 0.01f / 20.0f) - 1.0f) + 1e-6f;
    if (std::abs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within 0.01 dB of " << expected;
}

TEST_P(StudioSound, TheArmedTrackPlaysTheClippedInstrumentAtHalfPowerOnBothSides)
{
    project = Write("armed", Tracks(8), true);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    MasterEffectsOff();
    // A sine that overdrives the rig's final clip.
    const auto sine = TestSupport::Sine(440.0, 1.5, 128 * 4);
    for (int b = 0; b < 4; ++b) {
        const std::vector<float> input(sine.begin() + b * 128, sine.begin() + (b + 1) * 128);
        const auto out = Block(input);
        if (b == 0)
            continue; // the fader ramps up from silence over the first block
        for (std::size_t i = 0; i < input.size(); ++i) {
            // The clip limits to 1 and the centre position gives each side the square root of one
            // half: an input of 1.5 is expected as 0.7071, one of 0.4 as 0.2828.
            const float expected = std::clamp(input[i], -1.0f, 1.0f) * std::sqrt(0.5f);
            ASSERT_TRUE(WithinHundredthDb(out.left[i], expected)) << "block " << b << " frame " << i;
            ASSERT_TRUE(WithinHundredthDb(out.right[i], expected)) << "block " << b << " frame " << i;
        }
    }
}

TEST_P(StudioSound, AClipOnATrackWithFxOffSoundsAtItsPlace)
{
    // 300 is no multiple of the block length: the clip begins 44 frames into the third block (2 *
    // 128 + 44) and ends at 500, inside the fourth. The start and the end are thus both tested in
    // the middle of a block.
    constexpr int kStart = 300;
    const auto tone = TestSupport::Sine(1000.0, 0.5, 200);
    auto tracks = Tracks(8);
    // With its fx off the track skips the rig, so the clip is expected at its own level times the
    // pan gain.
    tracks[1].attributes = "fxButton=\"0\"";
    tracks[1].children = "<AUDIOCLIP id=\"C1\" name=\"tone\" clipId=\"1\" audioFile=\"tone.wav\" playStartSample=\"" +
                         std::to_string(kStart) +
                         "\" waveStartSample=\"0\" waveEndSample=\"200\" totalLength=\"200\" amplitude=\"1.0\""
                         " fadeInSample=\"0\" fadeOutSample=\"200\"/>";
    std::filesystem::create_directories(folder / "clip" / "Audio");
    // 24 bits keep the rounding near 1e-7, below the 1e-6 floor of the comparison; 16 bits would
    // not. The file must exist before the project is bound.
    ASSERT_TRUE(DawTest::WriteWav(folder / "clip" / "Audio" / "tone.wav", {tone}, 24));
    project = Write("clip", tracks, true);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    MasterEffectsOff();
    // Binding arms track 0, so it is disarmed to leave the clip as the only source.
    bridge->Track(0).SetArm(false);

    const std::vector<float> silence(128, 0.0f);
    Block(silence); // the fader ramps up
    bridge->SetPosition(0);
    bridge->TransportPlay();
    std::vector<float> left;
    // Five blocks make 640 frames, enough to hold the clip's last sample at 499.
    for (int b = 0; b < 5; ++b) {
        const auto out = Block(silence);
        left.insert(left.end(), out.left.begin(), out.left.end());
    }
    for (int i = 0; i < kStart; ++i)
        ASSERT_EQ(left[static_cast<std::size_t>(i)], 0.0f) << i;
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(WithinHundredthDb(left[static_cast<std::size_t>(kStart + i)],
                                      tone[static_cast<std::size_t>(i)] * std::sqrt(0.5f)))
            << i;
    bridge->TransportStop();
}

TEST_P(StudioSound, TheRenderPathAllocatesNothing)
{
    // Every track gets a clip of 44100 samples. The 51 blocks rendered below cover only 6528, so
    // all eight clips keep playing while allocations are counted.
    auto tracks = Tracks(8);
    for (int t = 0; t < 8; ++t)
        tracks[static_cast<std::size_t>(t)].children =
            "<AUDIOCLIP id=\"C" + std::to_string(t) + "\" name=\"tone\" clipId=\"" + std::to_string(t + 1) +
            "\" audioFile=\"tone.wav\" playStartSample=\"0\" waveStartSample=\"0\" waveEndSample=\"44100\""
            " totalLength=\"44100\" amplitude=\"1.0\" fadeInSample=\"0\" fadeOutSample=\"44100\"/>";
    std::filesystem::create_directories(folder / "alloc" / "Audio");
    ASSERT_TRUE(DawTest::WriteWav(folder / "alloc" / "Audio" / "tone.wav", {TestSupport::Sine(440.0, 0.3, 44100)}, 16));
    project = Write("alloc", tracks, true);
    ASSERT_TRUE(bridge->setCurrentProject(project.get()));
    bridge->TransportPlay();
    const auto input = TestSupport::Sine(220.0, 0.5, 128);
    // Sized before the count starts, so the render helper itself allocates nothing.
    std::vector<float> in(128), left(128), right(128);
    const auto render = [&] {
        std::copy(input.begin(), input.end(), in.begin());
        bridge->Process(in.data(), left.data(), right.data(), 128);
    };
    // The first block is rendered outside the count, which covers the steady state only.
    render();
    {
        TestSupport::AllocationCounter count;
        for (int b = 0; b < 50; ++b)
            render();
        EXPECT_EQ(count.Allocations(), 0u);
    }
    // A silent render could also pass the count, so the peak shows that sound was really produced.
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.1f);
    bridge->TransportStop();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Bridge, ::testing::Values(true, false),
                         [](const auto& layout) { return layout.param ? "Tablet" : "Phone"; });
// The derived fixture is a test suite of its own and is not covered by the instantiation of
// Bridge, so it needs this one to run.
INSTANTIATE_TEST_SUITE_P(Layouts, StudioSound, ::testing::Values(true, false),
                         [](const auto& layout) { return layout.param ? "Tablet" : "Phone"; });

} // namespace
