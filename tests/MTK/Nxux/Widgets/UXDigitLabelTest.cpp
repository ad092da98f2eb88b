/*
 * A label turns each character into an image view, looking the image up by a prefix and the
 * character's code, and centres the row in its frame. The tests put small images in a folder and
 * compare the label's image subviews with the same images fetched from the cache. A second,
 * independent test renders a view that draws one image at a given point and reads single pixels
 * back.
 */
#include "MTK/Nxux/Widgets/UXDigitLabel.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/UXImageInView.h"
#include "MTK/Nxux/Widgets/WidgetTestSupport.h"
#include "Platform/UI/Views/Renderer.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// The images the label shows, in order, and where.
std::vector<std::pair<const Image::Body*, Rect>> shown(const UXDigitLabel& label)
{
    // Images are compared by the address of their body, so a match means the very image from the
    // cache and not one that merely looks the same.
    std::vector<std::pair<const Image::Body*, Rect>> row;
    for (const auto& view : label.subviews())
        if (const auto image = std::dynamic_pointer_cast<ImageView>(view))
            row.emplace_back(image->image().body(), image->frame());
    return row;
}

const Image::Body* named(const std::string& name) { return UXImageCache::imageNamed(name).body(); }

} // namespace

TEST(UXDigitLabel, EachCharacterIsTheImageOfItsCodeAndTheRowIsCentred)
{
    WidgetTest::ImageFolder images;
    // The numbers are character codes: 49 is '1', 50 is '2' and 32 is the space. "Pup" is the
    // image the up arrow uses.
    for (const char* file : {"P49.png", "P50.png", "P32.png", "Pup.png"})
        images.add(file, 10, 20, Color::white(1));
    // The Q set has only the '1', so it serves for the cases where the space and the arrow are
    // missing too.
    images.add("Q49.png", 10, 20, Color::white(1));

    auto label = std::make_shared<UXDigitLabel>();
    label->setFrame({0, 0, 100, 20});
    label->setDigitImagePrefix("P");
    label->setText("12");
    // The characters live on as subviews only; reading the text back gives an empty string.
    EXPECT_EQ(label->text(), "");
    // Two images of 10 points in a width of 100 start at (100 - 20) / 2 = 40.
    EXPECT_EQ(shown(*label), (std::vector<std::pair<const Image::Body*, Rect>>{{named("P49.png"), {40, 0, 10, 20}},
                                                                               {named("P50.png"), {50, 0, 10, 20}}}));

    label->setText("1x"); // no image for 'x': the space's; the old images are gone
    // Appending centres the whole row again: with three images it starts at (100 - 30) / 2 = 35
    // instead of 40.
    label->appendUpArrow();
    EXPECT_EQ(shown(*label), (std::vector<std::pair<const Image::Body*, Rect>>{{named("P49.png"), {35, 0, 10, 20}},
                                                                               {named("P32.png"), {45, 0, 10, 20}},
                                                                               {named("Pup"), {55, 0, 10, 20}}}));

    label->setDigitImagePrefix("Q"); // no space image either: nothing for that character
    label->setText("x1");
    // The 'x' leaves no gap behind, so the single image is centred at (100 - 10) / 2 = 45.
    EXPECT_EQ(shown(*label), (std::vector<std::pair<const Image::Body*, Rect>>{{named("Q49.png"), {45, 0, 10, 20}}}));
    label->appendDownArrow(); // missing: nothing
    EXPECT_EQ(shown(*label).size(), 1u);
}

TEST(UXImageInView, DrawsItsImageAtThePointAndTakesFocus)
{
    auto view = std::make_shared<UXImageInView>();
    view->setFrame({0, 0, 30, 30});
    view->setMpImageToDraw(Image::filled(5, 5, 1, {1, 0, 0, 1}));
    view->setMDrawingPoint({20, 10});
    const Image drawn = Renderer::snapshot(*view, 1.0f);
    // The image covers x from 20 to 24 and y from 10 to 14. The first point lies inside it, the
    // next to its left and the last below it, where the view leaves the picture transparent.
    EXPECT_EQ(drawn.pixelAt(22, 12).r, 255);
    EXPECT_EQ(drawn.pixelAt(18, 12).a, 0);
    EXPECT_EQ(drawn.pixelAt(22, 16).a, 0);
    EXPECT_TRUE(view->canBecomeFirstResponder());
}
