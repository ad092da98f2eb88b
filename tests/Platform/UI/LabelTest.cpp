/*
 * Checks text shadows and tail truncation on a label. The shadow test renders one label again and
 * again, changing only the shadow, and compares counts of red and white pixels, so it does not
 * depend on exact glyph shapes. The truncation test renders nothing: it reads back the text the
 * label would show and measures it with the label's own font.
 */
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform::UI;

namespace {

// Pixels of the render tinted red only (the shadow alone), the strongest of them, and the
// white ones (the text).
struct Census {
    int red = 0, maxRed = 0, white = 0;
};

Census census(const Image& image)
{
    Census c;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const Pixel p = image.pixelAt(x, y);
            // Red must be more than four times green and blue, so the grey edges of white glyphs
            // do not count: (120, 120, 120) fails because 480 is not below 120. The floor of 20
            // drops the faintest traces.
            if (p.r > 20 && p.g * 4 < p.r && p.b * 4 < p.r) {
                ++c.red;
                c.maxRed = std::max(c.maxRed, static_cast<int>(p.r));
            }
            c.white += p.r > 250 && p.g > 250 && p.b > 250;
        }
    return c;
}

} // namespace

TEST(Label, AShadowIsTheTextDrawnUnderItMovedByItsOffset)
{
    auto label = Label::make({0, 0, 60, 40}, "II");
    label->setFont(Font::boldSystem(24));
    label->setTextColor(Color::white(1));
    label->setTextAlignment(TextAlignment::Center);
    const Census plain = census(Renderer::snapshot(*label, 1.0f));
    ASSERT_GT(plain.white, 20);
    EXPECT_EQ(plain.red, 0);

    // Opacity 1, radius 0 and an offset of 6 straight down: a hard copy that shows where the white
    // glyphs do not cover it.
    label->setShadow(TextShadow{{1, 0, 0, 1}, 1, 0, {0, 6}});
    const Image shadowed = Renderer::snapshot(*label, 1.0f);
    const Census withShadow = census(shadowed);
    EXPECT_GT(withShadow.red, 20);                    // below the glyphs
    EXPECT_EQ(withShadow.maxRed, 255);                // at full opacity
    EXPECT_GE(withShadow.white, plain.white * 3 / 4); // the text stays on top

    // At a lower opacity, no stronger than it; spread over the radius, wider.
    label->setShadow(TextShadow{{1, 0, 0, 1}, 0.38f, 0, {0, 6}});
    const Census faint = census(Renderer::snapshot(*label, 1.0f));
    // 0.38 * 255 is about 97.
    EXPECT_NEAR(faint.maxRed, 0.38 * 255, 3);
    label->setShadow(TextShadow{{1, 0, 0, 1}, 0.38f, 1.4f, {0, 6}});
    const Census glow = census(Renderer::snapshot(*label, 1.0f));
    // Spreading shares out the same colour, so the peak must not rise while more pixels turn red.
    EXPECT_LE(glow.maxRed, faint.maxRed + 3);
    EXPECT_GT(glow.red, faint.red);

    // A clear shadow draws nothing.
    label->setShadow(TextShadow{Color::clear(), 0.38f, 1.4f, {0, 3.2f}});
    // Compared pixel by pixel with a label that has no shadow at all, as the census would overlook
    // small differences.
    const Image clear = Renderer::snapshot(*label, 1.0f);
    label->setShadow(std::nullopt);
    const Image none = Renderer::snapshot(*label, 1.0f);
    for (int y = 0; y < none.pixelHeight(); ++y)
        for (int x = 0; x < none.pixelWidth(); ++x)
            ASSERT_EQ(clear.pixelAt(x, y), none.pixelAt(x, y)) << x << "," << y;
}

TEST(Label, ATruncatingLabelCutsAWideTextAtWholeCharactersWithAnEllipsisAndKeepsANarrowOne)
{
    auto label = Label::make(Rect(0, 0, 60, 20), "Shine");
    label->setTruncatesTail(true);
    EXPECT_EQ(label->shownText(), "Shine");
    for (const std::string name : {"A preset with a long name", "Ünïcödé ëvërÿwhérë ïn ït"}) {
        label->setText(name);
        const std::string shown = label->shownText();
        // The ellipsis takes three bytes in UTF-8. A shorter text would make the subtraction below
        // wrap round and substr throw.
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026") << shown;
        EXPECT_LE(label->font().widthOf(shown), 60.0f) << shown;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the shown text less its ellipsis.
        EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a cut of the name itself: " << shown;
    }
    // The label still holds the second name from the loop.
    label->setTruncatesTail(false);
    EXPECT_EQ(label->shownText(), "Ünïcödé ëvërÿwhérë ïn ït") << "drawn whole";
}
