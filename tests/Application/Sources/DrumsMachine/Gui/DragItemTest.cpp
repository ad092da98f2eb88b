/*
 * Plays touches and passing time into a drum screen and checks what dragging a pattern does at
 * each stage. The scene's owner logs its callbacks as words, so a full drag reads as selected,
 * picked, done, dropped. Time moves by the amounts a test asks for, so thresholds and animations
 * repeat exactly, and the order of press, advance, move and release is part of what is checked.
 * Slots of the strip and rows of the pattern list share the gesture but end it differently. The
 * last test checks how a slot lays out its fills and cymbal.
 */
#include "Application/Sources/DrumsMachine/Gui/TableListItem.h"
#include "DrumStripScene.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewCell.h"

#include <gtest/gtest.h>

using namespace DrumScreenTest;
using Events = std::vector<std::string>;
using UI::Rect;

namespace {

// The press goes ahead once the double tap has given up on it.
constexpr double kDragBegins = DraggableItem::kDoubleTapMaximumPressSeconds + 0.01;

struct SlotDrag : DrumStripScene {
    SlotDrag() { song({four, two}); }
    // In window coordinates, a point that falls on the first slot of the song.
    UI::Point onSlot0{30, 40};
};

} // namespace

TEST(DragItems, ALongPressWaitsForTheDoubleTapThenShowsABorderedCopyAFrameLater)
{
    SlotDrag s;
    s.host.press(s.onSlot0);
    s.host.advance(DraggableItem::kMinimumPressSeconds + 0.01);
    EXPECT_TRUE(s.owner->events.empty()) << "still maybe a double tap";
    // Tops the wait up to exactly kDragBegins, counted from the press, because the advance above
    // already spent the minimum press plus 0.01.
    s.host.advance(kDragBegins - DraggableItem::kMinimumPressSeconds - 0.01);
    EXPECT_EQ(s.owner->events, Events{"selected"});
    EXPECT_FALSE(s.strip->isScrollEnabled());
    // The copy comes a little after the selection: not yet at 0.03 seconds, but there at 0.05. The
    // two advances bracket that moment.
    s.host.advance(0.03);
    EXPECT_EQ(s.owner->events, Events{"selected"});
    s.host.advance(0.02);
    EXPECT_EQ(s.owner->events, (Events{"selected", "picked"}));

    // Held here so the copy can still be asked for its superview after the slot has let go of it
    // at the end.
    auto copy = s.slot(0).clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->superview().get(), &s.host.window());
    EXPECT_EQ(copy->frame(), s.slot(0).frame());
    EXPECT_FLOAT_EQ(copy->alpha(), 0.6f);
    EXPECT_TRUE(copy->isBordered());
    EXPECT_EQ(DraggableSurface::borderColor(), UI::Color::rgba(83 / 255.0f, 45 / 255.0f, 45 / 255.0f));
    EXPECT_FLOAT_EQ(DraggableSurface::kBorderWidth, 3);
    EXPECT_TRUE(s.slot(0).hasBeenSelected());

    // The copy follows by the finger's travel, not its position: from (30, 40) to (80, 42) is a
    // translation of (50, 2). The same first move clears the slot's selected flag.
    s.host.move({80, 42});
    EXPECT_FALSE(s.slot(0).hasBeenSelected());
    EXPECT_EQ(copy->transform(), UI::AffineTransform::translation(50, 2));
    EXPECT_GE(s.owner->moves, 1);
    s.host.release({80, 42});
    EXPECT_EQ(s.owner->events, (Events{"selected", "picked", "done", "dropped"}));
    EXPECT_TRUE(s.strip->isScrollEnabled());
    // Long enough for the accepted drop to finish; after it the slot holds no copy and the copy
    // has left the window.
    s.host.advance(0.25);
    EXPECT_EQ(s.slot(0).clone(), nullptr);
    EXPECT_EQ(copy->superview(), nullptr);
    s.host.render("drum_slot_dragged");
}

// Both releases come 0.02 seconds after the drag begins, inside the gap before the copy appears.
// The slot still reports a drop, marked as not shown, while the row reports just that it is done.
TEST(DragItems, AReleaseBeforeTheCopyShowsDropsASlotButNotAPatternRow)
{
    SlotDrag s;
    s.host.press(s.onSlot0);
    s.host.advance(kDragBegins + 0.02);
    s.host.release(s.onSlot0);
    s.host.advance(0.5);
    EXPECT_EQ(s.owner->events, (Events{"selected", "done", "dropped"}));
    // An assertion rather than an expectation, since the next line indexes the list.
    ASSERT_EQ(s.owner->drops.size(), 1u);
    EXPECT_FALSE(s.owner->drops[0].shown);
    EXPECT_EQ(s.slot(0).clone(), nullptr);

    // This row sits straight in the window, without a table around it, and shares the slot's owner
    // so both log to the same events.
    auto row = TableListItem::make(Rect(400, 400, 200, 40));
    row->setRef(s.four);
    row->setDelegate(s.owner);
    s.host.window().addSubview(row);
    s.owner->events.clear();
    s.host.press({450, 420});
    s.host.advance(kDragBegins + 0.02);
    s.host.release({450, 420});
    s.host.advance(0.5);
    EXPECT_EQ(s.owner->events, Events{"done"});
    EXPECT_EQ(row->clone(), nullptr);
}

// Two taps of 0.05 seconds with 0.1 between them give a single selected, done, dropped. No move
// came between, so the drop still carries the selected flag.
TEST(DragItems, ADoubleTapOnASlotIsOneDropMarkedAsADoubleTouch)
{
    SlotDrag s;
    s.host.tap(s.onSlot0, 0.05);
    s.host.advance(0.1);
    s.host.tap(s.onSlot0, 0.05);
    s.host.advance(0.5);
    EXPECT_EQ(s.owner->events, (Events{"selected", "done", "dropped"}));
    ASSERT_EQ(s.owner->drops.size(), 1u);
    EXPECT_TRUE(s.owner->drops[0].doubleTouch);
    EXPECT_TRUE(s.owner->drops[0].hasBeenSelected);
    EXPECT_FALSE(s.owner->drops[0].shown);
}

TEST(DragItems, ARefusedDropFliesBackInAFifthOfASecondThenClears)
{
    SlotDrag s;
    // The owner's answer decides the ending: a refusal sends the copy back to where it started.
    s.owner->acceptDrops = false;
    s.host.press(s.onSlot0);
    s.host.advance(kDragBegins + 0.06);
    s.host.move({130, 40});
    auto copy = s.slot(0).clone();
    ASSERT_TRUE(copy);
    s.host.release({130, 40});
    // The transform is reset at release, while the presented one animates towards it. At 0.1
    // seconds the copy is therefore still drawn somewhere between 0 and 100 points, 100 being the
    // distance dragged.
    EXPECT_TRUE(copy->transform().isIdentity()) << "on its way home";
    s.host.advance(0.1);
    EXPECT_GT(copy->presentedTransform().tx, 0);
    EXPECT_LT(copy->presentedTransform().tx, 100);
    EXPECT_GT(copy->presentedAlpha(), 0);
    EXPECT_EQ(copy->superview().get(), &s.host.window());
    s.host.advance(0.15);
    EXPECT_EQ(copy->superview(), nullptr);
    EXPECT_EQ(s.slot(0).clone(), nullptr);
}

TEST(DragItems, APatternRowLendsTheSlotLookToItsCopyAndPreviewsThroughItsList)
{
    DrumStripScene s;
    auto table = UI::TableView::make(Rect(400, 300, 300, 300));
    auto handler = std::make_shared<TestSupport::UI::FakePatternRowHandler>();
    table->setDelegate(handler);
    // The cell fills the top 44 points of a table placed at (400, 300), so the presses at (500,
    // 320) land on the row inside it.
    auto cell = UI::TableViewCell::make("pattern");
    cell->setFrame(Rect(0, 0, 300, 44));
    table->addSubview(cell);
    auto row = TableListItem::make(cell->bounds());
    cell->contentView()->addSubview(row);
    row->setDelegate(s.owner);
    s.host.window().addSubview(table);
    EXPECT_EQ(row->table(), table);

    // The copy's width depends on the pattern while its height stays 58: a square for the first
    // file, a narrow 13 for the second.
    const struct {
        DrumMachineFile::Ptr file;
        float width;
    } cases[] = {{s.four, 58}, {s.one, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        row->setRef(c.file);
        s.host.press({500, 320});
        // Stops at the selection, before the copy is on screen. Its picture is already taken by
        // then, and the row must be back to its list frame and empty title.
        s.host.advance(kDragBegins);
        EXPECT_FALSE(table->isScrollEnabled());
        EXPECT_EQ(handler->previews.back(), c.file);
        EXPECT_TRUE(cell->isSelected());
        // The copy's picture has the slot's size; the row has its list look again.
        auto copy = row->clone();
        ASSERT_TRUE(copy);
        EXPECT_FLOAT_EQ(copy->image().size().width, c.width);
        EXPECT_FLOAT_EQ(copy->image().size().height, 58);
        EXPECT_EQ(row->frame(), cell->bounds());
        EXPECT_EQ(row->titleLabel()->text(), "");
        s.host.advance(0.06);
        EXPECT_EQ(copy->frame().size, (UI::Size{c.width, 58}));
        s.host.move({520, 330});
        // The preview is stopped by a call with a null file, which the handler records like any
        // other entry.
        EXPECT_EQ(handler->previews.back(), nullptr) << "the first move stops the preview";
        EXPECT_FALSE(cell->isSelected());
        s.host.release({520, 330});
        EXPECT_TRUE(table->isScrollEnabled());
        // Lets the drop finish, so the next pattern starts from a row with no drag under way.
        s.host.advance(0.3);
    }
    // A double tap previews the pattern and drops nothing.
    s.owner->events.clear();
    // Emptied so the comparison below proves one preview call and no null one after it. The row
    // still holds the second file from the loop.
    handler->previews.clear();
    s.host.tap({500, 320}, 0.05);
    s.host.advance(0.1);
    s.host.tap({500, 320}, 0.05);
    s.host.advance(0.5);
    EXPECT_EQ(handler->previews, std::vector<DrumMachineFile::Ptr>{s.one});
    EXPECT_EQ(s.owner->events, Events{"done"});
    EXPECT_TRUE(cell->isSelected()) << "selected while its preview plays";

    EXPECT_EQ(DraggableItem::subCategoryTitleForFile(s.four), "Straight");
    EXPECT_EQ(DraggableItem::categoryTitleForFile(s.four), "ROCK");
    // A file created on its own, in no category, must give empty titles rather than fail.
    auto orphan = std::make_shared<DrumMachineFile>("Lonely");
    EXPECT_EQ(DraggableItem::subCategoryTitleForFile(orphan), "");
    EXPECT_EQ(DraggableItem::categoryTitleForFile(orphan), "");
}

// Reads the slot's layout with a fill-in and a cymbal set, then without the fill-in, then
// selected.
TEST(SlotView, FillMarkersTakeTheirPatternsLengthsAndTheCymbalSitsOnWhatPlaysFirst)
{
    DrumStripScene s;
    s.drums.machine->sequenceAddFile(s.four);
    s.drums.machine->sequenceSetFillIn(0, s.one);
    s.drums.machine->sequenceSetCymbal(true, 0);
    s.settle();
    s.rebuild();
    auto& slot = s.slot(0);
    const float wv = slot.bounds().width(), hv = slot.bounds().height();
    // The marker starts 2 points in and is 13 wide, the width the same pattern's dragged copy has,
    // so it ends at 15. The inner space begins at 13 and overlaps it by the 2 points of its
    // border.
    EXPECT_EQ(slot.fillIn()->frame(), Rect(2, 2, 13, hv - 4));
    EXPECT_TRUE(slot.fillIn()->isUserInteractionEnabled());
    EXPECT_FLOAT_EQ(slot.fillIn()->borderWidth(), 2);
    // Without a fill-out its marker keeps an empty frame and takes no touches.
    EXPECT_EQ(slot.fillOut()->frame(), Rect());
    EXPECT_FALSE(slot.fillOut()->isUserInteractionEnabled());
    EXPECT_FLOAT_EQ(slot.innerSpace()->frame().minX(), 13);
    EXPECT_FLOAT_EQ(slot.innerSpace()->frame().maxX(), wv - 2);
    // The fill-in plays before the groove, so the cymbal shows on its marker and not on the slot
    // itself.
    EXPECT_TRUE(slot.cymbal()->isHidden());
    EXPECT_FALSE(slot.fillIn()->cymbal()->isHidden());
    EXPECT_TRUE(slot.fillOut()->cymbal()->isHidden());
    // The slot accepts deletion of its own fill but refuses to delete itself.
    EXPECT_TRUE(slot.onDeleteItem(*slot.fillIn()));
    EXPECT_FALSE(slot.onDeleteItem(slot));

    s.drums.machine->sequenceSetFillIn(0, nullptr);
    s.settle();
    // The same slot reference is read afterwards, so this update has to keep the existing view.
    s.strip->syncToEngineItems(s.drums.machine->sequenceList());
    EXPECT_FALSE(slot.cymbal()->isHidden());
    // With no fills the inner space is inset by 2 points on each side.
    EXPECT_EQ(slot.innerSpace()->frame(), Rect(2, 2, wv - 4, hv - 4));

    EXPECT_EQ(slot.backgroundColor(), UI::Color::rgba(44 / 255.0f, 45 / 255.0f, 47 / 255.0f));
    slot.setSelected(true);
    EXPECT_EQ(slot.backgroundColor(), UI::Color::rgba(1.0f, 162 / 255.0f, 33 / 255.0f));
    // Selection passes down to the fill, which has no background colour of its own then.
    EXPECT_TRUE(slot.fillIn()->isSelected());
    EXPECT_FALSE(slot.fillIn()->backgroundColor());
    s.host.render("drum_slot_selected");
}
