// The gear panel base through a stomp slot: the knob road, switches, refresh, hold to learn,
// MIDI echoes and binding tints.

#include "RigFixture.h"

#include "MTK/Nxux/Widgets/UXKnob.h"

namespace {

using RigTest::Rig;

// Section 1 holds the delay: knobs 0 to 3, its bypass switch on parameter 4.
constexpr int kSection = 1, kDelay = 0, kDelayBypass = 4;

TEST(StompAmpModuleKnobRoad, ADragWritesTheEngineShowsTheValueAndBecomesTheTabletsLink)
{
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    ASSERT_NE(panel, nullptr);
    const auto knob = panel->knob(1);
    ASSERT_NE(knob, nullptr);
    // Selecting the panel may already have called the engine; clearing here means that a setRow
    // found below comes from the drag.
    rig.engine.calls.clear();
    const auto from = Rig::centreOf(*knob);
    rig.host().drag(from, Rig::centreOf(*knob, 0, -30));

    // The knob must have left 0 first: a parameter the engine never received also reads as 0, so
    // the comparison on the next line could otherwise pass without any write.
    ASSERT_GT(knob->value(), 0.0f) << knob->filmCount() << " frames; " << ::testing::PrintToString(rig.log);
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 1), knob->value());
    EXPECT_FALSE(rig.engine.callsNamed("setRow").empty());
    EXPECT_EQ(rig.main->getInstantLinkObject(), knob);
    ASSERT_FALSE(rig.main->instantValues.empty());
    EXPECT_EQ(rig.main->instantValues.back(), rig.engine.rowDisplay({kSection, 1}));
}

TEST(StompAmpModuleKnobRoad, OnAPhoneTheLevelStripIsTheLinkAndMovingItMovesTheKnob)
{
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    const auto knob = panel->knob(2);
    // Calling the handler directly makes knob 2 the link without a drag, so its value does not
    // have to change first.
    panel->onKnob(knob);
    const auto& strip = unit->levelAndBypass();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->link(), knob);
    // On the phone the unit's own strip holds the link, and the main screen, which holds it on the
    // tablet, must stay without one.
    EXPECT_EQ(rig.main->getInstantLinkObject(), nullptr);

    strip->level()->setValue(0.75f);
    // The level is set in code, so the touch handler is called by hand to pass the new value on to
    // the knob and the engine.
    strip->levelTouched();
    EXPECT_FLOAT_EQ(knob->value(), strip->level()->value());
    EXPECT_FLOAT_EQ(rig.parameter(kSection, 2), knob->value());
    EXPECT_EQ(strip->display()->text(), rig.engine.rowDisplay({kSection, 2}));
}

TEST(StompAmpModuleKnobRoad, ASwitchWritesItsParameterAndNeverBecomesTheLink)
{
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    const auto first = panel->knob(0);
    // Selecting the panel has already made knob 0 the link, which gives the last check something
    // to compare: the tap must leave that link in place.
    ASSERT_EQ(rig.main->getInstantLinkObject(), first);
    const auto bypass = panel->onOffSwitch();
    rig.engine.calls.clear();
    rig.host().tap(Rig::centreOf(*bypass));
    // The whole call list is compared, so the tap may cause this one write and no other call. The
    // text reads parameter 4, value 1, section 1.
    EXPECT_EQ(rig.engine.calls, std::vector<std::string>{"setRow 4 1 1"});
    // The switch stands for bypass, so its value 1 means the effect is off and the LED is hidden.
    EXPECT_TRUE(panel->onOffLed()->isHidden());
    EXPECT_EQ(rig.main->getInstantLinkObject(), first);
}

TEST(StompAmpModuleKnobRoad, ARefreshShowsTheEngineAndADoubleTapReturnsToTheFactoryValue)
{
    Rig rig("pad");
    // The engine is filled before the panel is selected, so the controls can only get these values
    // by reading them while the panel is set up.
    rig.engine.parameters = {{{kSection, 0}, 0.9f}, {{kSection, 1}, 0.1f}, {{kSection, kDelayBypass}, 1.0f}};
    rig.engine.factory = {{{kSection, 0}, 0.25f}, {{kSection, 1}, 0.5f}};
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    EXPECT_NEAR(panel->knob(0)->value(), 0.9f, 0.02f);
    EXPECT_NEAR(panel->knob(1)->value(), 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(panel->onOffSwitch()->value(), 1.0f);
    EXPECT_TRUE(panel->onOffLed()->isHidden());

    const auto at = Rig::centreOf(*panel->knob(0));
    rig.host().tap(at);
    // The two taps are 0.1 s apart on the virtual clock, close enough to count as a double tap.
    // Knob 0 then goes from 0.9 to its factory 0.25, in the engine as well as on screen.
    rig.host().advance(0.1);
    rig.host().tap(at);
    EXPECT_NEAR(panel->knob(0)->value(), 0.25f, 0.02f);
    EXPECT_NEAR(rig.parameter(kSection, 0), 0.25f, 0.02f);
}

TEST(StompAmpModuleHold, HeldStillForTwoSecondsStartsLearnOnceButNotWhileLearningNorAfterADrag)
{
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    const auto at = Rig::centreOf(*panel->knob(2));

    rig.host().press(at);
    rig.host().advance(1.9);
    EXPECT_TRUE(rig.engine.callsNamed("midiLearnStartSection").empty());
    // The hold now totals 2.1 s, past the 2 s limit that 1.9 s had not reached. The further 3 s
    // show that a finger left down does not start learn a second time.
    rig.host().advance(0.2);
    rig.host().advance(3.0);
    rig.host().release(at);
    EXPECT_EQ(rig.engine.callsNamed("midiLearnStartSection"), std::vector<std::string>{"midiLearnStartSection 1 2"});

    rig.engine.calls.clear();
    rig.host().press(at);
    rig.host().advance(0.1);
    // A move of 8 pt is just over the 7 pt that a still finger may drift. The 2.5 s that follow
    // would be long enough for a hold, so only the movement can have cancelled it.
    const auto moved = Rig::centreOf(*panel->knob(2), 0, -8);
    rig.host().move(moved);
    rig.host().advance(2.5);
    rig.host().release(moved);
    EXPECT_TRUE(rig.engine.callsNamed("midiLearnStartSection").empty()) << "moved more than 7 pt";

    rig.engine.learnActive = true;
    // The call list was last cleared before the drag, so the final check covers both that gesture
    // and this hold on the switch.
    rig.host().press(Rig::centreOf(*panel->onOffSwitch()));
    rig.host().advance(2.5);
    rig.host().release(Rig::centreOf(*panel->onOffSwitch()));
    EXPECT_TRUE(rig.engine.callsNamed("midiLearnStartSection").empty()) << "learn already active";
}

// One change arriving from MIDI and what the controls should show after it. The checks run for
// expectations of 0 or more, so an expected 0 is still compared and only -1 skips.
struct EchoCase {
    const char* name;
    int parameter;
    float value;
    bool twoState;
    float knob0, switchValue; // expected afterwards (-1: not looked at)
};

class StompAmpModuleEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(StompAmpModuleEcho, MovesOnlyTheControlOfThatParameter)
{
    const EchoCase& c = GetParam();
    Rig rig("phone35", "tonewellfull");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    const auto panel = unit->moduleViewController();
    // The notification carries just the parameter number, so the new value has to be in the engine
    // before it is sent.
    rig.engine.parameters[{kSection, c.parameter}] = c.value;
    if (c.twoState)
        rig.engine.twoState.insert({kSection, c.parameter});
    rig.engine.calls.clear();
    unit->onMidiGuiParameterChanged(c.parameter);
    if (c.knob0 >= 0) {
        EXPECT_NEAR(panel->knob(0)->value(), c.knob0, 0.02f);
    }
    // A two-state value is on only above one half: 0.5 gives 0 and 0.51 gives 1. The panel's
    // switch, the strip's bypass and the engine must all end on that full 0 or 1, so the engine's
    // 0.51 becomes 1.
    if (c.switchValue >= 0) {
        const auto& strip = unit->levelAndBypass();
        EXPECT_FLOAT_EQ(panel->onOffSwitch()->value(), c.switchValue);
        EXPECT_EQ(panel->onOffLed()->isHidden(), c.switchValue == 1.0f);
        EXPECT_FLOAT_EQ(strip->bypass()->value(), c.switchValue);
        EXPECT_FLOAT_EQ(rig.parameter(kSection, kDelayBypass), c.switchValue);
    }
    // No control of the panel shows parameter 9, so its echo must not reach the engine; knob 0 and
    // the bypass are checked above to have stayed at 0.
    if (c.parameter == 9) {
        EXPECT_TRUE(rig.engine.calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Echoes, StompAmpModuleEcho,
                         testing::Values(EchoCase{"KnobFollows", 0, 0.6f, false, 0.6f, -1},
                                         EchoCase{"BypassExactlyHalfIsOff", kDelayBypass, 0.5f, true, -1, 0.0f},
                                         EchoCase{"BypassJustAboveHalfIsOn", kDelayBypass, 0.51f, true, -1, 1.0f},
                                         EchoCase{"ParameterWithoutControl", 9, 0.7f, false, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<EchoCase>& generated) {
                             // The name becomes part of the test's name, so gtest needs it to be
                             // unique in the list and made of letters, digits or underscores.
                             return std::string(generated.param.name);
                         });

TEST(StompAmpModuleEcho, AnEchoOfTheLinkedKnobShowsTheNewValue)
{
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    rig.engine.parameters[{kSection, 0}] = 0.4f;
    // Selecting the panel links knob 0 and may already have shown a value. With the list emptied,
    // the size of 1 proves that the echo showed its value exactly once.
    rig.main->instantValues.clear();
    unit->onMidiGuiParameterChanged(0);
    ASSERT_EQ(rig.main->instantValues.size(), 1u);
    EXPECT_EQ(rig.main->instantValues.back(), rig.engine.rowDisplay({kSection, 0}));
}

// Which bindings parameter 1 has, whether board bindings count, and the tint its knob should get.
struct TintCase {
    const char* name;
    bool midi, board, boardEnabled;
    std::optional<Platform::UI::Color> color; // none: clear and off
};

class StompAmpModuleTint : public testing::TestWithParam<TintCase> {};

TEST_P(StompAmpModuleTint, ColoursTheBoundControl)
{
    const TintCase& c = GetParam();
    Rig rig("pad");
    auto unit = rig.stomp(kSection);
    unit->selectStompAmp(kDelay);
    if (c.midi)
        rig.engine.midiBound.insert({kSection, 1});
    if (c.board)
        rig.engine.boardBound.insert({kSection, 1});
    rig.engine.boardAssociationsEnabled = c.boardEnabled;
    // The bindings are changed directly in the engine, so this call is what makes the unit look
    // them up and tint the knob.
    unit->onMidiGuiParameterAutomated(1);
    const auto& knob = unit->moduleViewController()->knob(1);
    // Even an unbound knob must have a highlight set here; a case without a colour expects the
    // clear colour, not an absent one.
    ASSERT_TRUE(knob->colorHighlight().has_value());
    const auto expected = c.color.value_or(Platform::UI::Color::clear());
    EXPECT_FLOAT_EQ(knob->colorHighlight()->r, expected.r);
    EXPECT_FLOAT_EQ(knob->colorHighlight()->g, expected.g);
    EXPECT_FLOAT_EQ(knob->colorHighlight()->b, expected.b);
    EXPECT_FLOAT_EQ(knob->colorHighlight()->a, expected.a);
}

INSTANTIATE_TEST_SUITE_P(
    Tints, StompAmpModuleTint,
    testing::Values(TintCase{"MidiOnly", true, false, false, Platform::UI::Color::rgba(1, 0.8f, 0, 1)},
                    TintCase{"BoardOnly", false, true, true, Platform::UI::Color::rgba(0.3f, 0.58f, 0.96f, 1)},
                    TintCase{"Both", true, true, true, Platform::UI::Color::rgba(0, 1, 0, 1)},
                    TintCase{"BoardDisabledCountsNot", false, true, false, std::nullopt},
                    TintCase{"Unbound", false, false, false, std::nullopt}),
    [](const testing::TestParamInfo<TintCase>& generated) { return std::string(generated.param.name); });

TEST(StompAmpModuleBypass, AnAmpPanelWithoutOnOffSwitchWritesTheAmpsBypassParameter)
{
    Rig rig("pad");
    auto panel = std::make_shared<StompAmpModule>();
    auto unit = rig.amp();
    panel->setUnit(unit);
    // Asking for the view loads it, so the empty button list below describes a loaded panel and
    // not one still waiting for its outlets.
    panel->view();
    ASSERT_TRUE(panel->buttons().empty());
    panel->bypassWasTouched(true);
    // Parameter 11 of section 5 gets the value 1: with no switch of its own to read, the panel
    // writes the state passed in.
    EXPECT_EQ(rig.engine.callsNamed("setRow").back(), "setRow 11 1 5");
}

TEST(StompAmpModuleMemory, OnAPhoneOnlyThePanelOfTheShownPageKeepsItsOutlets)
{
    Rig rig("phone35", "tonewellfull");
    auto shown = rig.stomp(1);
    auto hidden = rig.stomp(2);
    shown->selectStompAmp(kDelay);
    hidden->selectStompAmp(kDelay);
    rig.main->selector->setIndexRemapper({0, 1, 2, 3, 5});
    // Index 1 stands for section 1 in the remapper, so section 1 is the shown page and section 2
    // is off screen when both panels get the warning.
    rig.main->selector->setSelected(1);
    shown->moduleViewController()->didReceiveMemoryWarning();
    hidden->moduleViewController()->didReceiveMemoryWarning();
    EXPECT_TRUE(shown->moduleViewController()->isViewLoaded());
    EXPECT_NE(shown->moduleViewController()->knob(0), nullptr);
    // The hidden panel must drop its view and its knobs together; a knob kept after that would
    // belong to a view that is no longer loaded.
    EXPECT_FALSE(hidden->moduleViewController()->isViewLoaded());
    EXPECT_EQ(hidden->moduleViewController()->knob(0), nullptr);
    EXPECT_TRUE(hidden->moduleViewController()->knobs().empty());
}

} // namespace
