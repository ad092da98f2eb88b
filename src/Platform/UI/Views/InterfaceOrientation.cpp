/*
 * Maps an orientation to a rotation in quarter turns: none for portrait, two for upside down, one
 * for landscape right and minus one for landscape left.
 */
#include "Platform/UI/Views/InterfaceOrientation.h"

#include <cmath>

namespace Platform::UI {

AffineTransform rotationFor(InterfaceOrientation o)
{
    const float quarter = static_cast<float>(M_PI / 2.0);
    switch (o) {
    case InterfaceOrientation::Portrait: break;
    case InterfaceOrientation::PortraitUpsideDown: return AffineTransform::rotation(2 * quarter);
    case InterfaceOrientation::LandscapeRight: return AffineTransform::rotation(quarter);
    case InterfaceOrientation::LandscapeLeft: return AffineTransform::rotation(-quarter);
    }
    return {};
}

} // namespace Platform::UI
