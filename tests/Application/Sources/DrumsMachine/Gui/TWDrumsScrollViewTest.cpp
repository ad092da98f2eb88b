/*
 * Checks the plain strip's item list: where items are inserted, how they are moved, dropped and
 * deleted, and that each item's stored position matches its index afterwards. Three flags decide
 * which of these changes are allowed, and the return value of each operation tells whether it took
 * place. Tags identify the views, so an order can be written as a list of numbers.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScrollView.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// A plain strip of three tagged slot views, its flags as each case sets them.
struct PlainStrip {
    TestSupport::UI::Host host{"pad"};
    std::shared_ptr<TWDrumsScrollView> strip = TWDrumsScrollView::make(Rect(0, 0, 300, 70));
    PlainStrip()
    {
        host.window().addSubview(strip);
        // Index -1 appends, which leaves the tags in the order 1, 2, 3.
        for (int tag = 1; tag <= 3; ++tag)
            strip->addItem(slot(tag), -1);
    }
    static std::shared_ptr<ScrollViewItem> slot(int tag)
    {
        auto view = ScrollViewItem::make(Rect(0, 0, 28, 60));
        view->setTag(tag);
        return view;
    }
    // Besides returning the tags, this checks that each item's position equals its index, so a
    // comparison of orders covers the renumbering too.
    std::vector<int> order() const
    {
        std::vector<int> tags;
        for (std::size_t i = 0; i < strip->items().size(); ++i) {
            EXPECT_EQ(strip->items()[i]->getPosition(), static_cast<int>(i));
            tags.push_back(strip->items()[i]->tag());
        }
        return tags;
    }
};

using Tags = std::vector<int>;

} // namespace

TEST(PlainSequenceStrip, ItemsStandInOrderAfterTheMarginAndEachKnowsItsPlace)
{
    PlainStrip s;
    s.strip->setOffset({2, 10});
    s.strip->addItem(PlainStrip::slot(4), 1);
    // An index past the end appends as well.
    s.strip->addItem(PlainStrip::slot(5), 99);
    EXPECT_EQ(s.order(), (Tags{1, 4, 2, 3, 5}));
    EXPECT_FLOAT_EQ(s.strip->items()[1]->frame().minX(), s.strip->items()[0]->frame().maxX() + 2);
    EXPECT_FLOAT_EQ(s.strip->items()[1]->frame().height(), 60);
    EXPECT_EQ(s.strip->onGetSelectedItemIndex(), kNoSelectedItem);
    s.strip->emptyView();
    EXPECT_TRUE(s.strip->items().empty());
    EXPECT_EQ(s.strip->hilite()->superview(), s.strip) << "the highlight stays";
}

TEST(PlainSequenceStrip, MovesDropsAndDeletionsFollowTheFlags)
{
    // The four operations of a row run on one strip, so each expected order builds on the one
    // before. With resort on, moving the first item to 3 gives 2, 3, 1: the target is a gap
    // counted before the item is taken out, and 3 is the gap after the last. Dropping the item now
    // at index 1, tag 3, at 0 then gives 3, 2, 1.
    const struct {
        const char* what;
        bool resort, accepts, deletes;
        bool moved, droppedOwn, droppedForeign, deleted;
        Tags afterMove, afterOwnDrop, afterForeignDrop, afterDelete;
    } cases[] = {
        {"all off", false, false, false, false, false, false, false, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {"resort", true, false, false, true, true, false, false, {2, 3, 1}, {3, 2, 1}, {3, 2, 1}, {3, 2, 1}},
        {"accept and delete",
         false,
         true,
         true,
         false,
         false,
         true,
         true,
         {1, 2, 3},
         {1, 2, 3},
         {9, 1, 2, 3},
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlainStrip s;
        s.strip->setCanResortItems(c.resort);
        s.strip->setAcceptsNewItems(c.accepts);
        s.strip->setDeletesOnSwipe(c.deletes);
        s.strip->hilite()->setFrame(Rect(5, 5, 5, 5));

        EXPECT_EQ(s.strip->onMoveItem(*s.strip->items()[0], 3), c.moved);
        // The highlight is cleared even in the rows where the move is refused.
        EXPECT_EQ(s.strip->hilite()->frame(), Rect());
        EXPECT_EQ(s.order(), c.afterMove);
        EXPECT_EQ(s.strip->onDropItem(s.strip->items()[1], 0), c.droppedOwn);
        EXPECT_EQ(s.order(), c.afterOwnDrop);
        EXPECT_EQ(s.strip->onDropItem(PlainStrip::slot(9), 0), c.droppedForeign);
        EXPECT_EQ(s.order(), c.afterForeignDrop);
        EXPECT_EQ(s.strip->onDeleteItem(*s.strip->items()[0]), c.deleted);
        EXPECT_EQ(s.order(), c.afterDelete);
    }

    // Nothing moves onto its own place, or in a strip of one.
    PlainStrip s;
    s.strip->setCanResortItems(true);
    EXPECT_FALSE(s.strip->onMoveItem(*s.strip->items()[1], 1));
    s.strip->erase();
    s.strip->addItem(PlainStrip::slot(7), 0);
    EXPECT_FALSE(s.strip->onMoveItem(*s.strip->items()[0], 0));
    // A source index beyond the single item is refused.
    EXPECT_FALSE(s.strip->moveObjectFromIndex(5, 0));
}
