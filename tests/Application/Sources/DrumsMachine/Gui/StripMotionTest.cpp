/*
 * Checks what the strip does over time and along the beat axis: scrolling during a drag, following
 * playback, blinking a half-set loop, and placing the loop bar, cursor and ruler marks. The host
 * clock drives the motion, so each expectation belongs to the total time advanced so far. A touch
 * matters twice: corner scrolling needs one in progress, and having had one stops the following of
 * playback until enableAutoScroll.
 */
#include "DrumStripScene.h"

#include <gtest/gtest.h>

using namespace DrumScreenTest;
using UI::Rect;

namespace {

// Ten 4-beat slots: 602 points of slots, 652 of content, on a 300-point strip.
struct LongSong : DrumStripScene {
    LongSong() { song(std::vector<DrumMachineFile::Ptr>(10, four)); }
    float offset() const { return strip->contentOffset().x; }
};

} // namespace

TEST(SequenceStripMotion, ADragRestingInTheRightCornerScrollsByStepsUpToTheContentEndPlusFifty)
{
    LongSong s;
    ASSERT_FLOAT_EQ(s.strip->contentSize().width, 652);
    auto pattern = s.carrier(s.four);
    auto copy = s.copyAt(pattern, {280, 40});

    // Outside a drag the corners do nothing.
    s.strip->onOverlappingIndexForItem(*copy);
    s.host.advance(2);
    EXPECT_FLOAT_EQ(s.offset(), 0);

    s.strip->onTouchStarted();
    // The corner check runs on this call, so it is repeated after the touch starts and after each
    // move of the copy; setting the frame alone is not relied on.
    s.strip->onOverlappingIndexForItem(*copy);
    s.host.advance(0.49);
    EXPECT_FLOAT_EQ(s.offset(), 0);
    s.host.advance(0.51); // 1.0 s in: one step
    EXPECT_FLOAT_EQ(s.offset(), 100);
    s.host.advance(0.4); // 1.4 s in: two
    s.host.advance(0.3);
    EXPECT_FLOAT_EQ(s.offset(), 200);
    s.host.advance(3);
    // Steps are 100 points, but the fifth would reach 500, so the offset stops at 402.
    EXPECT_FLOAT_EQ(s.offset(), 652 - 300 + 50) << "never past the content end + 50";

    // Leaving the corner brings the offset back within the content.
    copy->setFrame(Rect(140, 30, 20, 20));
    s.strip->onOverlappingIndexForItem(*copy);
    s.host.advance(0.5);
    EXPECT_FLOAT_EQ(s.offset(), 652 - 300);

    // The left corner steps back; ending the touch stops it.
    copy->setFrame(Rect(10, 30, 20, 20));
    s.strip->onOverlappingIndexForItem(*copy);
    s.host.advance(0.9);
    EXPECT_FLOAT_EQ(s.offset(), 252);
    s.strip->onTouchEnded();
    s.host.advance(3);
    EXPECT_FLOAT_EQ(s.offset(), 252);
}

TEST(SequenceStripMotion, PlaybackCentresAHiddenSlotButNotAVisibleOneUntilTheUserTouches)
{
    LongSong s;
    s.strip->hiliteSequenceItem(1);
    s.host.advance(0.5);
    EXPECT_TRUE(s.slot(1).isSelected());
    EXPECT_EQ(s.strip->onGetSelectedItemIndex(), 1);
    // Slot 1 spans 63 to 121, inside the visible 0 to 300, so selecting it scrolls nothing.
    EXPECT_FLOAT_EQ(s.offset(), 0);

    s.strip->hiliteSequenceItem(6);
    s.host.advance(0.5);
    const Rect six = s.strip->sequenceItems()[6];
    // Slot 6 starts at 3 + 6 * 60 = 363 and has its middle at 392, so the offset becomes 392 - 150
    // = 242.
    EXPECT_FLOAT_EQ(s.offset() + 150, six.midX()) << "centred";
    EXPECT_FALSE(s.slot(1).isSelected());

    s.strip->onTouchStarted();
    s.strip->onTouchEnded();
    s.strip->hiliteSequenceItem(0);
    s.host.advance(0.5);
    EXPECT_FLOAT_EQ(s.offset() + 150, six.midX()) << "a touch stops the following";
    EXPECT_TRUE(s.slot(0).isSelected());

    s.strip->enableAutoScroll();
    s.strip->hiliteSequenceItem(0);
    s.host.advance(0.5);
    // Centring slot 0, whose middle is 32, would need an offset of -118; it stops at 0.
    EXPECT_FLOAT_EQ(s.offset(), 0);

    s.strip->hiliteSequenceItem(-1);
    EXPECT_EQ(s.strip->onGetSelectedItemIndex(), kNoSelectedItem);
    EXPECT_EQ(kNoSelectedItem, 2147483647);
}

TEST(SequenceStripMotion, AHalfSetLoopBlinksOverItsSlotAndASetLoopStandsOverItsBeats)
{
    DrumStripScene s;
    s.song({s.four, s.two, s.four});
    // With no end set, 2 is a slot index and the bar covers slot 2. In the set loop below, 4 and
    // 12 are beats: the bar starts at 2 + 4 * 15 = 62 and is (12 - 4) * 15 = 120 wide.
    s.strip->setLoopStatus(false, 2, -1);
    EXPECT_TRUE(s.strip->isArmed());
    EXPECT_EQ(s.strip->loop()->frame(), Rect(93, 0, 58, 10));
    std::vector<bool> hidden;
    for (int i = 0; i < 4; ++i) {
        hidden.push_back(s.strip->loop()->isHidden());
        s.host.advance(0.4);
    }
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false, true}));

    s.strip->setLoopStatus(true, 4, 12);
    EXPECT_FALSE(s.strip->isArmed());
    EXPECT_EQ(s.strip->loop()->frame(), Rect(62, 0, 120, 10));
    s.host.advance(1);
    EXPECT_FALSE(s.strip->loop()->isHidden());

    s.strip->setLoopStatus(false, -1, -1);
    EXPECT_EQ(s.strip->loop()->frame(), Rect());
}

TEST(SequenceStripMotion, TheCursorMovesByBeats)
{
    DrumStripScene s;
    s.song({s.four});
    EXPECT_EQ(s.strip->cursor()->frame(), Rect(3.5f, 9, 12, 1));
    s.strip->showCursorAtBeat(3);
    // 3.5 + 3 * 15 = 48.5.
    EXPECT_EQ(s.strip->cursor()->frame(), Rect(48.5f, 9, 12, 1));
}

TEST(SequenceStripMotion, TheRulerNumbersEveryBarAndTicksEveryOtherBeat)
{
    DrumStripScene s;
    auto ruler = s.strip->timelineView();
    ruler->setFrame(Rect(0, 0, 200, 10));
    const auto marks = ruler->marks();
    // Marks stand at 2 + 15 * k while they fit in the 200 points: k = 13 gives 197, and k = 14
    // would give 212.
    ASSERT_EQ(marks.size(), 14u);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(marks[k].x, 2 + 15 * static_cast<float>(k));
        EXPECT_EQ(marks[k].label, k % 4 == 0 ? std::to_string(k / 4 + 1) : std::string());
    }
    EXPECT_FLOAT_EQ(marks.back().x, 197);
    s.host.render("drum_strip_ruler");
}
