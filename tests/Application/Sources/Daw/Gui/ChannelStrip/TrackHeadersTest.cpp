// The tablet's track headers on the real studio bridge with an eight-track project (track 0
// armed) and the real tracks view: the switches follow the project tree whoever changes it,
// arming goes one track at a time, and a touch selects the header's lane.

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Recorder/FakeRecorderStudio.h"
#include "DAW/ProjectIds.h"
#include "StripFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StudioTest;

// Joins nine real headers to the real project and to the real tracks view, with a fake timeline
// that records what the headers ask for. Header state is read from the switches and studio state
// from the bridge, so a test can change either side and check the other. Audio track t sits in row
// t + 1, since the drums take row 0.
class Headers : public StudioRenders {
protected:
    void SetUp() override
    {
        StudioRenders::SetUp();
        Open(Tracks(8));
        studio = std::make_unique<RecorderMultiTrax>(*bridge);
        engine.recorderStudio = studio.get();
        engine.studioEngineAnswer = &bridge->Engine();
        tracks = std::make_shared<TimeLineTracksViewController>(timeline, manager);
        timeline.tracks = tracks.get();
        // Nine rows of 70 points: the drum row and eight audio rows.
        tracks->view()->setFrame({100, 0, 900, 9 * 70});
        host.window().addSubview(tracks->view());
        tracks->createTracks();
        tracks->rebuildTracks();
        // The headers are built after the engine has its studio and the tracks view has its rows,
        // because they read the studio while loading.
        for (int t = 0; t < 8; ++t)
            audio.push_back(AudioHeader(t));
        drums = std::make_shared<DrumsHeaderViewController>(bridge->Drums().record->node->getItem());
        Place(*drums, 0);
        // Setting up may itself call the timeline, so the log is emptied and each test sees just
        // its own calls.
        timeline.calls.clear();
    }
    void TearDown() override
    {
        // The headers follow the project's nodes and use the studio, so they are released first.
        // The tracks view, the studio and the base fixture follow in that order.
        audio.clear();
        drums.reset();
        tracks->view()->removeFromSuperview();
        tracks.reset();
        engine.studioEngineAnswer = nullptr;
        engine.recorderStudio = nullptr;
        studio.reset();
        StudioRenders::TearDown();
    }
    std::shared_ptr<AudioHeaderViewController> AudioHeader(int track)
    {
        auto header = std::make_shared<AudioHeaderViewController>(bridge->Track(track).node->getItem(), track);
        // These outlets exist on audio headers alone. They are set before Place, which asks for
        // the view and so loads it.
        header->fxButton = std::make_shared<UXSwitch>();
        header->recButton = std::make_shared<UXSwitch>();
        header->fxAnimationView = Platform::UI::ImageView::make();
        Place(*header, track + 1);
        return header;
    }
    // As the studio stacks them: the drum header on top, audio header i at 70 x (i + 1).
    void Place(TimeLineHeaderViewController& header, int row)
    {
        // The parameter is the base type, so the casts find out which header it is and give the
        // mute and solo switches to the right class.
        if (auto* a = dynamic_cast<AudioHeaderViewController*>(&header)) {
            a->muteButton = std::make_shared<UXSwitch>();
            a->soloButton = std::make_shared<UXSwitch>();
        } else if (auto* d = dynamic_cast<DrumsHeaderViewController*>(&header)) {
            d->muteButton = std::make_shared<UXSwitch>();
            d->soloButton = std::make_shared<UXSwitch>();
        }
        // The timeline is handed over before view() is first called, so it is there while the
        // header loads.
        header.setTimeLineViewController(&timeline);
        header.view()->setFrame({0, 70.0f * static_cast<float>(row), 100, 70});
        host.window().addSubview(header.view());
    }
    // Reads what the eight switches show, not what the project holds, so a header that missed a
    // change gives a wrong list.
    std::vector<float> ArmSwitches() const
    {
        std::vector<float> out;
        for (const auto& h : audio)
            out.push_back(h->recButton->value());
        return out;
    }
    // Builds the expected switch list with one track armed. Only(3) is eight zeros with a 1 at
    // index 3, and an index outside 0 to 7 would write past the list.
    static std::vector<float> Only(int track)
    {
        std::vector<float> out(8, 0.0f);
        out[static_cast<std::size_t>(track)] = 1;
        return out;
    }

    StudioControlsTest::NoLayouts noLayouts;
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    TimeLineManager manager;
    TestSupport::UI::FakeTimeLineViewController timeline;
    std::unique_ptr<RecorderMultiTrax> studio;
    std::shared_ptr<TimeLineTracksViewController> tracks;
    std::vector<std::shared_ptr<AudioHeaderViewController>> audio;
    std::shared_ptr<DrumsHeaderViewController> drums;
};

TEST_F(Headers, TheyReadTheStudioWhenTheyLoad)
{
    // The project opens with track 0 armed and no header has been touched, so this state can come
    // only from reading the studio at load.
    EXPECT_EQ(ArmSwitches(), Only(0));
    for (const auto& h : audio)
        EXPECT_EQ(h->muteButton->value(), 0);
}

TEST_F(Headers, AMuteFromTheChannelStripShowsInTheHeaderThroughTheTree)
{
    // This strip has no link to the headers. The mute can reach header 2 only through the project,
    // and header 3 shows that it does not spread.
    auto strip = std::make_shared<AudioChannelStrip>(2, ChannelStripViewController::Setup{true, false});
    StripTest::GiveControls(*strip);
    strip->view();
    strip->muteButton->setValue(1);
    strip->muteTouched(strip->muteButton.get());
    EXPECT_EQ(audio[2]->muteButton->value(), 1);
    EXPECT_EQ(audio[3]->muteButton->value(), 0);

    // And the other way: the header's solo is the track's, which the strip reads next time.
    audio[4]->soloButton->setValue(1);
    audio[4]->soloButtonPressed(audio[4]->soloButton.get());
    EXPECT_TRUE(bridge->Track(4).IsSolo());
    // Set straight on the bridge with no control involved, so the drum header has to follow the
    // project by itself.
    bridge->Drums().SetMute(true);
    EXPECT_EQ(drums->muteButton->value(), 1);
}

TEST_F(Headers, WithNoTrackArmedAPressArmsAndSelectsTheLaneAndEveryHeaderFollows)
{
    // The project's own armed track is released first, otherwise the press below would ask for a
    // freeze.
    bridge->Track(0).SetArm(false);
    EXPECT_EQ(ArmSwitches(), std::vector<float>(8, 0.0f));
    audio[3]->recButton->setValue(1);
    audio[3]->recButtonPressed(audio[3]->recButton.get());
    EXPECT_EQ(bridge->GetArmedTrack(), 3);
    // The whole list is compared, so the other seven switches must stay at 0 while header 3 shows
    // its arm.
    EXPECT_EQ(ArmSwitches(), Only(3));
    // Lanes count the drums as 0, so track 3 is lane 4.
    EXPECT_EQ(tracks->getSelectedTrack(), 4);
    EXPECT_EQ(timeline.calls.back(), "updateChannelStrip");

    // The armed track's own switch leaves it armed.
    audio[3]->recButton->setValue(0);
    audio[3]->recButtonPressed(audio[3]->recButton.get());
    EXPECT_EQ(bridge->GetArmedTrack(), 3);
    EXPECT_EQ(ArmSwitches(), Only(3));
}

TEST_F(Headers, WithAnotherTrackArmedAPressAsksForTheFreezeFirst)
{
    audio[5]->recButton->setValue(1);
    audio[5]->recButtonPressed(audio[5]->recButton.get());
    // The full log is compared, so the order matters too: the freeze from track 0 to track 5 is
    // asked for before the channel strip is updated.
    EXPECT_EQ(timeline.calls, (std::vector<std::string>{"startTrackFreeze 0 5", "updateChannelStrip"}));
    // The selection moves at once to lane 6, although the arm itself is still waiting for the
    // freeze.
    EXPECT_EQ(tracks->getSelectedTrack(), 6);
    EXPECT_EQ(bridge->GetArmedTrack(), 0) << "the freeze arms it once done";
}

TEST_F(Headers, WhileTheTransportRunsARecordPressChangesNothingAndShowsTheTruth)
{
    studio->TransportPlay();
    // Track 2 is unarmed and has its switch flipped on, while track 0 is armed and has its switch
    // flipped off. Both must return to what the project says.
    for (const int track : {2, 0}) {
        audio[static_cast<std::size_t>(track)]->recButton->setValue(track == 0 ? 0.0f : 1.0f);
        audio[static_cast<std::size_t>(track)]->recButtonPressed(
            audio[static_cast<std::size_t>(track)]->recButton.get());
        EXPECT_EQ(ArmSwitches(), Only(0)) << track;
    }
    EXPECT_EQ(bridge->GetArmedTrack(), 0);
    // A refused press does not select the lane or update the strip either, so nothing at all
    // reaches the timeline.
    EXPECT_TRUE(timeline.calls.empty());
    // The transport is stopped before the fixture takes the studio apart.
    studio->TransportStop();
}

TEST_F(Headers, AnEffectsPressSetsTheTracksEffectsAndEveryHeaderShowsItsOwn)
{
    for (const float fx : {1.0f, 0.0f}) {
        audio[6]->fxButton->setValue(fx);
        audio[6]->fxButtonPressed(audio[6]->fxButton.get());
        EXPECT_EQ(bridge->Track(6).IsFx(), fx != 0);
        // The neighbour is compared with the studio's own answer for track 5, so the test does not
        // depend on how the project sets that track's effects.
        EXPECT_EQ(audio[5]->fxButton->value(), studio->IsFx(5) ? 1 : 0);
    }
    bridge->Track(1).SetFx(true);
    EXPECT_EQ(audio[1]->fxButton->value(), 1) << "set elsewhere, shown here";
}

TEST_F(Headers, TouchingTheDrumHeaderSelectsRowZeroAndShowsItsStrip)
{
    // Track 0 is armed, so this press also logs a freeze request. The log is cleared below to
    // leave the tap's own call.
    audio[2]->recButtonPressed(audio[2]->recButton.get()); // selects row 3 first
    ASSERT_EQ(tracks->getSelectedTrack(), 3);
    timeline.calls.clear();
    host.advance(1);
    // The drum header spans 100 by 70 points from the origin, so this is its centre.
    host.tap({50, 35});
    EXPECT_EQ(tracks->getSelectedTrack(), 0);
    EXPECT_EQ(timeline.calls, (std::vector<std::string>{"updateChannelStrip"}));
    host.advance(1);
    // The last header starts at 560, so its centre is at 595. It belongs to track index 7, which
    // is lane 8.
    host.tap({50, 70 * 8 + 35});
    EXPECT_EQ(tracks->getSelectedTrack(), 8) << "audio header 7 selects the last row";
}

} // namespace

namespace {

// On a scripted studio, to see what a header asks of it; its item is a real project's track.
TEST(HeadersOnAScriptedStudio, AnEffectsPressAndALostArmUnfreezeTheTrack)
{
    StudioControlsTest::NoLayouts noLayouts;
    TestSupport::UI::Host host;
    TestSupport::UI::FakeAppEngine engine;
    RecorderTest::FakeRecorderStudio studio;
    engine.recorderStudio = &studio;
    TestSupport::TempFolder folder;
    auto project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(StudioTest::Tracks(2), true));
    // The header gets the item and the index separately. It watches the item for changes, while
    // the index is what it passes to the studio, hence the 1 in each recorded call.
    auto track = project->getMainGroup().findItemWithName("Core").getChild(1);
    auto header = std::make_shared<AudioHeaderViewController>(track, 1);
    header->fxButton = std::make_shared<UXSwitch>();
    header->recButton = std::make_shared<UXSwitch>();
    header->view();
    for (const float fx : {1.0f, 0.0f}) {
        header->fxButton->setValue(fx);
        header->fxButtonPressed(header->fxButton.get());
    }
    // Each press sets the effects first and unfreezes second, and switching them off unfreezes
    // just as switching them on does.
    EXPECT_EQ(studio.calls, (std::vector<std::string>{"SetFx 1 1", "Unfreeze 1", "SetFx 1 0", "Unfreeze 1"}));
    studio.calls.clear();
    // The property is written directly on the node with no undo manager, so the header learns of
    // it as an outside change. Gaining the arm must ask nothing of the studio.
    track.getNode().setProperty(Vorn::DAW::ProjectIds::recButton, true, nullptr);
    EXPECT_TRUE(studio.calls.empty());
    track.getNode().setProperty(Vorn::DAW::ProjectIds::recButton, false, nullptr);
    // Losing the arm unfreezes the track, without any press on this header.
    EXPECT_EQ(studio.calls, (std::vector<std::string>{"Unfreeze 1"}));
    EXPECT_EQ(header->recButton->value(), 0);
    // The header is released while the project node it watches and the studio it calls still
    // exist.
    header.reset();
}

} // namespace
