// The tinted copy of an image is the highlight colour laid over it in the overlay blend,
// inside the image's own alpha: checked pixel by pixel against the formula.

#include "MTK/Nxux/Widgets/UXButton.h"

#include "Platform/UI/Drawing/ImageContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Platform::UI;

float overlay(float backdrop, float source)
{
    return backdrop <= 0.5f ? 2 * backdrop * source : 1 - 2 * (1 - backdrop) * (1 - source);
}

TEST(Tint, EveryPixelFollowsTheOverlayFormula)
{
    // A 2 x 2 image: dark, light, half-transparent and clear pixels.
    ImageContext context(Size{2, 2}, 1);
    context.canvas().fillRect(Rect(0, 0, 1, 1), Color::rgba(0.2f, 0.3f, 0.4f, 1));
    context.canvas().fillRect(Rect(1, 0, 1, 1), Color::rgba(0.8f, 0.7f, 0.9f, 1));
    context.canvas().fillRect(Rect(0, 1, 1, 1), Color::rgba(0.6f, 0.2f, 0.1f, 0.5f));
    const Image image = context.makeImage();
    UXButton button;
    const Color tint = Color::rgba(1, 0.8f, 0, 0.7f);
    button.setColorHighlight(tint);
    const Image tinted = button.colorHighlightedImage(image);
    ASSERT_EQ(tinted.pixelWidth(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const Pixel b = image.pixelAt(x, y), out = tinted.pixelAt(x, y);
            const float ab = b.a / 255.0f;
            if (ab == 0) {
                EXPECT_EQ(out.a, 0);
                continue;
            }
            const float as = tint.a * ab;
            const float cb[3] = {b.r / 255.0f / ab, b.g / 255.0f / ab, b.b / 255.0f / ab};
            const float cs[3] = {tint.r, tint.g, tint.b};
            const std::uint8_t got[3] = {out.r, out.g, out.b};
            for (int i = 0; i < 3; ++i) {
                const float expected = as * (1 - ab) * cs[i] + as * ab * overlay(cb[i], cs[i]) + (1 - as) * ab * cb[i];
                EXPECT_NEAR(got[i] / 255.0f, expected, 1.5f / 255) << x << "," << y << " component " << i;
            }
            EXPECT_NEAR(out.a / 255.0f, as + ab * (1 - as), 1.5f / 255);
        }
}

} // namespace
