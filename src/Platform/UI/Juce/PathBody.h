/*
 * Holds the JUCE path that Path's drawing calls fill.
 */
#pragma once
#include "Platform/UI/Drawing/Path.h"

#include <juce_graphics/juce_graphics.h>

namespace Platform::UI {

struct Path::Body {
    juce::Path path;
};

} // namespace Platform::UI
