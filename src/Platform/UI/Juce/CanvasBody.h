#pragma once
// A Canvas over a JUCE graphics context, with the alpha JUCE lacks as a state of its own and
// the transform from points to device pixels, which tells image drawing how dense the
// pixels it lands on are.

#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Geometry/AffineTransform.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Platform::UI {

struct Canvas::Body {
    // `toPixels` is the transform the graphics context already applies.
    Body(juce::Graphics& g, const AffineTransform& toPixels) : graphics(g), transform(toPixels) {}
    juce::Graphics& graphics;
    float alpha = 1.0f;
    AffineTransform transform;
    std::vector<std::pair<float, AffineTransform>> saved;
};

} // namespace Platform::UI
