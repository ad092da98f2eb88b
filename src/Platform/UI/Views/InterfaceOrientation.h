#pragma once
// The interface's orientation, with the phone's numbering and orientation masks (bit n set
// for orientation n: portrait 2, upside down 4, landscape right 8, landscape left 16).

#include "Platform/UI/Geometry/AffineTransform.h"
#include "Platform/UI/Geometry/Rect.h"

namespace Platform::UI {

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

inline constexpr unsigned kOrientationMaskAll = 30;
inline constexpr unsigned kOrientationMaskLandscape = 24;

inline unsigned orientationMask(InterfaceOrientation o) { return 1u << static_cast<unsigned>(o); }
inline bool isLandscape(InterfaceOrientation o)
{
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
// The turn the root view carries to show this orientation on the portrait screen.
AffineTransform rotationFor(InterfaceOrientation o);
// A frame with width and height exchanged in a landscape orientation, from the origin, as
// screens that cover the whole interface compute it.
inline Rect swappedFrame(const Rect& frame, InterfaceOrientation o)
{
    return isLandscape(o) ? Rect(0, 0, frame.height(), frame.width()) : frame;
}

} // namespace Platform::UI
