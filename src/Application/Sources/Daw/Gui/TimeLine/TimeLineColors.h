#pragma once
// The marks' colours the ruler and the grid share.

#include "Platform/UI/Geometry/Color.h"

namespace TimeLineColors {

inline Platform::UI::Color rgb(float r, float g, float b)
{
    return Platform::UI::Color::rgba(r / 255.0f, g / 255.0f, b / 255.0f);
}

// Bar marks and beat or subdivision marks.
inline Platform::UI::Color lines() { return rgb(87, 54, 54); }
inline Platform::UI::Color subLines() { return rgb(90, 2, 2); }

} // namespace TimeLineColors
