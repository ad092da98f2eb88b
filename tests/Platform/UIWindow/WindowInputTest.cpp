#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Modals/AlertView.h"
#include "Platform/UI/Modals/WindowAlertSink.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(WindowInput, TheMouseWheelTurnsTheKnobUnderThePointerFinelyWithShiftAndNotWithCtrl)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    TestSupport::MessageLoop loop;
    auto window = Window::make(DeviceProfile::fromDevice(*Platform::DeviceInfo::Named("phone")));
    window->setRootViewController(std::make_shared<ViewController>());
    auto knob = std::make_shared<UXKnob>();
    knob->setFrame(Rect(100, 100, 60, 60));
    window->rootViewController()->view()->addSubview(knob);
    knob->bindFilmStrips(Image::filled(10, 10 * 101, 1, Color::white(0.5f)), Image::filled(10, 10, 1, Color::white(1)));
    knob->setValue(0.5f);
    WindowHost host(window, kWindowScale, "wheel");
    loop.RunFor(300ms);
    const Point at = knob->convertPointTo({30, 30}, nullptr);
    const std::string over = "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " " +
                             std::to_string(static_cast<int>(at.x * kWindowScale)) + " " +
                             std::to_string(static_cast<int>(at.y * kWindowScale));
    ASSERT_EQ(std::system((over + " click --delay 30 --repeat 3 4").c_str()), 0);
    EXPECT_TRUE(loop.RunUntil([&] { return std::abs(knob->value() - 0.53f) < 1e-4f; }, 5s)) << knob->value();
    ASSERT_EQ(std::system((over + " keydown shift click 5 keyup shift").c_str()), 0);
    EXPECT_TRUE(loop.RunUntil([&] { return std::abs(knob->value() - 0.529f) < 1e-4f; }, 5s)) << knob->value();
    ASSERT_EQ(std::system((over + " keydown ctrl click 4 keyup ctrl").c_str()), 0);
    loop.RunFor(300ms);
    EXPECT_NEAR(knob->value(), 0.529f, 1e-4f) << "ctrl and the wheel are left for zoom";
}
