#pragma once
// What the keyboard notices carry: where the keyboard starts and ends (window coordinates)
// and how long it takes.

#include "Platform/UI/Geometry/Rect.h"

namespace Platform::UI {

struct KeyboardNotice {
    Rect frameBegin, frameEnd;
    double duration = 0;
};

} // namespace Platform::UI
