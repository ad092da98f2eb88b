#pragma once
// What the window tests do from outside the program, as a user would: clicks sent by
// xdotool to the X window, and the window's pixels once it has painted.

#include "Platform/UI/Juce/Host/WindowHost.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

#define UI_WINDOW_TEST_NEEDS_XDOTOOL()                                                                                 \
    do {                                                                                                               \
        if (::access("/usr/bin/xdotool", X_OK) != 0) {                                                                 \
            if (::UiWindowTest::PrivateDisplay::required())                                                            \
                FAIL() << "no xdotool (install the xdotool package: scripts/setup)";                                   \
            GTEST_SKIP() << "no xdotool (install the xdotool package: scripts/setup)";                                 \
        }                                                                                                              \
    } while (false)

namespace UiWindowTest {

// Clicks a point given in window points; the X window has `scale` pixels per point.
inline void clickAt(Platform::UI::WindowHost& host, Platform::UI::Point at, float scale = 1.0f)
{
    const std::string command = "xdotool mousemove --window " + std::to_string(host.nativeWindowId()) + " " +
                                std::to_string(static_cast<int>(at.x * scale)) + " " +
                                std::to_string(static_cast<int>(at.y * scale)) + " click 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

// Clicks the centre of a view.
inline void click(Platform::UI::WindowHost& host, const Platform::UI::View& view, float scale = 1.0f)
{
    clickAt(host, view.convertPointTo({view.bounds().midX(), view.bounds().midY()}, nullptr), scale);
}

// The window's pixels once the server has mapped it, a tick has painted it and what was
// moving has settled.
inline Platform::UI::Image capture(TestSupport::MessageLoop& loop, Platform::UI::WindowHost& host,
                                   std::chrono::milliseconds settle = std::chrono::milliseconds(400))
{
    loop.RunFor(settle);
    std::string error;
    Platform::UI::Image captured = host.capture(&error);
    EXPECT_FALSE(captured.isNull()) << error;
    return captured;
}

} // namespace UiWindowTest
