#include "MTK/Nxux/Widgets/UXSelector.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

struct Owner {
    std::vector<int> calls;
    void picked(const std::any& index) { calls.push_back(std::any_cast<int>(index)); }
};

std::shared_ptr<UXSelector> strip(int items, float separation = 5)
{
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
    host.press({20, 15});
    EXPECT_EQ(selector->selected(), 0);
    EXPECT_EQ(selector->previousSelection(), 2);
    host.advance(0.099);
    EXPECT_TRUE(owner.calls.empty());
    host.advance(0.002);
    EXPECT_EQ(owner.calls, (std::vector<int>{3}));
    host.release({20, 15});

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
    selector->rearrangeSubViews();
    EXPECT_EQ(selector->frame().size, (Size{90, 30}));
    EXPECT_TRUE(selector->items()[1]->theImage->isHidden());

    selector->setSelected(2);
    selector->scrollIncrementCycle();
    selector->scrollIncrementCycle();
    selector->scrollDecrementCycle();
    EXPECT_EQ(owner.calls, (std::vector<int>{0, 2, 0}));

    selector->scrollDecrement(); // at the first position: nothing
    selector->scrollIncrement();
    EXPECT_EQ(owner.calls, (std::vector<int>{0, 2, 0, 1}));
}
