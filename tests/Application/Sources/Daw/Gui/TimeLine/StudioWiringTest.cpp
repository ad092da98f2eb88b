// The studio screen with its own parts joined on the real studio bridge (an eight-track
// project with a drum track) on the headless tablet: the headers it builds, the channel
// strip it shows for the selected lane, and the transport bar it keeps up to date.

#include "Application/Sources/Daw/Gui/ChannelStrip/AudioChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripContainer.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsChannelStrip.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "../NoLayouts.h"
#include "MTK/Nxux/NXRandom.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Support/UI/FakeAppEngine.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

namespace {

using namespace StudioTest;

// Joins a real screen, transport bar and recorder to the bridge that the base fixture provides.
// The engine and the two controllers are linked by plain pointers, so the order in SetUp and
// TearDown matters.
class JoinedStudio : public StudioRenders {
protected:
    void SetUp() override
    {
        // The base goes first: the bridge is used as soon as the project is open, both to build
        // the recorder and to answer for the studio engine.
        StudioRenders::SetUp();
        Open(Tracks(8));
        studio = std::make_unique<RecorderMultiTrax>(*bridge);
        // Both answers are in place before the screen is created and shown, so whatever it asks
        // the engine for is the real bridge and its studio.
        engine.recorderStudio = studio.get();
        engine.studioEngineAnswer = &bridge->Engine();
        // The switch is put in by hand so that a test can read the grid state off the bar.
        bar->gridButton = std::make_shared<UXSwitch>();
        controller = std::make_shared<TimeLineViewController>(TimeLineDevice{Platform::DeviceIdiom::Pad}, manager);
        // The link is needed in both directions: the screen pushes its state to the bar, and the
        // bar knows its screen.
        controller->setTransportViewController(bar.get());
        bar->setTimeLineViewController(controller.get());
        host.setRoot(controller);
        // The window is turned before the timeline becomes visible, so the tests find the screen
        // in its landscape shape.
        ASSERT_TRUE(host.window().rotateTo(Platform::UI::InterfaceOrientation::LandscapeLeft, 0));
        controller->timeLineVisible(true);
    }
    void TearDown() override
    {
        // The shared manager outlives each test, so the grid flag is put back to off here. It is
        // written through the installed engine, which still exists at this point.
        TimeLineManager::shared().setGridActive(false);
        // Taken down in reverse: the timeline is hidden, the window and the fixture let go of the
        // screen, and the engine forgets the studio before it is destroyed. The base comes last
        // because the studio was built on its bridge.
        controller->timeLineVisible(false);
        host.setRoot(nullptr);
        controller.reset();
        engine.studioEngineAnswer = nullptr;
        engine.recorderStudio = nullptr;
        studio.reset();
        StudioRenders::TearDown();
    }
    // The pointer does not own the strip. Selecting another lane can replace the strip, so the
    // tests ask again after each tap.
    ChannelStripViewController* Strip() { return controller->stripContainer()->currentStrip().get(); }

    StudioControlsTest::NoLayouts noLayouts;
    TestSupport::UI::Host host{"pad"};
    // Declared before the manager, whose constructor already looks up the grid flag in the
    // installed engine's defaults.
    TestSupport::UI::FakeAppEngine engine;
    TimeLineManager manager;
    std::unique_ptr<RecorderMultiTrax> studio;
    std::shared_ptr<TransportViewController> bar =
        std::make_shared<TransportViewController>(TransportViewController::Setup{true, false});
    std::shared_ptr<TimeLineViewController> controller;
};

TEST_F(JoinedStudio, TheHeadersStackBesideTheLanesAndARebuildReplacesThem)
{
    const auto& headers = controller->headers();
    // One drum header and eight audio headers. At 70 points each they fill the 630 points of
    // content checked below.
    ASSERT_EQ(headers.size(), 9u);
    ASSERT_NE(dynamic_cast<DrumsHeaderViewController*>(headers[0].get()), nullptr);
    for (std::size_t row = 0; row < headers.size(); ++row) {
        auto& header = *headers[row];
        EXPECT_EQ(header.row(), static_cast<int>(row));
        EXPECT_EQ(header.view()->frame(), (Platform::UI::Rect{0, 70.0f * static_cast<float>(row), 140, 70}));
        EXPECT_EQ(header.view()->superview(), controller->headersScrollView());
    }
    EXPECT_EQ(controller->headersScrollView()->contentSize(), (Platform::UI::Size{140, 630}));

    // A second rebuild replaces them instead of stacking more.
    controller->rebuildFromProject();
    EXPECT_EQ(controller->headers().size(), 9u);
    // The view count is checked besides the list, since old headers left in the scroll view would
    // not show up in the list's size.
    EXPECT_EQ(controller->headersScrollView()->subviews().size(), 9u);
}

TEST_F(JoinedStudio, TheStripShowsTheSelectedLanesTrack)
{
    // A rebuild selects the first audio lane: its strip shows.
    auto* first = dynamic_cast<AudioChannelStrip*>(Strip());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->trackIndex(), 0);
    EXPECT_EQ(first->view()->superview(), controller->stripView());

    // Touching a header selects its lane and the strip follows, drum track included.
    const struct {
        // The drum lane takes row 0, so an audio track's index is its row less one: row 4 is track
        // 3 and row 8 is track 7. The -1 of the drum row is not compared.
        int row;
        bool drums;
        int track;
    } cases[] = {{4, false, 3}, {0, true, -1}, {8, false, 7}};
    for (const auto& c : cases) {
        const auto& header = controller->headers()[static_cast<std::size_t>(c.row)]->view();
        host.advance(1);
        // The middle of a 140 by 70 header, turned into window coordinates because the host taps
        // in the window.
        host.tap(header->convertPointTo({70, 35}, nullptr));
        EXPECT_EQ(controller->tracksContainer()->getSelectedTrack(), c.row);
        if (c.drums) {
            EXPECT_NE(dynamic_cast<DrumsChannelStrip*>(Strip()), nullptr) << "row " << c.row;
        } else {
            auto* audio = dynamic_cast<AudioChannelStrip*>(Strip());
            ASSERT_NE(audio, nullptr) << "row " << c.row;
            EXPECT_EQ(audio->trackIndex(), c.track);
        }
        EXPECT_EQ(controller->stripView()->subviews().size(), 1u) << "one strip at a time";
    }
}

TEST_F(JoinedStudio, TheTransportBarFollowsARebuildAndATempoChange)
{
    // The flag is changed on the shared manager, not on the fixture's own. The button is read
    // after a rebuild for on and after a tempo notice for off, so both routes have to refresh it.
    TimeLineManager::shared().setGridActive(true);
    controller->rebuildFromProject();
    EXPECT_EQ(bar->gridButton->value(), 1);
    TimeLineManager::shared().setGridActive(false);
    controller->bpmChanged();
    EXPECT_EQ(bar->gridButton->value(), 0);
}

TEST_F(JoinedStudio, ARebuildLendsTheDrumLanesEditorToTheDrumScreen)
{
    Platform::HeadlessAlertSink sink;
    NXRandom random;
    auto drumScreen =
        std::make_shared<TWDrumsViewController>(TWDrumsViewController::Setup{true, true, 2}, sink, random);
    // The drum screen has to be known before the rebuild, which is the step that hands it the
    // lane's scroll view. The lane is looked up afterwards, so the comparison is with the one the
    // rebuild left in place.
    controller->setDrumsViewController(drumScreen);
    controller->rebuildFromProject();
    auto* lane = controller->tracksContainer()->getDrumsTrack();
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(drumScreen->externalSequenceScrollView(), lane->sequenceScrollView());
}

} // namespace
