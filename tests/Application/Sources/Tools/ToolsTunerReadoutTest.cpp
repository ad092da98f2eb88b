// The tools panel's tuner readout, tick by tick on the virtual clock: the bar's glide and
// arrows against the scale's thresholds, the in-tune A shown after switching on, the mini
// tuner's scale per build, and the switch the main screen and MIDI toggle.

#include "ToolsPanelScreen.h"

#include <optional>

namespace {

using ToolsTest::Screen;

// One step of the virtual clock: the reading the engine gives before the tick, and what the panel
// must show after it.
struct Tick {
    std::optional<float> cents; // the engine's reading; none: no note heard
    float actual;               // the bar's shown position, -1 hidden
    bool left, right;           // which arrows show
};

// The ticks of a case run in order on one panel, so each expected position builds on the one
// before it.
struct ReadingCase {
    const char* name;
    std::vector<Tick> ticks;
};

// GoogleTest finds this overload through the argument's type and prints a case by its name instead
// of its raw bytes.
void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.name; }

// The fixture holds nothing; each case builds its own Screen, so no bar position leaks from one
// case to the next.
class TunerReadings : public testing::TestWithParam<ReadingCase> {};

TEST_P(TunerReadings, GlideTheBarAndPointTheArrows)
{
    Screen screen;
    auto& tools = screen.open();
    tools.tunerRemoteTrigger();
    ASSERT_TRUE(tools.isReadoutRunning());
    // Moving the clock half a tick off the timer keeps each advance below at exactly one firing,
    // with no doubt at the boundary.
    screen.betweenTicks();
    int tick = 0;
    for (const Tick& expected : GetParam().ticks) {
        SCOPED_TRACE("tick " + std::to_string(++tick));
        if (expected.cents)
            screen.engine.basicTunerNote = "E";
        else
            screen.engine.basicTunerNote.reset();
        // A lost note is given as 0 cents, which would be perfectly in tune. The readout must
        // therefore hide because the note is missing, whatever the cents say.
        screen.engine.basicTunerCents = expected.cents.value_or(0);
        screen.host.advance(ToolsViewController::kTickSeconds);
        const bool shown = expected.actual != TunerReadout::kHidden;
        EXPECT_NEAR(tools.panelReadout().actual(), expected.actual, 1e-4);
        EXPECT_EQ(tools.tunerLevel->isHidden(), !shown);
        EXPECT_EQ(tools.tunerNote->isHidden(), !shown);
        if (shown) {
            // The readout keeps fractions while it glides, but the bar shows whole segments: 10.9
            // is shown as 11 and 9.1 as 9.
            EXPECT_EQ(tools.tunerLevel->value(), std::round(expected.actual));
        }
        EXPECT_EQ(!tools.tunerLeftArrow->isHidden(), expected.left);
        EXPECT_EQ(!tools.tunerRightArrow->isHidden(), expected.right);
    }
}

// 50/11 cents a segment; +5 cents aims at 10 + 1 + (5 − 50/11) / (50/11) = 11.1.
const float kFive = 10.0f + 1.0f + (5.0f - 50.0f / 11.0f) / (50.0f / 11.0f);
// The same formula gives 10 + 1 + 3.4 = 14.4 for 20 cents.
const float kTwenty = 10.0f + 1.0f + (20.0f - 50.0f / 11.0f) / (50.0f / 11.0f);

// A visible bar moves at most 0.9 segments a tick: towards 11.1 it goes 10, 10.9, 11.1 and then
// rests. Flat readings mirror this around 10, so −5 cents ends at 20 − 11.1 = 8.9. A hidden bar
// skips the glide and goes straight to 14.4. Both arrows together mean in tune, which holds up to
// 50/11, about 4.55 cents, so 4.5 still counts. The case names become test names, so they must be
// unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Panel, TunerReadings,
    testing::Values(
        ReadingCase{"PlusFourAndAHalfIsInTune", {{4.5f, 10, true, true}, {4.5f, 10, true, true}}},
        ReadingCase{"MinusFourAndAHalfIsInTune", {{-4.5f, 10, true, true}}},
        ReadingCase{"PlusFiveGlidesInTwoTicks",
                    {{0.0f, 10, true, true},
                     {5.0f, 10.9f, false, true},
                     {5.0f, kFive, false, true},
                     {5.0f, kFive, false, true}}},
        ReadingCase{"MinusFiveGlidesDown",
                    {{0.0f, 10, true, true}, {-5.0f, 9.1f, true, false}, {-5.0f, 20.0f - kFive, true, false}}},
        ReadingCase{"AHiddenReadoutJumpsToItsFirstNote",
                    {{0.0f, 10, true, true}, {std::nullopt, -1, false, false}, {20.0f, kTwenty, false, true}}},
        ReadingCase{"ALostNoteHidesAtOnce", {{20.0f, kTwenty, false, true}, {std::nullopt, -1, false, false}}},
        ReadingCase{"AReadingThatIsNotANumberHides",
                    {{0.0f, 10, true, true}, {std::nanf(""), -1, false, false}, {0.0f, 10, true, true}}}),
    [](const testing::TestParamInfo<ReadingCase>& generated) { return std::string(generated.param.name); });

TEST(TunerReadout, SwitchedOnWithNoInputShowsAnInTuneAForTwelveTicksThenHides)
{
    Screen screen;
    auto& tools = screen.open();
    EXPECT_TRUE(tools.tunerNote->isHidden()) << "hidden before the tuner is on";
    // Setting the value only moves the switch; the handler is called by hand, as a touch would do,
    // to start the engine's tuner and the readout.
    tools.tunerActive->setValue(1);
    tools.onTunerActive();
    EXPECT_EQ(screen.engine.calls.back(), "setTunerActive 1");
    screen.betweenTicks();
    // No note is scripted, so all that shows here is the start-up display, in the middle of the
    // panel's scale and on the mini tuner alike.
    for (int tick = 1; tick <= ToolsViewController::kStayOnTicks; ++tick) {
        SCOPED_TRACE(tick);
        screen.host.advance(ToolsViewController::kTickSeconds);
        EXPECT_FALSE(tools.tunerNote->isHidden());
        EXPECT_EQ(tools.tunerNote->text(), "A");
        EXPECT_EQ(tools.tunerLevel->value(), 10.0f);
        EXPECT_FALSE(screen.main->mini.note->isHidden());
        EXPECT_EQ(screen.main->mini.note->text(), "A");
    }
    // The thirteenth tick is the first without a stay-on tick left, and it hides both tuners.
    screen.host.advance(ToolsViewController::kTickSeconds);
    EXPECT_TRUE(tools.tunerNote->isHidden()) << "0.48 s without a note";
    EXPECT_TRUE(tools.tunerLevel->isHidden());
    EXPECT_TRUE(screen.main->mini.note->isHidden());
    EXPECT_TRUE(screen.main->mini.bar->isHidden());

    // A note found ends the start-up display: losing it hides the readout at once.
    tools.tunerRemoteTrigger();
    // The first trigger switched the tuner off and this one switches it on again, which starts the
    // start-up display afresh.
    tools.tunerRemoteTrigger();
    screen.betweenTicks();
    screen.engine.basicTunerNote = "G";
    screen.host.advance(ToolsViewController::kTickSeconds);
    EXPECT_EQ(tools.tunerNote->text(), "G");
    EXPECT_EQ(screen.main->mini.note->text(), "G");
    screen.engine.basicTunerNote.reset();
    // This is only the second tick since the restart. Had the stay-on count still been running,
    // the A would show here; instead one tick without a note hides the readout.
    screen.host.advance(ToolsViewController::kTickSeconds);
    EXPECT_TRUE(tools.tunerNote->isHidden());
}

TEST(TunerReadout, TheMiniTunerUsesTheShortScaleOnlyOnTheStandardFullAndFreeTablets)
{
    // The window is 50 cents divided by the number of segments, 11 or 23, and the middle is the
    // index of the centre segment, 5 or 11. Outside the window the short scale takes 50/6 cents a
    // segment and the long one 50/12.
    const struct {
        const char* model;
        const char* edition;
        float window, step, middle;
    } cases[] = {
        {"pad", "tonewellpadfull", 50.0f / 11, 50.0f / 6, 5},
        {"pad", "tonewellpadfree", 50.0f / 11, 50.0f / 6, 5},
        {"pad", "tonewellpadle", 50.0f / 23, 50.0f / 12, 11},
        {"pad", "tonewelldravelpadfull", 50.0f / 23, 50.0f / 12, 11},
        {"phone", "tonewellfull", 50.0f / 23, 50.0f / 12, 11},
        {"phone", "tonewellfree", 50.0f / 23, 50.0f / 12, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        Screen screen(c.model, c.edition);
        auto& tools = screen.open();
        tools.tunerRemoteTrigger();
        screen.betweenTicks();
        screen.engine.basicTunerNote = "D";
        // Just inside the window, then 20 cents sharp: one tick each, glides of at most 0.9.
        screen.engine.basicTunerCents = c.window - 0.01f;
        screen.host.advance(ToolsViewController::kTickSeconds);
        // A reading a hundredth of a cent inside the window must aim at the middle exactly and
        // show both arrows.
        EXPECT_FLOAT_EQ(tools.miniReadout().target(), c.middle);
        EXPECT_EQ(screen.main->mini.bar->value(), c.middle);
        EXPECT_FALSE(screen.main->mini.leftArrow->isHidden());
        EXPECT_FALSE(screen.main->mini.rightArrow->isHidden());
        screen.engine.basicTunerCents = 20;
        screen.host.advance(ToolsViewController::kTickSeconds);
        // On the short scale 20 cents aims at 5 + 1 + 15.45 / 8.33 = 7.85, on the long one at 11 +
        // 1 + 17.83 / 4.17 = 16.28.
        EXPECT_NEAR(tools.miniReadout().target(), c.middle + 1 + (20 - c.window) / c.step, 1e-4);
        // Both targets are further than 0.9 segments away, so after one tick the bar has moved by
        // just that step, while the arrows already follow the new reading.
        EXPECT_NEAR(tools.miniReadout().actual(), c.middle + 0.9f, 1e-4);
        EXPECT_TRUE(screen.main->mini.leftArrow->isHidden());
        EXPECT_FALSE(screen.main->mini.rightArrow->isHidden());
        // The panel's own bar keeps its scale whatever the build.
        EXPECT_NEAR(tools.panelReadout().target(), 10 + 1 + (20 - 50.0f / 11) / (50.0f / 11), 1e-4);
    }
}

TEST(TunerReadout, TheRemoteTriggerTogglesTheSwitchAndTheMainScreensSwitchFollows)
{
    Screen screen;
    auto& tools = screen.open();
    // Switching on twice shows that the trigger flips the current state and that the readout can
    // be started again after a stop.
    for (const float expected : {1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(expected);
        tools.tunerRemoteTrigger();
        EXPECT_EQ(tools.tunerActive->value(), expected);
        EXPECT_EQ(screen.main->mini.tunerSwitch->value(), expected);
        EXPECT_EQ(screen.engine.calls.back(), std::string("setTunerActive ") + (expected != 0 ? "1" : "0"));
        EXPECT_EQ(tools.isReadoutRunning(), expected != 0);
    }
    // The full tuner's switch reaches the panel only when it changes something.
    const std::size_t before = screen.engine.calls.size();
    // The loop ended with the tuner on, so asking for on changes nothing and must not reach the
    // engine a second time.
    tools.tunerRemoteTriggerWithValue(true);
    EXPECT_EQ(screen.callsFrom(before), std::vector<std::string>{});
    tools.tunerRemoteTriggerWithValue(false);
    EXPECT_EQ(screen.callsFrom(before), std::vector<std::string>{"setTunerActive 0"});
    EXPECT_TRUE(tools.tunerNote->isHidden()) << "switching off runs one last tick, which hides the readout";
    EXPECT_EQ(screen.main->mini.tunerSwitch->value(), 0.0f);
}

} // namespace
