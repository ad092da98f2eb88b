/*
 * Turns slot widths into overlapping hit rectangles in one walk from left to right, and derives a
 * shifted copy with a gap while the resting layout stays unchanged.
 */
#include "Application/Sources/DrumsMachine/Gui/SequenceZones.h"

using Platform::UI::Rect;

SequenceZones SequenceZones::layout(const std::vector<float>& widths, Platform::UI::Point offset,
                                    Platform::UI::Size strip)
{
    SequenceZones zones;
    if (widths.empty())
        return zones;
    const float ox = offset.x, oy = offset.y, h = strip.height - oy, w = strip.width;
    float x = ox;
    // x runs half a spacing ahead of each slot's left edge. With ox 2 and widths 60 and 60, the
    // slots span 3 to 63 and 65 to 125, and the insert zone between them spans 60 to 66,
    // overlapping both.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const float wi = widths[i];
        zones.slots.emplace_back(x + ox / 2, oy, wi, h);
        zones.fillIns.emplace_back(x + ox, oy, 0.2f * wi, h);
        zones.fillOuts.emplace_back(x + wi - 0.2f * wi - ox, oy, 0.2f * wi, h);
        zones.inserts.push_back(i == 0 ? Rect(-w, oy, w + 2 * ox, h) : Rect(x - 2 * ox, oy, 3 * ox, h));
        x += wi + ox;
    }
    zones.inserts.emplace_back(x - 2 * ox, oy, w, h);
    return zones;
}

SequenceZones SequenceZones::withGap(int k, float a, Platform::UI::Point offset) const
{
    SequenceZones zones = *this;
    const int count = static_cast<int>(slots.size());
    if (k < 0 || k >= count)
        return zones;
    for (int i = k; i < count; ++i) {
        zones.slots[static_cast<std::size_t>(i)].origin.x += a;
        zones.fillIns[static_cast<std::size_t>(i)].origin.x += a;
        zones.fillOuts[static_cast<std::size_t>(i)].origin.x += a;
    }
    for (int i = k + 1; i <= count; ++i)
        zones.inserts[static_cast<std::size_t>(i)].origin.x += a;
    // With ox 2, k 1 and a 30, a zone from 60 to 66 becomes 60 to 94, just short of the slot moved
    // from 65 to 95.
    auto& gap = zones.inserts[static_cast<std::size_t>(k)];
    if (k == 0)
        gap.size.width += a;
    else
        gap.size.width = a + 2 * offset.x;
    return zones;
}
