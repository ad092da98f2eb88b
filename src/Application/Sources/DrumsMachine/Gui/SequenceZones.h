#pragma once
// The hit zones of a sequence strip, in its content space: per slot, where it stands (a drop
// there replaces its pattern), its left and right fifths (fill-in and fill-out), and the
// insert zones, one before each slot and one after the last. The zone before the first slot
// covers the whole margin in front of it, so a drop there always inserts at 0.

#include "Platform/UI/Geometry/Point.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Geometry/Size.h"

#include <vector>

struct SequenceZones {
    std::vector<Platform::UI::Rect> slots, fillIns, fillOuts, inserts;

    // Slots of these display widths, ox apart, under a ruler band oy high, on a strip of this
    // size. No widths, no zones.
    static SequenceZones layout(const std::vector<float>& widths, Platform::UI::Point offset, Platform::UI::Size strip);

    // With a gap of width a open in front of slot k: the slots from k on, their fills and the
    // insert zones after k stand a further right; the insert zone at k spans the gap (the one
    // before the first slot widens by it).
    SequenceZones withGap(int k, float a, Platform::UI::Point offset) const;

    bool empty() const { return slots.empty(); }
    void clear() { *this = {}; }
};
