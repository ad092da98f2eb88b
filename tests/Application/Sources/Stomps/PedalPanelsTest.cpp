// The wah and whammy pedals, one table over the four: modes written as bypass, auto and
// tilt and read back from them, the pedal refusing the hand in tilt mode, the smoothed
// tilt, the MIDI sweep of the mode parameter; then each one's own controls.

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/PanelFixtures.h"
#include "Application/Sources/Stomps/StompDistWah.h"
#include "Application/Sources/Stomps/StompWhammy.h"
#include "Platform/UI/Views/Label.h"

#include <sstream>

namespace {

using RigTest::Rig;

// Slot the pedal sits in, and also the first half of the engine's {section, parameter} keys, so
// the slot shown and the values read must use the same number.
constexpr int kSection = 1;

// One row of the table. The modeTag is also the number of the parameter that MIDI sweeps, and
// autoParameter is -1 for a pedal without an auto mode. The positions include off, so the last
// index, positions - 1, is tilt: 3 for the wahs, 2 for the whammy.
struct PedalCase {
    int model;
    const char* className;
    int modeTag, autoParameter, tiltParameter, bypassParameter, positions;
    std::vector<std::pair<float, int>> sweep; // MIDI value of the mode parameter -> position
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PedalCase; without it a failing row would be printed as raw bytes.
void PrintTo(const PedalCase& c, std::ostream* out) { *out << c.className; }

const std::vector<std::pair<float, int>> kWahSweep = {{0.0f, 0},  {0.49f, 0}, {0.5f, 3}, {0.74f, 3},
                                                      {0.75f, 2}, {0.99f, 2}, {1.0f, 1}};

class PedalPanels : public testing::TestWithParam<PedalCase> {
protected:
    // Each call builds a new rig, so a second call within one test starts again from untouched
    // state. The result is null when the model's panel is not a StompPedalPanel.
    std::shared_ptr<StompPedalPanel> show(const char* device = "pad")
    {
        // Both are dropped before the next rig is made, the unit first. Assigning the new rig
        // directly would construct it while the old one was still alive.
        unit = nullptr;
        rig = nullptr;
        rig = std::make_unique<Rig>(device, std::string(device) == "pad" ? "tonewellpadfull" : "tonewellfull");
        unit = rig->stomp(kSection);
        unit->selectStompAmp(GetParam().model);
        return std::dynamic_pointer_cast<StompPedalPanel>(unit->moduleViewController());
    }
    // The parameters of the mode writes since the calls were cleared, in order.
    std::vector<int> writtenParameters() const
    {
        std::vector<int> out;
        for (const auto& call : rig->engine.callsNamed("setRow")) {
            // A recorded call starts with "setRow " and the parameter number, so cutting the
            // prefix lets the stream read that number and ignore the rest of the text.
            std::istringstream in(call.substr(std::string("setRow ").size()));
            int parameter = 0;
            in >> parameter;
            out.push_back(parameter);
        }
        return out;
    }
    // The order in which one mode change writes its parameters: bypass, then auto if the pedal has
    // it, then tilt. For StompWah that is 3, 1, 2, and for the whammy 6, 5.
    std::vector<int> modeParameters() const
    {
        const auto& c = GetParam();
        if (c.autoParameter < 0)
            return {c.bypassParameter, c.tiltParameter};
        return {c.bypassParameter, c.autoParameter, c.tiltParameter};
    }
    float stored(int parameter) const { return rig->parameter(kSection, parameter); }
    // Drags the control by (dx, dy) in its own coordinates from a point where a touch
    // reaches it.
    void dragBy(const UXButton& control, float dx, float dy)
    {
        const auto bounds = control.bounds();
        // Scans the control row by row, every 2 points from 1 point inside the edge, and stops at
        // the first point whose hit test returns this very control. A fixed point such as the
        // centre could belong to another view lying over it.
        for (float y = bounds.minY() + 1; y < bounds.maxY(); y += 2)
            for (float x = bounds.minX() + 1; x < bounds.maxX(); x += 2) {
                const auto at = control.convertPointTo({x, y}, nullptr);
                if (rig->host().window().hitTest(at).get() == &control) {
                    // The end point is converted from the control's coordinates like the start, so
                    // dx and dy count in the control's own points and not in the window's.
                    rig->host().drag(at, control.convertPointTo({x + dx, y + dy}, nullptr));
                    return;
                }
            }
        // Reached only when no sampled point hit the control. The failure is not fatal, so the
        // caller carries on without a drag having happened.
        ADD_FAILURE() << "no touch reaches the control";
    }

    // Declared before the unit so that destruction, which runs in reverse order, releases the unit
    // first and the rig after it.
    std::unique_ptr<Rig> rig;
    std::shared_ptr<StompViewController> unit;
};

// Starts from bypass and drags the mode control up one position at a time, checking after each
// step what was written, what is stored and whether the pedal takes touches. It then returns to
// pedal mode and drags the pedal itself.
TEST_P(PedalPanels, EachModeIsWrittenAsBypassAutoAndTiltAndTheModeControlDrags50PointsAPosition)
{
    const auto& c = GetParam();
    const auto panel = show();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->className(), c.className);
    const auto& mode = panel->modeSwitch();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->tag(), c.modeTag);
    EXPECT_EQ(mode->filmCount(), c.positions) << "the mode film has a frame per position";
    // Writing the value into the engine and refreshing puts the panel at position 0 without a
    // touch, so the first 50-point drag below has to land on 1.
    rig->engine.parameters[{kSection, c.bypassParameter}] = 1;
    unit->engineValuesToControls();
    EXPECT_EQ(panel->mode(), 0);
    EXPECT_TRUE(panel->onOffLed()->isHidden());

    for (int position = 1; position < c.positions; ++position) {
        SCOPED_TRACE(position);
        // Cleared on each pass so that the list of writes holds this drag's only.
        rig->engine.calls.clear();
        rig->host().advance(0.5);
        dragBy(*mode, 50, 0);
        EXPECT_EQ(panel->mode(), position);
        // Tilt is the last position, and auto is position 2 where it exists. With four positions
        // 1, 2 and 3 are pedal, auto and tilt; with three there is no auto and 2 is tilt.
        const bool tilt = position == c.positions - 1;
        const bool automatic = c.autoParameter >= 0 && position == 2;
        auto written = writtenParameters();
        // A drag may write the modes more than once on its way, so only the last full set is
        // compared. This check must stay fatal: with a shorter list the erase below would reach
        // back before the beginning.
        ASSERT_GE(written.size(), modeParameters().size());
        written.erase(written.begin(), written.end() - static_cast<long>(modeParameters().size()));
        EXPECT_EQ(written, modeParameters());
        EXPECT_FLOAT_EQ(stored(c.bypassParameter), 0);
        EXPECT_FLOAT_EQ(stored(c.tiltParameter), tilt ? 1.0f : 0.0f);
        if (c.autoParameter >= 0) {
            EXPECT_FLOAT_EQ(stored(c.autoParameter), automatic ? 1.0f : 0.0f);
        }
        EXPECT_EQ(panel->pedal()->isUserInteractionEnabled(), !tilt) << "the pedal refuses the hand in tilt only";
        EXPECT_FALSE(panel->onOffLed()->isHidden());
    }

    // Back to pedal mode: the pedal turns 10 points a frame.
    rig->host().advance(0.5);
    // The loop ended in tilt, positions - 1, and pedal mode is 1, so the way back is positions - 2
    // steps to the left: -100 points for the wahs, -50 for the whammy.
    dragBy(*mode, -50.0f * static_cast<float>(c.positions - 2), 0);
    ASSERT_EQ(panel->mode(), 1);
    const auto pedal = panel->pedal();
    const float before = pedal->value();
    rig->host().advance(0.5);
    dragBy(*pedal, 0, -30);
    // 30 points upwards at 10 a frame are 3 frames, and the value covers 0 to 1 in filmCount - 1
    // steps.
    EXPECT_NEAR(pedal->value() - before, 3.0f / static_cast<float>(pedal->filmCount() - 1), 1e-4f);
}

TEST_P(PedalPanels, ARefreshReadsTheModeBackWithAutoOverTiltAndTheUnitsBypassSetsOffOrPedal)
{
    const auto& c = GetParam();
    const auto panel = show();
    // Auto and tilt are both set, a pair no mode write produces, to show which one wins. The
    // expected mode is 2 in each row of the table: auto for the wahs, and tilt for the whammy,
    // which has no auto.
    rig->engine.parameters[{kSection, c.tiltParameter}] = 1;
    if (c.autoParameter >= 0)
        rig->engine.parameters[{kSection, c.autoParameter}] = 1;
    unit->engineValuesToControls();
    EXPECT_EQ(panel->mode(), c.autoParameter >= 0 ? 2 : c.positions - 1);

    rig->engine.calls.clear();
    panel->bypassWasTouched(true);
    EXPECT_EQ(panel->mode(), 0);
    // Compared whole, unlike after a drag: one bypass touch has to make exactly one set of writes.
    EXPECT_EQ(writtenParameters(), modeParameters());
    EXPECT_FLOAT_EQ(stored(c.bypassParameter), 1);
    EXPECT_FLOAT_EQ(stored(c.tiltParameter), 0);
    if (c.autoParameter >= 0) {
        EXPECT_FLOAT_EQ(stored(c.autoParameter), 0);
    }
    // Leaving bypass leads to pedal mode, not back to the auto or tilt that was active before it.
    panel->bypassWasTouched(false);
    EXPECT_EQ(panel->mode(), 1);
    EXPECT_FLOAT_EQ(stored(c.bypassParameter), 0);
    EXPECT_TRUE(panel->pedal()->isUserInteractionEnabled());
}

TEST_P(PedalPanels, TiltIsSmoothedOntoThePedalAndTheLevelStrip)
{
    const auto panel = show("phone35");
    const auto strip = unit->levelAndBypass();
    ASSERT_NE(strip, nullptr);
    // Each reading moves the shown value 40 percent of the way to the new tilt. From 0 a tilt of
    // 0.5 gives 0.4 * 0.5 = 0.2, on the strip's display as well as on the pedal.
    unit->tiltChanged(0.5f);
    EXPECT_EQ(strip->display()->text(), "0.2");
    EXPECT_NEAR(panel->pedal()->value(), 0.2f, 1e-5f);

    // A new rig, because the smoothing starts from the last shown value: going on from 0.2, the
    // first step would give 0.52 instead of 0.4. From 0 the steps towards 1 are 0.4, 0.4 + 0.24 =
    // 0.64 and 0.64 + 0.144 = 0.784.
    const auto fresh = show("phone35");
    for (const float expected : {0.4f, 0.64f, 0.784f}) {
        unit->tiltChanged(1.0f);
        EXPECT_NEAR(fresh->pedal()->value(), expected, 1e-5f);
        EXPECT_NEAR(unit->levelAndBypass()->level()->value(), expected, 0.02f);
    }
    EXPECT_TRUE(rig->engine.callsNamed("setRow 0").empty()) << "the engine moves the pedal from the tilt";
}

TEST_P(PedalPanels, AMidiSweepOfTheModeParameterWalksThePositions)
{
    const auto& c = GetParam();
    const auto panel = show();
    // The whole sweep runs on one panel, so each value is met from the mode the previous one left.
    for (const auto& [value, position] : c.sweep) {
        // The notification carries only the parameter number, so the value has to be in the engine
        // before it is sent.
        rig->engine.parameters[{kSection, c.modeTag}] = value;
        unit->onMidiGuiParameterChanged(c.modeTag);
        EXPECT_EQ(panel->mode(), position) << value;
        EXPECT_FLOAT_EQ(stored(c.bypassParameter), position == 0 ? 1.0f : 0.0f) << value;
        EXPECT_FLOAT_EQ(stored(c.tiltParameter), position == c.positions - 1 ? 1.0f : 0.0f) << value;
    }
}

// The numbers follow PedalCase's order: model, mode tag, auto, tilt, bypass, positions. The
// whammy's sweep has no auto step: 0.3 is still off, 0.34 to 0.7 are tilt and 1.0 is pedal. Class
// names serve as test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pedals, PedalPanels,
    testing::Values(
        PedalCase{4, "StompWah", 4, 1, 2, 3, 4, kWahSweep}, PedalCase{39, "StompVaskeldWah", 4, 1, 2, 3, 4, kWahSweep},
        PedalCase{28, "CorvaneStompDistWah", 7, 3, 4, 5, 4, kWahSweep},
        PedalCase{
            40, "StompWhammy", 3, -1, 5, 6, 3, {{0.0f, 0}, {0.3f, 0}, {0.34f, 2}, {0.66f, 2}, {0.7f, 2}, {1.0f, 1}}}),
    [](const testing::TestParamInfo<PedalCase>& generated) { return std::string(generated.param.className); });

// ---- each one's own

TEST(PedalPanelsOwn, TheDistortionWahsSwitchWritesItsParameterAndTakesTheBindingTint)
{
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(28);
    const auto panel = std::dynamic_pointer_cast<CorvaneStompDistWah>(unit->moduleViewController());
    const auto own = panel->distSwitch();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(panel->buttons().empty()) << "the mode control is the only bypass";
    rig.host().tap(Rig::centreOf(*own));
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 6), own->value());
    EXPECT_FLOAT_EQ(own->value(), 1);
    rig.engine.midiBound.insert({kSection, 6});
    // The binding is entered in the engine first; the call then only announces parameter 6, and
    // the switch has to take its highlight from that.
    unit->onMidiGuiParameterAutomated(6);
    EXPECT_TRUE(std::dynamic_pointer_cast<UXSwitch>(own)->useColorHighlight());
    // The value changes behind the switch's back, and the notification alone has to bring the
    // switch to 0.
    rig.engine.parameters[{kSection, 6}] = 0;
    unit->onMidiGuiParameterChanged(6);
    EXPECT_FLOAT_EQ(own->value(), 0);
    // Held 2 s, the switch learns its parameter.
    rig.engine.calls.clear();
    rig.host().advance(0.5);
    rig.host().press(Rig::centreOf(*own));
    // 2.1 s passes the 2 s hold with a little to spare. The comparison below takes exactly one
    // learn call, for section 1 and parameter 6.
    rig.host().advance(2.1);
    rig.host().release(Rig::centreOf(*own));
    EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"), std::vector<std::string>{"midiLearnStartSection 1 6"});
}

void writeWhammy(const PanelFixtures::Folder& folder)
{
    using PanelFixtures::node;
    using PanelFixtures::onAction;
    using PanelFixtures::withImages;
    const auto dial = [](const char* outlet, int tag, std::array<float, 4> frame, const char* image) {
        return onAction(withImages(node("UXKnob", outlet, tag, frame), image), "onKnob:");
    };
    // The tag, not the number in the outlet's name, is the parameter a control drives: knob2 bends
    // through 1, knob3 sets the harmony through 2 and knob1 is the mode control on 3. Each
    // knobDisable image has the same frame as the knob it covers.
    PanelFixtures::Json subviews = PanelFixtures::Json::array(
        {dial("knob0", 0, {45, 30, 110, 143}, "WharmonatorPedalFilmstripFirst.png"),
         dial("knob1", 3, {70, 176, 60, 24}, "WharmonatorTopSliderFilmFirst.png"),
         dial("knob2", 1, {20, 205, 40, 40}, "BigPig5DialsFilmFirst.png"),
         dial("knob3", 2, {140, 205, 40, 40}, "BigPig11DialsFilmFirst.png"),
         withImages(node("ImageView", "knobDisable1", -1, {20, 205, 40, 40}), "StompLedOn.png"),
         withImages(node("ImageView", "knobDisable2", -1, {140, 205, 40, 40}), "StompLedOn.png"),
         onAction(withImages(node("UXSwitch", "mode2Switch", 4, {88, 205, 24, 34}), "LeverSwitchOff.png",
                             "LeverSwitchOn.png"),
                  "onButton:"),
         node("Label", "instantValueDisplayLabel", -1, {40, 8, 120, 18})});
    PanelFixtures::addBypass(subviews, 6);
    folder.write("StompWahmmy", subviews);
}

TEST(PedalPanelsOwn, TheWhammysActiveKnobNamesItsIntervalAndTheCoveredOneHearsNothing)
{
    PanelFixtures::Folder folder;
    writeWhammy(folder);
    Rig rig("pad");
    rig.preferLayoutsFrom(folder.path());
    auto unit = rig.stomp(kSection);
    // Set before the model is selected, so the panel loads with the harmony knob at 0.3, the value
    // the covered knob must still show further down.
    rig.engine.parameters[{kSection, 2}] = 0.3f;
    unit->selectStompAmp(40);
    const auto panel = std::dynamic_pointer_cast<StompWhammy>(unit->moduleViewController());
    ASSERT_NE(panel, nullptr);
    const auto bend = panel->bendKnob(), harmony = panel->harmonyKnob();
    ASSERT_NE(bend, nullptr);
    ASSERT_NE(harmony, nullptr);
    EXPECT_FLOAT_EQ(panel->bendCover()->alpha(), 0);
    EXPECT_FLOAT_EQ(panel->harmonyCover()->alpha(), 1);
    EXPECT_FALSE(harmony->isUserInteractionEnabled());

    rig.engine.parameters[{kSection, 2}] = 0.9f;
    unit->onMidiGuiParameterChanged(2);
    EXPECT_NEAR(harmony->value(), 0.3f, 0.02f) << "the covered knob hears no MIDI";

    const std::pair<float, const char*> bends[] = {{0.0f, "+Oct"}, {0.25f, "+2Oct"}, {0.5f, "-2nd"}, {1.0f, "-2Oct"}};
    for (const auto& [value, name] : bends) {
        bend->setValue(value);
        // The event is sent by hand in place of a drag, so that the panel handles the value set in
        // code as it would a touch.
        bend->sendActionsForControlEvents(Platform::UI::kValueChanged);
        EXPECT_EQ(panel->intervalLabel()->text(), name) << value;
        EXPECT_FLOAT_EQ(rig.parameter(kSection, 1), bend->value());
    }

    // The switch swaps the roles: parameter 4 becomes 1, the cover moves from the harmony knob to
    // the bend knob, and touches go to the harmony knob.
    rig.host().tap(Rig::centreOf(*panel->mode2Switch()));
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 4), 1);
    EXPECT_FLOAT_EQ(panel->bendCover()->alpha(), 1);
    EXPECT_FLOAT_EQ(panel->harmonyCover()->alpha(), 0);
    EXPECT_FALSE(bend->isUserInteractionEnabled());
    EXPECT_TRUE(harmony->isUserInteractionEnabled());
    harmony->setValue(1);
    harmony->sendActionsForControlEvents(Platform::UI::kValueChanged);
    // The trailing space is part of the expected text.
    EXPECT_EQ(panel->intervalLabel()->text(), "-Oct +Oct ");
    EXPECT_STREQ(StompWhammy::harmonyName(0.0f), "Shallow");
    EXPECT_STREQ(StompWhammy::harmonyName(0.35f), "+b3 +3");
    // The same rule the other way round: the bend knob is covered now, and since the loop above
    // left it at the top of its range, following this 0.75 would show as a change.
    rig.engine.parameters[{kSection, 1}] = 0.75f;
    const float bendBefore = bend->value();
    unit->onMidiGuiParameterChanged(1);
    EXPECT_FLOAT_EQ(bend->value(), bendBefore);
}

} // namespace
