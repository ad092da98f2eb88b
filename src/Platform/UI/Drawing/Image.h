#pragma once
// An immutable bitmap with a scale (pixels per point) and optional cap insets, which make it
// a nine-slice image: drawn larger, its corners keep their pixels, its edges stretch along
// and its middle stretches both ways. Copies share the pixels.
//
// Pixels are 8 bits per component, premultiplied, stored blue, green, red, alpha.

#include "Platform/UI/Geometry/Color.h"
#include "Platform/UI/Geometry/EdgeInsets.h"
#include "Platform/UI/Geometry/Size.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Platform::UI {

class Image {
public:
    struct Body;

    Image() = default;
    explicit Image(std::shared_ptr<const Body> body, EdgeInsets caps = {});

    // A PNG file; a null image and the reason when it cannot be read as one.
    static Image loadPng(const std::filesystem::path& file, float scale, std::string* error = nullptr);
    // A frame read in place from mapped bytes, `bytesPerRow` apart from `offset` on; the
    // owner keeps the bytes alive while the image exists. Null, with the reason, when the
    // frame would reach past the mapping's length.
    static Image fromPixels(std::shared_ptr<const void> owner, const std::uint8_t* mapping, std::size_t mappingLength,
                            std::size_t offset, int pixelWidth, int pixelHeight, int bytesPerRow, float scale,
                            std::string* error = nullptr);
    // A blank image of one colour.
    static Image filled(int pixelWidth, int pixelHeight, float scale, Color color);

    bool isNull() const { return body_ == nullptr; }
    Size size() const;
    float scale() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Pixel pixelAt(int x, int y) const;

    const EdgeInsets& capInsets() const { return caps_; }
    Image withCapInsets(EdgeInsets caps) const { return Image(body_, caps); }
    // The copy a highlight colour tints: the colour laid over the image in the overlay blend
    // mode, inside the image's own alpha.
    Image overlayTinted(Color color) const;

    bool writePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    const Body* body() const { return body_.get(); }

private:
    std::shared_ptr<const Body> body_;
    EdgeInsets caps_;
};

} // namespace Platform::UI
