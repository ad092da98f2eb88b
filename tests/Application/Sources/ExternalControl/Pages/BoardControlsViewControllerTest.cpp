/*
 * Tests the foot controller's page: four tiles for the switches, two meters with labels for the
 * inputs, and two buttons for the mode. ControlsPage puts the page into a test window. The tests
 * then change the board's settings or the engine's associations and call updateGUI, or post the
 * board's notifications, press and tap, and read the result from the page's own views.
 */
#include "Application/Sources/ExternalControl/Pages/BoardControlsViewController.h"
#include "Application/Sources/ExternalControl/Stompdeck/KelvoSDSettingsModel.h"

#include "StompdeckScreen.h"

using namespace Platform::UI;
using ExternalControlTest::StompdeckScreen;
namespace Notice = StompdeckNotifications;
using Page = BoardControlsViewController;

namespace {

// The page is made as a member, so it exists before the constructor's body runs. Its view gets a
// frame and a window first, and only then is the page told that its visibility changed.
struct ControlsPage : StompdeckScreen {
    ControlsPage() : StompdeckScreen(true)
    {
        page->view()->setFrame({0, 160, 1024, 400});
        host.window().addSubview(page->view());
        page->visibilityChanged();
    }
    // Only the tiles of the switches; the names of the two inputs are read from the slider labels.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(page->tile(i)->text());
        return out;
    }
    // Switch B, or input 1 at 5, learned as a global control.
    void learnGlobal(KelvoSDSetting control, int index)
    {
        // Global controls have to be allowed for a learned one to show: with this switched off
        // again, the tile goes back to its association.
        stompdeck->setAllowGlobalControls(true);
        stompdeck->settingsModel().setValue(control, index);
    }
    // The removal alert's answer: 0 cancels, 1 is "Ok".
    void answerAlertsWith(int button)
    {
        // The policy stays in force for later alerts until a test sets another one. The button is
        // captured by value because the lambda outlives this call.
        alerts.setAnswerPolicy([button](const Platform::Alert&) { return std::optional<int>(button); });
    }
    // Sets the mode on the board, not through the page's buttons, and then has the page redraw
    // itself.
    void setMode(bool programChange)
    {
        stompdeck->setProgramChangeMode(programChange);
        page->updateGUI();
    }

    std::shared_ptr<Page> page = std::make_shared<Page>();
};

} // namespace

TEST(StompdeckBoardControls, BankTextsHaveThreeDigits)
{
    const std::pair<int, const char*> cases[] = {{1, "001"},  {9, "009"},   {10, "010"},
                                                 {99, "099"}, {100, "100"}, {999, "999"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Page::bankTextFromNumber(number), text) << number;
}

TEST(StompdeckBoardControls, InProgramChangeModeTilesShowTheBanksProgramsPlusOneLargeOnOneLine)
{
    ControlsPage screen;
    screen.setMode(true);
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"001", "002", "003", "004"})) << "programs 0 to 3";
    // Banks count from 0 and hold four programs, so bank n starts at text 4n + 1: bank 2 gives 009
    // to 012, and bank 24 gives 097 to 100.
    screen.stompdeck->setCurrentProgramChangeBankNumber(2);
    screen.page->updateGUI();
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"009", "010", "011", "012"}));
    screen.stompdeck->setCurrentProgramChangeBankNumber(24);
    screen.page->updateGUI();
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"097", "098", "099", "100"}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(screen.page->tile(i)->presetMode());
        EXPECT_FLOAT_EQ(screen.page->tile(i)->font().size(), 24);
        EXPECT_EQ(screen.page->tile(i)->maximumLines(), 1);
    }
    EXPECT_TRUE(screen.page->presetButton()->isSelected());
    EXPECT_FALSE(screen.page->directFxButton()->isSelected());

    // The answer would be "Ok", and time is given for an alert to come up, so the empty list means
    // that the press really asked nothing.
    screen.answerAlertsWith(1);
    screen.page->buttonPressed(0);
    screen.host.advance(0.2);
    EXPECT_TRUE(screen.alertSink.Shown().empty()) << "program changes are not removed from here";
}

TEST(StompdeckBoardControls, InControlChangeModeTilesNameTheBoundParametersAndATapOffersToRemoveOne)
{
    ControlsPage screen;
    // Each pair is a name and a controller number. Numbers 0 to 3 belong to the tiles and 4 to the
    // first input. "Empty none" is shown as a blank tile, just like controller 1, which has no
    // association at all.
    screen.engine.boardAssociations = {{"Lead Gain", 0}, {"Empty none", 2}, {"Delay Mix", 3}};
    screen.engine.boardAssociations.push_back({"Wah", 4});
    screen.setMode(false);
    EXPECT_EQ(screen.texts(), (std::vector<std::string>{"Lead Gain", "", "", "Delay Mix"}));
    EXPECT_EQ(screen.page->sliderLabel(0)->text(), "Wah");
    EXPECT_FALSE(screen.page->tile(0)->presetMode());
    EXPECT_FALSE(screen.page->presetButton()->isSelected());
    EXPECT_TRUE(screen.page->directFxButton()->isSelected());

    const Platform::Alert removal{"Remove association", "Would you like to remove this association?", {"Cancel", "Ok"}};
    // Button 0 is "Cancel": the question must appear once, and the engine must not be called.
    screen.answerAlertsWith(0);
    screen.page->buttonPressed(3);
    screen.host.advance(0.2);
    ASSERT_EQ(screen.alertSink.Shown().size(), 1u);
    EXPECT_EQ(screen.alertSink.Shown().back(), removal);
    EXPECT_TRUE(screen.engine.callsNamed("midiAssociationDeleteEntry").empty()) << "cancelled";

    screen.answerAlertsWith(1);
    screen.page->buttonPressed(3);
    screen.host.advance(0.2);
    // The 2 is the record's place in the list, not its controller number: "Delay Mix" comes third,
    // after the records of controllers 0 and 2.
    EXPECT_EQ(screen.engine.callsNamed("midiAssociationDeleteEntry"),
              std::vector<std::string>{"midiAssociationDeleteEntry 2 1"})
        << "the foot controller's entry of controller 3";
    EXPECT_EQ(screen.page->tile(3)->text(), "");

    // A tile without an association still asks, and then removes nothing.
    screen.page->buttonPressed(1);
    screen.host.advance(0.2);
    // One alert was cancelled, one accepted, and one was for the empty tile; still only one
    // removal reached the engine, so three of the four associations are left.
    EXPECT_EQ(screen.alertSink.Shown().size(), 3u);
    EXPECT_EQ(screen.engine.callsNamed("midiAssociationDeleteEntry").size(), 1u);
    EXPECT_EQ(screen.engine.boardAssociations.size(), 3u);
}

TEST(StompdeckBoardControls, ASwitchLearnedAsAGlobalControlShowsItsNameSmallInBothModesAndIsNeverRemoved)
{
    ControlsPage screen;
    // Switch B has both an association and a global control, and the global one must win in either
    // mode.
    screen.engine.boardAssociations = {{"Lead Gain", 1}};
    screen.learnGlobal(KelvoSDSetting::controlBankUp, 1);
    // Index 5 is the second input, so its name appears on slider label 1 and not on a tile.
    screen.learnGlobal(KelvoSDSetting::controlTuner, 5);
    for (const bool programChange : {true, false}) {
        SCOPED_TRACE(programChange);
        screen.setMode(programChange);
        EXPECT_EQ(screen.page->tile(1)->text(), "Bank Up");
        EXPECT_FALSE(screen.page->tile(1)->presetMode());
        EXPECT_FLOAT_EQ(screen.page->tile(1)->font().size(), 12);
        EXPECT_EQ(screen.page->tile(1)->maximumLines(), 2);
        // The neighbouring tile still follows the mode, so the small font and the missing preset
        // look belong to the global control alone.
        EXPECT_EQ(screen.page->tile(0)->presetMode(), programChange);
        EXPECT_EQ(screen.page->sliderLabel(1)->text(), "Tuner");
    }
    // Even with "Ok" as the answer nothing may be removed, and the question itself must not
    // appear.
    screen.answerAlertsWith(1);
    screen.page->buttonPressed(1);
    screen.host.advance(0.2);
    EXPECT_TRUE(screen.alertSink.Shown().empty());
    EXPECT_TRUE(screen.engine.callsNamed("midiAssociationDeleteEntry").empty());

    // Without global controls allowed the switch is an ordinary one again.
    screen.stompdeck->setAllowGlobalControls(false);
    screen.page->updateGUI();
    EXPECT_EQ(screen.page->tile(1)->text(), "Lead Gain");
}

TEST(StompdeckBoardControls, TwoLineNamesAreCutBetweenWordsToFitTheTile)
{
    ControlsPage screen;
    // One name fits on a single line and the other needs two.
    screen.engine.boardAssociations = {{"Chorus", 0}, {"Stomp 2 Overdrive Level Boost", 1}};
    screen.setMode(false);
    EXPECT_EQ(screen.page->tile(0)->shownLines(), std::vector<std::string>{"Chorus"});
    const auto lines = screen.page->tile(1)->shownLines();
    ASSERT_EQ(lines.size(), 2u);
    // A search that may match only at position 0, so this checks that the first line starts with
    // "Stomp".
    EXPECT_EQ(lines[0].rfind("Stomp", 0), 0u);
    EXPECT_LE(screen.page->tile(1)->font().widthOf(lines[0]), screen.page->tile(1)->bounds().width());
}

TEST(StompdeckBoardControls, MetersShowTheInputsLevelsAndAModeOrBankChangePutsThemBackToZero)
{
    ControlsPage screen;
    const auto move = [&](double input, double level) {
        screen.post(Notice::kExtSwitchValueChanged,
                    {{Notice::kExtSwitchIndexKey, input}, {Notice::kExtSwitchValueKey, level}});
    };
    // A meter has 40 bars and counts only whole ones: 0.5 · 40 gives 20, while 0.024 · 40 = 0.96
    // gives none.
    move(0, 0.5);
    move(1, 0.024);
    EXPECT_EQ(screen.page->slider(0)->barRects().size(), 20u);
    EXPECT_EQ(screen.page->slider(1)->barRects().size(), 0u);
    move(7, 1.0);
    EXPECT_EQ(screen.page->slider(1)->barRects().size(), 40u) << "any other input is the second";

    // Bars of the meter's width: 300 points less the outline make 40 bars of 7.45 points.
    const auto bars = screen.page->slider(0)->barRects();
    EXPECT_EQ(bars.front(), (Rect{2, 2, 6, 20}));
    // The twentieth bar begins after 19 steps of 7.45 points plus the inset of 2, at 143.55.
    EXPECT_FLOAT_EQ(bars.back().origin.x, 19 * (298.0f / 40) + 2);

    // Values no board sends: held to the meter, or ignored without their keys.
    move(0, 7.0);
    EXPECT_EQ(screen.page->slider(0)->barRects().size(), 40u);
    // A level that is not a number empties the meter.
    move(0, std::nan(""));
    EXPECT_EQ(screen.page->slider(0)->barRects().size(), 0u);
    // Back to a known 20 bars, so that a change by either of the incomplete notifications below
    // would be seen: 0.9 without an index would light 36 if it were taken.
    move(0, 0.5);
    screen.post(Notice::kExtSwitchValueChanged, {{Notice::kExtSwitchValueKey, 0.9}});
    screen.post(Notice::kExtSwitchValueChanged);
    EXPECT_EQ(screen.page->slider(0)->barRects().size(), 20u);

    for (const char* change :
         {Notice::kModeChanged, Notice::kProgramChangeBankNumberChanged, Notice::kControlChangeBankNumberChanged}) {
        SCOPED_TRACE(change);
        // Both levels are raised again in every round, because the round before has put them to
        // zero and the check would otherwise pass without any reset.
        move(0, 0.5);
        move(1, 0.5);
        screen.post(change);
        EXPECT_FLOAT_EQ(screen.page->slider(0)->value(), 0);
        EXPECT_FLOAT_EQ(screen.page->slider(1)->value(), 0);
    }
}

TEST(StompdeckBoardControls, TilesAreLitOnlyByTheLeds)
{
    ControlsPage screen;
    // One character per tile, from switch A to D, with 1 for a lit one.
    const auto lit = [&] {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += screen.page->tile(i)->isSelected() ? '1' : '0';
        return out;
    };
    // Only the third key is present, and the tiles whose keys are missing are not lit.
    screen.post(Notice::kServiceDidChangeLeds, {{Notice::kLedValueKeys[2], 1}});
    EXPECT_EQ(lit(), "0010");
    EXPECT_EQ(screen.page->tile(2)->textColor(), Color::white(0)) << "a lit tile writes black";
    EXPECT_EQ(screen.page->tile(0)->textColor(), screen.page->tile(0)->selectedColor());
    // A notification without any keys leaves the lights as they were.
    screen.post(Notice::kServiceDidChangeLeds);
    EXPECT_EQ(lit(), "0010");

    // A real tap at the tile's centre rather than a call to buttonPressed, so that the control's
    // own touch handling takes part.
    screen.tapAt(ExternalControlTest::ExternalControlScreen::centre(*screen.page->tile(0)));
    EXPECT_EQ(lit(), "0010") << "a touch does not light a tile";
}

TEST(StompdeckBoardControls, TheModeButtonsSwitchTheBoardsMode)
{
    ControlsPage screen;
    // The event goes straight to the button. No updateGUI follows here or below, so the page has
    // to show the new mode by itself.
    screen.page->directFxButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_FALSE(screen.stompdeck->isProgramChangeMode());
    EXPECT_TRUE(screen.page->directFxButton()->isSelected());
    screen.page->presetButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_TRUE(screen.stompdeck->isProgramChangeMode());
    EXPECT_TRUE(screen.page->presetButton()->isSelected());
    // The tiles have changed along with the buttons and show the first program of bank 0.
    EXPECT_EQ(screen.texts()[0], "001");
}
