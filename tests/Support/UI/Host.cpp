/*
 * Builds the window for a device model and turns taps and drags into touches spaced out on the
 * virtual clock.
 */
#include "Support/UI/Host.h"

#include "Platform/UI/Views/DeviceProfile.h"
#include "Platform/UI/Views/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace TestSupport::UI {

using namespace Platform::UI;

Host::Host(const std::string& model, Platform::NotificationCenter* notices)
{
    // An unknown model fails the test but does not stop it: the window is then made for a default
    // DeviceInfo.
    const auto device = Platform::DeviceInfo::Named(model);
    EXPECT_TRUE(device) << "no device model " << model;
    window_ = Window::make(DeviceProfile::fromDevice(device.value_or(Platform::DeviceInfo())), notices);
    // The registry is shared by the whole process, so the earlier handler is kept for the
    // destructor to put back.
    previousFontHandler_ =
        FontRegistry::shared().setMissHandler([](const std::string& message) { ADD_FAILURE() << message; });
}

Host::~Host() { FontRegistry::shared().setMissHandler(previousFontHandler_); }

void Host::tap(Point at, double holdSeconds)
{
    press(at);
    advance(holdSeconds);
    release(at);
}

void Host::drag(Point from, Point to, double seconds, int steps)
{
    press(from);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move: the defaults give 8 moves 0.025 seconds apart. The last
        // has t = 1 and lands on the end point, so the release follows with no further movement or
        // time.
        advance(seconds / steps);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(to);
}

Image Host::render(const std::string& name)
{
    Image image = Renderer::snapshot(*window_, window_->profile().scale());
    window_->takeDirtyRegion();
    if (const char* folder = std::getenv("TONEWELL_UI_SNAPSHOTS"); folder && *folder && !name.empty()) {
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(image.writePng(std::filesystem::path(folder) / (name + ".png"), &error)) << error;
    }
    return image;
}

} // namespace TestSupport::UI
