// The harmony panel (voices, intervals with their arrows, the scale button) and the morph
// pad (a finger mark locked to one axis by two exclusive switches).

#include "Application/Sources/Units/RigFixture.h"

#include "Application/Sources/Stomps/PanelFixtures.h"
#include "Application/Sources/Stomps/StompPanelTest.h"
#include "Application/Sources/Stomps/StompChoir.h"
#include "Application/Sources/Stomps/StompMorph.h"

#include <limits>

namespace {

using PanelFixtures::Json;
using PanelFixtures::node;
using PanelFixtures::onAction;
using PanelFixtures::shownText;
using PanelFixtures::withImages;
using RigTest::Rig;

// Takes the node by value, so the caller's copy stays as it was. The whole actions list is
// replaced, which leaves the view with one action. PanelFixtures::onAction is fixed to
// valueChanged; the buttons here need touchUpInside, so the event is a parameter.
Json on(Json n, const char* event, const char* selector)
{
    n["actions"] = Json::array({{{"event", event}, {"selector", selector}}});
    return n;
}

// A two-image switch of 24 by 34 points that reports valueChanged to the given selector. Select,
// bypass and axis lock switches are all built here and differ in outlet, tag, place and selector.
Json lever(const char* outlet, int tag, float x, float y, const char* selector)
{
    return on(withImages(node("UXSwitch", outlet, tag, {x, y, 24, 34}), "LeverSwitchOff.png", "LeverSwitchOn.png"),
              "valueChanged", selector);
}

// Builds the StompChoir layout by hand and writes it into the test's folder. It has to run before
// show, which loads the panel from a layout. Outlets and tags must match what the tests look up:
// knobs 0 to 6, voice switches 9 to 11, foot switch 16.
void writeChoir(const PanelFixtures::Folder& folder)
{
    Json subviews = Json::array();
    // Tags 0 to 2 are the voices' level knobs and 3 to 5 their pans, so voice v owns knobs v and v
    // + 3. The seventh is a UXKnobTrigger, which the selection test casts to. A step of 26 leaves
    // 2 points between knobs: the last starts at 10 + 6 * 26 = 166 and ends at 190, inside the
    // 200-point root.
    for (int k = 0; k < 7; ++k)
        subviews.push_back(
            onAction(withImages(node(k == 6 ? "UXKnobTrigger" : "UXKnob", ("knob" + std::to_string(k)).c_str(), k,
                                     {10.0f + 26.0f * static_cast<float>(k), 40, 24, 24}),
                                "SilverVocalDialFirst.png"),
                     "onKnob:"));
    const char* names[] = {"one", "two", "three"};
    // For v = 2 this gives threeSelect with tag 2 and threeBypass with tag 11, both at x = 140.
    // The select tags repeat those of the first three knobs, so it is the selector that tells the
    // two kinds of control apart.
    for (int v = 0; v < 3; ++v) {
        const float x = 20.0f + 60.0f * static_cast<float>(v);
        subviews.push_back(lever((std::string(names[v]) + "Select").c_str(), v, x, 80, "onSelectVoice:"));
        subviews.push_back(lever((std::string(names[v]) + "Bypass").c_str(), 9 + v, x, 130, "onBypassVoice:"));
    }
    subviews.push_back(on(withImages(node("UXMomentaryButton", "upSwitch", -1, {20, 180, 24, 24}), "PitchKeyOn.png"),
                          "touchUpInside", "onUpArrow"));
    subviews.push_back(on(withImages(node("UXMomentaryButton", "downSwitch", -1, {60, 180, 24, 24}), "PitchKeyOn.png"),
                          "touchUpInside", "onDownArrow"));
    // The scale button has no outlet, so the scale test has to search the subviews for it by class
    // name.
    subviews.push_back(
        on(withImages(node("UXButton", "", -1, {140, 180, 40, 24}), "PitchKeyOff.png"), "touchUpInside", "onKey:"));
    subviews.push_back(node("UXDigitLabel", "scaleLabel", -1, {100, 180, 40, 20}));
    PanelFixtures::addBypass(subviews, 16);
    folder.write("StompChoir", subviews);
}

using PadPanel = PanelFixtures::StompPanelTest;

TEST_F(PadPanel, HarmonyIntervalsAreNamedWithTheirDirectionAndStopAtAnOctave)
{
    writeChoir(folder);
    const auto panel = show<StompChoir>(24);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->intervalLabel(0), nullptr);
    // The interval label sits inside its voice's switch, not beside it.
    EXPECT_EQ(panel->intervalLabel(0)->superview(), panel->voiceSwitch(0));
    // An interval counts scale steps from unison, and its name counts both ends: -3 is three steps
    // down and reads as a fourth with the down arrow. Seven steps either way is the octave; 8, -9
    // and NaN lie outside the range and must show an empty label.
    const std::pair<float, const char*> intervals[] = {
        {-3, "4thv"}, {0, "Uni"},   {1, "2nd^"},
        {7, "Oct^"},  {-7, "Octv"}, {4, "5th^"},
        {8, ""},      {-9, ""},     {std::numeric_limits<float>::quiet_NaN(), ""}};
    for (const auto& [interval, text] : intervals) {
        // Parameter 12 + v holds the interval of voice v, so this one drives label 0. The panel
        // shows the new value after the refresh on the next line.
        rig.engine.parameters[{kSection, 12}] = interval;
        unit->engineValuesToControls();
        EXPECT_EQ(shownText(*panel->intervalLabel(0)), text) << interval;
    }

    // The arrows step the selected voice's interval and go no further than an octave.
    rig.engine.parameters[{kSection, 15}] = 1;
    // Voice 1 is selected, so the arrows act on parameter 13. Two rows step freely, 2 up to 3 and
    // 0 down to -1; the other two start at the limits 7 and -7 and must stay there.
    for (const auto& [start, arrow, after] :
         {std::tuple{2.0f, panel->upSwitch(), 3.0f}, std::tuple{7.0f, panel->upSwitch(), 7.0f},
          std::tuple{-7.0f, panel->downSwitch(), -7.0f}, std::tuple{0.0f, panel->downSwitch(), -1.0f}}) {
        rig.engine.parameters[{kSection, 13}] = start;
        unit->engineValuesToControls();
        // Cleared after the refresh, so the counts below cover only what the arrow press causes.
        rig.engine.calls.clear();
        const auto at = Rig::centreOf(*arrow);
        rig.host().press(at);
        EXPECT_TRUE(arrow->showsImage());
        rig.host().release(at);
        // The arrow's image shows while the finger is down and must be gone half a second after
        // release.
        rig.host().advance(0.5);
        EXPECT_FALSE(arrow->showsImage());
        EXPECT_FLOAT_EQ(rig.parameter(kSection, 13), after) << start;
        // At the limit nothing is written at all, not even the same value again. The zero for
        // parameter 12 proves that voice 0, which is not selected, is left alone.
        EXPECT_EQ(writesOf(13), start == after ? 0 : 1) << start;
        EXPECT_EQ(writesOf(12), 0);
    }
    // The last row ended at -1, one step down, so voice 1's label must now read as a second with
    // the down arrow.
    EXPECT_EQ(shownText(*panel->intervalLabel(1)), "2ndv");
}

TEST_F(PadPanel, HarmonyScaleButtonCyclesEightScalesAndWritesEach)
{
    writeChoir(folder);
    const auto panel = show<StompChoir>(24);
    EXPECT_EQ(shownText(*panel->scaleLabel()), "CHR");
    std::shared_ptr<UXButton> scale;
    // The cast also accepts classes derived from UXButton, so the exact class name is compared
    // too. That leaves the one plain button of the layout.
    for (const auto& child : panel->view()->subviews())
        if (auto b = std::dynamic_pointer_cast<UXButton>(child); b && b->className() == "UXButton")
            scale = b;
    ASSERT_NE(scale, nullptr);
    // Nine taps for eight scales: the eighth comes back to CHR, where the panel started, and the
    // ninth proves that the cycle goes round again.
    for (const char* name : {"MAJ", "MIN", "DOR", "PHR", "LYD", "MIX", "LOC", "CHR", "MAJ"}) {
        rig.host().tap(Rig::centreOf(*scale));
        rig.host().advance(0.5);
        EXPECT_EQ(shownText(*panel->scaleLabel()), name);
        // The written number is compared with the panel's own currentScale, so the test fixes the
        // order of the names but not the numbers behind them.
        EXPECT_FLOAT_EQ(rig.parameter(kSection, 8), static_cast<float>(panel->currentScale()));
    }
}

TEST_F(PadPanel, HarmonySelectingAVoiceShowsOnlyItsLevelAndAStillPanAndARefreshRestoresIt)
{
    writeChoir(folder);
    rig.engine.parameters[{kSection, 1}] = 0.3f;
    const auto panel = show<StompChoir>(24);
    EXPECT_EQ(panel->selectedVoice(), 0);
    rig.host().tap(Rig::centreOf(*panel->selectSwitch(1)));
    rig.host().advance(0.5);
    EXPECT_EQ(panel->selectedVoice(), 1);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 15), 1);
    // Lists the visible knobs among the six level and pan knobs; the trigger knob 6 is left out.
    // The panel is read at each call, so the same lambda serves after every change of voice.
    const auto shown = [&panel] {
        std::vector<int> outlets;
        for (int k = 0; k < 6; ++k)
            if (!panel->knob(k)->isHidden())
                outlets.push_back(k);
        return outlets;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 4}));
    EXPECT_FLOAT_EQ(panel->knob(1)->value(), 0.3f);
    // Selecting a voice also makes its level knob the instant link object.
    EXPECT_EQ(rig.main->getInstantLinkObject(), panel->knob(1));
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(panel->selectSwitch(v)->value(), v == 1 ? 1.0f : 0.0f);
    // All three pans are checked, the hidden ones too: each stands at the middle, 0.5.
    for (int pan = 3; pan < 6; ++pan) {
        EXPECT_FLOAT_EQ(panel->knob(pan)->value(), 0.5f);
        EXPECT_FLOAT_EQ(panel->knob(pan)->alpha(), 0.99f);
    }
    // A drag of 120 points on the visible pan must neither turn it nor write its parameter.
    rig.host().drag(Rig::centreOf(*panel->knob(4)), Rig::centreOf(*panel->knob(4), 0, -120));
    EXPECT_FLOAT_EQ(panel->knob(4)->value(), 0.5f);
    EXPECT_EQ(writesOf(4), 0);

    // A voice's switch writes its on/off parameter; a refresh restores the selection.
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*panel->voiceSwitch(2)));
    // Voice 2's switch has tag 9 + 2 = 11, which is also the parameter it writes. Comparing with
    // the switch's own value avoids assuming its state before the tap.
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 11), panel->voiceSwitch(2)->value());
    // Parameter 15 stores the selected voice. A stored 5.0 names no voice, and the panel must then
    // stand at voice 0 with knobs 0 and 3 showing.
    for (const auto& [stored, voice] : {std::pair{2.0f, 2}, std::pair{0.0f, 0}, std::pair{5.0f, 0}}) {
        rig.engine.parameters[{kSection, 15}] = stored;
        unit->engineValuesToControls();
        EXPECT_EQ(panel->selectedVoice(), voice) << stored;
        EXPECT_EQ(shown(), (std::vector<int>{voice, voice + 3})) << stored;
    }
    EXPECT_EQ(std::dynamic_pointer_cast<UXKnobTrigger>(panel->knob(6))->triggerValuesCount(), 12);
}

// ---- morph

constexpr float kPadWidth = 150, kPadHeight = 100;

// Writes the StompMorph layout. The mark is nested in the pad, so its centre is measured from the
// pad's corner and not from the panel's. The lock switches carry tags 2 and 3, the parameters the
// tests find written when they are tapped.
void writeMorph(const PanelFixtures::Folder& folder)
{
    Json mark = on(withImages(node("UIMovePoint", "fingerMark", -1, {0, 0, 20, 20}), "PitchKeyOn.png"), "valueChanged",
                   "onMorphDrag");
    Json pad = node("View", "", -1, {25, 30, kPadWidth, kPadHeight});
    pad["subviews"] = Json::array({mark});
    Json subviews =
        Json::array({pad, lever("xSwitch", 2, 38, 168, "onButton:"), lever("ySwitch", 3, 138, 168, "onButton:")});
    PanelFixtures::addBypass(subviews, 4);
    folder.write("StompMorph", subviews);
}

TEST_F(PadPanel, MorphXLockTurnsYOffAndHoldsTheMarkAtItsHeightWhileDragsWriteBothAxes)
{
    writeMorph(folder);
    rig.engine.parameters[{kSection, 0}] = 0.2f;
    rig.engine.parameters[{kSection, 1}] = 0.75f;
    rig.engine.parameters[{kSection, 3}] = 1;
    const auto panel = show<StompMorph>(26);
    ASSERT_NE(panel, nullptr);
    const auto& mark = panel->fingerMark();
    EXPECT_FLOAT_EQ(mark->center().x, 30);
    EXPECT_FLOAT_EQ(mark->center().y, 25);
    EXPECT_EQ(panel->knob(0), panel->fakeY());
    EXPECT_EQ(mark->allowedDirection, UIMovePoint::kVerticalOnly);

    // Locking X must release Y, and both switches' parameters have to be written, not just that of
    // the one tapped.
    rig.host().tap(Rig::centreOf(*panel->xSwitch()));
    EXPECT_EQ(panel->xSwitch()->value(), 1);
    EXPECT_EQ(panel->ySwitch()->value(), 0);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), 1);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 3), 0);
    EXPECT_EQ(panel->knob(0), panel->fakeX());

    rig.host().advance(0.5);
    // The finger moves 60 across and 35 down, but under the X lock only the first counts: x goes
    // from 30 to 90 and y stays at 25.
    rig.host().drag(Rig::centreOf(*mark), Rig::centreOf(*mark, 60, 35));
    EXPECT_FLOAT_EQ(mark->center().x, 90);
    EXPECT_FLOAT_EQ(mark->center().y, 25) << "held at its height";
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 0), 90 / kPadWidth);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 1), 0.75f);
    EXPECT_FLOAT_EQ(panel->fakeX()->value(), 90 / kPadWidth);
    EXPECT_EQ(rig.main->getInstantLinkObject(), panel->fakeX());

    // Both locks off: the mark goes where the finger goes, kept within the pad.
    rig.host().advance(0.5);
    rig.host().tap(Rig::centreOf(*panel->xSwitch()));
    EXPECT_EQ(mark->allowedDirection, UIMovePoint::kFree);
    rig.host().advance(0.5);
    // The limit applies to the mark's centre, so it may stand right on the edge: 30 points up to
    // 150 would be passed by far, and x stops at 150. Going 20 up takes y from 25 to 5, which is
    // written as 1 - 5 / 100 = 0.95.
    rig.host().drag(Rig::centreOf(*mark), Rig::centreOf(*mark, 500, -20));
    EXPECT_FLOAT_EQ(mark->center().x, kPadWidth);
    EXPECT_FLOAT_EQ(mark->center().y, 5);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 0), 1);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 1), 0.95f);
}

TEST_F(PadPanel, MorphMidiMovesTheMarkAndTheInstantValueFollowsTheLockedAxis)
{
    writeMorph(folder);
    rig.engine.parameters[{kSection, 2}] = 1;
    const auto panel = show<StompMorph>(26);
    // Changing the engine's value alone does not tell the panel; the MIDI call on the next line
    // does. The mark then goes to 0.8 * 150 = 120.
    rig.engine.parameters[{kSection, 0}] = 0.8f;
    unit->onMidiGuiParameterChanged(0);
    EXPECT_FLOAT_EQ(panel->fingerMark()->center().x, 120);
    EXPECT_FLOAT_EQ(panel->fakeX()->value(), 0.8f);
    EXPECT_EQ(rig.main->getInstantLinkObject(), panel->fakeX());

    // With Y locked, a MIDI change of X moves the mark and keeps the lock.
    rig.engine.parameters[{kSection, 2}] = 0;
    rig.engine.parameters[{kSection, 3}] = 1;
    unit->engineValuesToControls();
    // The first tap releases the Y lock and the second sets it again, so the lock under test was
    // made by touch and not only by the refresh.
    rig.host().tap(Rig::centreOf(*panel->ySwitch()));
    rig.host().tap(Rig::centreOf(*panel->ySwitch()));
    rig.engine.parameters[{kSection, 0}] = 0.1f;
    unit->onMidiGuiParameterChanged(0);
    EXPECT_FLOAT_EQ(panel->fingerMark()->center().x, 15);
    EXPECT_EQ(panel->fingerMark()->allowedDirection, UIMovePoint::kVerticalOnly);
}

TEST_F(PadPanel, MorphHoldingALockSwitchLearnsItsAxis)
{
    writeMorph(folder);
    const auto panel = show<StompMorph>(26);
    // Holding a lock learns the axis it governs, parameter 0 or 1, and not the switch's own
    // parameter 2 or 3.
    for (const auto& [lock, axis] : {std::pair{panel->xSwitch(), 0}, std::pair{panel->ySwitch(), 1}}) {
        rig.engine.calls.clear();
        const auto at = Rig::centreOf(*lock);
        rig.host().press(at);
        // Nothing may start after 1.5 seconds, and learning must have started by 2.1, so the hold
        // time lies between the two. The whole list of calls is compared after release, which
        // shows that letting go does not start a second one.
        rig.host().advance(1.5);
        EXPECT_TRUE(rig.engine.callsNamed("midiLearnStartSection").empty());
        rig.host().advance(0.6);
        rig.host().release(at);
        EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"),
                  std::vector<std::string>{"midiLearnStartSection 1 " + std::to_string(axis)});
        rig.host().advance(0.5);
    }
}

} // namespace
