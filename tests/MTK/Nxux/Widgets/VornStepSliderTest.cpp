/*
 * Drives the step slider through a simulated window and through its setters, then reads back label
 * frames, thumb position, selection and change events. The geometry rests on one slot for each
 * stop, the control's width divided by the number of stops, with the thumb centred in the selected
 * slot. The first test is one continuous sequence on a single slider, so its later checks depend
 * on the selection and event total left by the earlier ones.
 */
#include "MTK/Nxux/Widgets/VornStepSlider.h"
#include "MTK/Nxux/Widgets/WidgetTestSupport.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform::UI;

namespace {

// Values run from one while indexes run from zero, so a mix-up of the two shows: "C" has index 2
// and value 3.
std::vector<VornStepSliderStop> stops(const std::vector<std::string>& labels)
{
    std::vector<VornStepSliderStop> made;
    for (std::size_t i = 0; i < labels.size(); ++i)
        made.push_back({labels[i], static_cast<int>(i + 1)});
    return made;
}

// Counts from the moment the recorder was attached, so the expected numbers are running totals.
long changes(const WidgetTest::Recorder& recorder)
{
    return std::count(recorder.events.begin(), recorder.events.end(), "changed");
}

} // namespace

TEST(VornStepSlider, ADragFromTheThumbSnapsToTheStopUnderTheFingerAndTellsOnce)
{
    TestSupport::UI::Host host("phone");
    auto slider = VornStepSlider::make({0, 100, 200, 30});
    slider->setThumbImage(Image::filled(20, 20, 1, Color::white(1)));
    const Color grey = Color::white(0.5f), red{1, 0, 0, 1};
    slider->setTextColor(grey);
    slider->setHighlightedTextColor(red);
    slider->setValues(stops({"A", "B", "C", "D"}));
    host.window().addSubview(slider);
    const auto recorder = WidgetTest::Recorder::listenTo(*slider);

    // Slots of 50 points; the labels 18 points high, 20 above the control.
    EXPECT_EQ(slider->labelsView()->frame(), (Rect{0, -20, 200, 18}));
    EXPECT_EQ(slider->labelOfStop(1)->frame(), (Rect{50, 0, 50, 18}));
    EXPECT_EQ(slider->labelOfStop(1)->tag(), 101);
    EXPECT_EQ(slider->labelOfStop(1)->font().size(), 14.0f);
    EXPECT_EQ(slider->thumbView()->center(), (Point{25, 15}));
    EXPECT_EQ(slider->labelOfStop(0)->textColor(), red);

    // The control starts at y 100, so y 115 is its middle, and x 25 is the centre of the thumb on
    // stop 0. Slot 2 runs from 100 to 150, and the thumb settles on its centre, 125, not under the
    // finger at 140.
    host.press({25, 115});
    host.move({120, 115});
    host.move({140, 115}); // still over stop 2
    host.release({140, 115});
    EXPECT_EQ(slider->selectedIndex(), 2);
    EXPECT_EQ(changes(*recorder), 1);
    EXPECT_EQ(slider->thumbView()->center(), (Point{125, 15}));
    EXPECT_EQ(slider->labelOfStop(2)->textColor(), red);
    EXPECT_EQ(slider->labelOfStop(0)->textColor(), grey);

    // A touch that begins off the thumb moves nothing.
    host.press({180, 115});
    // The thumb, 20 wide around 125, ends at 135, so the press at 180 missed it and slot 3 must
    // not be selected.
    host.move({190, 115});
    host.release({190, 115});
    EXPECT_EQ(slider->selectedIndex(), 2);

    // Requests out of range clamp to the ends: 9 becomes 3 and -4 becomes 0. Asking for 3 again
    // leaves the total at 2, since nothing changed.
    const struct {
        int asked, selected;
        long changes;
    } picks[] = {{9, 3, 2}, {3, 3, 2}, {-4, 0, 3}};
    for (const auto& pick : picks) {
        slider->setSelectedIndex(pick.asked);
        EXPECT_EQ(slider->selectedIndex(), pick.selected) << pick.asked;
        EXPECT_EQ(changes(*recorder), pick.changes) << pick.asked;
    }

    slider->setSelectedValue(3);
    EXPECT_EQ(slider->selectedIndex(), 2);
    slider->setSelectedValue(99); // no stop has it
    EXPECT_EQ(slider->selectedIndex(), 2);
    EXPECT_EQ(slider->selectedValue(), VornStepSliderStop::Value{3});
    slider->setValues(slider->values()); // the same stops: nothing rebuilt
    EXPECT_EQ(slider->selectedIndex(), 2);
}

TEST(VornStepSlider, EndLabelsGrowOutwardUpToOneAndAHalfSlotsThenShrinkTheirFont)
{
    const std::string end = "Lowest setting";
    const float text = Font::system(14).widthOf(end);
    const struct {
        float textPerSlot;
        float width; // in slots
        float firstX;
        bool smaller;
    } cases[] = {{1.2f, 1.2f, -0.2f, false}, {1.8f, 1.5f, -0.5f, true}, {0.5f, 1, 0, false}};
    for (const auto& c : cases) {
        // The slot is sized from the measured text, so the cases hold whatever the font's metrics:
        // at 1.8 the text wants 1.8 slots, the label stops at 1.5 and the font shrinks.
        const float d = text / c.textPerSlot;
        auto slider = VornStepSlider::make({0, 0, 4 * d, 30});
        slider->setThumbImage(Image::filled(4, 4, 1, Color::white(1)));
        slider->setValues(stops({end, "B", "C", end}));
        const Rect first = slider->labelOfStop(0)->frame(), last = slider->labelOfStop(3)->frame();
        EXPECT_NEAR(first.width(), c.width * d, 0.01) << c.textPerSlot;
        // The first label keeps its right edge and grows left, 1 - 1.2 = -0.2 slots; the last
        // keeps its left edge at slot 3 and grows right.
        EXPECT_NEAR(first.minX(), c.firstX * d, 0.01) << c.textPerSlot;
        EXPECT_NEAR(last.width(), c.width * d, 0.01) << c.textPerSlot;
        EXPECT_NEAR(last.minX(), 3 * d, 0.01) << c.textPerSlot;
        EXPECT_EQ(slider->labelOfStop(0)->font().size() < 14, c.smaller) << c.textPerSlot;
        EXPECT_NEAR(slider->labelOfStop(1)->frame().width(), d, 0.01) << c.textPerSlot;
    }
}

TEST(VornStepSlider, ANarrowControlWidensToHoldEveryThumb)
{
    auto slider = VornStepSlider::make({0, 0, 50, 30});
    slider->setThumbImage(Image::filled(20, 20, 1, Color::white(1)));
    slider->setValues(stops({"1", "2", "3", "4"}));
    // Four thumbs 20 wide need 80 points, more than the 50 given; slots become 20 wide and stop 3
    // starts at 60.
    EXPECT_EQ(slider->frame().width(), 80.0f);
    EXPECT_EQ(slider->labelsView()->frame().width(), 80.0f);
    EXPECT_EQ(slider->labelOfStop(3)->frame().minX(), 60.0f);

    auto empty = VornStepSlider::make({0, 0, 50, 30});
    empty->setSelectedIndex(2); // no stops: nothing
    EXPECT_EQ(empty->selectedIndex(), 0);
    EXPECT_FALSE(empty->selectedValue());
}
