// The tablet's main screen in a real window under the private X server, over a real studio
// engine with an eight-track project: a click on the studio button shows the timeline, and
// a click on its ruler puts the playhead on a step of the grid.

#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "DAW/Engine.h"
#include "DAW/Transport.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"
#include "Support/UI/MainScreenSetUp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(StudioWindow, AClickOnTheStudioButtonShowsTheTimelineAndOneOnTheRulerPutsThePlayheadOnTheGrid)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    Vorn::DAW::Engine studio;
    studio.initEngine();
    auto project = StudioTest::WriteProject(folder.Path(), StudioTest::ProjectXml(StudioTest::Tracks(8), true));
    studio.setProject(project.get());
    StartedMainScreen screen({.model = "pad", .prepareEngine = [&studio](TestSupport::UI::FakeAppEngine& e) {
                                  e.studioEngineAnswer = &studio;
                              }});
    auto& main = screen.main;
    WindowHost host(screen.window, 1.0f, "studio");
    UiWindowTest::capture(loop, host);

    UiWindowTest::click(host, *main->showStudioButton);
    ASSERT_TRUE(loop.RunUntil([&] { return main->timeLineController->isTimerRunning(); }, 5s)) << "the studio shows";
    auto& transport = *studio.getTransport();
    const auto& ruler = main->timeLineController->ruler();
    ASSERT_NE(ruler, nullptr);
    transport.setPositionInFrames(1001);

    UiWindowTest::click(host, *ruler);
    ASSERT_TRUE(loop.RunUntil([&] { return transport.getPositionInFrames() != 1001; }, 5s));
    // The grid's finest step: a sixteenth at the project's tempo.
    const double step = 44100.0 * 60 / TimeLineManager::shared().bpm() / 4;
    const double steps = static_cast<double>(transport.getPositionInFrames()) / step;
    EXPECT_GT(steps, 0.5) << "the ruler's middle lies past its start";
    EXPECT_NEAR(steps, std::round(steps), 1 / step) << "within a frame of a step";
}
