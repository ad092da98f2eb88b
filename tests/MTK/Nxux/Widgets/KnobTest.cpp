// Knobs on the headless host: drag travel, clamping, the hold timer's slop, the events of a
// still tap, stepped knobs, the log scale and notifier delegates.

#include "WidgetTestSupport.h"

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;
using WidgetTest::Recorder;

// Places a knob with its centre at 130, 130 and touchable from 100 to 160 on both axes. The number
// of frames sets how finely its value is divided: 101 frames give steps of one hundredth.
template <typename T = UXKnob>
std::shared_ptr<T> knobOf(Host& host, int frames)
{
    auto knob = std::make_shared<T>();
    knob->setFrame(Rect(100, 100, 60, 60));
    host.window().addSubview(knob);
    knob->bindFilmStrips(WidgetTest::strip(frames), WidgetTest::sample());
    return knob;
}

TEST(UXKnob, RatioTwoCrossesA101FrameRangeIn200PointsOfUpwardDrag)
{
    Host host("phone");
    auto knob = knobOf(host, 101);
    knob->setMouseToControlRatio(2.0f);
    // The drag covers 100 points, and at ratio 2 each frame takes two of them, so it moves 50 of
    // the 100 steps. It ends above the knob's frame, so movement must go on counting once the
    // finger has left the control.
    host.drag({130, 150}, {130, 50}, 0.2, 10);
    EXPECT_FLOAT_EQ(knob->value(), 0.5f);
    host.advance(1);
    host.drag({130, 150}, {130, 50}, 0.2, 10);
    EXPECT_FLOAT_EQ(knob->value(), 1.0f);
    host.advance(1);
    // Fifty points down are 25 steps, taking the value from 1.0 to 0.75.
    host.drag({130, 110}, {130, 160}, 0.2, 10); // down lowers it
    EXPECT_FLOAT_EQ(knob->value(), 0.75f);
}

TEST(UXKnob, SetValueClampsToTheFilm)
{
    Host host("phone");
    auto knob = knobOf(host, 64);
    // A film of 64 frames has positions 0 to 63, and values outside the range stop at its ends.
    knob->setValue(1.5f);
    EXPECT_EQ(knob->position(), 63);
    knob->setValue(-1);
    EXPECT_EQ(knob->position(), 0);
    // Ordered comparisons with NaN are false, so clamping by comparison alone could let it
    // through; it must still end as a valid frame position.
    knob->setValue(std::nanf(""));
    EXPECT_EQ(knob->position(), 0);
}

TEST(UXKnob, HoldSurvivesSevenPointsOfMovementAndStopsBeyond)
{
    struct Case {
        Point move;
        bool holds;
    };
    // The movement is the sum of both axes: 3 + 4 is 7 and keeps the hold, 4 + 4 is 8 and ends it,
    // although the straight distances are only 5 and about 5.7.
    for (const Case c : {Case{{3, 4}, true}, Case{{4, 4}, false}}) {
        Host host("phone");
        auto knob = knobOf(host, 64);
        int holds = 0;
        auto owner = std::make_shared<Responder>();
        knob->setTimerAction(
            owner, [&holds](Responder&, const UXButton::Object&) { ++holds; }, nullptr, 2.0);
        host.press({130, 130});
        host.advance(0.5);
        host.move({130 + c.move.x, 130 + c.move.y});
        // Together with the half second before the move this makes 2.5 seconds, past the hold time
        // of 2.
        host.advance(2.0);
        EXPECT_EQ(holds, c.holds ? 1 : 0) << c.move.x << "+" << c.move.y;
        host.release({130 + c.move.x, 130 + c.move.y});
    }
}

TEST(UXKnob, AStillTapSendsValueChangedThenTouchUpInside)
{
    Host host("phone");
    auto knob = knobOf(host, 64);
    auto events = Recorder::listenTo(*knob);
    host.tap({130, 130});
    // Value-changed as the finger lands, again after the still tap, then touch-up-inside.
    EXPECT_EQ(events->events, (std::vector<std::string>{"changed", "changed", "up"}));
}

TEST(UXKnobTrigger, ThreePositionsOn61FramesShowOnlyFrames0_30And60)
{
    Host host("phone");
    auto knob = knobOf<UXKnobTrigger>(host, 61);
    knob->setTriggerValuesCount(3);
    knob->setMouseToControlRatio(1.0f);
    std::set<int> shown;
    std::set<float> reported;
    host.press({130, 150});
    // At ratio 1 the 70 points are more than the 60 steps of the film, so the whole range is
    // crossed. Moving two points at a time would reveal any frame shown between the three
    // positions.
    for (int y = 150; y >= 80; y -= 2) {
        host.advance(0.01);
        host.move({130, static_cast<float>(y)});
        shown.insert(knob->shownFrame());
        reported.insert(knob->value());
    }
    host.release({130, 80});
    EXPECT_EQ(shown, (std::set<int>{0, 30, 60}));
    // These three values are exact in binary, so a set of floats can be compared without a
    // tolerance.
    EXPECT_EQ(reported, (std::set<float>{0.0f, 0.5f, 1.0f}));
    // With three positions, 0.7 times the 2 steps is 1.4, which settles on the middle position and
    // its frame 30.
    knob->setValue(0.7f);
    EXPECT_EQ(knob->shownFrame(), 30);
}

TEST(UXKnob, IntegerLogScaleOnThreeFramesReportsDecades)
{
    Host host("phone");
    auto knob = knobOf(host, 3);
    knob->setPrefersIntegerControlValues(true);
    knob->setUsesLogScale(true);
    std::vector<float> values;
    // Here setValue takes a whole position from 0 to 2, while value() reports it on the log scale,
    // ten times more for each step: 0.01, 0.1 and 1.
    for (const float position : {0.0f, 1.0f, 2.0f}) {
        knob->setValue(position);
        values.push_back(knob->value());
    }
    EXPECT_NEAR(values[0], 0.01f, 1e-6);
    EXPECT_NEAR(values[1], 0.1f, 1e-6);
    EXPECT_NEAR(values[2], 1.0f, 1e-6);
}

TEST(UXKnob, WithoutFramesItKeepsItsValueIgnoresDragsAndStaysANumber)
{
    Host host("phone");
    // No film is bound, so there are no frames to round to and 0.4 is kept as given.
    auto bare = std::make_shared<UXKnob>();
    bare->setFrame(Rect(100, 100, 60, 60));
    host.window().addSubview(bare);
    auto events = Recorder::listenTo(*bare);
    bare->setValue(0.4f);
    EXPECT_FLOAT_EQ(bare->value(), 0.4f);
    host.drag({130, 150}, {130, 20});
    EXPECT_FLOAT_EQ(bare->value(), 0.4f);
    EXPECT_EQ(std::count(events->events.begin(), events->events.end(), "changed"), 1) << "only the landing";
    // A single frame leaves zero steps to divide by. The only position is 0, and the value must be
    // 0 and not the NaN that 0 / 0 would give.
    auto single = knobOf(host, 1);
    single->setValue(0.7f);
    EXPECT_EQ(single->value(), 0.0f);
}

// Stores the knob's value at the moment of each notification, so the tests can check both how many
// arrive and what they carry.
class Listener : public UXNotifierKnobDelegate {
public:
    void passKnobValue(UXKnob& knob) override { heard.push_back(knob.value()); }
    std::vector<float> heard;
};

TEST(UXNotifierKnob, TheDelegateHearsValuesSetAndTapsButNotDrags)
{
    Host host("phone");
    auto knob = knobOf<UXNotifierKnob>(host, 101);
    auto listener = std::make_shared<Listener>();
    // The knob does not keep its delegate alive, so the test's pointer decides how long the
    // listener exists.
    knob->setDelegate(listener);
    knob->setValue(0.3f);
    host.drag({130, 150}, {130, 120});
    // The one entry comes from setValue; the drag changes the knob without telling the delegate.
    EXPECT_EQ(listener->heard, std::vector<float>{0.3f});
    knob->setDoubleTapSetsValue(0.5f);
    host.advance(1);
    host.tap({130, 130});
    host.advance(0.1);
    host.tap({130, 130});
    // The two taps add a single entry, the preset reached by the double tap.
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_FLOAT_EQ(listener->heard[1], 0.5f);
    listener.reset(); // a delegate that is gone hears nothing, and nothing breaks
    knob->setValue(0.1f);
}

} // namespace
