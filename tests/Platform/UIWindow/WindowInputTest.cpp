#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Modals/AlertView.h"
#include "Platform/UI/Modals/WindowAlertSink.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

constexpr float kWindowScale = 2.0f;

} // namespace

TEST(WindowInput, AClickOnAnAlertButtonRunsItsDeferredAction)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    window->setRootViewController(std::make_shared<ViewController>());
    WindowHost host(window, kWindowScale, "alert");
    WindowAlertSink sink(window);
    UXDeferredAlert alerts(sink);
    std::string ran;
    alerts.showWithTitle("Preset", "Load the preset?", {"Cancel", [&] { ran = "cancel"; }},
                         {{"Load", [&] { ran = "load"; }}});
    std::shared_ptr<AlertView> alert;
    for (const auto& v : window->subviews())
        if (auto a = std::dynamic_pointer_cast<AlertView>(v))
            alert = a;
    ASSERT_TRUE(alert);
    loop.RunFor(300ms);
    UiWindowTest::click(host, *alert->buttonAtIndex(1), kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return !ran.empty(); }, 5s));
    EXPECT_EQ(ran, "load");
    EXPECT_FALSE(alert->isVisible());
}

TEST(WindowInput, TypingFillsTheFocusedField)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    window->setRootViewController(std::make_shared<ViewController>());
    auto field = TextField::make(Rect(20, 100, 280, 31));
    window->rootViewController()->view()->addSubview(field);
    WindowHost host(window, kWindowScale, "field");
    loop.RunFor(300ms);
    UiWindowTest::click(host, *field, kWindowScale);
    ASSERT_TRUE(loop.RunUntil([&] { return field->isEditing(); }, 5s));
    ASSERT_EQ(std::system("xdotool type --delay 20 'Clean 2'"), 0);
    EXPECT_TRUE(loop.RunUntil([&] { return field->text() == "Clean 2"; }, 5s))
        << "field holds \"" << field->text() << "\"";
}
