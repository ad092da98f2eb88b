#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "ClipsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace ClipsTest;

// One audio lane and an empty drum lane in the tracks scroll view.
class TracksScroll : public ClipsFixture {
protected:
    void SetUp() override
    {
        Open(WholeTake(0, 88200, "isSelected=\"1\"") + WholeTake(176400, 264600));
        lane->removeFromSuperview();
        scroll->setContentSize({2000, 400});
        scroll->addSubview(lane);
        drums = SequenceScrollView::make({0, 0, 1000, 80});
        scroll->addSubview(drums);
        host.window().addSubview(scroll);
        host.window().layoutIfNeeded();
    }
    // A point inside the clip's area, in the scroll view.
    Point InClip(std::size_t i) const
    {
        const auto& frame = lane->clips()[i]->frame();
        return {frame.midX(), kLaneTop + frame.midY()};
    }

    std::shared_ptr<TracksScrollView> scroll = TracksScrollView::make({0, 0, 1000, 400});
    std::shared_ptr<SequenceScrollView> drums;
};

TEST_F(TracksScroll, ASelectedClipLocksScrollingForItsDragAnUnselectedOneDoesNot)
{
    ASSERT_TRUE(lane->clips()[0]->isSelected());
    const auto selected = scroll->hitTest(InClip(0));
    ASSERT_NE(selected, nullptr);
    EXPECT_FALSE(scroll->isScrollEnabled());
    EXPECT_TRUE(selected->isDescendantOf(lane->clips()[0].get()) || selected == lane->clips()[0]);

    scroll->hitTest(InClip(1));
    EXPECT_TRUE(scroll->isScrollEnabled());
    // Touching the selected clip again locks it again; the empty lane frees it.
    scroll->hitTest(InClip(0));
    EXPECT_FALSE(scroll->isScrollEnabled());
    scroll->hitTest({150, kLaneTop + 10});
    EXPECT_TRUE(scroll->isScrollEnabled());
}

TEST_F(TracksScroll, ASwipeOnTheEmptyDrumLaneScrollsTheTimeline) { EXPECT_EQ(scroll->hitTest({500, 40}), scroll); }

} // namespace
