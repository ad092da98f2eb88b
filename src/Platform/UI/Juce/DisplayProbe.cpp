/*
 * Opens a real connection to find out whether the server answers, then closes it; an unset or
 * empty name means no display.
 */
#include "Platform/UI/Juce/DisplayProbe.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Platform::UI {

bool displayAvailable()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    Display* display = XOpenDisplay(name);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace Platform::UI
