/*
 * Tests the actions of alert buttons on real alert views in a window, with time moved by hand. A
 * tap closes the alert at once and the chosen action follows a tenth of a second later, provided
 * the UXDeferredAlert that showed it still exists. shownAlert() finds the view, so that a test can
 * press it and see it go.
 */
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Modals/AlertView.h"
#include "Platform/UI/Modals/WindowAlertSink.h"
#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Window.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// The alert view on screen, if any.
std::shared_ptr<AlertView> shownAlert(Window& window)
{
    for (const auto& v : window.subviews())
        if (auto alert = std::dynamic_pointer_cast<AlertView>(v))
            return alert;
    return nullptr;
}

} // namespace

TEST(UXDeferredAlert, AWindowAlertRunsTheTappedButtonsAction0point1SecondsAfterItIsGone)
{
    // Button 0 is the cancel button, and the others count from 1 in the order given.
    const struct {
        const char* what;
        int pressed;
        std::string ran;
    } cases[] = {{"second other", 2, "replace"}, {"cancel", 0, "cancel"}, {"first other", 1, "keep"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::VirtualClock clock;
        auto window = Window::make(
            DeviceProfile::fromDevice(Platform::DeviceInfo::Named("phone").value_or(Platform::DeviceInfo())));
        WindowAlertSink sink(window);
        UXDeferredAlert alerts(sink);
        std::string ran;
        bool goneWhenRun = false;
        auto action = [&](std::string name) {
            // The name is copied because the parameter is gone by the time the action runs; the
            // other variables are used by reference and live until the end of the round.
            return [&, name] {
                ran = name;
                goneWhenRun = shownAlert(*window) == nullptr;
            };
        };
        alerts.showWithTitle("Preset", "A preset of that name exists.", {"Cancel", action("cancel")},
                             {{"Keep both", action("keep")}, {"Replace", action("replace")}});
        auto alert = shownAlert(*window);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->buttonTitleAtIndex(2), "Replace");
        const auto button = alert->buttonAtIndex(c.pressed);
        // The middle of the button in window coordinates, since the touches are given to the
        // window.
        const Point at = button->convertPointTo({button->bounds().midX(), button->bounds().midY()}, nullptr);
        window->touchBegan(0, at);
        clock.advance(0.05);
        window->touchEnded(0, at);
        EXPECT_FALSE(shownAlert(*window));
        // 0.099 s is just short of the delay, and 0.002 s more takes it past, to 0.101 s.
        clock.advance(0.099);
        EXPECT_EQ(ran, "");
        clock.advance(0.002);
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(goneWhenRun);
    }
}

TEST(UXDeferredAlert, AnAnswerAfterTheAlertsOwnerIsGoneRunsNothing)
{
    Platform::VirtualClock clock;
    auto window =
        Window::make(DeviceProfile::fromDevice(Platform::DeviceInfo::Named("phone").value_or(Platform::DeviceInfo())));
    WindowAlertSink sink(window);
    bool ran = false;
    {
        // Goes at the end of this block, while its alert stays on screen and can still be
        // answered.
        UXDeferredAlert alerts(sink);
        alerts.showWithTitle("Import", "Import successful.", {"Done", [&] { ran = true; }});
    }
    ASSERT_TRUE(shownAlert(*window));
    shownAlert(*window)->pressButton(0);
    // Ten times the delay, so an action that was still waiting would have run by now.
    clock.advance(1);
    EXPECT_FALSE(ran);
}
