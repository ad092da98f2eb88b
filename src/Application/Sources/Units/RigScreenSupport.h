#pragma once
// What the rig screens share: images by resource name from the interface's folders, the
// two image helpers of the selector strips, the phone strips' look, and one place their
// fault lines go.

#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Size.h"

#include <functional>
#include <string>

class UXSelector;

namespace RigScreens {

// Null (and one line in the log) when no file has that name.
Platform::UI::Image imageNamed(const std::string& name);
// The image drawn into a new one of that size.
Platform::UI::Image scaled(const Platform::UI::Image& image, Platform::UI::Size size);
// `base` at its own size with `top` drawn over it at `at`.
Platform::UI::Image composite(const Platform::UI::Image& top, const Platform::UI::Image& base, Platform::UI::Point at);

// A phone's strip of plates (models, cabinets): light captions on the dark plates, dark ones
// on the lit plate, each at least 4.5:1 against its plate.
void applyPhoneStripLook(UXSelector& strip);
// The strip's captions: small enough that the longest name fits a plate.
Platform::UI::Font phoneStripFont();

using LogSink = std::function<void(const std::string& line)>;
// Standard error unless a test installs another sink; returns the previous one.
LogSink setLogSink(LogSink sink);
void log(const std::string& line);

} // namespace RigScreens
