// The tablet's setup page in a real window under the private X server, on the program's own
// engine (null device, settings in memory): clicks from outside open the recorder, whose
// meters open the setup page, and a click on the no-feedback switch steps the stored mode
// and redraws only the switch.

#include "Platform/UIWindow/PixelDifference.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Platform/UIWindow/TabletProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

TEST(SetupPageWindow, TheMetersOpenTheSetupPageWhoseNoFeedbackClickStepsTheStoredModeAndRedrawsOnlyItsSwitch)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    UiWindowTest::TabletProgram program(
        "setup page", [&](KelvoAppServices& services, Platform::UserDefaults& defaults) {
            // The click steps the stored mode from 0 to 1, never to the automatic mode 2: with that,
            // the headset route's prompt, due a while after start, rightly asks what the user listens
            // on whenever it meets it, which a slow run (the sanitized one) reaches first.
            defaults.SetInteger("noFeedbackMode", 0);
            services.audioConfig.inputRoute = "MicrophoneWired"; // a digital input would rest the switch
        });
    auto& loop = program.loop;
    auto& host = *program.host;
    auto& main = program.main;
    auto& engine = *program.engine;
    auto& defaults = program.defaults;
    auto& sink = program.sink;
    loop.RunFor(600ms); // the menu is made after the view

    UiWindowTest::click(host, *main->showRecorderButton);
    ASSERT_TRUE(loop.RunUntil([&] { return !main->inOutLedsView->isHidden(); }, 5s)) << "the meters show";
    UiWindowTest::click(host, *main->inOutLedsView);
    ASSERT_TRUE(
        loop.RunUntil([&] { return main->setup->isViewLoaded() && main->setup->view()->window() != nullptr; }, 5s))
        << "the menu shows the setup page";
    EXPECT_EQ(main->menuButton->value(), 1.0f);

    auto& setup = *main->setup;
    ASSERT_NE(setup.noFeedback, nullptr);
    ASSERT_TRUE(setup.noFeedback->isEnabled()) << "input route " << engine.currentInputRoute();
    // The menu slides the page in and the scroll view flashes its indicator as the page goes
    // to the top; a late route report may still redim a row. The first picture waits until
    // two looks at the page a while apart agree, which a slow (sanitized) run reaches late.
    const auto pageFrame = [&] { return setup.view()->convertRectTo(setup.view()->bounds(), nullptr); };
    const auto pageBox = [&] {
        const Rect page = pageFrame();
        return UiWindowTest::PixelBox{static_cast<int>(page.minX()), static_cast<int>(page.minY()),
                                      static_cast<int>(page.maxX()), static_cast<int>(page.maxY())};
    };
    Image shown = UiWindowTest::capture(loop, host);
    for (int look = 0; look < 20; ++look) {
        loop.RunFor(300ms);
        Image again = UiWindowTest::capture(loop, host);
        const bool still = UiWindowTest::compare(shown, again, pageBox()).count == 0;
        shown = std::move(again);
        if (still)
            break;
    }
    const int before = engine.noFeedbackMode();
    UiWindowTest::click(host, *setup.noFeedback);
    const int after = (before + 1) % 3;
    ASSERT_TRUE(loop.RunUntil([&] { return engine.noFeedbackMode() == after; }, 5s));
    EXPECT_EQ(defaults->IntegerForKey("noFeedbackMode"), after);
    const Image stepped = UiWindowTest::capture(loop, host);

    // Only the page is looked at: the recorder beneath it keeps its live meters going.
    const auto d = UiWindowTest::compare(shown, stepped, pageBox());
    EXPECT_GT(d.count, 0u) << "the switch shows its new picture";
    const Rect at = setup.noFeedback->convertRectTo(setup.noFeedback->bounds(), nullptr);
    EXPECT_GE(d.minX, static_cast<int>(at.minX()) - 1);
    EXPECT_GE(d.minY, static_cast<int>(at.minY()) - 1);
    EXPECT_LE(d.maxX, static_cast<int>(at.maxX()) + 1);
    EXPECT_LE(d.maxY, static_cast<int>(at.maxY()) + 1);
    // Only the headphones question is ruled out: a machine too slow for the effects (a
    // sanitized build under load) may rightly be told they were bypassed.
    for (const auto& alert : sink.Shown())
        EXPECT_EQ(alert.message.find("listening to Tonewell"), std::string::npos)
            << "no headphones question on this route, yet: " << alert.message;
}
