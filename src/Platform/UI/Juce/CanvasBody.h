#pragma once
// A Canvas over a JUCE graphics context, with the alpha JUCE lacks as a state of its own.

#include "Platform/UI/Drawing/Canvas.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Platform::UI {

struct Canvas::Body {
    explicit Body(juce::Graphics& g) : graphics(g) {}
    juce::Graphics& graphics;
    float alpha = 1.0f;
    std::vector<float> savedAlpha;
};

} // namespace Platform::UI
