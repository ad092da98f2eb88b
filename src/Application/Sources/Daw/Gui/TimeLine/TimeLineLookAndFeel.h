#pragma once
// The studio timeline's sizes per device and the colours of its eight tracks. A device
// whose idiom is unknown takes the phone's sizes.

#include "Platform/Device/DeviceInfo.h"
#include "Platform/UI/Geometry/Color.h"

#include <optional>
#include <vector>

// What the sizes depend on: the idiom (when known) and, on a phone, the 4-inch screen.
struct TimeLineDevice {
    std::optional<Platform::DeviceIdiom> idiom;
    bool fourInch = false;

    static TimeLineDevice of(const Platform::DeviceInfo& device);
    bool isPad() const { return idiom == Platform::DeviceIdiom::Pad; }
};

class TimeLineLookAndFeel {
public:
    static constexpr int kTrackCount = 8;

    // Points.
    static float preferredInitialZoom(const TimeLineDevice& device);
    static float preferredHeadersWidth(const TimeLineDevice& device);
    static float preferredRulerHeight(const TimeLineDevice& device);
    static float preferredNavigatorHeight(const TimeLineDevice& device);
    static float preferredStripWidth(const TimeLineDevice& device);
    static float preferredWoodWidth(const TimeLineDevice& device);

    // The track's first and second clip colours; none for an index outside 0 to 7.
    static std::vector<Platform::UI::Color> getColorsForTrack(int track);
    // The selected clip's border; clear for an index outside 0 to 7.
    static Platform::UI::Color getBorderColorForTrack(int track);
};
