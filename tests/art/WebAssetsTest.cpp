// The upload page's pictures: the GIF encoder read back by an independent decoder (JUCE's)
// pixel for pixel, across the clear codes it puts between runs of literals; and the banner,
// spinner and icon the build paints, each a picture of its size that is not a blank.

#include "ArtTestPaths.h"
#include "GifWriter.h"
#include "WebAssetPainter.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <set>

namespace {

juce::Image decode(const std::string& bytes) { return juce::ImageFileFormat::loadFrom(bytes.data(), bytes.size()); }

// How many distinct colours the picture holds: a blank has one.
std::size_t colours(const juce::Image& image)
{
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            seen.insert(image.getPixelAt(x, y).getARGB());
    return seen.size();
}

TEST(WebAssets, AGifReadsBackPixelForPixelAcrossItsClearCodes)
{
    WebAssets::GifPicture picture;
    picture.width = 37; // 37 x 23 = 851 pixels: several runs between clear codes
    picture.height = 23;
    for (int i = 0; i < 256; ++i)
        picture.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                        static_cast<std::uint8_t>(255 - i),
                                                        static_cast<std::uint8_t>((i * 7) & 0xff)};
    std::vector<std::uint8_t> indices;
    for (int i = 0; i < picture.width * picture.height; ++i)
        indices.push_back(static_cast<std::uint8_t>((i * 31 + i / 5) & 0xff));
    picture.frames.push_back(indices);

    const juce::Image image = decode(WebAssets::EncodeGif(picture));
    ASSERT_TRUE(image.isValid());
    ASSERT_EQ(image.getWidth(), picture.width);
    ASSERT_EQ(image.getHeight(), picture.height);
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const auto& want = picture.palette[indices[static_cast<std::size_t>(y * picture.width + x)]];
            const juce::Colour got = image.getPixelAt(x, y);
            wrong += got.getRed() != want.r || got.getGreen() != want.g || got.getBlue() != want.b;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(WebAssets, TheBuildPaintsTheBannerTheSpinnerAndTheIcon)
{
    const auto folder = ArtTest::generated() / "webimport";
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"header.gif", WebAssets::kHeaderWidth, WebAssets::kHeaderHeight},
                    {"loader.gif", WebAssets::kLoaderSize, WebAssets::kLoaderSize},
                    {"favicon.ico", WebAssets::kIconSize, WebAssets::kIconSize}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        std::string bytes = ArtTest::readBytes(folder / picture.name);
        if (std::string(picture.name).ends_with(".ico")) {
            ASSERT_GT(bytes.size(), 22u);
            EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\1\0\1\0", 6)) << "an icon file of one picture";
            bytes = bytes.substr(22); // the PNG after the directory
        }
        const juce::Image image = decode(bytes);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getWidth(), picture.width);
        EXPECT_EQ(image.getHeight(), picture.height);
        EXPECT_GT(colours(image), 2u) << "not a blank";
    }
    // The spinner turns for ever.
    EXPECT_NE(ArtTest::readBytes(folder / "loader.gif").find("NETSCAPE2.0"), std::string::npos);
    // The page's templates travel with them.
    EXPECT_EQ(ArtTest::readBytes(folder / "indexHead.html"),
              ArtTest::readBytes(ArtTest::sourceResources() / "webimport" / "indexHead.html"));
}

} // namespace
