/*
 * A selector lays out a strip of items, each with a released and a pressed image and possibly a
 * label, and keeps one of them selected. The tests build strips from plain coloured images,
 * arrange them, and then change the selection by touch, by index or by stepping. They check what
 * follows from it: the call to the owner, the item's image, the label's glow, a mirror button, a
 * marker view and the scroll position. Sizes come from arrangeSubViews, so images, gaps and
 * direction are set before it.
 */
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "MTK/Nxux/Widgets/WidgetTestSupport.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

struct Owner {
    std::vector<int> calls;
    // The index arrives inside a std::any and must be an int; any_cast throws on any other type,
    // which would fail the test.
    void picked(const std::any& index) { calls.push_back(std::any_cast<int>(index)); }
};

std::shared_ptr<UXSelector> strip(int items, float separation = 5)
{
    // The strip is returned before it is arranged, so a caller can still change its direction or
    // height. Its items are 40 x 30, dark when released and light when pressed.
    auto selector = std::make_shared<UXSelector>();
    for (int i = 0; i < items; ++i)
        selector->setItemImages(i, Image::filled(40, 30, 1, Color::white(0.2f)),
                                Image::filled(40, 30, 1, Color::white(0.9f)));
    selector->setItemsSeparation(separation);
    return selector;
}

} // namespace

TEST(UXSelector, AStripIsAsLongAsItsItemsAndTheirGaps)
{
    // Three widths and two gaps make 3 * 40 + 2 * 5 = 135; stacked, the heights make 3 * 30 + 2 *
    // 5 = 105. A fixed height of 0 means the images decide.
    const struct {
        bool vertical;
        int fixedHeight;
        Size size;
    } cases[] = {{false, 0, {135, 30}}, {false, 50, {135, 50}}, {true, 0, {40, 105}}};
    for (const auto& c : cases) {
        auto selector = strip(3);
        selector->setVertical(c.vertical);
        selector->setFixedViewHeight(c.fixedHeight);
        selector->arrangeSubViews();
        EXPECT_EQ(selector->frame().size, c.size) << c.vertical << " " << c.fixedHeight;
    }
}

TEST(UXSelector, ATouchSelectsAtOnceAndCallsTheOwnersIndexATenthOfASecondLater)
{
    TestSupport::UI::Host host("phone");
    auto selector = strip(3);
    // Position 0 carries the owner's index 3, while positions 1 and 2 carry their own numbers. The
    // setters take the owner's index, selected() gives the position, and the action hands out the
    // owner's index again.
    selector->setIndexRemapper({3, 1, 2});
    Owner owner;
    selector->setAction(NXTargetAction::make(&owner, &Owner::picked));
    selector->arrangeSubViews();
    host.window().addSubview(selector);

    host.tap({20, 15}); // the first item is selected from the start: no call
    host.advance(0.2);
    EXPECT_TRUE(owner.calls.empty());

    selector->setSelected(2); // an owner's index: position 2
    EXPECT_EQ(selector->selected(), 2);
    // The finger is still down here: the selection changes on the press, not on the release.
    host.press({20, 15});
    EXPECT_EQ(selector->selected(), 0);
    EXPECT_EQ(selector->previousSelection(), 2);
    // 0.099 seconds is just short of the tenth and 0.101 just past it. The owner then hears 3, its
    // own index for position 0.
    host.advance(0.099);
    EXPECT_TRUE(owner.calls.empty());
    host.advance(0.002);
    EXPECT_EQ(owner.calls, (std::vector<int>{3}));
    // Letting go adds no second call; the count at the end of the test is still one.
    host.release({20, 15});

    // An index the remapper does not list comes back unchanged, so 7 stays 7 and then falls
    // outside the three items.
    EXPECT_EQ(selector->unmapIndex(7), 7);
    EXPECT_EQ(selector->unmapIndex(3), 0);
    selector->setSelectedWithAction(7); // outside the items: nothing
    EXPECT_EQ(selector->selected(), 0);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST(UXSelector, CyclingWrapsOverTheVisibleItemsOnly)
{
    auto selector = strip(4);
    Owner owner;
    selector->setAction(NXTargetAction::make(&owner, &Owner::picked));
    selector->arrangeSubViews();
    selector->setItemVisible(1, false);
    selector->setItemVisible(3, false);
    // Hiding items changes the strip's length only once it is rearranged. The 90 points are two
    // items of 40 and two gaps of 5, as the gap after position 2 stays even though the item behind
    // it is hidden.
    selector->rearrangeSubViews();
    EXPECT_EQ(selector->frame().size, (Size{90, 30}));
    EXPECT_TRUE(selector->items()[1]->theImage->isHidden());

    selector->setSelected(2);
    // From position 2 the first step skips the hidden 3 and wraps to 0, the second skips 1 and
    // reaches 2, and the step back returns to 0. These calls come at once, without the delay of a
    // touch.
    selector->scrollIncrementCycle();
    selector->scrollIncrementCycle();
    selector->scrollDecrementCycle();
    EXPECT_EQ(owner.calls, (std::vector<int>{0, 2, 0}));

    selector->scrollDecrement(); // at the first position: nothing
    // Plain stepping does not skip hidden items: from 0 it goes to 1, which is hidden.
    selector->scrollIncrement();
    EXPECT_EQ(owner.calls, (std::vector<int>{0, 2, 0, 1}));
}

TEST(UXSelector, ItemImagesByNameOrByPrefix)
{
    WidgetTest::ImageFolder images;
    // Each channel is 0 or 1, so the colours survive the trip through 8-bit pixels exactly and can
    // be compared for equality.
    const Color off{0, 0, 1, 1}, on{0, 1, 0, 1}, plain{1, 0, 0, 1}, lit{1, 1, 0, 1}, alone{1, 0, 1, 1};
    images.add("AmpOff.png", 40, 30, off);
    images.add("AmpOn.png", 40, 30, on);
    images.add("plain.png", 20, 30, plain);
    images.add("lit.png", 20, 30, lit);
    images.add("alone.png", 30, 30, alone);

    auto selector = std::make_shared<UXSelector>();
    selector->setItemsImageWithPrefix({"Amp", "Amp"});
    selector->setItemImageNames(2, "plain.png", "lit.png");
    selector->setItemPressedImageName(3, "alone.png");
    // Setting position 5 also creates position 4, which nobody filled, so there are six items.
    selector->setItemImagesWithPrefix(5, "Missing"); // no such images: an empty item
    ASSERT_EQ(selector->items().size(), 6u);
    // A null image reads as clear. One pixel is enough for the rest, since each image has a single
    // colour.
    const auto colourOf = [](const Image& image) {
        return image.isNull() ? Color::clear() : [&] {
            const Pixel p = image.pixelAt(0, 0);
            return Color{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
        }();
    };
    const struct {
        int position;
        Color released, pressed;
    } expected[] = {{0, off, on},
                    {1, off, on},
                    {2, plain, lit},
                    {3, Color::clear(), alone},
                    {4, Color::clear(), Color::clear()},
                    {5, Color::clear(), Color::clear()}};
    for (const auto& e : expected) {
        const auto& item = *selector->items()[static_cast<std::size_t>(e.position)];
        EXPECT_EQ(colourOf(item.releasedImage), e.released) << e.position;
        EXPECT_EQ(colourOf(item.pressedImage), e.pressed) << e.position;
    }

    selector->arrangeSubViews(); // 40 + 40 + 20 + 30, the empty items take no room
    EXPECT_EQ(selector->frame().size, (Size{130, 30}));
    // An item with only a pressed image shows it in both states.
    const auto& lone = *selector->items()[3];
    EXPECT_EQ(colourOf(lone.theImage->image()), alone);
    selector->setSelected(3);
    EXPECT_EQ(colourOf(lone.theImage->image()), alone);
    EXPECT_EQ(colourOf(selector->items()[2]->theImage->image()), plain);
    selector->setSelected(2);
    EXPECT_EQ(colourOf(selector->items()[2]->theImage->image()), lit);
}

TEST(UXSelector, TheSelectedLabelGlowsInItsColour)
{
    const Color grey = Color::white(0.5f), red{1, 0, 0, 1};
    for (const bool glow : {true, false}) {
        auto selector = strip(3);
        selector->setDrawLabelsShadow(glow);
        selector->setLabelsColors(grey, red);
        for (int i = 0; i < 3; ++i)
            selector->setItemText(i, "Item " + std::to_string(i));
        selector->arrangeSubViews();
        selector->setSelected(1);

        // These are references to the live labels, so the checks after the next selection see
        // their new state.
        const auto& chosen = *selector->items()[1]->theLabel;
        const auto& other = *selector->items()[0]->theLabel;
        EXPECT_EQ(chosen.textColor(), red);
        EXPECT_EQ(other.textColor(), grey);
        EXPECT_EQ(chosen.text(), "Item 1");
        EXPECT_EQ(chosen.font().size(), 12.0f);
        // With the glow off the labels have no shadow at all; with it on, an unselected label
        // keeps a shadow whose colour is clear.
        if (!glow) {
            EXPECT_FALSE(chosen.shadow());
            EXPECT_FALSE(other.shadow());
            continue;
        }
        EXPECT_EQ(chosen.shadow(), (TextShadow{red, 0.38f, 1.4f, {0, 3.2f}}));
        ASSERT_TRUE(other.shadow());
        EXPECT_EQ(other.shadow()->color, Color::clear());

        selector->setSelected(0); // the glow moves with the selection
        EXPECT_EQ(chosen.shadow()->color, Color::clear());
        EXPECT_EQ(other.shadow()->color, red);
    }

    auto selector = strip(2);
    selector->setLabelsFont(Font::system(9));
    selector->arrangeSubViews();
    // The labels exist since arrangeSubViews, so the new size has to reach them as well as labels
    // made later.
    selector->setLabelsFont(Font::system(10)); // also the labels already made
    EXPECT_EQ(selector->items()[1]->theLabel->font().size(), 10.0f);
}

TEST(UXSelector, TheMirrorAndTheMarkerFollowTheSelection)
{
    TestSupport::UI::Host host("phone");
    auto selector = std::make_shared<UXSelector>();
    // The images are kept so that the mirror can be checked by body: it must show the item's own
    // image, not a copy of its colour.
    std::vector<Image> released, pressed;
    for (int i = 0; i < 3; ++i) {
        released.push_back(Image::filled(40, 30, 1, Color::white(0.1f * static_cast<float>(i))));
        pressed.push_back(Image::filled(40, 30, 1, Color::white(0.5f + 0.1f * static_cast<float>(i))));
        selector->setItemImages(i, released.back(), pressed.back());
    }
    selector->setItemsSeparation(5);
    auto mirror = std::make_shared<UXButton>();
    auto marker = View::make({0, 0, 10, 10});
    selector->setSelectionMirror(mirror);
    selector->setViewForSelection(marker);
    selector->arrangeSubViews();
    host.window().addSubview(selector);
    EXPECT_EQ(selector->subviews().back(), marker); // above the items
    // The marker stays out of sight until a selection is made, even though the strip has been
    // arranged.
    EXPECT_TRUE(marker->isHidden());

    selector->setSelected(2);
    EXPECT_EQ(mirror->imageForState(kStateNormal).body(), released[2].body());
    EXPECT_EQ(mirror->imageForState(kStateHighlighted).body(), pressed[2].body());
    EXPECT_FALSE(marker->isHidden());
    // The marker gives up its own 10 x 10 size and takes the item's frame; position 2 starts at 2
    // * (40 + 5) = 90.
    EXPECT_EQ(marker->frame(), (Rect{90, 0, 40, 30}));

    host.tap({60, 15}); // the touch moves both at once
    EXPECT_EQ(mirror->imageForState(kStateNormal).body(), released[1].body());
    EXPECT_EQ(marker->frame(), (Rect{45, 0, 40, 30}));

    selector->setSelected(-1); // no selection: no marker, the mirror keeps what it showed
    EXPECT_TRUE(marker->isHidden());
    EXPECT_EQ(mirror->imageForState(kStateNormal).body(), released[1].body());
}

TEST(UXSelector, MakeVisibleScrollsTheSelectedItemIntoItsScrollView)
{
    TestSupport::UI::Host host("phone");
    auto scroller = ScrollView::make({0, 0, 100, 30});
    auto selector = strip(10); // items at 0, 45, 90, ... each 40 wide
    selector->arrangeSubViews();
    scroller->addSubview(selector);
    scroller->setContentSize(selector->frame().size);
    host.window().addSubview(scroller);

    // Position 8 spans 360 to 400, so the 100-point window moves just far enough to end there, at
    // 300. Position 7, from 315 to 355, is already in view and nothing moves. Position 1 lies to
    // the left, so the window starts at its edge, 45.
    const struct {
        int position;
        float offset;
    } steps[] = {{8, 300}, {7, 300}, {1, 45}, {0, 0}};
    for (const auto& step : steps) {
        selector->setSelected(step.position);
        selector->makeVisibleInScrollView(*scroller);
        EXPECT_EQ(scroller->contentOffset(), (Point{step.offset, 0})) << step.position;
    }
}
