#pragma once
// The native window that shows a Window, for views whose content another toolkit draws in a
// child window of it: its X window and where a rectangle of window points lands in its pixels.
// The desktop host registers its window while it shows it. Main thread.

#include "Platform/UI/Geometry/Rect.h"

#include <functional>

namespace Platform::UI {

class Window;

struct NativeSurface {
    unsigned long windowId = 0;
    std::function<Rect(const Rect&)> toPixels;
};

// An empty surface (no window id) takes the window's away.
void setNativeSurface(const Window& window, NativeSurface surface);
// Null while no host shows the window.
const NativeSurface* nativeSurfaceOf(const Window& window);

} // namespace Platform::UI
