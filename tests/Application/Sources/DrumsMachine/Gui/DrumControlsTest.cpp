/*
 * Checks the ring-shaped controls of the drum mixer by touching them at angles around a common
 * centre. Touch points are computed from degrees and a radius, sent through a simulated host, and
 * judged by the controls' state and by what small recording delegates were told. The slider tests
 * cover its value and drags along the band; the mix ring tests cover which segment gets a touch,
 * how the effect segment cycles and how the ring fades in and out. The views fill a 320 by 320
 * square at the window's origin, or are expected to end up there, so their centre is the one the
 * angles use.
 */
#include "Application/Sources/DrumsMachine/Gui/ArcGeometry.h"
#include "Application/Sources/DrumsMachine/Gui/TWArcSlider.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsCircularView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsMixView.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace UI = Platform::UI;

namespace {

// The middle of a 320 by 320 view at the origin. A view of another size or place would need its
// own centre for ring() to hit it.
constexpr UI::Point kCentre{160, 160};

// Degrees start at 3 o'clock and grow clockwise. Values past 360 wrap to the same points, which
// lets drags run across that line.
UI::Point ring(float degrees, float radius) { return ArcGeometry::polarPoint(kCentre, degrees, radius); }

// Keeps each reported value in order, so a test can look for jumps as well as the final value.
struct SliderTold : TWArcSliderDelegate {
    void arcSliderValueChanged(float value) override { values.push_back(value); }
    std::vector<float> values;
};

// Refuses dragging and logs the tags of touches down and up; the remaining callbacks are there to
// satisfy the interface.
struct MixTold : TWArcButtonDelegate {
    bool onArcButtonCanDrag(TWArcButton&) override { return false; }
    void onArcButtonTouchDown(TWArcButton& button) override { downs.push_back(button.tag()); }
    void onArcButtonTouchCancel(TWArcButton&) override {}
    void onArcButtonDragStart(TWArcButton&, UI::Point) override {}
    void onArcButtonDragMove(TWArcButton&, UI::Point) override {}
    void onArcButtonDragEnd(TWArcButton&, UI::Point) override {}
    void onArcButtonTouchUp(TWArcButton& button) override { ups.push_back(button.tag()); }
    std::vector<int> downs, ups;
};

// A finger along the ring at one radius, in steps of a few degrees.
void turn(TestSupport::UI::Host& host, float from, float by, float radius)
{
    host.press(ring(from, radius));
    // A move carries just a point, so one 300 degree move would look like 60 degrees backwards.
    // Forty steps keep even that turn at 7.5 degrees a move.
    const int steps = 40;
    for (int k = 1; k <= steps; ++k)
        host.move(ring(from + by * static_cast<float>(k) / steps, radius));
    host.release(ring(from + by, radius));
}

// The large slider alone in a window, at its initial value of 0.5, with a delegate that records
// what it reports.
struct SliderScene {
    TestSupport::UI::Host host{"pad"};
    std::shared_ptr<TWDrumsFxSlider> slider = TWDrumsFxSlider::make(UI::Rect(0, 0, 320, 320), true);
    std::shared_ptr<SliderTold> told = std::make_shared<SliderTold>();
    SliderScene()
    {
        host.window().addSubview(slider);
        slider->setDelegate(told);
    }
};

} // namespace

TEST(ArcSlider, TheMixRingsSliderLightsHalfItsLinesAndClampsItsValue)
{
    for (const bool large : {true, false}) {
        const auto slider = TWDrumsFxSlider::make(UI::Rect(0, 0, 320, 320), large);
        const auto& look = slider->look();
        EXPECT_FLOAT_EQ(look.innerRadius, large ? 87 : 71);
        EXPECT_FLOAT_EQ(look.outerRadius, large ? 140 : 112);
        EXPECT_FLOAT_EQ(look.startAngle, 153.5f);
        // The end lies past 360 because the arc crosses 3 o'clock: 390 - 153.5 gives a span of
        // 236.5 degrees.
        EXPECT_FLOAT_EQ(look.endAngle, 390);
        EXPECT_EQ(look.linesCount, 90);
        EXPECT_FLOAT_EQ(slider->value(), 0.5f);
        // Half of the 90 lines, matching the initial value of 0.5.
        EXPECT_EQ(slider->litLines(), 45);
    }
    SliderScene s;
    struct Case {
        float set, stored;
    };
    // The order matters: NaN must leave the stored value alone, so its case follows 0.25 and
    // expects 0.25 again.
    for (const Case c :
         {Case{-0.5f, 0}, Case{1.7f, 1}, Case{0.25f, 0.25f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.25f}}) {
        s.slider->setValue(c.set);
        EXPECT_FLOAT_EQ(s.slider->value(), c.stored) << c.set;
    }
    // 0.25 of 90 lines is 22.5, and the half line stays dark.
    EXPECT_EQ(s.slider->litLines(), 22);
}

TEST(ArcSlider, ADragAddsTheAngleTravelledOverTheSpanWhereverItStarts)
{
    // Half the slider's 236.5 degrees, from its start, its middle, and across 3 o'clock.
    for (const float from : {154.0f, 250.0f, 340.0f, 20.0f}) {
        SCOPED_TRACE(from);
        SliderScene s;
        // Half the span adds 0.5, so 0.2 becomes 0.7 from each starting angle. Starting at 20 the
        // finger ends at 138.25 degrees, outside the arc, and the travel still counts.
        s.slider->setValue(0.2f);
        turn(s.host, from, 118.25f, 110);
        EXPECT_NEAR(s.slider->value(), 0.7f, 1e-3);
        ASSERT_FALSE(s.told->values.empty());
        EXPECT_NEAR(s.told->values.back(), 0.7f, 1e-3);
        // Each of the 40 moves is worth about 0.0125, so a step of 0.05 would mean the angle
        // wrapped wrongly at 3 o'clock.
        for (std::size_t k = 1; k < s.told->values.size(); ++k)
            EXPECT_LT(std::fabs(s.told->values[k] - s.told->values[k - 1]), 0.05f) << "no jump";
    }
    // Back counter-clockwise over 3 o'clock, and past the end: the value stops at the ends.
    SliderScene s;
    s.slider->setValue(0.1f);
    // 60 degrees back is about -0.25, which takes 0.1 below zero. The next turn of 300 degrees is
    // about 1.27, more than the whole range.
    turn(s.host, 10, -60, 100);
    EXPECT_FLOAT_EQ(s.slider->value(), 0);
    turn(s.host, 200, 300, 100);
    EXPECT_FLOAT_EQ(s.slider->value(), 1);
}

TEST(ArcSlider, ATouchStartingOffTheBandDoesNothing)
{
    // Both radii lie inside the large slider's inner radius of 87, the second by a single point.
    for (const float radius : {40.0f, 86.0f}) {
        SliderScene s;
        turn(s.host, 200, 90, radius);
        EXPECT_FLOAT_EQ(s.slider->value(), 0.5f) << radius;
        EXPECT_TRUE(s.told->values.empty());
    }
}

// The circle has its centre at (200, 200) and a radius of 100. The point (105, 105) is inside the
// view's rectangle but about 134 from the centre, so it must be missed, while (200, 101) is 99
// away and hits.
TEST(DrumControls, ACircularViewTakesOnlyPointsInsideItsCircle)
{
    TestSupport::UI::Host host{"pad"};
    auto view = TWDrumsCircularView::make(UI::Rect(100, 100, 200, 200));
    host.window().addSubview(view);
    struct Case {
        UI::Point at;
        bool inside;
    };
    for (const Case c : {Case{{200, 200}, true}, Case{{290, 200}, true}, Case{{105, 105}, false},
                         Case{{295, 295}, false}, Case{{200, 101}, true}})
        EXPECT_EQ(host.window().hitTest(c.at) == view, c.inside) << c.at.x << "," << c.at.y;
}

namespace {

// A mix ring over a plain view, with a recorder for its buttons. The pad flag picks the tablet or
// phone variant; the host is the same for both.
struct MixScene {
    TestSupport::UI::Host host{"pad"};
    UI::View::Ptr under = UI::View::make(UI::Rect(0, 0, 320, 320));
    std::shared_ptr<TWDrumsMixView> mix;
    std::shared_ptr<MixTold> told = std::make_shared<MixTold>();
    explicit MixScene(bool pad = true)
    {
        host.window().addSubview(under);
        // Created 44 points too high on purpose: the tablet variant is expected to move itself
        // down to 0.
        mix = TWDrumsMixView::make(UI::Rect(0, -44, 320, 320), {true, pad, 2});
        host.window().addSubview(mix);
        mix->setDelegates(told, nullptr);
    }
    TWArcButton* hit(float degrees)
    {
        // Gives null when the touch lands on something other than a segment, such as the slider,
        // and the tests rely on that.
        return dynamic_cast<TWArcButton*>(host.window().hitTest(ring(degrees, 110)).get());
    }
};

} // namespace

TEST(MixRing, SegmentsSitAtTheirAnglesOverAnUntouchableBackdrop)
{
    MixScene s;
    EXPECT_EQ(s.mix->frame(), UI::Rect(0, 0, 320, 320)) << "moves down on a tablet";
    EXPECT_FLOAT_EQ(s.mix->background()->arcStartDegrees(), 137.5f);
    EXPECT_FLOAT_EQ(s.mix->background()->arcSizeDegrees(), 266);
    // The backdrop spans 137.5 to 403.5 degrees, wider than the slider at both ends, so it must
    // let touches through.
    EXPECT_FALSE(s.mix->background()->isUserInteractionEnabled());
    struct Row {
        const TWArcButton* button;
        const char* title;
        float start;
        int tag;
    };
    // Segments are 30 degrees wide and start 31 apart, leaving a gap of one degree. Tags do not
    // follow the order on the ring: MUTE is 3 and the effect segment 2.
    const Row rows[] = {{s.mix->exportButton().get(), "EXPORT", 28.5f, 0},
                        {s.mix->soloButton().get(), "SOLO", 59.5f, 1},
                        {s.mix->muteButton().get(), "MUTE", 90.5f, 3},
                        {s.mix->fxButton().get(), "VOLUME", 121.5f, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.button->labelText(), row.title);
        EXPECT_FLOAT_EQ(row.button->arcStartDegrees(), row.start);
        EXPECT_FLOAT_EQ(row.button->arcSizeDegrees(), 30);
        EXPECT_EQ(row.button->tag(), row.tag);
        EXPECT_FALSE(row.button->canDrag());
        EXPECT_FALSE(row.button->labelToInside());
        // 15 degrees past the start is the middle of the segment.
        EXPECT_EQ(s.hit(row.start + 15), row.button);
    }
    EXPECT_EQ(s.hit(200), nullptr) << "the slider, over the backdrop";
    EXPECT_EQ(s.host.window().hitTest(ring(200, 110)), s.mix->fxSlider());

    // 75 degrees falls in SOLO, which runs from 59.5 to 89.5, so its tag 1 is reported once down
    // and once up.
    s.host.tap(ring(75, 110));
    EXPECT_EQ(s.told->downs, std::vector<int>{1});
    EXPECT_EQ(s.told->ups, std::vector<int>{1});
    s.mix->soloButton()->setStatus(true);
    EXPECT_TRUE(s.mix->soloButton()->isHighlighted()) << "lit though it cannot drag";
}

TEST(MixRing, TheEffectSegmentStepsThroughTheDevicesEffects)
{
    struct Case {
        bool pad;
        std::vector<std::string> titles;
        std::vector<int> types;
    };
    // A tablet cycles through three choices and a phone through two. Both start at VOLUME, type 0,
    // and the last tap in each list proves the wrap.
    const Case cases[] = {{true, {"SEND 1", "SEND 2", "VOLUME", "SEND 1"}, {1, 2, 0, 1}},
                          {false, {"REVERB", "VOLUME", "REVERB"}, {1, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        MixScene s(c.pad);
        for (std::size_t k = 0; k < c.titles.size(); ++k) {
            // The middle of the effect segment, 121.5 + 15.
            s.host.tap(ring(136.5f, 110));
            EXPECT_EQ(s.mix->fxButton()->labelText(), c.titles[k]);
            EXPECT_EQ(s.mix->getSelectedFxType(), c.types[k]);
        }
        // A type the device does not have falls back to 0: 3 on both, and 2 on the phone.
        s.mix->fxButton()->setSelectedFx(3);
        EXPECT_EQ(s.mix->getSelectedFxType(), 0);
        EXPECT_EQ(s.mix->fxButton()->labelText(), "VOLUME");
        s.mix->fxButton()->setSelectedFx(2);
        EXPECT_EQ(s.mix->getSelectedFxType(), c.pad ? 2 : 0);

        // Switching effects off resets the type to 0 and it is not restored: after switching on
        // again, one tap gives 1 on both devices.
        s.mix->setFxEnabled(false);
        EXPECT_EQ(s.mix->getSelectedFxType(), 0);
        s.host.tap(ring(136.5f, 110));
        EXPECT_EQ(s.mix->getSelectedFxType(), 0) << "no touches while effects are off";
        s.mix->setFxEnabled(true);
        s.host.tap(ring(136.5f, 110));
        EXPECT_EQ(s.mix->getSelectedFxType(), 1);
    }
}

TEST(MixRing, ItFadesInAboveAViewAndOutBehindItsSiblings)
{
    MixScene s;
    auto over = UI::View::make(UI::Rect(0, 0, 10, 10));
    s.host.window().addSubview(over);
    s.mix->appearOnView(s.under, true);
    // Has to be the window's live list and not a copy, because place() is called again after the
    // ring has moved.
    const auto& siblings = s.host.window().subviews();
    const auto place = [&](const UI::View::Ptr& v) {
        return std::find(siblings.begin(), siblings.end(), v) - siblings.begin();
    };
    EXPECT_EQ(place(s.mix), place(s.under) + 1);
    EXPECT_FALSE(s.mix->isHidden());
    // The fade is caught midway at 0.15 seconds and must be complete by 0.35.
    s.host.advance(0.15);
    EXPECT_GT(s.mix->presentedAlpha(), 0.1f);
    EXPECT_LT(s.mix->presentedAlpha(), 0.9f);
    s.host.advance(0.2);
    EXPECT_FLOAT_EQ(s.mix->presentedAlpha(), 1);

    s.mix->disappear();
    s.host.advance(0.15);
    // Hiding waits for the fade to end, otherwise the ring would vanish at once. After that it
    // sits at index 0, behind its siblings.
    EXPECT_FALSE(s.mix->isHidden());
    s.host.advance(0.2);
    EXPECT_TRUE(s.mix->isHidden());
    EXPECT_EQ(place(s.mix), 0);
}
