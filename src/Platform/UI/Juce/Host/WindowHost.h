#pragma once
// The interface on the display: one window of the interface's size times a window scale,
// showing a Window; the user may resize it. The mouse is one finger. The region the views marked dirty is repainted
// at the next display tick of the main run loop, no sooner than a refresh after the last
// paint; while nothing is dirty no tick is scheduled, so an unchanging interface costs the
// main thread nothing.

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {

// Device: the portrait screen as the device holds it, so window coordinates are the X
// window's points. Upright: the interface standing as the user reads it at a desktop (a
// tablet held in landscape shows a landscape window), following the device's turns.
enum class WindowPresentation { Device, Upright };

class WindowHost {
public:
    WindowHost(std::shared_ptr<Window> window, float windowScale, const std::string& title,
               WindowPresentation presentation = WindowPresentation::Device);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Paints whatever is pending at once instead of on the next tick.
    void repaintNow();
    // The window's pixels as the X server holds them; null with the reason when they cannot be read.
    Image capture(std::string* error = nullptr);
    // The X window's id, for tools that send it input.
    unsigned long nativeWindowId() const;
    // Called when the user closes the window.
    void setOnClose(std::function<void()> onClose);
    // Called with the new scale when the user resizes the window: the interface takes the
    // largest scale that shows it whole, centred on black.
    void setOnScaleChanged(std::function<void(float)> onScale);
    // Window pixels per point.
    float scale() const;

private:
    struct Body;
    std::unique_ptr<Body> body_;
};

} // namespace Platform::UI
