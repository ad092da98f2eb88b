// The stomps with LEDs of their own: two mirror a switch, two show a live reading of the
// model on the display link, hidden and paused while bypassed.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/PanelFixtures.h"
#include "Application/Sources/Stomps/StompPanelTest.h"
#include "Application/Sources/Stomps/StompLiveLightPanels.h"
#include "Application/Sources/Stomps/StompSwitchLedPanels.h"

#include <limits>

namespace {

using RigTest::Rig;

class LedPanel : public PanelFixtures::StompPanelTest {
protected:
    // Returns the first button with that tag, or null when the panel has none, so callers assert
    // on the result before tapping it.
    std::shared_ptr<UXButton> buttonTagged(const StompAmpModule& panel, int tag)
    {
        for (const auto& b : panel.buttons())
            if (b->tag() == tag)
                return b;
        return nullptr;
    }
};

TEST_F(LedPanel, TheFuzzsToneLedFollowsItsSwitchByTouchRefreshAndMidi)
{
    const auto panel = show<StompSwitchLedPanel>(17);
    ASSERT_NE(panel->led(), nullptr);
    const auto tone = buttonTagged(*panel, 4);
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(panel->led()->isHidden());
    rig.host().tap(Rig::centreOf(*tone));
    EXPECT_FALSE(panel->led()->isHidden());
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*tone));
    EXPECT_TRUE(panel->led()->isHidden());
    rig.engine.twoState.insert({kSection, 4});
    // Each pass sets one value by refresh and the opposite by MIDI. The LED is lit by the refresh
    // to 1, put out by MIDI 0, stays out on the refresh to 0 and is lit again by MIDI 1.
    for (const float stored : {1.0f, 0.0f}) {
        rig.engine.parameters[{kSection, 4}] = stored;
        unit->engineValuesToControls();
        EXPECT_EQ(panel->led()->isHidden(), stored == 0) << "refresh " << stored;
        rig.engine.parameters[{kSection, 4}] = 1 - stored;
        unit->onMidiGuiParameterChanged(4);
        EXPECT_EQ(panel->led()->isHidden(), stored != 0) << "MIDI " << 1 - stored;
    }
}

TEST_F(LedPanel, TheDrivesBoostLedIsLookedAtAgainAfterAnySwitchTouch)
{
    const auto panel = show<StompSwitchLedPanel>(33);
    const auto boost = buttonTagged(*panel, 7), other = buttonTagged(*panel, 5);
    ASSERT_NE(boost, nullptr);
    ASSERT_NE(other, nullptr);
    // The boost switch set from code, without an action: only the next touch of any switch shows it.
    boost->setValue(1);
    // Setting the value from code runs no action, so the LED still shows the old state.
    EXPECT_TRUE(panel->led()->isHidden());
    // The touch is on a different switch, tag 5, which proves that the panel looks at the boost
    // switch again whichever one was touched.
    rig.host().tap(Rig::centreOf(*other));
    EXPECT_FALSE(panel->led()->isHidden());
    rig.engine.twoState.insert({kSection, 7});
    rig.engine.parameters[{kSection, 7}] = 0;
    unit->onMidiGuiParameterChanged(7);
    EXPECT_TRUE(panel->led()->isHidden());
}

TEST_F(LedPanel, ThePhasersBlueLightTakesTheReadingEveryFrameAndBypassHidesAndPausesIt)
{
    const auto panel = show<StompDravelPhaser>(20);
    ASSERT_NE(panel->blueSpeedLight(), nullptr);
    EXPECT_EQ(panel->lightLink().frameInterval(), 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reading becomes the light's alpha, held to 0 to 1: 1.7 gives 1, -0.5 gives 0, and NaN,
    // which no plain comparison would catch, also gives 0.
    for (const auto& [reading, alpha] : {std::pair{0.3f, 0.3f}, std::pair{0.9f, 0.9f}, std::pair{1.7f, 1.0f},
                                         std::pair{nan, 0.0f}, std::pair{-0.5f, 0.0f}}) {
        // Readings are kept by model and section. The value must be in place before the frame
        // runs, since it is the frame that fetches it.
        rig.engine.effectData[{20, kSection}] = reading;
        frames(1);
        EXPECT_FLOAT_EQ(panel->blueSpeedLight()->alpha(), alpha) << reading;
        EXPECT_FLOAT_EQ(panel->redSpeedLight()->alpha(), 1) << "the red light never changes";
    }
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_TRUE(panel->blueSpeedLight()->isHidden());
    EXPECT_TRUE(panel->redSpeedLight()->isHidden());
    // Taken after bypassing, so an unchanged count over five frames shows that the link is paused
    // and not merely that the lights are hidden.
    const int before = rig.engine.dataReads;
    frames(5);
    EXPECT_EQ(rig.engine.dataReads, before);
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_FALSE(panel->blueSpeedLight()->isHidden());
    frames(3);
    // One read per frame is the least expected; the bound is open upwards, so a further read on
    // switching back on does no harm.
    EXPECT_GE(rig.engine.dataReads, before + 3);
    EXPECT_FLOAT_EQ(panel->knob(2)->useMappedImagesMatrix() ? 1.0f : 0.0f, 1.0f);
    EXPECT_EQ(panel->knob(2)->useMappedImagesMatrix()->sampleName, "PhaserDialFilmstripFirst.png");

    // Removing the panel from its slot stops the link at once and lets the panel go.
    std::weak_ptr<StompDravelPhaser> gone = panel;
    // The local panel still holds the object after the slot changes, so the link behind this plain
    // pointer can be asked whether it exists.
    const auto* link = &panel->lightLink();
    unit->selectStompAmp(1);
    if (gone.lock()) {
        EXPECT_FALSE(link->exists());
    }
    const int after = rig.engine.dataReads;
    frames(5);
    EXPECT_EQ(rig.engine.dataReads, after);
}

TEST_F(LedPanel, TheGatesLedFollowsItWhileOnAndItsModeStandsAtTheStoredPosition)
{
    // Stored before show, so the mode control must take its position while loading. Frames count
    // from 0, which makes 2 the third.
    rig.engine.parameters[{kSection, 2}] = 2.0f;
    const auto panel = show<CorvaneStompGate>(27);
    const auto mode = panel->modeSwitch();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(panel->knobs()[1], mode);
    EXPECT_EQ(mode->shownFrame(), 2) << "a stored mode of 2.0 is the third position";
    rig.engine.effectData[{27, kSection}] = 0.6f;
    frames(1);
    EXPECT_FLOAT_EQ(panel->levelLed()->alpha(), 0.6f);

    // For this model parameter 3 at 1 means bypassed and 0 means on, so storing 1 hides the LED.
    rig.engine.parameters[{kSection, 3}] = 1;
    unit->engineValuesToControls();
    EXPECT_TRUE(panel->levelLed()->isHidden());
    rig.engine.effectData[{27, kSection}] = 0.1f;
    frames(3);
    EXPECT_FLOAT_EQ(panel->levelLed()->alpha(), 0.6f) << "bypassed, it is not updated";
    rig.engine.parameters[{kSection, 3}] = 0;
    rig.engine.twoState.insert({kSection, 3});
    unit->onMidiGuiParameterChanged(3);
    EXPECT_FALSE(panel->levelLed()->isHidden());
    // Coming back on shows the LED, but its alpha is still the old 0.6 until a frame fetches the
    // new reading.
    frames(1);
    EXPECT_FLOAT_EQ(panel->levelLed()->alpha(), 0.1f);

    // The mode control drags 40 points a position and writes the position itself.
    rig.engine.calls.clear();
    const auto bounds = mode->bounds();
    // The points are worked out in the control's own bounds and converted for the host. Moving 80
    // points at 40 a position is two steps, from 2 to 4, and the parameter receives 4 itself, not
    // a fraction of the range.
    rig.host().drag(mode->convertPointTo({bounds.midX(), bounds.midY()}, nullptr),
                    mode->convertPointTo({bounds.midX() + 80, bounds.midY()}, nullptr));
    EXPECT_EQ(mode->shownFrame(), 4);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), 4);
    // A value between positions is cut down and not rounded: 1.7 stands at frame 1.
    rig.engine.parameters[{kSection, 2}] = 1.7f;
    unit->onMidiGuiParameterChanged(2);
    EXPECT_EQ(mode->shownFrame(), 1);

    std::weak_ptr<CorvaneStompGate> gone = panel;
    const auto* link = &panel->lightLink();
    unit->selectStompAmp(1);
    if (gone.lock()) {
        EXPECT_FALSE(link->exists());
    }
}

TEST_F(LedPanel, LayoutsWithoutTheLightsSkipThemWithOneLineEach)
{
    // Each call copies a generated layout into the test's folder minus one outlet. The rig is
    // pointed at that folder before any unit is made, so the loads below find the reduced copies
    // first.
    folder.without("StompGrister", {"toneOnLED"});
    folder.without("StompTRexSkarvell", {"boostSwitchLed"});
    folder.without("StompDravelPhaser", {"blueSpeedLight"});
    folder.without("CorvaneStompGate", {"levelLed"});
    rig.preferLayoutsFrom(folder.path());
    // Model 20 lacks only its blue light, yet its line names both lights.
    for (const auto& [model, outlet] : {std::pair{17, "toneOnLED"}, std::pair{33, "boostSwitchLed"},
                                        std::pair{20, "blueSpeedLight or redSpeedLight"}, std::pair{27, "levelLed"}}) {
        rig.log.clear();
        // A new unit for each model, with the log cleared first, so the count belongs to this load
        // alone.
        auto plain = rig.stomp(kSection);
        plain->selectStompAmp(model);
        rig.engine.effectData[{20, kSection}] = 0.5f;
        rig.engine.effectData[{27, kSection}] = 0.5f;
        plain->engineValuesToControls();
        // The refresh and three frames come after loading to show that the message is not repeated
        // each time the missing light would be updated.
        frames(3);
        // The outlet is copied into a std::string because the message is joined with +, which does
        // not work on two plain character pointers. The closing semicolon makes the whole outlet
        // text match and not just its beginning.
        const auto lines = std::count_if(rig.log.begin(), rig.log.end(), [outlet = std::string(outlet)](const auto& l) {
            return l.find("the layout has no " + outlet + ";") != std::string::npos;
        });
        EXPECT_EQ(lines, 1) << model;
    }
}

} // namespace
