#pragma once
// A headless interface for tests: a virtual clock installed as the main run loop, a window
// for a device model, input in window coordinates, and renders. Time moves only through
// advance (and the input helpers, which take their time from it). A font miss fails the
// test. Renders are written as PNG files only when TONEWELL_UI_SNAPSHOTS names a folder.

#include "Platform/RunLoop/VirtualClock.h"
#include "Platform/UI/Drawing/FontRegistry.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Window.h"

#include <memory>
#include <string>

namespace TestSupport::UI {

class Host {
public:
    explicit Host(const std::string& model = "pad", Platform::NotificationCenter* notices = nullptr);
    ~Host();

    Platform::VirtualClock& clock() { return clock_; }
    Platform::UI::Window& window() { return *window_; }
    std::shared_ptr<Platform::UI::Window> windowPtr() { return window_; }
    void setRoot(std::shared_ptr<Platform::UI::ViewController> controller)
    {
        window_->setRootViewController(std::move(controller));
    }

    void advance(double seconds) { clock_.advance(seconds); }
    void press(Platform::UI::Point at) { window_->touchBegan(0, at); }
    void move(Platform::UI::Point to) { window_->touchMoved(0, to); }
    void release(Platform::UI::Point at) { window_->touchEnded(0, at); }
    void cancel() { window_->touchCancelled(0); }
    // Down, held for the time, up at the same place.
    void tap(Platform::UI::Point at, double holdSeconds = 0.05);
    // Down at one point, through even steps, up at the other.
    void drag(Platform::UI::Point from, Platform::UI::Point to, double seconds = 0.2, int steps = 8);

    // The whole window at the device's scale; saved as NAME.png when snapshots are on.
    Platform::UI::Image render(const std::string& name = {});

    // The first view of that type, depth first from the window, with the tag when given.
    template <typename T>
    std::shared_ptr<T> find(std::optional<int> tag = std::nullopt)
    {
        return findIn<T>(window_, tag);
    }

private:
    template <typename T>
    static std::shared_ptr<T> findIn(const Platform::UI::View::Ptr& view, std::optional<int> tag)
    {
        if (auto typed = std::dynamic_pointer_cast<T>(view); typed && (!tag || view->tag() == *tag))
            return typed;
        for (const auto& child : view->subviews())
            if (auto found = findIn<T>(child, tag))
                return found;
        return nullptr;
    }

    Platform::VirtualClock clock_;
    std::shared_ptr<Platform::UI::Window> window_;
    Platform::UI::FontRegistry::MissHandler previousFontHandler_;
};

} // namespace TestSupport::UI
