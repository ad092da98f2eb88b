/*
 * Checks how the sequence strip turns a song into geometry and how a drag reads that geometry
 * back. Slots loaded through DrumStripScene produce slot, insert and fill zones from their beat
 * lengths; a hit test then maps a point and a dragged item to a DragIndex, and showHiliteForFile
 * turns such an index into a bar or an open gap. An open gap moves the zones, so a hit test
 * depends on the highlight shown before it. Gaps slide over time, so the host clock is advanced
 * before settled positions are read.
 */
#include "DrumStripScene.h"

#include <gtest/gtest.h>

using namespace DrumScreenTest;
using UI::Rect;

TEST(SequenceStrip, SlotsOfFourTwoAndFourBeatsStandWhereTheirLengthsPutThem)
{
    DrumStripScene s;
    s.song({s.four, s.two, s.four});

    ASSERT_EQ(s.strip->items().size(), 3u);
    const auto& zones = s.strip->sequenceItems();
    ASSERT_EQ(zones.size(), 3u);
    // A slot takes 15 points per beat less a 2-point gap, and the first starts at x = 3. Four
    // beats give 4 * 15 - 2 = 58, so the second slot starts at 3 + 58 + 2 = 63; two beats give 28,
    // so the third starts at 93.
    const struct {
        float x, width;
    } expected[] = {{3, 58}, {63, 28}, {93, 58}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(zones[i].minX(), expected[i].x);
        EXPECT_FLOAT_EQ(zones[i].width(), expected[i].width);
        EXPECT_FLOAT_EQ(zones[i].minY(), 10);
        EXPECT_FLOAT_EQ(zones[i].height(), DrumStripScene::kHeight - 10);
        // Fill zones are the outer fifths; each slot view stands on its zone, knowing its place.
        EXPECT_FLOAT_EQ(s.strip->fillInItems()[i].width(), 0.2f * expected[i].width);
        EXPECT_FLOAT_EQ(s.strip->fillInItems()[i].minX(), expected[i].x + 1);
        EXPECT_FLOAT_EQ(s.strip->fillOutItems()[i].maxX(), expected[i].x + expected[i].width - 3);
        EXPECT_EQ(s.slot(i).frame(), zones[i]);
        EXPECT_EQ(s.slot(i).getPosition(), static_cast<int>(i));
    }
    const auto& inserts = s.strip->insertItems();
    ASSERT_EQ(inserts.size(), 4u);
    // An insert zone overlaps its neighbours, 3 points into the slot before the gap and 1 into the
    // slot after it: slot 0 ends at 61 and slot 1 starts at 63, hence 58 to 64.
    EXPECT_FLOAT_EQ(inserts[1].minX(), 58);
    EXPECT_FLOAT_EQ(inserts[1].maxX(), 64);
    EXPECT_FLOAT_EQ(inserts[2].minX(), 88);
    EXPECT_FLOAT_EQ(inserts[2].maxX(), 94);
    EXPECT_FLOAT_EQ(inserts[3].minX(), 148);
    EXPECT_FLOAT_EQ(inserts[3].width(), DrumStripScene::kWidth);
    EXPECT_LT(inserts[0].minX(), 0) << "the whole margin before the first slot";
    EXPECT_FLOAT_EQ(s.strip->contentSize().width, 202);
    EXPECT_FLOAT_EQ(s.strip->timelineView()->frame().width(), 151 + 2 * DrumStripScene::kWidth);
}

TEST(SequenceStrip, AnEmptySongEmptiesTheStripAndADropThereInsertsAtTheStart)
{
    DrumStripScene s;
    s.song({s.four, s.two});
    s.song({});

    EXPECT_TRUE(s.strip->items().empty());
    EXPECT_TRUE(s.strip->sequenceItems().empty());
    EXPECT_TRUE(s.strip->insertItems().empty());
    EXPECT_FLOAT_EQ(s.strip->contentSize().width, 52);
    EXPECT_FLOAT_EQ(s.strip->timelineView()->frame().width(), 2 * DrumStripScene::kWidth);
    // No insert zone exists here to match the point, so an empty strip needs its own answer: index
    // 0, even at x = 150.
    EXPECT_EQ(s.hit(s.carrier(s.four), {150, 40}), DragIndex::indexWithPosition(0, kDragModeInsert));

    // The bar stands where the first slot will, and no gap opens.
    s.strip->showHiliteForFile(s.four, DragIndex::indexWithPosition(0, kDragModeInsert));
    s.host.advance(0.3);
    EXPECT_EQ(s.strip->hilite()->frame(), Rect(3, 10, 58, 60));
}

TEST(SequenceStrip, AHitTestAnswersWhereADraggedPatternWouldLand)
{
    DrumStripScene s;
    s.song({s.four, s.two, s.four});
    auto rotaryTwo = s.carrier(s.two);
    auto rotaryFour = s.carrier(s.four);
    // These are slots already in the song, unlike the two carriers. Dropping a slot on itself or
    // into a gap beside it would leave the order as it was, so those cases expect mode 0.
    auto slot0 = s.strip->items()[0];
    auto slot1 = s.strip->items()[1];

    // Modes are 0 nowhere, 1 insert, 2 replace, 3 fill-in and 4 fill-out. Slot 0 has its fill-in
    // zone at 4 to 15.6 and its fill-out zone at 46.4 to 58, so 8 and 56 fall inside them. A fill
    // also needs a pattern shorter than the slot; otherwise the same point means replace.
    const struct {
        const char* what;
        std::shared_ptr<DraggableItem> item;
        UI::Point at;
        DragIndex expected;
    } cases[] = {
        {"2 beats over the left fifth of a 4-beat slot", rotaryTwo, {8, 40}, DragIndex::indexWithPosition(0, 3)},
        {"2 beats over its right fifth", rotaryTwo, {56, 40}, DragIndex::indexWithPosition(0, 4)},
        {"4 beats over the left fifth: no longer than the slot",
         rotaryFour,
         {8, 40},
         DragIndex::indexWithPosition(0, 2)},
        {"2 beats over the middle", rotaryTwo, {30, 40}, DragIndex::indexWithPosition(0, 2)},
        {"2 beats over a 2-beat slot's fifth", rotaryTwo, {66, 40}, DragIndex::indexWithPosition(1, 2)},
        {"between slots 1 and 2", rotaryFour, {91, 40}, DragIndex::indexWithPosition(2, 1)},
        {"in front of the first slot", rotaryFour, {1, 40}, DragIndex::indexWithPosition(0, 1)},
        {"after the last slot", rotaryFour, {200, 40}, DragIndex::indexWithPosition(3, 1)},
        {"slot 1 over the gap just before itself", slot1, {61, 40}, DragIndex::indexWithPosition(1, 0)},
        {"slot 1 over the gap just after itself", slot1, {91, 40}, DragIndex::indexWithPosition(2, 0)},
        {"slot 1 over itself", slot1, {78, 40}, DragIndex::indexWithPosition(1, 0)},
        {"slot 1 over another slot's middle", slot1, {30, 40}, DragIndex::indexWithPosition(0, 2)},
        {"slot 0 over the gap two places on", slot0, {91, 40}, DragIndex::indexWithPosition(2, 1)},
        {"the ruler band, over nothing", rotaryFour, {30, 4}, DragIndex::indexWithPosition(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DragIndex got = s.hit(c.item, c.at);
        EXPECT_EQ(got.dragPosition(), c.expected.dragPosition());
        EXPECT_EQ(got.dragMode(), c.expected.dragMode());
    }
}

TEST(SequenceStrip, AFillMarkerOverItsOwnPlaceLandsNowhere)
{
    DrumStripScene s;
    s.drums.machine->sequenceAddFile(s.four);
    s.drums.machine->sequenceAddFile(s.four);
    s.drums.machine->sequenceSetFillIn(0, s.one);
    s.settle();
    s.rebuild();
    auto marker = s.slot(0).fillIn();
    ASSERT_EQ(marker->ref(), s.one);

    // x = 8 lies in the fill-in zone that already holds this marker. x = 68 lies in the one of
    // slot 1, which starts at 64, and one beat is shorter than that slot's four.
    EXPECT_EQ(s.hit(marker, {8, 40}), DragIndex::indexWithPosition(0, 0));
    // Elsewhere it is a 1-beat pattern like any other.
    EXPECT_EQ(s.hit(marker, {68, 40}), DragIndex::indexWithPosition(1, 3));
}

TEST(SequenceStrip, HoveringAnInsertPositionOpensItsGapOnceAndAnyOtherHighlightClosesIt)
{
    DrumStripScene s;
    s.song({s.four, s.two, s.four});
    const auto insertAt = [](int at) { return DragIndex::indexWithPosition(at, kDragModeInsert); };

    s.strip->showHiliteForFile(s.two, insertAt(1));
    EXPECT_EQ(s.strip->currentHilited(), 1);
    s.host.advance(0.1);
    const auto halfway = s.slot(1).presentedTransform();
    EXPECT_GT(halfway.tx, 0);
    EXPECT_LT(halfway.tx, 30);
    s.strip->showHiliteForFile(s.two, insertAt(1)); // the same place again: the gap goes on
    EXPECT_EQ(s.slot(1).presentedTransform(), halfway);
    // The slide keeps the clock of the first call: 0.25 s after it the slots have arrived, though
    // the second call came 0.1 s later.
    s.host.advance(0.15);
    // Slots from the position on have slid by the pattern's width + 2.
    EXPECT_TRUE(s.slot(0).transform().isIdentity());
    EXPECT_EQ(s.slot(1).transform(), UI::AffineTransform::translation(30, 0));
    EXPECT_EQ(s.slot(2).transform(), UI::AffineTransform::translation(30, 0));
    EXPECT_EQ(s.slot(2).presentedTransform(), UI::AffineTransform::translation(30, 0));
    // The bar runs from the end of slot 0 to where slot 1 now starts.
    EXPECT_EQ(s.strip->hilite()->frame(), Rect(61, 10, 32, 60));
    // The zones follow the slid slots: the pattern still lands in the gap, slot 2's middle
    // where it now stands.
    EXPECT_EQ(s.hit(s.carrier(s.four), {70, 40}), insertAt(1));
    // Slot 2 has moved from 93 to 123, which puts 150 near its middle. Without the slide the same
    // point would lie in the last insert zone, which starts at 148.
    EXPECT_EQ(s.hit(s.carrier(s.four), {150, 40}), DragIndex::indexWithPosition(2, kDragModeReplace));

    // Insert mode is left out because it keeps a gap open; the other modes must close the one
    // reopened at the start of each pass.
    for (int mode : {2, 3, 4, 0}) {
        SCOPED_TRACE(mode);
        s.strip->showHiliteForFile(s.two, insertAt(1));
        s.host.advance(0.3);
        s.strip->showHiliteForFile(s.two, DragIndex::indexWithPosition(2, mode));
        s.host.advance(0.3);
        EXPECT_EQ(s.strip->currentHilited(), -1);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(s.slot(i).transform().isIdentity());
        // Read after the gap has closed, so slot 2 is back at 93. Its fill halves are 58 / 2 = 29
        // wide and start at 93 and 122.
        const Rect slot2 = s.strip->sequenceItems()[2];
        // By mode: none, (insert), replace, fill-in, fill-out.
        const Rect expected[] = {Rect(), Rect(), slot2, Rect(slot2.minX(), 10, 29, 60), Rect(slot2.midX(), 10, 29, 60)};
        EXPECT_EQ(s.strip->hilite()->frame(), expected[mode]);
    }
    s.strip->showHiliteForFile(s.two, insertAt(0));
    s.host.advance(0.3);
    s.strip->showHiliteForFile(nullptr, std::nullopt);
    s.host.advance(0.3);
    EXPECT_TRUE(s.slot(0).transform().isIdentity());
    EXPECT_EQ(s.strip->hilite()->frame(), Rect());
}

TEST(SequenceStrip, AGapInFrontOfTheFirstSlotStillTakesADropThereAndResyncingClosesAnyGap)
{
    DrumStripScene s;
    s.song({s.four, s.two});
    s.strip->showHiliteForFile(s.four, DragIndex::indexWithPosition(0, kDragModeInsert));
    s.host.advance(0.3);
    // The gap is 58 + 2 = 60 wide, so slot 0 now starts at 63. The insert zone in front of it has
    // to stretch along, or x = 30 would hit nothing.
    EXPECT_EQ(s.slot(0).transform(), UI::AffineTransform::translation(60, 0));
    // Over the open gap, where slot 0 stood before: still in front of it.
    EXPECT_EQ(s.hit(s.carrier(s.four), {30, 40}), DragIndex::indexWithPosition(0, kDragModeInsert));

    s.strip->syncToEngineItems(s.drums.machine->sequenceList());
    // No time passes after the sync: the gap is dropped at once, not slid shut.
    EXPECT_EQ(s.strip->currentHilited(), -1);
    EXPECT_TRUE(s.slot(0).transform().isIdentity());
    EXPECT_TRUE(s.slot(1).transform().isIdentity());
}

TEST(SequenceStrip, BadInputChangesNothing)
{
    DrumStripScene s;
    s.song({s.four, s.two});
    // A copy, not a reference, so the last check can compare against the zones from before the
    // second sync.
    const auto zones = s.strip->sequenceItems();

    // A highlight onto a slot that does not exist, a loop start beyond the slots, a removal
    // of a view whose place holds none.
    s.strip->showHiliteForFile(s.four, DragIndex::indexWithPosition(7, kDragModeReplace));
    EXPECT_EQ(s.strip->hilite()->frame(), Rect());
    // Without an end the start is a slot index, and this song has slots 0 and 1. Nothing gets
    // armed, so no blinking hides the loop bar; its frame is just empty.
    s.strip->setLoopStatus(false, 5, -1);
    s.host.advance(1);
    EXPECT_FALSE(s.strip->isArmed());
    EXPECT_FALSE(s.strip->loop()->isHidden());
    EXPECT_EQ(s.strip->loop()->frame(), Rect());
    auto stray = ScrollViewItem::make(Rect(0, 0, 58, 60));
    stray->setPosition(9);
    s.strip->removeItem(*stray);
    EXPECT_EQ(s.strip->items().size(), 2u);

    // Slots without a snap or a file are 0 beats and 0 wide.
    std::vector<DrumMachineSequenceItem> odd(2);
    odd[1].snap = std::make_shared<DrumMachineSnapItem>(1, nullptr);
    s.strip->syncToEngineItems(odd);
    ASSERT_EQ(s.strip->sequenceItems().size(), 2u);
    // The 2-point gap is kept even between empty slots: the second starts at 3 + 0 + 2 = 5, and 51
    // points of room after it give 56.
    EXPECT_FLOAT_EQ(s.strip->sequenceItems()[0].width(), 0);
    EXPECT_FLOAT_EQ(s.strip->sequenceItems()[1].minX(), 5);
    EXPECT_FLOAT_EQ(s.strip->contentSize().width, 56);
    EXPECT_NE(zones, s.strip->sequenceItems());
}
