/*
 * Checks images at the level of single pixels: drawing with cap insets, frames read in place from
 * a larger buffer, tinting, and PNG reading. Most tests start from a buffer whose colours encode
 * position, wrap it as an image without copying, and compare the result with the source pixel or
 * with a formula worked out in the test. The refusal tests also require an error text, so that a
 * null image comes with its reason.
 */
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageContext.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <vector>

using namespace Platform::UI;

namespace {

// A BGRA premultiplied buffer whose every pixel tells where it is.
struct PixelBuffer {
    // The stride counts bytes, not pixels; rows here have no padding, so 6 pixels give 24.
    int width, height, stride;
    // Shared because images built on these bytes receive this pointer beside the raw address, and
    // later writes through set() must reach the same memory.
    std::shared_ptr<std::vector<std::uint8_t>> bytes;

    PixelBuffer(int w, int h)
        : width(w), height(h), stride(w * 4),
          bytes(std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w * h * 4)))
    {
        // Red is the column and green the row, which stays unique up to 256 pixels a side. Pixel
        // (5, 3) is red 5, green 3, blue 35 + 39 = 74. Alpha is 255, so premultiplying changes
        // nothing.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                set(x, y,
                    {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                     static_cast<std::uint8_t>((x * 7 + y * 13) & 0xff), 255});
    }
    // Takes the channels in the order of Pixel and stores them as blue, green, red, alpha. The
    // colour must already be premultiplied, and x and y must lie inside the buffer, since nothing
    // checks them.
    void set(int x, int y, Pixel p)
    {
        auto* at = bytes->data() + static_cast<std::size_t>(y * stride + x * 4);
        at[0] = p.b;
        at[1] = p.g;
        at[2] = p.r;
        at[3] = p.a;
    }
    Image image(float scale) const
    {
        return Image::fromPixels(bytes, bytes->data(), bytes->size(), 0, width, height, stride, scale);
    }
};

} // namespace

TEST(Image, ANineSliceDrawnWiderKeepsItsEndsPixelForPixel)
{
    const PixelBuffer art(200, 40); // 100 x 20 points at scale 2
    // Insets are in points: 42 at scale 2 keeps 84 pixels at each end. That leaves 200 - 168 = 32
    // source columns to fill 400 - 168 = 232.
    const Image slice = art.image(2.0f).withCapInsets({0, 42, 0, 42});
    ASSERT_EQ(slice.size(), (Size{100, 20}));
    ImageContext context({200, 20}, 2.0f);
    context.canvas().drawImage(slice, Rect(0, 0, 200, 20));
    const Image drawn = context.makeImage();
    ASSERT_EQ(drawn.pixelWidth(), 400);
    for (int y = 0; y < 40; y += 3) {
        for (int x = 0; x < 84; ++x) {
            ASSERT_EQ(drawn.pixelAt(x, y), art.image(2.0f).pixelAt(x, y)) << x << "," << y;
            // The right end is matched from the right edge: drawn columns 316 to 399 against
            // source columns 116 to 199.
            ASSERT_EQ(drawn.pixelAt(400 - 84 + x, y), art.image(2.0f).pixelAt(200 - 84 + x, y)) << x << "," << y;
        }
    }
    // The middle stretched: the source's middle 32 columns now span 232.
    EXPECT_NE(drawn.pixelAt(200, 0), art.image(2.0f).pixelAt(200 - 84, 0));
}

TEST(Image, AFrameOverAMappedMatrixReadsItsPixelsInPlace)
{
    // Six 2 x 2 frames in 3 columns and 2 rows; the matrix is 6 x 4 pixels.
    PixelBuffer matrix(6, 4);
    const int frameW = 2, frameH = 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips whole rows of frames, then columns within the row. The frame at row 1, column
            // 2 starts at 1 * 24 * 2 + 2 * 2 * 4 = 64 bytes. The stride stays that of the whole
            // matrix, so each next row of the frame lands below the last.
            const std::size_t offset = static_cast<std::size_t>(row * matrix.stride * frameH + col * frameW * 4);
            std::string error;
            const Image frame = Image::fromPixels(matrix.bytes, matrix.bytes->data(), matrix.bytes->size(), offset,
                                                  frameW, frameH, matrix.stride, 1.0f, &error);
            ASSERT_FALSE(frame.isNull()) << error;
            for (int y = 0; y < frameH; ++y)
                for (int x = 0; x < frameW; ++x) {
                    const Pixel p = frame.pixelAt(x, y);
                    EXPECT_EQ(p.r, col * frameW + x);
                    EXPECT_EQ(p.g, row * frameH + y);
                }
        }
    }
    // In place: a change to the mapped bytes shows in a frame made before it.
    const Image last = Image::fromPixels(matrix.bytes, matrix.bytes->data(), matrix.bytes->size(),
                                         static_cast<std::size_t>(matrix.stride * frameH + 2 * frameW * 4), frameW,
                                         frameH, matrix.stride, 1.0f);
    // The last frame starts at column 4, row 2 of the matrix, so matrix pixel (5, 3) is its pixel
    // (1, 1).
    matrix.set(5, 3, {9, 8, 7, 255});
    EXPECT_EQ(last.pixelAt(1, 1), (Pixel{9, 8, 7, 255}));
    // And it draws like any image.
    ImageContext context({2, 2}, 1.0f);
    context.canvas().drawImage(last, Rect(0, 0, 2, 2));
    EXPECT_EQ(context.makeImage().pixelAt(1, 1), (Pixel{9, 8, 7, 255}));
}

TEST(Image, AFramePastItsMappingIsRefusedWithTheReason)
{
    // The buffer is 96 bytes. The first case starts at 68, so its second row starts at 92 and
    // would end at 100. The second needs 5 * 24 = 120 bytes, the third starts at 200, and the
    // fourth has 4 bytes a row for pixels that need 8.
    const PixelBuffer matrix(6, 4);
    struct Case {
        std::size_t offset;
        int width, height, stride;
    } cases[] = {
        {static_cast<std::size_t>(matrix.stride * 2 + 4 * 4 + 4), 2, 2, 24}, // last row one pixel too far
        {0, 6, 5, 24},                                                       // one row too many
        {200, 1, 1, 24},                                                     // starts beyond the end
        {0, 2, 2, 4},                                                        // rows shorter than the frame
    };
    for (const auto& c : cases) {
        std::string error;
        const Image frame = Image::fromPixels(matrix.bytes, matrix.bytes->data(), matrix.bytes->size(), c.offset,
                                              c.width, c.height, c.stride, 1.0f, &error);
        EXPECT_TRUE(frame.isNull()) << c.offset;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Image, AnOverlayTintFollowsTheBlendFormulaInsideTheImagesAlpha)
{
    PixelBuffer art(2, 2);
    // Dark and light, opaque and half transparent (premultiplied), and empty.
    art.set(0, 0, {40, 100, 200, 255});
    art.set(1, 0, {230, 128, 10, 255});
    // Half transparent and premultiplied, so no colour channel may exceed the alpha of 128.
    art.set(0, 1, {50, 20, 100, 128});
    art.set(1, 1, {0, 0, 0, 0});
    const Color tint{1.0f, 0.8f, 0.0f, 0.7f};
    const Image tinted = art.image(1.0f).overlayTinted(tint);

    // The first argument is the image's own colour, the second the tint; the image's colour
    // decides between darkening and lightening.
    auto overlay = [](double b, double s) { return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s); };
    const double cs[3] = {tint.r, tint.g, tint.b};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const Pixel in = art.image(1.0f).pixelAt(x, y);
            const Pixel out = tinted.pixelAt(x, y);
            const double ab = in.a / 255.0;
            // Must come before the divisions by the alpha below, which would otherwise divide by
            // zero.
            if (in.a == 0) {
                EXPECT_EQ(out, Pixel{}) << "transparent stays transparent";
                continue;
            }
            // The tint's alpha is scaled by the image's, so the tint cannot spill outside the
            // picture's shape.
            const double as = tint.a * ab;
            // The formula wants plain colours, so the premultiplied channels are divided by the
            // alpha first.
            const double cb[3] = {in.r / 255.0 / ab, in.g / 255.0 / ab, in.b / 255.0 / ab};
            const std::uint8_t got[3] = {out.r, out.g, out.b};
            for (int i = 0; i < 3; ++i) {
                // The result is premultiplied again, like the output it is compared with. For red
                // at (0, 0) the image is opaque and the tint's red is 1: 0.7 * 2 * 40 + 0.3 * 40 =
                // 68.
                const double expected = as * (1 - ab) * cs[i] + as * ab * overlay(cb[i], cs[i]) + (1 - as) * ab * cb[i];
                // Allows one step of 8-bit rounding either way.
                EXPECT_NEAR(got[i], expected * 255.0, 1.01) << x << "," << y << " channel " << i;
            }
            EXPECT_NEAR(out.a, (as + ab * (1 - as)) * 255.0, 1.01);
        }
    }
}

TEST(Image, PngFilesLoadAndAnythingElseGetsAClearError)
{
    TestSupport::TempFolder folder;
    const PixelBuffer art(3, 2);
    ASSERT_TRUE(art.image(2.0f).writePng((folder / "art.png")));
    const Image loaded = Image::loadPng((folder / "art.png"), 2.0f);
    ASSERT_FALSE(loaded.isNull());
    // Size is in points, so 3 x 2 pixels at scale 2 give 1.5 x 1. Pixel positions ignore the
    // scale, which is why the next check can compare with an image made at scale 1.
    EXPECT_EQ(loaded.size(), (Size{1.5f, 1.0f}));
    EXPECT_EQ(loaded.pixelAt(2, 1), art.image(1.0f).pixelAt(2, 1));

    std::ofstream((folder / "text.png")) << "not an image at all";
    // Carries the genuine PNG signature, so it passes for a PNG at first and has to be refused as
    // damaged, not as a different kind of file.
    std::ofstream((folder / "cut.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n"
                                                          << "truncated";
    const struct {
        const char* file;
        const char* says;
    } bad[] = {{"text.png", "not a PNG"},
               {"cut.png", "damaged"},
               {"absent.png", "no image file"},
               {"huge.png", "claims 32768 x 32767 pixels, more than 33554432 an image may have"}};
    // A small file whose header claims a billion pixels: refused before one is decoded.
    {
        std::ifstream in(folder / "art.png", std::ios::binary);
        std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), {});
        // PNG numbers are big-endian: 32768 is written as the bytes 00 00 80 00.
        const auto put32 = [&png](std::size_t at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i)
                png[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
        };
        put32(16, 32768); // the header chunk's width and height, then its checksum
        put32(20, 32767);
        // The checksum covers the chunk's type and its 13 data bytes, 17 in all from byte 12, and
        // sits right after them at 29. It has to be correct, or the file could be refused as
        // damaged before its size is considered.
        put32(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
        std::ofstream(folder / "huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    for (const auto& b : bad) {
        std::string error;
        EXPECT_TRUE(Image::loadPng((folder / b.file), 1.0f, &error).isNull()) << b.file;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}
