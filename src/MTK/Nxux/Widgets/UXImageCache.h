#pragma once
// Images by resource name, loaded once and kept for the run, as the platform keeps the
// images it loads by name: what selector items and digit labels show. It reads the widget
// kit's image sources; installing other sources starts the cache afresh. Main thread only.

#include "Platform/UI/Drawing/Image.h"

#include <string>

class UXImageCache {
public:
    // Null when no image has that name.
    static Platform::UI::Image imageNamed(const std::string& name);
};
