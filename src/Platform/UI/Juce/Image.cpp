/*
 * Builds images from PNG files, mapped memory or a plain colour, then measures, samples, tints and
 * saves them. Each factory ends in wrap, which puts a JUCE image, its scale and an optional owner
 * of the pixels into a shared body. A factory that fails returns an image without a body and, if
 * the caller passed a string, the reason in it. The reading methods test for that missing body
 * before they touch pixels. Pixels are stored as 32-bit ARGB with the colour already multiplied by
 * alpha, so code that reads or writes them directly has to convert.
 */
#include "Platform/UI/Drawing/Image.h"

#include "Platform/UI/Juce/ImageBody.h"
#include "Platform/UI/Juce/MappedPixelData.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace Platform::UI {

namespace {

// Far more than any artwork or frame strip the interface draws (4096 x 4096 and then some).
constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 25;

// A file that cannot be opened or has fewer than eight bytes leaves the count short, so it gives
// false like any other mismatch.
bool hasPngSignature(const std::filesystem::path& file)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return in.gcount() == 8 && std::equal(head, head + 8, kSignature);
}

// The owner stays empty for images that hold their own pixels; only mapped pixels need something
// else kept alive.
Image wrap(juce::Image image, float scale, std::shared_ptr<const void> owner = {})
{
    auto body = std::make_shared<Image::Body>();
    body->image = std::move(image);
    body->scale = scale;
    body->owner = std::move(owner);
    return Image(std::move(body));
}

void setError(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
}

// Darkens dark backdrops and lightens light ones; a source of one half changes nothing. Backdrop
// 0.25 with source 0.5 gives 0.25, and 0.75 with 0.5 gives 1 - 2 * 0.25 * 0.5 = 0.75. The two
// branches meet at a backdrop of 0.5, where both return the source.
float overlay(float backdrop, float source)
{
    return backdrop <= 0.5f ? 2.0f * backdrop * source : 1.0f - 2.0f * (1.0f - backdrop) * (1.0f - source);
}

// Adding a half before the cast rounds to the nearest byte: 0.5 becomes 128, not 127.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

Image::Image(std::shared_ptr<const Body> body, EdgeInsets caps) : body_(std::move(body)), caps_(caps) {}

Image Image::loadPng(const std::filesystem::path& file, float scale, std::string* error)
{
    if (!std::filesystem::is_regular_file(file)) {
        setError(error, "no image file " + file.string());
        return {};
    }
    if (!hasPngSignature(file)) {
        setError(error, file.string() + " is not a PNG file");
        return {};
    }
    // libpng's own simplified reader: JUCE's decoder cannot recover from a damaged file.
    png_image png{};
    // libpng refuses the structure unless its version is set before reading begins.
    png.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> rgba;
    // Reads the header only, so the width and height are known while no pixel memory has been
    // allocated yet.
    bool read = png_image_begin_read_from_file(&png, file.c_str()) != 0;
    // The header's size is checked before a pixel is decoded: a small file may claim
    // billions of them.
    if (read && static_cast<std::uint64_t>(png.width) * png.height > kMostPixels) {
        png_image_free(&png);
        setError(error, file.string() + " claims " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                            " pixels, more than " + std::to_string(kMostPixels) + " an image may have");
        return {};
    }
    if (read) {
        // Asks for four bytes per pixel whatever the file stores. It has to come before
        // PNG_IMAGE_SIZE, which works the buffer size out from the format.
        png.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(png));
        // A row stride of 0 means rows packed without padding, which the indexing in the copy loop
        // below relies on.
        read = png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) != 0;
    }
    const std::string reason = png.message;
    png_image_free(&png);
    if (!read || png.width == 0 || png.height == 0) {
        setError(error, file.string() + " is a damaged PNG file (" + reason + ")");
        return {};
    }
    const int w = static_cast<int>(png.width), h = static_cast<int>(png.height);
    // The pixels are left uncleared because the loop below writes every one.
    juce::Image image(juce::Image::ARGB, w, h, false, juce::SoftwareImageType());
    juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x, in += 4) {
            auto* p = reinterpret_cast<juce::PixelARGB*>(out.getPixelPointer(x, y));
            // libpng delivers red, green, blue, alpha, while setARGB takes alpha first.
            p->setARGB(in[3], in[0], in[1], in[2]);
            // PNG colours are not multiplied by alpha but JUCE's are: red 200 at alpha 128 is
            // stored as about 100.
            p->premultiply();
        }
    }
    return wrap(std::move(image), scale);
}

// Shows a frame where it lies, without copying a pixel. The bytes must therefore stay mapped and
// unchanged as long as the image or a copy of it lives, which is what the owner is for.
Image Image::fromPixels(std::shared_ptr<const void> owner, const std::uint8_t* mapping, std::size_t mappingLength,
                        std::size_t offset, int pixelWidth, int pixelHeight, int bytesPerRow, float scale,
                        std::string* error)
{
    if (mapping == nullptr || pixelWidth <= 0 || pixelHeight <= 0 || bytesPerRow < pixelWidth * 4) {
        setError(error, "a mapped frame needs pixels, a positive size and rows at least as long as the frame");
        return {};
    }
    // The last row needs only its pixels, not its padding. A 10 x 3 frame at offset 100 with 64
    // bytes per row ends at 100 + 2 * 64 + 40 = 268.
    const std::size_t end = offset + static_cast<std::size_t>(pixelHeight - 1) * static_cast<std::size_t>(bytesPerRow) +
                            static_cast<std::size_t>(pixelWidth) * 4;
    // The offset is also tested alone, since a huge one could make the sum wrap round to a small
    // end.
    if (offset > mappingLength || end > mappingLength) {
        setError(error, "a mapped frame reaches byte " + std::to_string(end) + " of a mapping of " +
                            std::to_string(mappingLength));
        return {};
    }
    // The JUCE image takes over the new object by reference count. The owner is copied here and
    // moved only on the next line, so both the pixel data and the body hold it.
    juce::Image image(new MappedPixelData(owner, mapping + offset, pixelWidth, pixelHeight, bytesPerRow));
    return wrap(std::move(image), scale, std::move(owner));
}

// A width or height below one is raised to one, so the result always has a pixel.
Image Image::filled(int pixelWidth, int pixelHeight, float scale, Color color)
{
    juce::Image image(juce::Image::ARGB, std::max(1, pixelWidth), std::max(1, pixelHeight), true,
                      juce::SoftwareImageType());
    image.clear(image.getBounds(), juce::Colour::fromFloatRGBA(color.r, color.g, color.b, color.a));
    return wrap(std::move(image), scale);
}

// The size is in points: 300 pixels at scale 3 measure 100.
Size Image::size() const
{
    if (!body_)
        return {};
    return {static_cast<float>(body_->image.getWidth()) / body_->scale,
            static_cast<float>(body_->image.getHeight()) / body_->scale};
}

float Image::scale() const { return body_ ? body_->scale : 1.0f; }
int Image::pixelWidth() const { return body_ ? body_->image.getWidth() : 0; }
int Image::pixelHeight() const { return body_ ? body_->image.getHeight() : 0; }

// Returns the bytes as stored, so half-transparent white reads as about 128 in all four channels.
Pixel Image::pixelAt(int x, int y) const
{
    if (!body_ || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight())
        return {};
    const juce::Image::BitmapData data(body_->image, x, y, 1, 1, juce::Image::BitmapData::readOnly);
    const auto* p = reinterpret_cast<const juce::PixelARGB*>(data.getPixelPointer(0, 0));
    return {p->getRed(), p->getGreen(), p->getBlue(), p->getAlpha()};
}

// Works on a new image and leaves this one untouched; the result keeps the scale and the caps.
Image Image::overlayTinted(Color color) const
{
    if (!body_)
        return {};
    const int w = pixelWidth(), h = pixelHeight();
    juce::Image out(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    const juce::Image::BitmapData src(body_->image, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData dst(out, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto* s = reinterpret_cast<const juce::PixelARGB*>(src.getPixelPointer(x, y));
            auto* d = reinterpret_cast<juce::PixelARGB*>(dst.getPixelPointer(x, y));
            const float ab = s->getAlpha() / 255.0f;
            // Skipping empty pixels also keeps the division by alpha below away from zero.
            if (ab <= 0.0f) {
                d->setARGB(0, 0, 0, 0);
                continue;
            }
            // The fill reaches each pixel with the colour's alpha times the image's own
            // (the image is its mask); source-over with the overlay blend, premultiplied.
            const float as = color.a * ab;
            // Undoes the stored multiplication: red 64 at alpha 128 gives 0.5. Rounding can push
            // the quotient slightly over 1, hence the limit before overlay is applied.
            const float cb[3] = {s->getRed() / 255.0f / ab, s->getGreen() / 255.0f / ab, s->getBlue() / 255.0f / ab};
            const float cs[3] = {color.r, color.g, color.b};
            // Sums three shares: the tint where the image is clear, the blend where both cover,
            // and the image where the tint is clear. With both alphas 0.5, image 0.25 and tint
            // 0.5, that is 0.125 + 0.0625 + 0.0625 = 0.25.
            float co[3];
            for (int i = 0; i < 3; ++i)
                co[i] = as * (1 - ab) * cs[i] + as * ab * overlay(std::min(cb[i], 1.0f), cs[i]) + (1 - as) * ab * cb[i];
            // Two alphas of 0.5 combine to 0.75. The sums above already include alpha, so they are
            // stored without another premultiply.
            const float ao = as + ab * (1 - as);
            d->setARGB(toByte(ao), toByte(co[0]), toByte(co[1]), toByte(co[2]));
        }
    }
    // wrap sets no caps, so its body is taken out and joined with this image's own.
    return Image(wrap(std::move(out), body_->scale).body_, caps_);
}

bool Image::writePng(const std::filesystem::path& file, std::string* error) const
{
    if (!body_) {
        setError(error, "no image to write to " + file.string());
        return false;
    }
    juce::File target(file.string());
    // JUCE's file stream appends to an existing file, so without this the new PNG would land
    // behind the old bytes. The old file is gone even if the write then fails.
    target.deleteFile();
    juce::FileOutputStream out(target);
    juce::PNGImageFormat png;
    if (!out.openedOk() || !png.writeImageToStream(body_->image, out)) {
        setError(error, "cannot write " + file.string());
        return false;
    }
    return true;
}

} // namespace Platform::UI
