/*
 * Answers size and colour questions for the timeline from constants and keeps no state. Sizes
 * depend on a TimeLineDevice, which can be filled from the platform's device information; colours
 * come from one table, with the track index checked before each lookup.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"

#include <array>

using Platform::UI::Color;

namespace {

struct Rgb {
    float r, g, b;
    Color color() const { return Color::rgba(r / 255.0f, g / 255.0f, b / 255.0f); }
};

struct TrackColors {
    Rgb first, second, border;
};

// Each row holds the two clip colours, then the border, in channels from 0 to 255. The array's
// size follows kTrackCount: a missing row would compile and come out black, while one too many
// would not compile.
constexpr std::array<TrackColors, TimeLineLookAndFeel::kTrackCount> kTracks = {{
    {{81, 111, 199}, {55, 85, 173}, {97, 125, 255}},
    {{127, 207, 48}, {101, 182, 22}, {181, 255, 85}},
    {{246, 190, 38}, {220, 164, 12}, {255, 200, 77}},
    {{224, 41, 41}, {198, 15, 15}, {255, 83, 83}},
    {{39, 198, 198}, {14, 173, 173}, {72, 255, 255}},
    {{34, 188, 130}, {8, 162, 104}, {85, 255, 186}},
    {{168, 60, 227}, {142, 34, 201}, {214, 109, 255}},
    {{188, 12, 114}, {188, 12, 114}, {255, 88, 176}},
}};

bool isTrack(int track) { return track >= 0 && track < TimeLineLookAndFeel::kTrackCount; }

} // namespace

TimeLineDevice TimeLineDevice::of(const Platform::DeviceInfo& device)
{
    // The height test is a minimum, so fourInch is also true for phones taller than 568 points.
    return {device.Idiom(), device.Idiom() == Platform::DeviceIdiom::Phone && device.MainScreenBounds().height >= 568};
}

float TimeLineLookAndFeel::preferredInitialZoom(const TimeLineDevice& device) { return device.isPad() ? 11 : 8; }

float TimeLineLookAndFeel::preferredHeadersWidth(const TimeLineDevice& device) { return device.isPad() ? 140 : 0; }

float TimeLineLookAndFeel::preferredRulerHeight(const TimeLineDevice& device)
{
    // With fourInch the ruler gains the 3 points the navigator loses, so both add up to 84 on
    // either phone size.
    return device.isPad() ? 48 : (device.fourInch ? 33 : 30);
}

float TimeLineLookAndFeel::preferredNavigatorHeight(const TimeLineDevice& device)
{
    return device.isPad() ? 0 : (device.fourInch ? 51 : 54);
}

float TimeLineLookAndFeel::preferredStripWidth(const TimeLineDevice& device) { return device.isPad() ? 226 : 80; }

float TimeLineLookAndFeel::preferredWoodWidth(const TimeLineDevice& device) { return device.isPad() ? 22 : 0; }

std::vector<Color> TimeLineLookAndFeel::getColorsForTrack(int track)
{
    if (!isTrack(track))
        return {};
    const auto& colors = kTracks[static_cast<std::size_t>(track)];
    return {colors.first.color(), colors.second.color()};
}

Color TimeLineLookAndFeel::getBorderColorForTrack(int track)
{
    return isTrack(track) ? kTracks[static_cast<std::size_t>(track)].border.color() : Color::clear();
}
