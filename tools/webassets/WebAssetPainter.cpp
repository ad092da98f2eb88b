/*
 * Paints the pictures of the web pages in code and writes them, with the two page templates, into
 * one folder. The header is drawn on a canvas and then reduced to palette indices, the loader is
 * computed straight as indices, and both go through the GIF encoder. The icon is drawn on a canvas
 * too, but is stored as a PNG inside an ICO file. WriteWebAssets runs it all and stops at the
 * first failure.
 */
#include "WebAssetPainter.h"

#include "AtomicFile.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Drawing/ImageContext.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace WebAssets {

namespace {

using namespace Platform::UI;

constexpr Rgb kBackground{26, 26, 29}, kInk{255, 255, 255}, kAccent{240, 150, 40};

std::string read(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes of the PNG as they are. A file that cannot be opened reads as an
    // empty text.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint8_t mixed(std::uint8_t from, std::uint8_t to, float t)
{
    // The difference is taken as an int, so it may be negative; t must lie within 0 to 1. Halves
    // round up here: from 29 to 40 at 0.5 gives 34.5 and so 35.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

Color colorOf(Rgb rgb) { return Color::rgba(rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1); }

// A picture drawn at one pixel per point.
Image paint(int width, int height, const std::function<void(Canvas&)>& draw)
{
    // The scale of 1 makes the image exactly width by height pixels, which the pixel loop of the
    // header relies on.
    ImageContext context(Size{static_cast<float>(width), static_cast<float>(height)}, 1.0f);
    draw(context.canvas());
    return context.makeImage();
}

} // namespace

GifPicture HeaderPicture()
{
    // White and orange letters on the dark ground: the table holds 128 steps from the ground
    // to each, and every pixel takes the nearest step of the colour it leans to.
    const Image image = paint(kHeaderWidth, kHeaderHeight, [](Canvas& canvas) {
        canvas.fillRect({0, 0, kHeaderWidth, kHeaderHeight}, colorOf(kBackground));
        canvas.drawText("TONEWELL", Font::boldSystem(26), colorOf(kInk), {0, 4, kHeaderWidth, 34},
                        TextAlignment::Center);
        canvas.drawText("Wi-Fi song import", Font::system(13), colorOf(kAccent), {0, 36, kHeaderWidth, 20},
                        TextAlignment::Center);
    });
    GifPicture picture;
    picture.width = kHeaderWidth;
    picture.height = kHeaderHeight;
    // Both ramps include their ends, so entries 0 and 128 are the plain ground, 127 is full white
    // and 255 full orange.
    for (int step = 0; step < 128; ++step) {
        const float t = static_cast<float>(step) / 127.0f;
        picture.palette[static_cast<std::size_t>(step)] = {
            mixed(kBackground.r, kInk.r, t), mixed(kBackground.g, kInk.g, t), mixed(kBackground.b, kInk.b, t)};
        picture.palette[static_cast<std::size_t>(128 + step)] = {
            mixed(kBackground.r, kAccent.r, t), mixed(kBackground.g, kAccent.g, t), mixed(kBackground.b, kAccent.b, t)};
    }
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(kHeaderWidth * kHeaderHeight));
    for (int y = 0; y < kHeaderHeight; ++y)
        for (int x = 0; x < kHeaderWidth; ++x) {
            // The margin of 12 in the test below sends the ground, whose blue is slightly above
            // its red, and the very faintest orange to the white ramp, where they differ little
            // from it.
            const Pixel pixel = image.pixelAt(x, y);
            // Orange has less blue than red; white has as much.
            const bool accent = pixel.r > pixel.b + 12;
            const Rgb to = accent ? kAccent : kInk;
            // Red is the channel that moves furthest on the way to orange, 26 to 240, so it gives
            // the finest measure; blue only goes from 29 to 40.
            const int channel = accent ? pixel.r : pixel.g;
            const int from = accent ? kBackground.r : kBackground.g;
            const int top = accent ? to.r : to.g;
            // The clamp keeps a pixel from spilling into the other half of the table. An orange
            // pixel with red 133 gives 107 / 214 = 0.5, step 64 and index 192.
            const float t = std::clamp(static_cast<float>(channel - from) / static_cast<float>(top - from), 0.0f, 1.0f);
            indices.push_back(static_cast<std::uint8_t>((accent ? 128 : 0) + std::lround(t * 127.0f)));
        }
    picture.frames.push_back(std::move(indices));
    return picture;
}

GifPicture LoaderPicture()
{
    // Index 0 is see-through; 1 dim, 2 half, 3 bright.
    GifPicture picture;
    picture.width = picture.height = kLoaderSize;
    picture.transparentIndex = 0;
    picture.palette[1] = {90, 90, 96};
    picture.palette[2] = {170, 120, 60};
    picture.palette[3] = kAccent;
    picture.frameDelayCentiseconds = 10;
    const float middle = kLoaderSize / 2.0f, radius = 11, dot = 3.2f;
    // There are as many frames as dots and the bright dot moves on by one each time, so the last
    // frame leads back into the first without a jump.
    for (int frame = 0; frame < kLoaderFrames; ++frame) {
        std::vector<std::uint8_t> indices(static_cast<std::size_t>(kLoaderSize * kLoaderSize), 0);
        for (int d = 0; d < kLoaderFrames; ++d) {
            // Sine for x and minus cosine for y put dot 0 at the top and run clockwise, since y
            // grows downwards.
            const double angle = 2 * M_PI * d / kLoaderFrames;
            const float cx = middle + radius * static_cast<float>(std::sin(angle));
            const float cy = middle - radius * static_cast<float>(std::cos(angle));
            // Adding the frame count keeps the remainder from going negative. In frame 0 the last
            // dot comes out as 1, so it is the half-bright tail just behind dot 0.
            const int behind = (frame - d + kLoaderFrames) % kLoaderFrames;
            const std::uint8_t shade = behind == 0 ? 3 : behind == 1 ? 2 : 1;
            // Distances are measured from pixel centres. A pixel is either in a dot or
            // see-through, as the palette has no blended edge shades.
            for (int y = 0; y < kLoaderSize; ++y)
                for (int x = 0; x < kLoaderSize; ++x)
                    if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) <= dot)
                        indices[static_cast<std::size_t>(y * kLoaderSize + x)] = shade;
        }
        picture.frames.push_back(std::move(indices));
    }
    return picture;
}

// The PNG takes a detour through the scratch file because the image is written to a path; the file
// is removed once read. An empty result means it could not be written.
std::string FaviconIco(const std::filesystem::path& scratch)
{
    const Image icon = paint(kIconSize, kIconSize, [](Canvas& canvas) {
        canvas.fillRect({0, 0, kIconSize, kIconSize}, colorOf(kBackground));
        canvas.drawText("T", Font::boldSystem(26), colorOf(kAccent), {0, 0, kIconSize, kIconSize},
                        TextAlignment::Center);
    });
    if (!icon.writePng(scratch))
        return {};
    const std::string png = read(scratch);
    std::filesystem::remove(scratch);
    // The icon directory: one entry, a 32-bit 32 x 32 picture stored as PNG after the
    // 6-byte header and the 16-byte entry.
    std::string ico("\0\0\1\0\1\0", 6);
    // Width and height have one byte each in the entry.
    ico.push_back(static_cast<char>(kIconSize));
    ico.push_back(static_cast<char>(kIconSize));
    // No palette, a reserved zero, one colour plane and 32 bits per pixel, the last two as 16-bit
    // numbers with the low byte first.
    ico += std::string("\0\0\1\0\x20\0", 6);
    // First the size of the PNG, then where it starts: 6 + 16 = 22.
    for (const std::uint32_t value : {static_cast<std::uint32_t>(png.size()), std::uint32_t{22}})
        for (int byte = 0; byte < 4; ++byte)
            ico.push_back(static_cast<char>((value >> (8 * byte)) & 0xff));
    return ico + png;
}

bool WriteWebAssets(const std::filesystem::path& folder, const std::filesystem::path& templates, std::string* error)
{
    std::error_code made;
    // The error code only keeps this from throwing. A folder that could not be made shows up when
    // the scratch file is written into it.
    std::filesystem::create_directories(folder, made);
    const std::string icon = FaviconIco(folder / "favicon.png.tmp");
    if (icon.empty()) {
        if (error)
            *error = "cannot paint the icon";
        return false;
    }
    // The chain stops at the first file that fails, so error keeps that file's reason; files
    // written before it stay in place.
    bool ok = ArtKit::writeTextAtomically(folder / "header.gif", EncodeGif(HeaderPicture()), error) &&
              ArtKit::writeTextAtomically(folder / "loader.gif", EncodeGif(LoaderPicture()), error) &&
              ArtKit::writeTextAtomically(folder / "favicon.ico", icon, error);
    for (const char* page : {"indexHead.html", "indexBottom.html"})
        ok = ok && ArtKit::writeTextAtomically(folder / page, read(templates / page), error);
    return ok;
}

} // namespace WebAssets
