// Where a dragged pattern or slot lands on the drum screen, on the real model: every drop
// leaves the activation lock free and renders the song once; and loop learning's state table.

#include "DrumScreenScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using DrumScreenTest::CountingDelegate;
using DrumScreenTest::DrumScreenScene;
namespace UI = Platform::UI;
using Files = std::vector<DrumMachineFile::Ptr>;

// Three slots: Intro, Main A, Main B.
struct ThreeSlots : DrumScreenScene {
    ThreeSlots() { song({rock[0], rock[1], rock[2]}); }
    // Near the gap's left edge: the gap after the last slot runs on past the strip's end.
    UI::Point gap(std::size_t i)
    {
        // Gap i lies before slot i, so three slots have gaps 0 to 3 and gap 3 follows the last
        // slot.
        const UI::Rect zone = strip().insertItems().at(i);
        // The zone is cut to at most 6 wide and its middle is used, so the point lies at most 3
        // from the left edge. A gap from x 100 with width 40 gives 103, not 120.
        return inWindow(strip(), UI::Rect(zone.minX(), zone.minY(), std::min(zone.width(), 6.0f), zone.height()));
    }
    // The middle of a slot means replacing its pattern; the two fill zones below cover the slot's
    // first and last fifth.
    UI::Point onSlot(std::size_t i) { return inWindow(strip(), strip().sequenceItems().at(i)); }
    UI::Point onFillIn(std::size_t i) { return inWindow(strip(), strip().fillInItems().at(i)); }
    UI::Point onFillOut(std::size_t i) { return inWindow(strip(), strip().fillOutItems().at(i)); }
    // A drop needs shared ownership of the dragged view, which the scene's slot() does not give
    // because it returns a reference.
    std::shared_ptr<ScrollViewItem> slotPtr(std::size_t i) { return strip().items().at(i); }
    // This point has to miss both strips. The studio lane spans x 0 to 600 and y 650 to 720, so it
    // is clear of that one on both axes.
    static constexpr UI::Point kOutside{900, 200};
};

// The studio's drum lane under the screen, taking drops as the screen's own strip does.
std::shared_ptr<SequenceScrollView> studioLane(ThreeSlots& s)
{
    auto lane = SequenceScrollView::make(UI::Rect(0, 650, 600, 70));
    lane->setAcceptsNewItems(true);
    lane->setCanResortItems(true);
    lane->setDeletesOnSwipe(true);
    // The lane hangs in the window and not in the screen's view, so the screen knows of it only
    // once a test hands it over.
    s.host.window().addSubview(lane);
    return lane;
}

// One row of the drop table. The rows are built before any scene exists, so the drop and the
// expected song are functions that receive the scene and look up its patterns then.
struct DropCase {
    const char* name;
    std::function<bool(ThreeSlots&)> drop;
    // What the screen answers to the drop. A refused drop may still have taken and freed the lock,
    // which is why renders is a separate field.
    bool taken;
    // The expected patterns in slot order. Fills are not part of this list, so rows that concern
    // them use check.
    std::function<Files(ThreeSlots&)> song;
    // Does nothing by default, so a row whose song says it all can stop there.
    std::function<void(ThreeSlots&)> check = [](ThreeSlots&) {};
    // A drop that reached the strips renders once when it frees the lock, taken or not.
    int renders = 1;
};

class DrumScreenDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(DrumScreenDrop, ChangesTheSongAndBothStripsOnceAndFreesTheLock)
{
    ThreeSlots s;
    auto lane = studioLane(s);
    s.screen->setExternalSequenceScrollView(lane);
    s.screen->onDrumMachineSequenceReloaded(&s.model());
    // Slot 0 starts with both fills, so the rows that replace or move it have something to lose or
    // to keep.
    s.model().sequenceSetFillIn(0, s.rock[5]);
    s.model().sequenceSetFillOut(0, s.rock[6]);
    // Setting the fills may queue work of its own. It has to be finished before the counter goes
    // in, or its renders would be added to those of the drop.
    s.settle();
    CountingDelegate counter(*s.screen);
    s.model().delegate = &counter;

    const auto& c = GetParam();
    EXPECT_EQ(c.drop(s), c.taken);
    s.settle();
    EXPECT_TRUE(s.lockIsFree());
    EXPECT_EQ(s.songFiles(), c.song(s));
    // Still only the drop's renders, although the lock check above activated the song: that check
    // uses its own delegate and puts this counter back.
    EXPECT_EQ(counter.renders, c.renders);
    EXPECT_EQ(s.strip().items().size(), s.model().sequenceList().size());
    EXPECT_EQ(lane->items().size(), s.model().sequenceList().size());
    // Equal sizes would not notice slot views in the wrong order, so each view's pattern is
    // compared with the model's slot at the same index.
    for (std::size_t i = 0; i < s.strip().items().size(); ++i)
        EXPECT_EQ(s.slot(i).ref(), s.model().sequenceList()[i].snap->file()) << "slot view " << i;
    c.check(s);
}

// The fill-in and fill-out patterns of one slot, in that order, with null for a fill the slot does
// not have. An index beyond the song throws, which fails the test instead of reading past the end.
const auto kFills = [](ThreeSlots& s, int index) {
    const auto& slot = s.model().sequenceList().at(static_cast<std::size_t>(index));
    return std::pair{slot.fillIn ? slot.fillIn->file() : nullptr, slot.fillOut ? slot.fillOut->file() : nullptr};
};

INSTANTIATE_TEST_SUITE_P(
    Drops, DrumScreenDrop,
    ::testing::Values(DropCase{"ARotaryPatternBetweenTwoSlotsIsInsertedThere",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[7]), s.gap(1)); }, true,
                               [](ThreeSlots& s) {
                                   // Gap 1 lies between slots 0 and 1, so the new pattern becomes
                                   // slot 1 and the old slots 1 and 2 become 2 and 3.
                                   return Files{s.rock[0], s.rock[7], s.rock[1], s.rock[2]};
                               }},
                      DropCase{"ARotaryPatternAfterTheLastSlotIsAppended",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[7]), s.gap(3)); }, true,
                               [](ThreeSlots& s) {
                                   // With three slots, gap 3 is the position after the last one,
                                   // so nothing else moves.
                                   return Files{s.rock[0], s.rock[1], s.rock[2], s.rock[7]};
                               }},
                      DropCase{"ARotaryPatternOnASlotReplacesItsPatternAndDropsItsFills",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[7]), s.onSlot(0)); }, true,
                               [](ThreeSlots& s) {
                                   return Files{s.rock[7], s.rock[1], s.rock[2]};
                               },
                               [](ThreeSlots& s) {
                                   // A value-initialised pair holds two null pointers: the fills
                                   // set up on slot 0 belonged to the replaced pattern and go with
                                   // it.
                                   EXPECT_EQ(kFills(s, 0), (std::pair<DrumMachineFile::Ptr, DrumMachineFile::Ptr>{}));
                               }},
                      DropCase{"AShorterPatternOnASlotsFirstFifthBecomesItsFillIn",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[5]), s.onFillIn(1)); }, true,
                               [](ThreeSlots& s) {
                                   // The song's list stays as it was, because a fill belongs to
                                   // its slot and does not become a slot of its own. The dropped
                                   // pattern lasts one beat against the slot's four.
                                   return Files{s.rock[0], s.rock[1], s.rock[2]};
                               },
                               [](ThreeSlots& s) { EXPECT_EQ(kFills(s, 1).first, s.rock[5]); }},
                      DropCase{"AShorterPatternOnASlotsLastFifthBecomesItsFillOut",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[6]), s.onFillOut(2)); }, true,
                               [](ThreeSlots& s) {
                                   return Files{s.rock[0], s.rock[1], s.rock[2]};
                               },
                               [](ThreeSlots& s) { EXPECT_EQ(kFills(s, 2).second, s.rock[6]); }},
                      DropCase{"TheFirstSlotMovedBeforeTheLastKeepsItsFills",
                               [](ThreeSlots& s) { return s.drop(s.slotPtr(0), s.gap(2)); }, true,
                               [](ThreeSlots& s) {
                                   // Gap 2 is counted while slot 0 is still in place. Taking that
                                   // slot out shifts the rest down by one, so it lands at index 1
                                   // and not 2.
                                   return Files{s.rock[1], s.rock[0], s.rock[2]};
                               },
                               [](ThreeSlots& s) {
                                   // The fills are looked up at index 1, where the moved slot now
                                   // is; they travel with the slot and do not stay at index 0.
                                   EXPECT_EQ(kFills(s, 1), (std::pair{s.rock[5], s.rock[6]}));
                               }},
                      DropCase{"ASlotDraggedOutOfEveryStripIsDeletedFromBoth",
                               [](ThreeSlots& s) { return s.drop(s.slotPtr(1), ThreeSlots::kOutside); }, true,
                               [](ThreeSlots& s) {
                                   // Dropping a slot outside counts as taken, because deleting it
                                   // is the effect. The next row drops a rotary pattern at the
                                   // same point and is refused, having no slot to delete.
                                   return Files{s.rock[0], s.rock[2]};
                               }},
                      DropCase{"APatternDroppedOutsideEveryStripIsRefused",
                               [](ThreeSlots& s) { return s.drop(s.carrier(s.rock[7]), ThreeSlots::kOutside); }, false,
                               [](ThreeSlots& s) {
                                   return Files{s.rock[0], s.rock[1], s.rock[2]};
                               },
                               [](ThreeSlots&) {}, 0},
                      DropCase{"ASlotDroppedOntoItselfChangesNothing",
                               [](ThreeSlots& s) { return s.drop(s.slotPtr(1), s.onSlot(1)); }, false,
                               [](ThreeSlots& s) {
                                   // Refused, yet the default of one render applies: the drop did
                                   // reach the strip, so the lock was taken and freed.
                                   return Files{s.rock[0], s.rock[1], s.rock[2]};
                               }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DrumScreenDrops, ADoubleTapOnASlotCopiesItJustAfterInBothStrips)
{
    ThreeSlots s;
    auto lane = studioLane(s);
    s.screen->setExternalSequenceScrollView(lane);
    s.screen->onDrumMachineSequenceReloaded(&s.model());
    // Gives the reloaded strips time for their layout, since the tap point below is computed from
    // the slot's zone.
    s.host.advance(0.3);
    // Computed once and used for both taps, so they hit exactly the same point.
    const UI::Point at = s.onSlot(1);
    s.host.tap(at, 0.05);
    // The short pause lets the two taps count as one double tap; the longer wait after them leaves
    // time for the copy to appear.
    s.host.advance(0.1);
    s.host.tap(at, 0.05);
    s.host.advance(0.5);
    s.settle();
    // The same pattern object is listed twice: the copied slot refers to the file and does not
    // duplicate it.
    EXPECT_EQ(s.songFiles(), (Files{s.rock[0], s.rock[1], s.rock[1], s.rock[2]}));
    EXPECT_EQ(s.strip().items().size(), 4u);
    EXPECT_EQ(lane->items().size(), 4u);
    EXPECT_TRUE(s.lockIsFree());
}

TEST(DrumScreenDrops, AFillMarkerDraggedOutLeavesItsSlotAndARealDragAddsASlot)
{
    ThreeSlots s;
    s.model().sequenceSetFillIn(1, s.rock[5]);
    s.settle();
    // The marker is a view of its own inside the slot and carries the fill's pattern. It is read
    // after settling, once the model's change has reached the screen.
    const auto marker = s.slot(1).fillIn();
    ASSERT_TRUE(marker && marker->ref() == s.rock[5]);
    EXPECT_TRUE(s.drop(marker, ThreeSlots::kOutside));
    // Only the fill goes. The same drop with the slot's own view would have deleted the whole
    // slot.
    EXPECT_EQ(s.model().sequenceList()[1].fillIn, nullptr);
    EXPECT_EQ(s.songFiles(), (Files{s.rock[0], s.rock[1], s.rock[2]}));

    // A segment of the ring pressed, held and carried to the strip's end.
    s.screen->rotaryController()->selectCategoryAtIndex(0);
    const auto& segment = *s.screen->rotaryController()->patternsCircle()[0];
    // A ring segment is curved, so the middle of its bounds may lie off the arc. Halfway along its
    // angle and halfway between its two radii is a point on the segment.
    const UI::Point from = segment.convertPointTo(
        segment.polarPointAtDegrees(segment.arcMidDegrees(), (segment.arcInnerRadius() + segment.arcOuterRadius()) / 2),
        &s.host.window());
    s.host.press(from);
    // The press is held still before it moves, so that the segment is lifted and the movement
    // carries a pattern.
    s.host.advance(0.4);
    s.host.drag(from, s.gap(3), 0.3, 10);
    s.host.advance(0.5);
    s.settle();
    EXPECT_EQ(s.model().sequenceList().size(), 4u);
    EXPECT_EQ(s.strip().items().size(), 4u);
    EXPECT_TRUE(s.lockIsFree());
}

TEST(DrumScreenDrops, BadInputChangesNothingAndKeepsTheLockBalanced)
{
    ThreeSlots s;
    // A slot view whose position lies beyond the song, and a copy without a source.
    auto stray = ScrollViewItem::make(UI::Rect(0, 0, 58, 60));
    stray->setRef(s.rock[3]);
    // The song has slots 0 to 2, so 9 must be caught before it is used as an index.
    stray->setPosition(9);
    s.strip().addSubview(stray);
    EXPECT_TRUE(s.drop(stray, ThreeSlots::kOutside)) << "the strip takes its view away";
    // Cloned from a view and not from an item, and handed to the screen directly, because the
    // scene's drop() would build a copy that does have a source.
    auto orphan = DraggableSurface::draggableCloneOfView(s.slot(0), true);
    s.host.window().addSubview(orphan);
    EXPECT_FALSE(s.screen->onItemHasBeenDropped(*orphan));
    s.screen->onItemHasBeenSelected(*stray);
    s.settle();
    EXPECT_EQ(s.songFiles(), (Files{s.rock[0], s.rock[1], s.rock[2]}));
    EXPECT_TRUE(s.lockIsFree());

    // From here on the screen has no drum machine, and each command below has to cope with that.
    // The strip keeps its zones, so a gap can still be aimed at.
    s.screen->setDrumMachine(nullptr);
    EXPECT_FALSE(s.drop(s.carrier(s.rock[7]), s.gap(1)));
    s.screen->onTogglePlay();
    s.screen->onChangeLoopStatus();
    s.screen->onRandomize();
    // Randomize defers its work, so time has to pass here for a deferred part to run while there
    // is no drum machine.
    s.host.advance(0.1);
    s.screen->onToggleCymbal();
    s.screen->onExportDrumSequence();
    s.screen->tick();
    // The scene still owns the drum machine the screen let go of, so its lock can be checked as
    // before.
    EXPECT_TRUE(s.lockIsFree());
}

// ---- loop learning

struct LoopCase {
    const char* name;
    // Three is what the scene builds by itself; 0 and 4 make the test load another song. Any other
    // number would silently run with three slots.
    int slots;
    std::function<void(ThreeSlots&)> steps;
    bool learning, loopActive;
    int loopFrom, loopTo; // slot indexes; -1 when no loop
    bool playing;
};

class DrumScreenLoop : public ::testing::TestWithParam<LoopCase> {};

void tapSlot(ThreeSlots& s, std::size_t i)
{
    s.host.tap(s.onSlot(i), 0.3);
    // Longer than the 0.1 s pause of the double tap test, so each call counts as a single tap and
    // no slot gets copied.
    s.host.advance(0.5);
}

TEST_P(DrumScreenLoop, FollowsTheStateTable)
{
    ThreeSlots s;
    const auto& c = GetParam();
    // The song is replaced before the steps run, because loading one is not part of the state
    // change under test.
    if (c.slots == 0)
        s.song({});
    if (c.slots == 4)
        s.song({s.rock[0], s.rock[1], s.rock[2], s.rock[3]});
    c.steps(s);
    s.settle();
    EXPECT_EQ(s.screen->isLearningLoop(), c.learning);
    EXPECT_EQ(s.studio.loopActive, c.loopActive);
    // Without a loop the studio has no frames to compare, so rows with no loop give -1 for both
    // slots and skip this part.
    if (c.loopActive) {
        // The model turns slot indexes into frames, with false for the in point and true for the
        // out point, so the table need not hold frame numbers.
        EXPECT_EQ(s.studio.loopIn, s.model().frameFromSequence(c.loopFrom, false));
        EXPECT_EQ(s.studio.loopOut, s.model().frameFromSequence(c.loopTo, true));
    }
    EXPECT_EQ(s.studio.playing, c.playing);
    EXPECT_EQ(s.screen->loopButton()->blinkMode(), c.learning);
    // Compared as a truth value, so the row demands the hint while learning and equally demands
    // that it is gone afterwards.
    EXPECT_EQ(s.screen->infoView()->messageView()->messageLabel()->text() == TWDrumsViewController::kLoopHint,
              c.learning);
}

INSTANTIATE_TEST_SUITE_P(States, DrumScreenLoop,
                         ::testing::Values(LoopCase{"TheButtonStartsLearning", 3,
                                                    [](ThreeSlots& s) { s.screen->onChangeLoopStatus(); }, true, false,
                                                    -1, -1, false},
                                           LoopCase{"ATapSetsTheFirstPointAndKeepsLearning", 3,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        // One tap gives only one end, so the studio has no
                                                        // loop yet and learning goes on.
                                                        tapSlot(s, 2);
                                                    },
                                                    true, false, -1, -1, false},
                                           LoopCase{"TapsOnTheLastThenTheFirstLoopEverythingBetween", 4,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        // The later slot is tapped first, yet the loop runs
                                                        // from 0 to 3: the two ends are put in order
                                                        // whichever comes first.
                                                        tapSlot(s, 3);
                                                        tapSlot(s, 0);
                                                    },
                                                    false, true, 0, 3, false},
                                           LoopCase{"PlayWhileLearningLoopsTheWholeSongAndPlays", 3,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        // Play stands in for both taps: the loop covers
                                                        // slots 0 to 2, learning ends and the transport
                                                        // starts.
                                                        s.screen->onTogglePlay();
                                                    },
                                                    false, true, 0, 2, true},
                                           LoopCase{"PlayWhileLearningAndPlayingKeepsPlaying", 3,
                                                    [](ThreeSlots& s) {
                                                        // The transport already runs when play is pressed a
                                                        // second time. While learning, that press sets the
                                                        // loop and must not act as a stop.
                                                        s.screen->onTogglePlay();
                                                        s.settle();
                                                        s.screen->onChangeLoopStatus();
                                                        s.screen->onTogglePlay();
                                                    },
                                                    false, true, 0, 2, true},
                                           LoopCase{"PlayWhileLearningAnEmptySongOnlyTogglesPlayback", 0,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        // With no slots there is nothing to loop, so play
                                                        // starts the transport, ends learning and leaves the
                                                        // loop off.
                                                        s.screen->onTogglePlay();
                                                    },
                                                    false, false, -1, -1, true},
                                           LoopCase{"ASecondPressWhileLearningCancels", 3,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        // No slot was tapped in between, so the second press
                                                        // ends learning with neither a loop nor playback.
                                                        s.screen->onChangeLoopStatus();
                                                    },
                                                    false, false, -1, -1, false},
                                           LoopCase{"APressWithALoopClearsIt", 3,
                                                    [](ThreeSlots& s) {
                                                        s.screen->onChangeLoopStatus();
                                                        s.screen->onTogglePlay();
                                                        s.settle();
                                                        // With a loop active the press only removes it:
                                                        // learning does not start again, and the playback
                                                        // begun above continues.
                                                        s.screen->onChangeLoopStatus();
                                                    },
                                                    false, false, -1, -1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
