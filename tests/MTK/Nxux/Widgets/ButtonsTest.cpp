// The button family on the headless host with its virtual clock: double taps, the tap
// cycle, radio families, blinking, repeating and hold-or-tap radio buttons.

#include "WidgetTestSupport.h"

#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Platform::UI;
using TestSupport::UI::Host;
using WidgetTest::Recorder;

// Builds a control, frames it and puts it into the host's window, where the host's simulated
// touches can land on it. The caller shares ownership and may go on to configure it.
template <typename T>
std::shared_ptr<T> place(Host& host, Rect frame)
{
    auto control = std::make_shared<T>();
    control->setFrame(frame);
    host.window().addSubview(control);
    return control;
}

// The knob's film has 101 frames so values are exact hundredths.
std::shared_ptr<UXKnob> bigKnob(Host& host)
{
    // With its centre at 150, the 300 point frame still contains taps 65 points away, so a miss in
    // the tests comes from the double-tap rule and not from leaving the knob.
    auto knob = place<UXKnob>(host, Rect(0, 0, 300, 300));
    knob->bindFilmStrips(WidgetTest::strip(101), WidgetTest::sample());
    return knob;
}

TEST(UXButtonDoubleTap, SecondTapWithinTheSquareJumpsToThePresetAndBack)
{
    struct Case {
        const char* what;
        Point second; // offset from the first tap
        bool isDoubleTap;
    };
    // The limit holds for each axis by itself and not for the distance: 64 by 64 is about 90
    // points away and still counts, while 65 along one axis does not.
    const Case cases[] = {
        {"64 left and above", {-64, -64}, true},
        {"64 right and below", {64, 64}, true},
        {"65 right", {65, 0}, false},
        {"65 below", {0, 65}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host host("phone");
        auto knob = bigKnob(host);
        knob->setValue(0.2f);
        knob->setDoubleTapSetsValue(0.5f);
        const Point first{150, 150};
        host.tap(first);
        host.advance(0.1);
        host.tap({first.x + c.second.x, first.y + c.second.y});
        EXPECT_FLOAT_EQ(knob->value(), c.isDoubleTap ? 0.5f : 0.2f);
        // A double tap in place later returns from the preset, or jumps to it after a plain tap.
        host.advance(1);
        // The second that has just passed separates this pair from the earlier taps, so these two
        // form a double tap of their own.
        host.tap(first);
        host.advance(0.1);
        host.tap(first);
        EXPECT_FLOAT_EQ(knob->value(), c.isDoubleTap ? 0.2f : 0.5f);
    }
}

TEST(UXButtonDoubleTap, WithoutReturnEveryDoubleTapStaysAtThePresetAndCallsTheReset)
{
    Host host("phone");
    auto knob = bigKnob(host);
    knob->setValue(0.2f);
    knob->setDoubleTapSetsValue(0.5f);
    // With this set, a double tap at the preset no longer goes back to the earlier value, so all
    // three rounds end at 0.5.
    knob->setDoubleTapDontTriggerLatest(true);
    int resets = 0;
    // Serves only as a lifetime token for the reset action; its number is never read.
    auto owner = std::make_shared<int>(0);
    knob->setActionWhenDoubleClickedToReset(owner, [&resets] { ++resets; });
    for (int round = 1; round <= 3; ++round) {
        host.tap({150, 150});
        host.advance(0.1);
        host.tap({150, 150});
        host.advance(1);
        EXPECT_FLOAT_EQ(knob->value(), 0.5f);
        EXPECT_EQ(resets, round);
    }
    owner.reset(); // a reset target that is gone gets no call
    host.tap({150, 150});
    host.advance(0.1);
    host.tap({150, 150});
    EXPECT_EQ(resets, 3);
}

TEST(UXButtonTapCycle, StepsAndWrapsPastTheTop)
{
    struct Case {
        float from, expected;
    };
    // The argument 3 below is the top of the cycle. From 2 the step reaches 3 and stays, from 3 it
    // would reach 4 and wraps to 0, and from 0 it goes to 1.
    for (const Case c : {Case{3, 0}, Case{2, 3}, Case{0, 1}}) {
        UXButton button;
        button.setSingleTapCycleIncrement(1);
        button.setValue(c.from);
        EXPECT_TRUE(button.singleTapSetsValueApply(3));
        EXPECT_EQ(button.value(), c.expected) << "from " << c.from;
        EXPECT_EQ(button.isHighlighted(), c.expected != 0);
    }
    UXButton both;
    both.setSingleTapCycleIncrement(1);
    both.setDoubleTapSetsValue(0.5f); // the last of the two gestures wins
    // Setting the double-tap value has switched the tap cycle off, so the call reports that it did
    // nothing.
    EXPECT_FALSE(both.singleTapSetsValueApply(3));
}

TEST(UXRadioSingle, FamilyLightsOneMemberAndAnUnknownTagTurnsAllOff)
{
    std::vector<std::shared_ptr<UXRadioSingle>> family;
    for (int tag = 10; tag < 13; ++tag) {
        family.push_back(std::make_shared<UXRadioSingle>());
        family.back()->setTag(tag);
    }
    UXRadioSingle::setFamily(family);
    // A member can be asked to light another one: the tag is looked up in the whole family, so
    // calling on tag 10 lights tag 11.
    family[0]->setOnFamilyTag(11);
    EXPECT_EQ(family[0]->getFamilyTagOn(), 11);
    // Turning a member on by its value also turns off the one lit before, and the other members
    // then report the new tag 12.
    family[2]->setValue(1);
    EXPECT_EQ(family[1]->value(), 0);
    EXPECT_EQ(family[0]->getFamilyTagOn(), 12);
    family[0]->setOnFamilyTag(99);
    for (const auto& member : family)
        EXPECT_EQ(member->value(), 0);
    // With no member lit there is no tag to report, and -1 stands for that.
    EXPECT_EQ(family[1]->getFamilyTagOn(), -1);
}

TEST(UXRadioSingleTimer, AShortTapSelectsALongPressOnlyHolds)
{
    Host host("phone");
    std::vector<std::shared_ptr<UXRadioSingle>> family = {std::make_shared<UXRadioSingleTimer>(),
                                                          std::make_shared<UXRadioSingleTimer>()};
    family[0]->setFrame(Rect(0, 0, 100, 100));
    family[1]->setFrame(Rect(150, 0, 100, 100));
    for (const auto& member : family)
        host.window().addSubview(member);
    UXRadioSingle::setFamily(family);
    // Starts with the other member lit, so that a selection made by mistake during the long press
    // would show in its value.
    family[0]->setValue(1);
    int holds = 0;
    auto owner = std::make_shared<Responder>();
    // All members get the same one second hold: the press of 1.5 seconds passes it and the tap of
    // 0.2 does not.
    for (const auto& member : family)
        member->setTimerAction(
            owner, [&holds](Responder&, const UXButton::Object&) { ++holds; }, nullptr, 1.0);
    auto events = Recorder::listenTo(*family[1]);

    // This point lies in the second member, whose frame runs from 150 to 250 across.
    host.press({200, 50});
    host.advance(1.5); // past the hold time
    host.release({200, 50});
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(family[0]->value(), 1) << "a long press selects nothing";
    // The hold uses up the touch: its release sends no event, so listeners cannot mistake it for a
    // selection.
    EXPECT_TRUE(events->events.empty());

    family[1]->setValue(0);
    host.advance(1);
    host.tap({200, 50}, 0.2);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(family[1]->value(), 1);
    EXPECT_EQ(family[0]->value(), 0);
    EXPECT_EQ(events->events, std::vector<std::string>{"up"});
}

TEST(UXRowBlinkButton, BlinksAtTwoStaysLitAtOneAndStopsAtZero)
{
    Host host("phone");
    // The button is never added to the window; its blinking depends only on the host's clock.
    UXRowBlinkButton button;
    button.setValue(2);
    std::vector<bool> selected;
    for (int tick = 0; tick < 4; ++tick) {
        // Half a second is one blink step, so each pass sees exactly one change, starting with
        // selected.
        host.advance(0.5);
        selected.push_back(button.isSelected());
        // The two states alternate while blinking, so exactly one of them is on at each step.
        EXPECT_EQ(button.isHighlighted(), !button.isSelected());
    }
    EXPECT_EQ(selected, (std::vector<bool>{true, false, true, false}));
    button.setValue(1);
    EXPECT_FALSE(button.isBlinking());
    host.advance(2);
    EXPECT_TRUE(button.isHighlighted());
    EXPECT_FALSE(button.isSelected());
    // Starts the blinking again so that the change to 0 is tested from a blinking button and not
    // from a steady one.
    button.setValue(2);
    button.setValue(0);
    EXPECT_FALSE(button.isBlinking());
}

TEST(UXButtonHold, RepeatsTouchDownWhileHeldAndStopsWhenCancelled)
{
    Host host("phone");
    auto button = place<UXButtonHold>(host, Rect(0, 0, 100, 100));
    auto events = Recorder::listenTo(*button);
    host.press({50, 50});
    host.advance(1.0);
    // The landing's own touch-down and one every 0.25 s.
    EXPECT_EQ(std::count(events->events.begin(), events->events.end(), "down"), 5);
    // A cancelled touch must end the repeating as well as a release would. The further second
    // would otherwise add four more touch-downs.
    host.cancel();
    host.advance(1.0);
    EXPECT_EQ(std::count(events->events.begin(), events->events.end(), "down"), 5);
}

TEST(UXSwitch, ColourHighlightTintsAndTurningItOffRestoresTheOwnImages)
{
    UXSwitch control;
    const Image off = Image::filled(2, 2, 1, Color::rgba(0.2f, 0.4f, 0.6f, 1));
    const Image on = Image::filled(2, 2, 1, Color::rgba(0.9f, 0.1f, 0.1f, 1));
    control.setImage(off, kStateNormal);
    control.setImage(on, kStateHighlighted);
    control.setColorHighlight(Color::rgba(1, 0.8f, 0, 1));
    control.setUseColorHighlight(true);
    EXPECT_NE(control.imageForState(kStateNormal).body(), off.body());
    // The tint is laid over the switch's own normal image, so the result must match overlayTinted
    // applied to that image. One pixel is enough because the image is a single colour.
    EXPECT_EQ(control.imageForState(kStateNormal).pixelAt(1, 1),
              off.overlayTinted(Color::rgba(1, 0.8f, 0, 1)).pixelAt(1, 1));
    control.setUseColorHighlight(false);
    // The switch must keep its own images while the tint is shown, since both come back here
    // without being set again.
    EXPECT_EQ(control.imageForState(kStateNormal).body(), off.body());
    EXPECT_EQ(control.imageForState(kStateHighlighted).body(), on.body());
}

TEST(UXSwitch, ATouchFlipsTheValueAndReportsAtOnce)
{
    Host host("phone");
    auto control = place<UXSwitch>(host, Rect(0, 0, 50, 50));
    auto events = Recorder::listenTo(*control);
    host.tap({25, 25});
    EXPECT_EQ(control->value(), 1);
    EXPECT_TRUE(control->isHighlighted());
    // The pause keeps the next tap from pairing with this one, so each is a plain flip.
    host.advance(1);
    host.tap({25, 25});
    EXPECT_EQ(control->value(), 0);
    EXPECT_EQ(events->events, (std::vector<std::string>{"changed", "up", "changed", "up"}));
}

// A quick second tap flips a plain switch back; one with a double-tap value lands on that
// value whichever way the first tap flipped it, every time.
TEST(UXSwitch, ADoubleTapLandsOnItsPresetOnlyWhenItHasOne)
{
    const struct {
        const char* what;
        float start;
        // Optional because 0 is itself a valid preset and must differ from having none.
        std::optional<float> preset;
        float afterEachDoubleTap;
    } cases[] = {
        {"no preset, off", 0, std::nullopt, 0}, {"no preset, on", 1, std::nullopt, 1},
        {"preset off, from on", 1, 0.0f, 0},    {"preset off, from off", 0, 0.0f, 0},
        {"preset on, from off", 0, 1.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host host("phone");
        auto control = place<UXSwitch>(host, Rect(0, 0, 50, 50));
        control->setValue(c.start);
        if (c.preset)
            control->setDoubleTapSetsValue(*c.preset);
        auto events = Recorder::listenTo(*control);
        // The second round starts from the value the first one left. With preset 0 and a start at
        // 1, the first tap flips to 0 and the second stays at 0 instead of flipping back; the next
        // round goes to 1 and then lands on 0 again.
        for (int round = 0; round < 2; ++round) {
            host.tap({25, 25});
            host.advance(0.1);
            host.tap({25, 25});
            EXPECT_EQ(control->value(), c.afterEachDoubleTap) << "double tap " << round + 1;
            host.advance(1);
        }
        // Both taps of a pair report a change, even when the second lands on the value that the
        // first had already set.
        EXPECT_EQ(events->events,
                  (std::vector<std::string>{"changed", "up", "changed", "up", "changed", "up", "changed", "up"}));
    }
}

} // namespace

namespace {

TEST(UXSlideSwitch, ItsImageJumpsToTheEndItsValueNames)
{
    UXSlideSwitch power;
    power.setToggleVerticalOnSet(true);
    power.setVerticalOn(Platform::UI::VerticalAlignment::Bottom);
    power.setVerticalOff(Platform::UI::VerticalAlignment::Top);
    // Both ends are configured before this, because setting the value is what moves the image.
    power.setValue(1);
    EXPECT_EQ(power.contentVerticalAlignment(), Platform::UI::VerticalAlignment::Bottom);
    power.setValue(0.5f); // truncated: off
    EXPECT_EQ(power.contentVerticalAlignment(), Platform::UI::VerticalAlignment::Top);
    EXPECT_EQ(power.contentHorizontalAlignment(), Platform::UI::HorizontalAlignment::Center)
        << "horizontal toggling is off";
}

} // namespace
