#pragma once
// The amp panel catalogue as data: for each panel class, the model it fronts, its layout,
// its knob films (with the tablet's own where it has one), whether the tablet's films carry
// the "iPad_" prefix, the icons the amp unit shows beside it, and the set-ups some panels
// make while loading (the brand logo's 4-inch frame, the tablet's second and third dial
// films by tag, a stepped first knob).

#include "Platform/UI/Geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace AmpPanels {

enum class Icon { Always, TabletOnly, Never };

struct DialFilm {
    const char* sample;
    const char* matrix;
    std::vector<int> tags;
};

struct Row {
    const char* className;
    int model; // -1: a panel no amp unit shows
    const char* nib;
    const char* film;
    const char* sample;
    const char* tabletFilm = nullptr; // null: the same as the phone's
    const char* tabletSample = nullptr;
    bool tabletPrefix = false;
    Icon cabIcon = Icon::Always, micIcon = Icon::Always;
    std::optional<Platform::UI::Rect> logoFrame = std::nullopt; // on a 4-inch phone
    std::vector<DialFilm> tabletDials = {};
    int firstKnobPositions = 0; // 0: the layout's knob as it is
};

const std::vector<Row>& rows();
// Null for a class the catalogue does not list.
const Row* rowOfClass(const std::string& className);

} // namespace AmpPanels
