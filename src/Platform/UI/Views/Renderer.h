#pragma once
// Draws a view tree: each view's background and content in its bounds, then its subviews
// through their placement, with alpha and clipping; hidden and fully transparent views and
// everything under them are skipped.

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/View.h"

namespace Platform::UI {

class Window;

class Renderer {
public:
    // The view in its own coordinates.
    static void render(View& view, Canvas& canvas);
    // The window's pending layout, then the window inside a region (window coordinates).
    static void renderWindow(Window& window, Canvas& canvas, const Rect& region);
    // The view's bounds drawn headless at a scale.
    static Image snapshot(View& view, float scale);
    // The window as a desktop shows it, its interface standing upright, at a scale.
    static Image snapshotUpright(Window& window, float scale);
};

} // namespace Platform::UI
