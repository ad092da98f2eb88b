#pragma once
// JUCE pixel data read in place from bytes someone else owns (a mapped frame file). It is
// read-only: drawing into it, or cloning it, works on a private copy.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

namespace Platform::UI {

class MappedPixelData final : public juce::ImagePixelData {
public:
    MappedPixelData(std::shared_ptr<const void> owner, const std::uint8_t* pixels, int imageWidth, int imageHeight,
                    int bytesPerRow);

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    juce::ImagePixelData::Ptr clone() override;
    std::unique_ptr<juce::ImageType> createType() const override;
    void initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override;

private:
    juce::Image copy() const;

    std::shared_ptr<const void> owner_;
    const std::uint8_t* pixels_;
    int bytesPerRow_;
};

} // namespace Platform::UI
