#pragma once
// What an Image holds: a JUCE image, its scale, and whatever keeps mapped pixels alive.

#include "Platform/UI/Drawing/Image.h"

#include <juce_graphics/juce_graphics.h>

namespace Platform::UI {

struct Image::Body {
    // JUCE reads pixels through non-const handles; the pixels themselves never change.
    mutable juce::Image image;
    float scale = 1.0f;
    std::shared_ptr<const void> owner;
};

} // namespace Platform::UI
