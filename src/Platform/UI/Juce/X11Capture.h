#pragma once
// Reads a window's pixels back from the X server, opaque, at the given scale.

#include "Platform/UI/Drawing/Image.h"

#include <string>

namespace Platform::UI {

class X11Capture {
public:
    static Image grab(unsigned long windowId, float scale, std::string* error = nullptr);
};

} // namespace Platform::UI
