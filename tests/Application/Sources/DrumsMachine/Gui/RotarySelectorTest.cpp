/*
 * Presses, moves and releases a finger on the rotary selector's ring and checks what the fake
 * screen, the drag owner and the segments record. A tap lights a segment and, after the preview
 * manager's delay, plays its pattern, while a hold or a longer move lifts out a copy that follows
 * the finger and stops the preview. Segments are found by tag, the pattern index, which differs
 * from their place in the ring. The last test leaves touches aside and checks the shape that a
 * dragged segment turns into.
 */
#include "Application/Sources/DrumsMachine/Gui/DraggableSurface.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcAnim.h"
#include "RotaryScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DrumScreenTest;
using Events = std::vector<std::string>;

namespace {

// Long enough for the preview manager to start what was asked.
constexpr double kPreviewStarts = TWDrumsPreviewManager::kStartSeconds + 0.01;

// Gives null when the point hits some other view or nothing. The bare pointer stays valid after
// the hit result is gone, because the ring holds its segments.
TWArcButton* segmentAt(RotaryScene& s, UI::Point point)
{
    return dynamic_cast<TWArcButton*>(s.host.window().hitTest(point).get());
}

} // namespace

TEST(RotarySelector, TheRingHoldsEightSegmentsInRingOrderWithTheirPatternIndexesAsTags)
{
    RotaryScene s;
    struct Row {
        const char* title;
        int tag;
        float start;
        bool inside;
    };
    // Ring place i starts at 45 x i + 0.5 degrees and spans 44, which leaves a gap of one degree.
    // The tag is (i + 4) mod 8: place 0 carries pattern 4 and place 4 carries pattern 0. Places 4
    // to 7, from 180.5 degrees on, have the label turned to the inside.
    const Row rows[] = {{"Var B", 4, 0.5f, false},   {"Fill A", 5, 45.5f, false}, {"Fill B", 6, 90.5f, false},
                        {"Outro", 7, 135.5f, false}, {"Intro", 0, 180.5f, true},  {"Main A", 1, 225.5f, true},
                        {"Main B", 2, 270.5f, true}, {"Var A", 3, 315.5f, true}};
    const auto& ring = s.rotary->patternsCircle();
    ASSERT_EQ(ring.size(), 8u);
    // The label draws capitals, while labelText below keeps the name as written.
    EXPECT_EQ(ring[6]->rotatedLabel()->text(), "MAIN B");
    for (std::size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(ring[i]->labelText(), rows[i].title);
        EXPECT_EQ(ring[i]->tag(), rows[i].tag);
        EXPECT_FLOAT_EQ(ring[i]->arcStartDegrees(), rows[i].start);
        EXPECT_FLOAT_EQ(ring[i]->arcSizeDegrees(), 44);
        EXPECT_EQ(ring[i]->labelToInside(), rows[i].inside);
        EXPECT_TRUE(ring[i]->canDrag());
        EXPECT_FALSE(ring[i]->getStatus());
        EXPECT_EQ(TWDrumsRotaryController::getRawNames()[static_cast<std::size_t>(rows[i].tag)], rows[i].title);
    }
}

TEST(RotarySelector, RadiiAndTheContainerFollowTheScreen)
{
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "4-inch phone or tablet" : "3.5-inch phone");
        RotaryScene s(large);
        const auto& segment = *s.rotary->patternsCircle().front();
        EXPECT_FLOAT_EQ(segment.arcInnerRadius(), large ? 85 : 69);
        EXPECT_FLOAT_EQ(segment.arcOuterRadius(), large ? 141 : 113);
        EXPECT_EQ(s.rotary->arcsContainer()->frame(), UI::Rect(0, large ? 44 : 0, 320, 320));
        EXPECT_EQ(segment.frame(), UI::Rect(0, 0, 320, 320));
    }
    // A face wider than high: the square container is as wide and centred on the height.
    TestSupport::UI::Host host{"pad"};
    auto rotary = std::make_shared<TWDrumsRotaryController>(TWDrumsRotaryController::Setup{{400, 300}, false, 2});
    host.window().addSubview(rotary->view());
    // The square takes the width of 400, so its top is (300 - 400) / 2 = -50.
    EXPECT_EQ(rotary->arcsContainer()->frame(), UI::Rect(0, -50, 400, 400));
}

TEST(RotarySelector, EachSegmentClaimsOnlyItsOwnSector)
{
    RotaryScene s;
    struct Case {
        const char* where;
        UI::Point point;
        int tag; // -1: no segment
    };
    // The front segment's frame alone fills the ring's square, so the sector and not the frame has
    // to decide. With radii of 85 and 141 the two edge points miss by 0.1, and 45.2 degrees falls
    // between the end at 44.5 and the next start at 45.5.
    const Case cases[] = {
        {"the centre", RotaryScene::at(0, 0), -1},
        {"just inside the inner radius", RotaryScene::at(20, 84.9f), -1},
        {"just outside the outer radius", RotaryScene::at(20, 141.1f), -1},
        {"the gap at 0.2 degrees", RotaryScene::at(0.2f, 110), -1},
        {"the gap at 45.2 degrees", RotaryScene::at(45.2f, 110), -1},
        {"the start of segment 0", RotaryScene::at(0.5f, 110), 4},
        {"the inner edge", RotaryScene::at(20, 85.1f), 4},
        {"a segment under the others", RotaryScene::at(100, 110), 6},
        {"the last segment", RotaryScene::at(359, 100), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto* hit = segmentAt(s, c.point);
        EXPECT_EQ(hit ? hit->tag() : -1, c.tag);
    }
}

TEST(RotarySelector, ATapPreviewsAfterTheManagersDelayAndDropsNothing)
{
    RotaryScene s;
    s.host.press(s.onTag(2));
    s.host.advance(0.2);
    s.host.release(s.onTag(2));
    EXPECT_TRUE(s.screen->previews.empty());
    s.host.advance(kPreviewStarts);
    ASSERT_EQ(s.screen->previews.size(), 1u);
    EXPECT_EQ(s.screen->previews[0], s.rockA[2]);
    EXPECT_TRUE(s.segment(2).getStatus());
    EXPECT_TRUE(s.segment(2).isHighlighted());
    EXPECT_FALSE(s.segment(1).getStatus());
    // A further second would let a hold timer left over from the press fire and lift a copy.
    s.host.advance(1);
    EXPECT_TRUE(s.owner->events.empty()) << "no copy was lifted out";
    EXPECT_EQ(s.segment(2).dummy(), nullptr);

    // A small wander of the finger is still a tap.
    s.host.press(s.onTag(5));
    // 6 points on both axes is about 8.5 in a straight line, short of the 10 that start a drag.
    s.host.move(s.onTag(5) + UI::Point{6, -6});
    s.host.release(s.onTag(5) + UI::Point{6, -6});
    s.host.advance(kPreviewStarts);
    EXPECT_EQ(s.screen->previews.back(), s.rockA[5]);
    EXPECT_TRUE(s.owner->events.empty());
}

TEST(RotarySelector, AHoldOrAMoveLiftsThePatternOutAsACopyAsWideAsItsSlot)
{
    for (const bool byHold : {true, false}) {
        SCOPED_TRACE(byHold ? "held" : "moved");
        RotaryScene s;
        const UI::Point start = s.onTag(3); // four beats long
        s.host.press(start);
        if (byHold) {
            // Stops 0.05 seconds short of the hold time; the next advance ends 0.05 past it.
            s.host.advance(TWArcButton::kDragHoldSeconds - 0.05);
            EXPECT_TRUE(s.owner->events.empty());
            s.host.advance(0.1);
        } else {
            s.host.move(start + UI::Point{0, -9});
            EXPECT_TRUE(s.owner->events.empty()) << "under 10 points";
            s.host.move(start + UI::Point{0, -11});
        }
        ASSERT_EQ(s.owner->events, Events{"picked"});
        auto copy = s.segment(3).dummy();
        ASSERT_TRUE(copy);
        ASSERT_TRUE(copy->sourceItem());
        EXPECT_EQ(copy->sourceItem()->ref(), s.rockA[3]);
        // The copy takes the width that the sequence gives this four-beat file, 58, so it already
        // matches its slot while it is dragged.
        const float width = SequenceScrollView::displayWidthForFileWithDefaults(s.rockA[3]);
        EXPECT_FLOAT_EQ(width, 58);
        EXPECT_FLOAT_EQ(copy->bounds().width(), width);
        EXPECT_FLOAT_EQ(copy->bounds().height(), TWArcButton::kCopyHeight);
        // The copy's centre is in its superview's coordinates; the null target turns it into
        // window ones, where the finger is.
        const UI::Point centre = copy->superview()->convertPointTo(copy->center(), nullptr);
        EXPECT_NEAR(centre.x, start.x, 1e-3);
        EXPECT_NEAR(centre.y, start.y, 1e-3);
        EXPECT_FLOAT_EQ(s.segment(3).magnifyFactor(), 4);
        ASSERT_TRUE(s.segment(3).arcAnim());
        EXPECT_EQ(s.segment(3).arcAnim()->superview(), s.face);

        s.host.move(start + UI::Point{30, -60});
        EXPECT_GE(s.owner->moves, 1);
        // The shift counts from the press, not from the last move: with or without the earlier 11
        // points upward it is (30, -60).
        EXPECT_EQ(copy->transform(), UI::AffineTransform::translation(30, -60));
        EXPECT_FALSE(s.rotary->isPlayingPreview()) << "a drag stops the preview";
        // Sixty points up is half of the 120 that the shape needs to become a bar.
        EXPECT_FLOAT_EQ(s.segment(3).arcAnim()->animPosition(), 0.5f);
        s.host.release(start + UI::Point{30, -60});
        EXPECT_EQ(s.owner->events, (Events{"picked", "done", "dropped"}));
        // The segment lets go of the copy on release; the local pointer keeps it alive so that its
        // removal can be checked.
        EXPECT_EQ(s.segment(3).dummy(), nullptr);
        EXPECT_EQ(s.segment(3).arcAnim(), nullptr);
        EXPECT_EQ(copy->superview(), nullptr);
        EXPECT_FALSE(s.segment(3).getStatus());
    }
}

TEST(RotarySelector, ACancelledTouchSwitchesItsSegmentOffAndEndsTheDrag)
{
    RotaryScene s;
    s.host.press(s.onTag(1));
    // 0.6 seconds is past the hold time, so a drag is under way when the touch is cancelled.
    s.host.advance(0.6);
    ASSERT_TRUE(s.segment(1).isDragging());
    s.host.cancel();
    EXPECT_FALSE(s.segment(1).getStatus());
    EXPECT_FALSE(s.segment(1).isDragging());
    EXPECT_FALSE(s.segment(1).isTimerRunning());
}

TEST(RotarySelector, SwitchingSubstyleKeepsPreviewingTheSamePatternOfTheNewOne)
{
    RotaryScene s;
    s.host.tap(s.onTag(2));
    s.host.advance(kPreviewStarts);
    ASSERT_EQ(s.screen->previews.back(), s.rockA[2]);

    // No segment is touched here: the index 2 of the running preview is carried over, from
    // rockA[2] to rockB[2].
    s.rotary->selectSubcategoryAtIndex(1);
    EXPECT_EQ(s.files->patterns, s.rockB);
    EXPECT_EQ(s.rotary->substyleSelector()->label()->text(), "Rock B");
    s.host.advance(kPreviewStarts);
    EXPECT_EQ(s.screen->previews.back(), s.rockB[2]);
    EXPECT_TRUE(s.segment(2).getStatus());
    EXPECT_FALSE(s.segment(1).getStatus());

    // Nothing previews: the new substyle starts nothing.
    s.rotary->sendStopPreviewCommand();
    // Counted after the stop, so that an entry made by the stop itself does not spoil the
    // comparison.
    const auto told = s.screen->previews.size();
    s.rotary->selectSubcategoryAtIndex(0);
    s.host.advance(kPreviewStarts);
    EXPECT_EQ(s.screen->previews.size(), told);
    for (const auto& segment : s.rotary->patternsCircle())
        EXPECT_FALSE(segment->getStatus());
}

TEST(RotarySelector, ASubstyleOfFewerPatternsLeavesTheRestUntitledAndDeaf)
{
    RotaryScene s;
    s.rotary->selectCategoryAtIndex(1);
    EXPECT_EQ(s.rotary->styleSelector()->label()->text(), "Jazz");
    EXPECT_EQ(s.files->patterns, s.jazz);
    for (const auto& segment : s.rotary->patternsCircle()) {
        SCOPED_TRACE(segment->tag());
        // Jazz has three patterns, so tags 0, 1 and 2 keep a title, whatever their place in the
        // ring.
        const bool hasPattern = segment->tag() < 3;
        EXPECT_EQ(segment->labelText().has_value(), hasPattern);
        EXPECT_EQ(segment->isUserInteractionEnabled(), hasPattern);
    }
    // The segment is still in the ring with its angles, which is why onTag can aim at it, but hit
    // testing passes it by.
    EXPECT_EQ(segmentAt(s, s.onTag(5)), nullptr);
    s.host.tap(s.onTag(5));
    s.host.advance(kPreviewStarts);
    EXPECT_TRUE(s.screen->previews.empty());
    EXPECT_FALSE(s.segment(5).getStatus());
    EXPECT_FALSE(s.segment(5).isHighlighted());
}

TEST(RotarySelector, ChoicesOutsideTheLibraryAreIgnored)
{
    RotaryScene s;
    const auto told = s.files->chosen.size();
    // There are two styles and, in Rock, two substyles, so 2 is the first index past the end in
    // both loops.
    for (const int index : {-1, 2, 99})
        s.rotary->selectCategoryAtIndex(index);
    for (const int index : {-1, 2})
        s.rotary->selectSubcategoryAtIndex(index);
    EXPECT_EQ(s.files->chosen.size(), told);
    EXPECT_EQ(s.files->patterns, s.rockA);

    // A style without substyles is told to the screen, and the ring keeps what it shows.
    auto empty = std::make_shared<DrumMachineFile>("Empty");
    s.files->styles.push_back(empty);
    s.rotary->selectCategoryAtIndex(2);
    EXPECT_EQ(s.files->chosen.back(), empty);
    EXPECT_TRUE(s.files->substyles.empty());
    EXPECT_EQ(s.files->patterns, s.rockA);
}

TEST(RotarySelector, PreviewsForbiddenOrSwitchedOffDarkenTheRing)
{
    RotaryScene s;
    s.host.tap(s.onTag(0));
    ASSERT_TRUE(s.segment(0).getStatus());
    s.rotary->changePreviewEnabled(false);
    EXPECT_FALSE(s.segment(0).getStatus());
    EXPECT_FALSE(s.rotary->previewSwitch()->isUserInteractionEnabled());
    EXPECT_FLOAT_EQ(s.rotary->previewSwitch()->superview()->alpha(), 0.4f);
    s.rotary->changePreviewEnabled(true);
    EXPECT_TRUE(s.rotary->previewSwitch()->isUserInteractionEnabled());
    EXPECT_FLOAT_EQ(s.rotary->previewSwitch()->superview()->alpha(), 1.0f);

    s.host.tap(s.onTag(0));
    ASSERT_TRUE(s.segment(0).getStatus());
    // Turned off at the manager this time; the change has to reach the ring through the link made
    // by setRotaryController.
    s.previews->onSetTWDrumsFilePreviewEnabled(false);
    EXPECT_FALSE(s.segment(0).getStatus());
    EXPECT_FLOAT_EQ(s.rotary->previewSwitch()->value(), 0);
}

TEST(RotarySelector, TheDragShapeTurnsIntoAnUprightBarAndStaysClosedForEveryLength)
{
    RotaryScene s;
    auto segment = s.rotary->patternsCircle()[1];
    auto anim = TWArcAnim::make(segment->frame(), true);
    s.face->addSubview(anim);
    anim->setShapeFrom(segment);
    // Kept as a value because updateCenter takes absolute points, so the offsets below count from
    // the start and do not add up.
    const UI::Point centre = anim->center();
    struct Move {
        float dy, position;
    };
    // The position is the distance moved over 120, up or down alike, and stops at 1: 60 / 120 =
    // 0.5 for both signs, and 300 gives no more than 120.
    for (const Move move : {Move{0, 0}, Move{60, 0.5f}, Move{-60, 0.5f}, Move{120, 1}, Move{300, 1}}) {
        anim->updateCenter(centre + UI::Point{0, move.dy});
        EXPECT_FLOAT_EQ(anim->animPosition(), move.position) << move.dy;
    }
    // Upright at the end of the travel.
    const auto& turn = anim->rotatedLabel()->transform();
    EXPECT_NEAR(turn.a, 1, 1e-4);
    EXPECT_NEAR(turn.b, 0, 1e-4);

    // Eight segments by 16 lengths by four positions make 512 shapes. A bad angle or a division by
    // zero would show as an infinite or a collapsed box.
    for (const auto& arc : s.rotary->patternsCircle())
        for (int beats = 1; beats <= 16; ++beats)
            for (const float t : {0.0f, 0.5f, 0.8f, 1.0f}) {
                TWArcAnim::Shape shape{arc->arcInnerRadius(),
                                       arc->arcOuterRadius(),
                                       arc->arcStartDegrees(),
                                       arc->arcSizeDegrees(),
                                       t,
                                       static_cast<float>(beats),
                                       true};
                const auto box = TWArcAnim::shapePath(shape, {160, 160}).bounds();
                SCOPED_TRACE(testing::Message() << arc->tag() << " " << beats << " " << t);
                EXPECT_TRUE(std::isfinite(box.width()) && std::isfinite(box.height()));
                EXPECT_GT(box.width(), 10);
                EXPECT_GT(box.height(), 10);
            }
    // At rest the shape is the segment's own sector.
    const auto rest = TWArcAnim::shapePath({85, 141, 45.5f, 44, 0, 4, true}, {160, 160}).bounds();
    // The same numbers as ring place 1: start 45.5, size 44, radii 85 and 141. The 3 points of
    // tolerance let the outline differ a little from the plain sector.
    const auto sector = TWArcButton::sectorPath({160, 160}, 45.5f, 44, 85, 141).bounds();
    EXPECT_NEAR(rest.minX(), sector.minX(), 3);
    EXPECT_NEAR(rest.maxY(), sector.maxY(), 3);
}
