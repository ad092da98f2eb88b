/*
 * Lets JUCE read pixels straight out of memory that belongs to someone else. Reads go through
 * initialiseBitmapData, which only points into that memory, while drawing and cloning go through
 * copy, which makes an ordinary software image. The shared owner is held as long as this object
 * lives, so the pointer stays valid.
 */
#include "Platform/UI/Juce/MappedPixelData.h"

#include <cstring>

namespace Platform::UI {

MappedPixelData::MappedPixelData(std::shared_ptr<const void> owner, const std::uint8_t* pixels, int imageWidth,
                                 int imageHeight, int bytesPerRow)
    : juce::ImagePixelData(juce::Image::ARGB, imageWidth, imageHeight), owner_(std::move(owner)), pixels_(pixels),
      bytesPerRow_(bytesPerRow)
{
}

// Copies row by row because the two images may pad their rows differently; only the pixels are
// taken, not the padding.
juce::Image MappedPixelData::copy() const
{
    juce::Image image(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        std::memcpy(out.getLinePointer(y),
                    pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow_),
                    static_cast<std::size_t>(width) * 4);
    return image;
}

std::unique_ptr<juce::LowLevelGraphicsContext> MappedPixelData::createLowLevelContext()
{
    jassertfalse; // mapped frames are never drawn into
    return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(copy());
}

juce::ImagePixelData::Ptr MappedPixelData::clone() { return copy().getPixelData(); }

// Images JUCE creates to match this one become ordinary writable memory.
std::unique_ptr<juce::ImageType> MappedPixelData::createType() const
{
    return std::make_unique<juce::SoftwareImageType>();
}

void MappedPixelData::initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                                           juce::Image::BitmapData::ReadWriteMode mode)
{
    jassert(mode == juce::Image::BitmapData::readOnly);
    juce::ignoreUnused(mode);
    // With 64 bytes per row, pixel (2, 3) lies at 2 * 4 + 3 * 64 = 200.
    const auto offset =
        static_cast<std::size_t>(x) * 4 + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow_);
    // JUCE's bitmap data is writable in type only; readers never write through it.
    bitmap.data = const_cast<std::uint8_t*>(pixels_) + offset;
    bitmap.size = static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerRow_) - offset;
    bitmap.pixelFormat = juce::Image::ARGB;
    bitmap.lineStride = bytesPerRow_;
    bitmap.pixelStride = 4;
}

} // namespace Platform::UI
