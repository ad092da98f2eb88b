// The tablet's master panel on the real eight-track bridge: tags carry track and parameter,
// a touch writes, re-checks its send and shows the value's text; a send's effect picks its
// adjust control, whose value survives the switch; the selectors' steps and the meter's set-up.

#include "Application/Sources/MasterFx/MasterFxPanelFixture.h"

#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"
#include "Support/UI/FakeMainViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace Platform::UI;

// Asking the base fixture for the tablet gives the pad host and a project of eight tracks, the
// chain whose parameter numbers the outlet table below uses.
struct PadPanel : MasterFxTest::PanelFixture {
    PadPanel() : PanelFixture(true) {}
    // The bridge and the main controller are handed over before the controls are set up, and the
    // window is turned before the panel's view goes in. Values written to the bridge before this
    // call are there for a later load.
    PadMasterSlidingViewController& open()
    {
        panel = std::make_shared<PadMasterSlidingViewController>();
        panel->setMasterEffects(&bridge);
        panel->setMainViewController(&main);
        panel->initControls();
        // The recorder's tablet screens stand in landscape.
        host.setRoot(screen);
        EXPECT_TRUE(host.window().rotateTo(InterfaceOrientation::LandscapeLeft, 0));
        screen->view()->addSubview(panel->view());
        return *panel;
    }
    // Finds a control by its outlet name in the layout; a name that is not found fails the test
    // with that name in the message.
    std::shared_ptr<UXButton> control(const char* outlet) const
    {
        auto found = panel->control(outlet);
        EXPECT_NE(found, nullptr) << outlet;
        return found;
    }
    // Looks at the control's own hidden flag, which is how the panel swaps the two adjust controls
    // of a send.
    bool shows(const char* outlet) const { return !control(outlet)->isHidden(); }

    // Declared before the panel, which is given its address, so that it is destroyed after the
    // fixture's hold on the panel is released.
    TestSupport::UI::FakeMainViewController main;
    std::shared_ptr<PadMasterSlidingViewController> panel;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
};

// The layout's outlets and the parameters of the eight-track chain they drive.
const std::map<std::string, int> kOutlets = {
    {"send1On", 5},          {"send1Input", 6},   {"send1Mix", 7},          {"send1Output", 8},  {"send1Adjust", 9},
    {"send1AdjustDelay", 9}, {"send1Effect", 10}, {"send2On", 11},          {"send2Input", 12},  {"send2Mix", 13},
    {"send2Output", 14},     {"send2Adjust", 15}, {"send2AdjustDelay", 15}, {"send2Effect", 16}, {"eqOn", 17},
    {"eqLowFreq", 18},       {"eqLowQ", 19},      {"eqLowGain", 20},        {"eqMidFreq", 21},   {"eqMidQ", 22},
    {"eqMidGain", 23},       {"eqHigFreq", 24},   {"eqHigQ", 25},           {"eqHigGain", 26},   {"compOn", 27},
    {"compRatio", 28},       {"compAttach", 29},  {"compThres", 30},        {"compMakeup", 31}};

// Checks the tag arithmetic by itself first, then the tags in the layout, then that real touches
// reach the parameter which the tag names.
TEST(PadMasterPanel, TagsCarryTrackAndParameterAndATouchWritesAndShowsTheText)
{
    // A tag is the parameter times 16 plus the track: track 3 and parameter 31 give 31 * 16 + 3 =
    // 499. The track has the low four bits, so 15 is the highest that fits.
    for (const auto& [track, parameter, tag] : {std::tuple{0, 5, 80}, std::tuple{3, 31, 499}, std::tuple{15, 0, 15}}) {
        EXPECT_EQ(PadMasterSlidingViewController::objectTagForTrack(track, parameter), tag);
        EXPECT_EQ(PadMasterSlidingViewController::trackFromObjectTag(tag), track);
        EXPECT_EQ(PadMasterSlidingViewController::paramFromObjectTag(tag), parameter);
    }

    PadPanel pad;
    auto& panel = pad.open();
    // The panel's controls all stand for track 0, so the tag is the parameter shifted alone: 31
    // for "compMakeup" becomes 496. Both adjust controls of a send share one tag.
    for (const auto& [outlet, parameter] : kOutlets)
        EXPECT_EQ(pad.control(outlet.c_str())->tag(), parameter << 4) << outlet;

    // Switches flip and knobs follow a drag; each touch writes track 0 and shows the text.
    for (const char* outlet : {"send1On", "send2Mix", "eqMidQ", "compOn", "compThres"}) {
        const auto c = pad.control(outlet);
        const int parameter = kOutlets.at(outlet);
        const float before = c->value();
        // Anything that is a knob is dragged and the rest tapped, so a switch can be added to the
        // list without more code.
        if (std::dynamic_pointer_cast<UXKnob>(c))
            pad.dragUp(*c, 30);
        else
            pad.tap(*c);
        // Without this, a touch that missed the control would pass the next check, since control
        // and bridge would still agree on the old value.
        EXPECT_NE(c->value(), before) << outlet;
        EXPECT_NEAR(pad.bridge.GetMasterParam(0, parameter), c->value(), 1e-4) << outlet;
        ASSERT_FALSE(pad.main.instantValues.empty());
        EXPECT_EQ(pad.main.instantValues.back(), pad.bridge.GetDisplayTextForMasterFx(parameter)) << outlet;
    }
    // A double tap returns a knob to its factory value.
    const auto ratio = pad.control("compRatio");
    // Moves the knob first, so that the double tap has a change to undo.
    pad.dragUp(*ratio, 40);
    pad.tap(*ratio, 2);
    EXPECT_NEAR(ratio->value(), pad.bridge.GetMasterFactoryParam(28), 1e-4);
    EXPECT_NEAR(pad.bridge.GetMasterParam(0, 28), ratio->value(), 1e-4);
    (void)panel;
}

// First finds where the choice of control changes, then goes from a plain effect to a delay, back,
// and forth again, with a different value set under each.
TEST(PadMasterPanel, TheSendsEffectPicksItsAdjustControlAndTheValueSurvivesTheSwitch)
{
    PadPanel pad;
    auto& panel = pad.open();
    struct Case {
        float effect;
        bool delay;
    };
    // The selector's eight positions are sevenths. Position 4 is about 0.571 and position 5 about
    // 0.714, so a change between 0.64 and 0.65 falls between the two and a small rounding error
    // cannot cross it.
    for (const Case& c : {Case{0.64f, false}, Case{0.65f, true}, Case{0.0f, false}, Case{1.0f, true}}) {
        // Writing to the bridge directly does not move the panel; the check that follows makes it
        // read the effect again.
        pad.bridge.SetMasterParam(0, 10, c.effect);
        panel.checkMasterSend(10);
        EXPECT_EQ(pad.shows("send1AdjustDelay"), c.delay) << c.effect;
        EXPECT_EQ(pad.shows("send1Adjust"), !c.delay) << c.effect;
    }

    // Both adjust controls read the one parameter, each in its own scale, and the value each
    // was given comes back when its effect does (the bridge keeps one per effect).
    pad.bridge.SetMasterParam(0, 10, 4.0f / 7.0f);
    // Brings the selector to position 4, the last one before the delays, so that a single tap is
    // enough to cross over.
    panel.loadCurrentParams();
    const auto knob = pad.control("send1Adjust"), stepped = pad.control("send1AdjustDelay");
    const auto selector = pad.control("send1Effect");
    pad.dragUp(*knob, 40);
    const float knobValue = knob->value();
    EXPECT_NEAR(pad.bridge.GetMasterParam(0, 9), knobValue, 1e-4);
    pad.tap(*selector);
    EXPECT_NEAR(pad.bridge.GetMasterParam(0, 10), 5.0f / 7.0f, 1e-4) << "a tap steps to the first delay";
    ASSERT_TRUE(pad.shows("send1AdjustDelay"));
    EXPECT_FALSE(pad.shows("send1Adjust"));
    // Five positions make quarters, so the control shows the nearest one: a stored 0.6 gives
    // round(2.4) / 4 = 0.5. The comparison is with the bridge's value for the delay, not with the
    // knob's.
    EXPECT_FLOAT_EQ(stepped->value(), std::round(pad.bridge.GetMasterParam(0, 9) * 4.0f) / 4.0f);
    pad.dragUp(*stepped, 2 * 20);
    const float steppedValue = stepped->value();
    EXPECT_FLOAT_EQ(pad.bridge.GetMasterParam(0, 9), steppedValue);

    // A negative distance drags down, here from position 5 to 4, which is a plain effect again.
    pad.dragUp(*selector, -20); // one position back
    ASSERT_TRUE(pad.shows("send1Adjust"));
    EXPECT_NEAR(knob->value(), knobValue, 1e-4);
    EXPECT_NEAR(pad.bridge.GetMasterParam(0, 9), knobValue, 1e-4);
    // Returns to position 5, where the value set on the stepped control must be found again and
    // not the knob's.
    pad.tap(*selector);
    ASSERT_TRUE(pad.shows("send1AdjustDelay"));
    EXPECT_FLOAT_EQ(stepped->value(), steppedValue);
}

// The first half loads a stored state; the second changes the bridge behind the panel's back to
// see which parameters make it look.
TEST(PadMasterPanel, LoadingAProjectShowsItsDelaySendAndOtherParametersCheckNothing)
{
    PadPanel pad;
    pad.bridge.SetMasterParam(0, 16, 6.0f / 7.0f); // send 2 uses a delay
    pad.bridge.SetMasterParam(0, 13, 0.8f);
    auto& panel = pad.open();
    panel.loadCurrentParams();
    EXPECT_TRUE(pad.shows("send2AdjustDelay"));
    EXPECT_FALSE(pad.shows("send2Adjust"));
    // Nothing here has set the first send's effect, so this also shows that the second send's
    // delay does not spill over to the first.
    EXPECT_TRUE(pad.shows("send1Adjust"));
    EXPECT_NEAR(pad.control("send2Mix")->value(), 0.8f, 1e-4);

    // Out of step with the bridge on purpose: only a send's effect parameter brings it back.
    pad.bridge.SetMasterParam(0, 16, 0.0f);
    pad.bridge.SetMasterParam(0, 13, 0.2f);
    // Covers numbers outside the chain (-1 and 100), both adjust parameters (9 and 15), and others
    // that choose no effect. The panel must go on showing 0.8 while the bridge holds 0.2.
    for (int parameter : {-1, 0, 9, 15, 17, 31, 100}) {
        panel.checkMasterSend(parameter);
        EXPECT_TRUE(pad.shows("send2AdjustDelay")) << parameter;
        EXPECT_NEAR(pad.control("send2Mix")->value(), 0.8f, 1e-4) << parameter;
    }
    // The effect's own parameter refreshes more than the adjust control: the send's mix goes from
    // 0.8 to 0.2 as well.
    panel.checkMasterSend(16);
    EXPECT_TRUE(pad.shows("send2Adjust"));
    EXPECT_NEAR(pad.control("send2Mix")->value(), 0.2f, 1e-4);
}

TEST(PadMasterPanel, SelectorsStepOneEffectATapAndTwentyPointsAPositionAndTheMeterIsSetUp)
{
    PadPanel pad;
    auto& panel = pad.open();
    for (const char* outlet : {"send1Effect", "send2Effect"}) {
        auto selector = std::dynamic_pointer_cast<UXKnobTrigger>(pad.control(outlet));
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->triggerValuesCount(), 8);
        selector->setValue(0);
        // Eight positions lie at 0/7 to 7/7, so the seventh tap reaches 1.0 and the eighth wraps
        // round to 0. That also leaves the selector at the start for the drag.
        for (int tap = 1; tap <= 8; ++tap) {
            pad.tap(*selector);
            EXPECT_NEAR(selector->value(), static_cast<float>(tap % 8) / 7.0f, 1e-4) << outlet << " tap " << tap;
        }
        // Forty points at twenty a position are two steps from zero, or 2/7.
        pad.dragUp(*selector, 40);
        EXPECT_NEAR(selector->value(), 2.0f / 7.0f, 1e-4) << outlet;
    }
    for (const char* outlet : {"send1AdjustDelay", "send2AdjustDelay"})
        EXPECT_EQ(std::dynamic_pointer_cast<UXKnobTrigger>(pad.control(outlet))->triggerValuesCount(), 5);

    ASSERT_NE(panel.compMeter, nullptr);
    EXPECT_EQ(panel.compMeter->displaceOffset(), 29);
    EXPECT_EQ(panel.compMeter->rotationOffset(), -29);
    EXPECT_EQ(panel.compMeter->degreesLeft(), -50);
    EXPECT_EQ(panel.compMeter->degreesRight(), 50);
    EXPECT_FLOAT_EQ(panel.compMeter->value(), 0.1f);
    // The needle runs evenly from -50 to 50 degrees over values from 0 to 1, so 0.1 stands at -50
    // + 0.1 * 100 = -40.
    EXPECT_FLOAT_EQ(panel.compMeter->needleDegrees(), -40.0f);
}

} // namespace
