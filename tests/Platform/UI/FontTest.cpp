/*
 * Checks font lookup by name, text measurement and text drawing. Lookups go through a shared
 * registry that maps names to font files and reports the names it does not know. Drawing tests
 * render into an image context at scale 1, so that points and pixels coincide, and then count
 * pixels by position and colour instead of comparing whole pictures.
 */
#include "Platform/UI/Constants.h"
#include "Platform/UI/Drawing/Font.h"
#include "Platform/UI/Drawing/FontRegistry.h"
#include "Platform/UI/Drawing/ImageContext.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

TEST(FontRegistry, SansNamesAndTheSystemFontAreTheSansAndMonospaceNamesTheMono)
{
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"system", Constants::kSansFile},  {"HelveticaNeue-Bold", Constants::kSansBoldFile},
        {"Arial", Constants::kSansFile},   {"system-bold", Constants::kSansBoldFile},
        {"Courier", Constants::kMonoFile}, {"Menlo", Constants::kMonoFile},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(FontRegistry::shared().lookup(c.name, error), c.file) << c.name << ": " << error;
    }
}

TEST(FontRegistry, AnUnmappedNameIsReportedAndDrawnWithTheSans)
{
    std::vector<std::string> misses;
    // The registry is shared by the whole process, so the earlier handler is kept and put back. It
    // is restored before the first ASSERT, which could leave the test early with a handler that
    // refers to a destroyed vector.
    auto previous = FontRegistry::shared().setMissHandler([&](const std::string& m) { misses.push_back(m); });
    const Font font = Font::named("Papyrus-Condensed", 12);
    FontRegistry::shared().setMissHandler(previous);
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_NE(misses[0].find("Papyrus-Condensed"), std::string::npos);
    // Equal widths stand in for equal fonts: the fallback measures like the system font of the
    // same size.
    EXPECT_NEAR(font.widthOf("Tonewell"), Font::system(12).widthOf("Tonewell"), 1e-3);
}

TEST(Font, TextMeasuresGrowWithSizeAndDrawInsideItsRectangle)
{
    const Font small = Font::system(12), large = Font::system(24);
    EXPECT_GT(small.widthOf("Tonewell"), 30.0f);
    // Doubling the size doubles the width, to within one point.
    EXPECT_NEAR(large.widthOf("Tonewell"), 2 * small.widthOf("Tonewell"), 1.0);
    EXPECT_GT(Font::boldSystem(12).widthOf("Tonewell"), small.widthOf("Tonewell"));

    ImageContext context({100, 40}, 1.0f);
    context.canvas().drawText("Tw", large, {1, 1, 1, 1}, Rect(10, 5, 80, 30), TextAlignment::Center);
    const Image drawn = context.makeImage();
    int inside = 0, outside = 0;
    // The rectangle covers columns 10 to 89 and rows 5 to 34. A pixel with any alpha outside it
    // means that the text spilled over.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (drawn.pixelAt(x, y).a > 0)
                (x >= 10 && x < 90 && y >= 5 && y < 35 ? inside : outside)++;
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST(Canvas, AttributedTextDrawsEachRunInItsOwnColour)
{
    AttributedText text("RRRR", Font::boldSystem(20), {1, 0, 0, 1});
    text.append("BBBB", Font::boldSystem(20), {0, 0, 1, 1});
    EXPECT_EQ(text.plainText(), "RRRRBBBB");
    ImageContext context({200, 40}, 1.0f);
    context.canvas().drawText(text, Rect(0, 0, 200, 40), TextAlignment::Left);
    const Image drawn = context.makeImage();
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    // The first run starts at x = 0, so its measured width is the column where the second begins.
    const int middle = static_cast<int>(Font::boldSystem(20).widthOf("RRRR"));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const Pixel p = drawn.pixelAt(x, y);
            // The wide gap between 200 and 50 leaves out faint edge pixels and the empty
            // background, which then count for neither colour.
            const bool red = p.r > 200 && p.b<50, blue = p.b> 200 && p.r < 50;
            (x < middle ? redLeft : redRight) += red;
            (x < middle ? blueLeft : blueRight) += blue;
        }
    EXPECT_GT(redLeft, 20);
    EXPECT_GT(blueRight, 20);
    EXPECT_EQ(blueLeft, 0);
    EXPECT_EQ(redRight, 0);
}
