#pragma once
// Geometry helpers every screen uses on its views.

#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Views/View.h"

namespace UXViewExtension {

// Bounds set while the view's top-left corner stays put: the centre moves by half the
// change of size.
void setTopLeftBounds(Platform::UI::View& view, const Platform::UI::Rect& bounds);
void setTopLeftBoundsSize(Platform::UI::View& view, Platform::UI::Size size);
// Bounds from the origin and the centre at the rectangle's centre: the frame becomes it.
void setAbsoluteBounds(Platform::UI::View& view, const Platform::UI::Rect& rect);
void setAbsoluteTopLeftPosition(Platform::UI::View& view, Platform::UI::Point origin);

// The bounds cut to one side by the fraction: 0 top, 1 bottom, 2 left, 3 right; any other
// side gives the bounds unchanged.
Platform::UI::Rect rectWithScalarFromQuadrant(const Platform::UI::View& view, float fraction, int side, int offset);
Platform::UI::Rect rectWithScalarFromQuadrant(const Platform::UI::View& view, float fraction, int side,
                                              const Platform::UI::EdgeInsets& insets);

// The size scaled down, in proportion, to fit the rectangle's width and then its height.
Platform::UI::Size adaptSizeForRect(Platform::UI::Size size, const Platform::UI::Rect& rect);

} // namespace UXViewExtension
