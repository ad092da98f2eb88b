/*
 * Wraps the JUCE font that Font measures with and Canvas draws with.
 */
#pragma once
#include "Platform/UI/Drawing/Font.h"

#include <juce_graphics/juce_graphics.h>

namespace Platform::UI {

struct Font::Body {
    juce::Font font;
};

} // namespace Platform::UI
