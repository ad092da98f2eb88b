#pragma once
// The arithmetic of the studio timeline's movement: the zoom steps of a pinch, the offset
// that keeps the pinched sample under the fingers, the playhead indicator, the auto-scroll
// that keeps the playhead in the middle, and the growth of the project's length (in tenths
// of a second, as the project stores it) when the playhead runs past its end.

#include "Platform/UI/Geometry/Rect.h"

#include <cstdint>
#include <optional>

namespace TimeLineMotion {

constexpr float kMinimumZoom = 1;
constexpr float kMaximumZoom = 250;

// The zoom after a pinch step, within the limits; a step that is no positive number keeps it.
float zoomAfterStep(float zoom, float step);
// The content width at a zoom: never narrower than the view.
float zoomedWidth(float unzoomedWidth, float zoom, float viewWidth);
// The offset that puts the content x `sampleX` under the pinch at `pinchX` (in the scroll
// view, offset `offsetX`), within the content.
float offsetKeepingPinch(float sampleX, float pinchX, float offsetX, float contentWidth, float viewWidth);

// The ruler's indicator for a playhead at content x `playheadX`.
Platform::UI::Rect indicatorFrame(float playheadX, float visibleX, float rulerHeight, float tracksHeight, bool tablet);

// Once the indicator's centre `indicatorX` (in the ruler) passes the middle of the view, the
// offset that keeps it there, until the end of the content shows; none otherwise.
std::optional<float> autoScrollOffset(float indicatorX, float visibleX, float viewWidth, float contentWidth);

// A playhead past the end of a project of `tenths`: the new length, six seconds past the
// playhead; none while it is inside.
std::optional<int> grownProjectLength(std::int64_t positionFrames, int tenths, double sampleRate);

} // namespace TimeLineMotion
