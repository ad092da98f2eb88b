// The studio's drum lane on a real project with a drum channel, over a drum machine with a
// small library (patterns of 1, 2 and 4 beats): its items at the timeline's scale, its hit
// areas, its touches, its selection and the edit menu's drum row.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineFixture.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"
#include "Platform/UI/Modals/MenuController.h"
#include "Platform/UI/Views/Label.h"
#include "TracksFixture.h"

namespace {

using namespace TracksTest;

// Tests the drum lane through the tracks controller, with a real drum machine behind it. A song is
// put into the machine, the lane's strip is filled with one item for each slot, and the lane then
// fits the items to the timeline's beats. Touches and drops are made by calling the strip
// directly, and their effects are read from the strip, the controller, the fake timeline's log and
// this recorder, which notes the erase command. The strip's items and the machine's slots have to
// match in number for the lane to fit them.
class RecordingMain final : public IMainViewController {
public:
    std::shared_ptr<Platform::UI::View> view() override { return nullptr; }
    void drumsOnEraseCommandSent() override { calls.emplace_back("erase"); }
    std::vector<std::string> calls;
};

class DrumLane : public TracksFixture {
protected:
    // Installs the drum machine before the project is opened. The lane pointer is borrowed from
    // the controller, which hands out its drum lane only once it exists.
    DrumLane()
    {
        drums.Install();
        Open({"", ""});
        controller->setMainViewController(&main);
        lane = controller->getDrumsTrack();
    }

    // The song becomes these patterns and the lane shows it, as the drum screen fills it.
    void Song(const std::vector<DrumMachineFile::Ptr>& patterns)
    {
        while (!drums.machine->sequenceList().empty())
            drums.machine->sequenceRemoveIndex(0);
        for (const auto& pattern : patterns)
            drums.machine->sequenceAddFile(pattern);
        // The machine is settled before its slots are read, so the items are made from the
        // finished sequence.
        drums.Settle();
        auto& strip = *lane->sequenceScrollView();
        strip.emptyView();
        const auto& slots = drums.machine->sequenceList();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // The size given here is only a start: the lane's rebuild below replaces it with one
            // that follows the pattern's length in beats.
            auto view = ScrollViewItem::make({0, 0, 58, 60});
            view->setupFromSequenceItem(slots[i]);
            strip.addItem(view, static_cast<int>(i));
        }
        lane->rebuildFromDrumsEngine(slots);
        host.advance(0.3);
    }
    ScrollViewItem& Item(std::size_t i) { return *lane->sequenceScrollView()->items().at(i); }

    // Where a pattern carried from elsewhere, or an item of the lane, would land with its
    // centre at a point of the editor.
    DragIndex Hit(const std::shared_ptr<DraggableItem>& item, Point centre)
    {
        auto& strip = *lane->sequenceScrollView();
        // Works on a clone placed in the strip, so the item itself stays where it is and the point
        // counts in the strip's coordinates.
        auto copy = DraggableSurface::draggableCloneOfItem(item, true);
        strip.addSubview(copy);
        // A 20-point square around the requested centre. The size is fixed, so cases differ by
        // position and pattern, not by the width of the item carried.
        copy->setFrame({centre.x - 10, centre.y - 10, 20, 20});
        const DragIndex index = strip.onOverlappingIndexForItem(*copy);
        copy->removeFromSuperview();
        return index;
    }
    // Makes an item that belongs to no lane and carries only a pattern, as one brought in from
    // outside the sequence does.
    static std::shared_ptr<DraggableItem> Carrier(const DrumMachineFile::Ptr& file)
    {
        auto item = std::make_shared<DraggableItem>();
        item->setFrame({0, 0, 40, 40});
        item->setRef(file);
        return item;
    }

    // Has to stay above the patterns, whose initializers call it: members are initialized in the
    // order of their declaration.
    DrumTest::MachineFixture drums;
    DrumMachineFile::Ptr one = drums.Groove("Rock", "Rock A Straight", "rock_one.m4a", 120, 1);
    DrumMachineFile::Ptr two = drums.Groove("Rock", "Rock A Straight", "rock_two.m4a", 120, 2);
    DrumMachineFile::Ptr four = drums.Groove("Rock", "Rock A Straight", "rock_four.m4a", 120, 4);
    RecordingMain main;
    TimeLineDrumsTrack* lane = nullptr;
};

TEST_F(DrumLane, RowZeroIsTheDrumLaneAndItsItemsHaveTheTimelinesScale)
{
    ASSERT_NE(lane, nullptr);
    EXPECT_EQ(controller->laneAt(0), lane);
    EXPECT_EQ(lane->frame(), Rect(0, 0, 1000, kTrackHeight));
    EXPECT_EQ(Lane(1).frame().origin.y, kTrackHeight);
    EXPECT_EQ(controller->getSelectedTrack(), 0);
    Song({two, four, one});
    // 100-point bars: 25 points a beat.
    const float beat = manager->getXByBeat(1);
    ASSERT_EQ(beat, 25);
    // An item starts 2 points after its first beat and is 3 points narrower than its beats. Two
    // beats give 2 to 49, and the next item starts at 52, which leaves a gap of 3.
    EXPECT_EQ(Item(0).frame(), Rect(2, 1, 2 * beat - 3, 67));
    EXPECT_EQ(Item(1).frame(), Rect(2 * beat + 2, 1, 4 * beat - 3, 67));
    EXPECT_EQ(Item(2).frame(), Rect(6 * beat + 2, 1, beat - 3, 67));
    EXPECT_NE(std::find(fake.calls.begin(), fake.calls.end(), "navigatorUpdateTracks"), fake.calls.end());

    struct Case {
        float barWidth;
        bool hidden;
    };
    // The second pattern has 4 beats, a whole bar. A bar of 28 makes it 25 points wide and hides
    // the title; a bar of 32 makes it 29 wide and shows it.
    for (const auto& c : {Case{28, true}, Case{32, false}, Case{100, false}}) {
        SetBarWidth(c.barWidth);
        controller->rebuildDrumClips();
        EXPECT_EQ(Item(1).titleLabel()->isHidden(), c.hidden) << c.barWidth;
        EXPECT_EQ(Item(1).frame().size.width, 4 * manager->getXByBeat(1) - 3) << c.barWidth;
    }
}

TEST_F(DrumLane, HitAreasAreTheEditorsAtTheTimelinesScale)
{
    // An empty sequence: anywhere inserts at 0.
    Song({});
    EXPECT_TRUE(lane->sequenceScrollView()->insertItems().empty());
    EXPECT_EQ(Hit(Carrier(two), {400, 30}), DragIndex::indexWithPosition(0, kDragModeInsert));

    Song({two, four});
    const auto& slots = lane->sequenceScrollView()->sequenceItems();
    ASSERT_EQ(slots.size(), 2u);
    // Hit areas are a little wider than the items: 3 points after the first beat and 2 narrower
    // than the beats. The first ends at 51 and the second starts at 53, so a centre at 51 falls
    // between them.
    EXPECT_EQ(slots[0], Rect(3, 0, 48, 69));
    EXPECT_EQ(slots[1], Rect(53, 0, 98, 69));
    struct Case {
        const char* what;
        std::shared_ptr<DraggableItem> item;
        Point at;
        DragIndex expected;
    };
    // The first area runs from 3 to 51 and the second from 53 to 151. A fifth of the second is
    // 19.6 points, so 60 lies in its first fifth; a fifth of the first is 9.6, so 46 lies in its
    // last. There the pattern lengths decide: one beat on four fills in, four beats on two
    // replace.
    const std::vector<Case> cases = {
        {"a new pattern between the two", Carrier(one), {51, 30}, DragIndex::indexWithPosition(1, kDragModeInsert)},
        {"a new pattern on the second", Carrier(one), {100, 30}, DragIndex::indexWithPosition(1, kDragModeReplace)},
        {"the first back onto itself",
         lane->sequenceScrollView()->items()[0],
         {25, 30},
         DragIndex::indexWithPosition(0, kDragModeNone)},
        {"the first back into its own gap",
         lane->sequenceScrollView()->items()[0],
         {51, 30},
         DragIndex::indexWithPosition(1, kDragModeNone)},
        {"a shorter pattern on the second's first fifth",
         Carrier(one),
         {60, 30},
         DragIndex::indexWithPosition(1, kDragModeFillIn)},
        {"a longer pattern on the first's last fifth",
         Carrier(four),
         {46, 30},
         DragIndex::indexWithPosition(0, kDragModeReplace)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hit(c.item, c.at), c.expected) << c.what;
}

TEST_F(DrumLane, TouchesSwitchTheTimelinesScrollingAndStopAutoScroll)
{
    Song({two});
    auto& strip = *lane->sequenceScrollView();
    // Filling the song has already logged calls and may have touched the flags, so the touches are
    // judged from here on.
    fake.calls.clear();
    strip.onTouchStarted();
    EXPECT_TRUE(fake.scrollEnabled);
    EXPECT_TRUE(manager->disableAutoScroll());
    strip.onTouchMoved();
    EXPECT_FALSE(fake.scrollEnabled);
    // The strip's own corners stay off: a drag resting near an end scrolls nothing.
    EXPECT_FALSE(strip.leftCorner().isActive());
    EXPECT_FALSE(strip.rightCorner().isActive());
}

TEST_F(DrumLane, TheFirstTapSelectsThePatternAndTheRowTheSecondShowsTheMenu)
{
    Song({two, four});
    auto& menu = Platform::UI::MenuController::shared();
    // Another row is selected first, so that the return to row 0 is a real change caused by the
    // pattern.
    controller->selectTrack(2);
    auto& strip = *lane->sequenceScrollView();
    strip.onSelectItem(Item(1));
    EXPECT_TRUE(Item(1).isSelected());
    EXPECT_FALSE(Item(0).isSelected());
    EXPECT_EQ(controller->getSelectedTrack(), 0);
    EXPECT_NE(std::find(fake.calls.begin(), fake.calls.end(), "trackSelectionChanged"), fake.calls.end());
    EXPECT_FALSE(menu.isMenuVisible());
    strip.onSelectItem(Item(1));
    ASSERT_TRUE(menu.isMenuVisible());
    std::vector<std::string> titles;
    for (const auto& item : menu.visibleItems())
        titles.push_back(item.title);
    // On the drum row only the erase of the whole sequence.
    EXPECT_EQ(titles, std::vector<std::string>{"Delete Track"});
    // The erase goes to the main view controller and not into the project, which is why nothing
    // can be undone afterwards.
    menu.performItem({"Delete Track", "menuDeleteTrack:"});
    EXPECT_EQ(main.calls, std::vector<std::string>{"erase"});
    EXPECT_FALSE(Undo().canUndo());
    // Deselecting the clips deselects the patterns too.
    controller->deselectAllClips();
    EXPECT_FALSE(Item(1).isSelected());
}

TEST_F(DrumLane, ASwipedAwayPatternRefreshesTheNavigatorsDrumRow)
{
    Song({two, four});
    fake.calls.clear();
    lane->sequenceScrollView()->removeItem(Item(0));
    EXPECT_EQ(lane->sequenceScrollView()->items().size(), 1u);
    // The order counts: the snapshot is made before the navigator's tracks are updated. The log
    // was cleared after the song was filled, so both calls come from the removal.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"navigatorCreateSnapshot", "navigatorUpdateTracks"}));
}

TEST_F(DrumLane, ASequenceLongerThanTheItemsLeavesThemWhereTheyAre)
{
    Song({two});
    const auto before = Item(0).frame();
    // Added to the machine alone, so it has two slots while the strip still has one item.
    drums.machine->sequenceAddFile(four);
    drums.Settle();
    lane->rebuildFromDrumsEngine(drums.machine->sequenceList());
    SetBarWidth(200);
    controller->rebuildDrumClips();
    // Fitted to the new scale, the item would be 2 * 50 - 3 = 97 points wide. It keeps its 47
    // through both the direct rebuild and the controller's.
    EXPECT_EQ(Item(0).frame(), before);
}

} // namespace
