#pragma once
// A script of interface input, one step a line:
//   wait SECONDS
//   tap X Y
//   drag X1 Y1 X2 Y2 [SECONDS]
//   rotate portrait|upside-down|landscape-left|landscape-right
//   shot FILE
//   quit
// in window points; blank lines and lines starting with # are skipped.

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Views/InterfaceOrientation.h"

#include <string>
#include <vector>

namespace Platform::UI {

struct UiScriptStep {
    enum class Kind { Wait, Tap, Drag, Rotate, Shot, Quit } kind;
    double seconds = 0;
    Point from, to;
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
    std::string file;
    int line = 0;
};

class UiScript {
public:
    static constexpr double kTapSeconds = 0.05;
    static constexpr double kDragSeconds = 0.3;

    // The steps, or empty with "LINE: what is wrong" in error.
    static std::vector<UiScriptStep> parse(const std::string& text, std::string& error);
};

} // namespace Platform::UI
