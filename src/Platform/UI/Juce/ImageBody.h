#pragma once
// What an Image holds: a JUCE image, its scale, and whatever keeps mapped pixels alive.

#include "Platform/UI/Drawing/Image.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <mutex>

namespace Platform::UI {

struct Image::Body {
    // JUCE reads pixels through non-const handles; the pixels themselves never change.
    mutable juce::Image image;
    float scale = 1.0f;
    std::shared_ptr<const void> owner;

    // Copies made for screens coarser than the art, by pixel width, made once each.
    juce::Image atWidth(int width) const
    {
        std::lock_guard lock(cacheMutex);
        auto& copy = rescaled[width];
        if (!copy.isValid()) {
            const int height = std::max(
                1, static_cast<int>(std::lround(static_cast<double>(image.getHeight()) * width / image.getWidth())));
            copy = image.rescaled(width, height, juce::Graphics::highResamplingQuality);
        }
        return copy;
    }
    mutable std::mutex cacheMutex;
    mutable std::map<int, juce::Image> rescaled;
};

} // namespace Platform::UI
