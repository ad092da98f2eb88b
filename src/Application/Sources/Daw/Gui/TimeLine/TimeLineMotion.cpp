/*
 * Works out zoom, scroll offset, indicator frame and project length from plain numbers. It keeps
 * no state and moves no view; the caller applies each result.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TimeLineMotion {

float zoomAfterStep(float zoom, float step)
{
    const float from = std::isfinite(zoom) ? zoom : kMinimumZoom;
    const float to = step > 0 && std::isfinite(step) ? from * step : from;
    return std::clamp(to, kMinimumZoom, kMaximumZoom);
}

float zoomedWidth(float unzoomedWidth, float zoom, float viewWidth)
{
    const float width = unzoomedWidth * zoom;
    return std::isfinite(width) ? std::max(width, viewWidth) : viewWidth;
}

float offsetKeepingPinch(float sampleX, float pinchX, float offsetX, float contentWidth, float viewWidth)
{
    // With the sample at 1000, the pinch at 300 and the offset at 100, the fingers are 200 into
    // the view, so the new offset is 800.
    const float x = sampleX - (pinchX - offsetX);
    if (!std::isfinite(x))
        return 0;
    // Content narrower than the view makes the upper limit negative; the outer max then gives 0.
    return std::max(0.0f, std::min(std::max(0.0f, x), contentWidth - viewWidth));
}

Platform::UI::Rect indicatorFrame(float playheadX, float visibleX, float rulerHeight, float tracksHeight, bool tablet)
{
    const float w = tablet ? 34 : 36;
    const float k = tablet ? 33 : 34;
    return {playheadX - visibleX - w / 2, rulerHeight - k, w, tracksHeight - 2};
}

std::optional<float> autoScrollOffset(float indicatorX, float visibleX, float viewWidth, float contentWidth)
{
    const float half = viewWidth / 2;
    // In a 400-point view, an indicator at 210 with offset 100 gives 110, well before the end of
    // long content.
    if (indicatorX >= half && indicatorX + visibleX < contentWidth - half)
        return indicatorX + visibleX - half;
    return std::nullopt;
}

std::optional<int> grownProjectLength(std::int64_t positionFrames, int tenths, double sampleRate)
{
    if (!(sampleRate > 0))
        return std::nullopt;
    const auto end = static_cast<std::int64_t>(static_cast<double>(tenths / 10) * sampleRate);
    if (positionFrames <= end)
        return std::nullopt;
    // In tenths: a playhead at 13 seconds gives 130 + 60 = 190. The limit comes before the cast,
    // which could not hold a larger value.
    const double grown = static_cast<double>(positionFrames) / sampleRate * 10 + 60;
    return static_cast<int>(std::min(grown, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace TimeLineMotion
