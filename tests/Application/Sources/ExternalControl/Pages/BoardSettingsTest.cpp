/*
 * These tests drive the board settings pages through the same taps, drags and notices a player and
 * a connected board would produce. A chain of fixtures does the walking: the base one goes from
 * the shell through the panel to the settings menu, and the derived ones open one page from there
 * and keep a typed pointer to it. The tests then change state on three sides, the page's controls,
 * the fake engine and the simulated board, and check that the others follow. Pages read stored
 * state when they appear, so a test that changes the engine or the settings behind a page must
 * show it again before checking. Time passes only when a test advances it, which lets fades be
 * checked halfway.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsBacklit.h"
#include "Application/Sources/ExternalControl/Pages/BoardControlSlider.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsCell.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsPedalsCalibration.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDCalibrationViewController.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsExternalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsRangeFader.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsGlobalControls.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/VornStepSlider.h"
#include "Platform/UI/Views/BarButtonItem.h"

#include "StompdeckScreen.h"

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;
using ExternalControlTest::StompdeckScreen;

namespace {

// The settings menu as the panel's "Setup" pushes it, with a board connected.
struct BoardSettingsScreen : StompdeckScreen {
    // Follows the path a player takes, and each step depends on the one before: the board is
    // connected before the shell opens, the panel's row is selected before its Setup button is
    // pressed, and the menu is read last. The advances between the steps give each push time to
    // finish, so that top() returns the new page.
    explicit BoardSettingsScreen(bool tablet) : StompdeckScreen(tablet), shell(makeShell(tablet))
    {
        engine.stompdeckSeen = true;
        connectBoard();
        shell->open(midiSwitch);
        host.advance(1);
        shell->rootViewController()->didSelectRowAtIndexPath(*shell->rootViewController()->tableView(),
                                                             {0, ExternalControlRootViewController::kStompdeckRow});
        host.advance(1);
        auto panel = std::dynamic_pointer_cast<ExternalControlStompdeckViewController>(
            shell->rootViewController()->stompDeckViewController());
        panel->navigationItem().rightBarButtonItem->perform();
        host.advance(1);
        // The cast gives null when something other than the settings menu is on top, so a test can
        // check this pointer to see whether the walk succeeded.
        menu = std::dynamic_pointer_cast<BoardSettingsViewController>(top());
    }
    ViewController::Ptr top() const { return shell->navigationController()->topViewController(); }
    std::shared_ptr<BoardSettingsCell> cell(int row) const
    {
        return std::dynamic_pointer_cast<BoardSettingsCell>(menu->tableView()->cellForRow({0, row}));
    }
    // Taps the middle of the row's cell instead of calling the table's delegate, so the touch has
    // to reach the cell on the screen. The row must therefore be scrolled into view first if the
    // table is too short to show it.
    void open(BoardSettingsViewController::Row row)
    {
        tapAt(centre(*cell(row)));
        host.advance(1);
    }

    std::shared_ptr<ExternalControlViewController> shell;
    std::shared_ptr<BoardSettingsViewController> menu;
};

using Global = BoardSettingsGlobalControls;

struct GlobalControlsScreen : BoardSettingsScreen {
    // The page pointer comes from whatever the tap left on top and is null if that is another
    // page, so tests assert it before using it.
    explicit GlobalControlsScreen(bool tablet = true) : BoardSettingsScreen(tablet)
    {
        open(BoardSettingsViewController::kGlobalControlsRow);
        page = std::dynamic_pointer_cast<Global>(top());
    }
    // Leaves the page and comes back, so it reads the sources again.
    void reshow()
    {
        // Popping without animation and tapping the row again goes through the page's normal
        // appearance. The page pointer is replaced afterwards, so references to labels or buttons
        // should be taken after this call, not kept across it.
        shell->navigationController()->popViewController(false);
        host.advance(1);
        open(BoardSettingsViewController::kGlobalControlsRow);
    }
    std::shared_ptr<Global> page;
};

} // namespace

TEST(BoardSettingsMenu, SetupPushesFourNamedRowsThatPushTheirPagesAndABlankOneThatDoesNothing)
{
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        BoardSettingsScreen screen(tablet);
        ASSERT_NE(screen.menu, nullptr) << "Setup pushes the settings menu";
        auto& table = *screen.menu->tableView();
        ASSERT_EQ(table.numberOfRowsInSection(0), 5);
        // A phone row takes a quarter of the table, so five rows of that height need 1.25 times
        // the visible space. That is why the loop below scrolls to a row before looking up its
        // cell and tapping it.
        EXPECT_FLOAT_EQ(table.rectForRow({0, 0}).height(), tablet ? 117.0f : table.frame().height() / 4);

        const struct {
            BoardSettingsViewController::Row row;
            const char* name;
            const char* title;
        } rows[] = {
            {BoardSettingsViewController::kGlobalControlsRow, "GLOBAL CONTROLS", "Global Controls"},
            {BoardSettingsViewController::kBacklitRow, "BACKLIT", "Backlit"},
            {BoardSettingsViewController::kExternalControlsRow, "EXTERNAL CONTROLS", "External Controls"},
            {BoardSettingsViewController::kCalibrationRow, "EXT. PEDALS CALIBRATION", "Ext. Pedals Calibration"},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.name);
            table.scrollToRow({0, r.row}, TableScrollPosition::Middle, false);
            const auto cell = screen.cell(r.row);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), r.name);
            EXPECT_EQ(cell->textLabel()->font().name(), "system-bold");
            EXPECT_FLOAT_EQ(cell->textLabel()->font().size(), 14);
            EXPECT_EQ(cell->textLabel()->textColor(), Color::white(1));
            EXPECT_FALSE(cell->arrow()->isHidden());
            screen.open(r.row);
            EXPECT_EQ(screen.top()->title(), r.title);
            screen.shell->navigationController()->popViewController(false);
            screen.host.advance(1);
            // Comparing pointers proves that the pop returned to the same menu object, which the
            // next pass of the loop needs because its cell lookups go through screen.menu.
            EXPECT_EQ(screen.top(), screen.menu);
        }

        table.scrollToRow({0, BoardSettingsViewController::kBlankRow}, TableScrollPosition::Bottom, false);
        const auto blank = screen.cell(BoardSettingsViewController::kBlankRow);
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->textLabel()->text(), "");
        EXPECT_TRUE(blank->arrow()->isHidden());
        // The tap goes through the same helper as the named rows, including the wait, so a push
        // would have had time to show up as a different top page.
        screen.open(BoardSettingsViewController::kBlankRow);
        EXPECT_EQ(screen.top(), screen.menu) << "the blank row pushes nothing";
    }
}

TEST(BoardSettingsBacklitPage, FifteenStopsShowTheStoredIntensityAndTheSwitchLightsTheBoardOrGreysThemOut)
{
    BoardSettingsScreen screen(true);
    screen.open(BoardSettingsViewController::kBacklitRow);
    auto page = std::dynamic_pointer_cast<BoardSettingsBacklit>(screen.top());
    ASSERT_NE(page, nullptr);
    auto& slider = *page->intensitySlider();
    ASSERT_EQ(slider.values().size(), 15u);
    // Stops are indexed from 0 but labelled and valued from 1, so index 0 is "1" and index 14 is
    // "15". The stored intensity is the index, not the label: choosing index 9 below stores 9
    // although that stop reads "10".
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(slider.values()[static_cast<std::size_t>(i)].label, std::to_string(i + 1));
        EXPECT_EQ(slider.values()[static_cast<std::size_t>(i)].value, VornStepSliderStop::Value{i + 1});
    }
    EXPECT_FLOAT_EQ(slider.labelOfStop(0)->font().size(), 12);
    EXPECT_EQ(slider.labelOfStop(0)->textColor(), Color::white(0.58f));
    EXPECT_EQ(slider.selectedIndex(), 5) << "the first launch's intensity";
    EXPECT_EQ(page->backlightSwitch()->value(), 1.0f);
    EXPECT_FLOAT_EQ(slider.alpha(), 1.0f);

    // A new stop goes to the board and into the stored settings.
    slider.setSelectedIndex(9);
    // The index is set from code, so the value-changed event is sent by hand to stand for the
    // player's finger. It is this event that the page's handler answers by passing the intensity
    // on.
    slider.sendActionsForControlEvents(kValueChanged);
    screen.run(0.5);
    EXPECT_EQ(screen.stompdeck->getBacklightIntensity(), 9);
    // Masking with the backlight bit keeps the check independent of the other lights reported in
    // the same status value.
    EXPECT_NE(screen.board.ledsStatus() & StompdeckProtocol::kBacklightStatusBit, 0);

    screen.tapAt(ExternalControlScreen::centre(*page->backlightSwitch()));
    screen.run(0.5);
    EXPECT_FALSE(screen.stompdeck->isBacklightEnabled());
    EXPECT_EQ(screen.board.ledsStatus() & StompdeckProtocol::kBacklightStatusBit, 0) << "the board's light went out";
    // Greying out has two halves that must change together: half alpha shows that the slider is
    // off, and disabled interaction keeps touches from altering the intensity while the light is
    // out.
    EXPECT_FLOAT_EQ(slider.alpha(), 0.5f);
    EXPECT_FALSE(slider.isUserInteractionEnabled());

    screen.tapAt(ExternalControlScreen::centre(*page->backlightSwitch()));
    screen.run(0.5);
    EXPECT_TRUE(screen.stompdeck->isBacklightEnabled());
    EXPECT_NE(screen.board.ledsStatus() & StompdeckProtocol::kBacklightStatusBit, 0);
    EXPECT_FLOAT_EQ(slider.alpha(), 1.0f);
    EXPECT_TRUE(slider.isUserInteractionEnabled());
    // Switching off and on again must not lose the chosen stop, so the slider still stands at 9
    // and not at the first launch's 5.
    EXPECT_EQ(slider.selectedIndex(), 9);
}

TEST(BoardSettingsBacklitPage, AStoredIntensityOutOfTheStopsShowsAtTheNearestEnd)
{
    // The valid indices run from 0 to 14. A stored 40 is therefore shown at 14 and a stored -3 at
    // 0, so a setting outside the range still gives the slider a real stop to select.
    for (const auto& [stored, shown] : {std::pair{40, 14}, std::pair{-3, 0}}) {
        SCOPED_TRACE(stored);
        BoardSettingsScreen screen(false);
        // The value is written straight into the settings model before the page opens, because
        // going through the slider could never produce an index outside its stops.
        screen.stompdeck->settingsModel().setBacklightIntensity(stored);
        screen.open(BoardSettingsViewController::kBacklitRow);
        auto page = std::dynamic_pointer_cast<BoardSettingsBacklit>(screen.top());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->intensitySlider()->selectedIndex(), shown);
    }
}

TEST(BoardSettingsGlobalControlsPage, EachControlShowsItsSourceOrALearnButton)
{
    GlobalControlsScreen screen;
    ASSERT_NE(screen.page, nullptr);
    EXPECT_EQ(screen.page->title(), "Global Controls");
    const struct {
        int source;
        const char* shown; // empty: the learn button instead
    } sources[] = {
        {-1, ""},      {0, "A"},      {1, "B"}, {2, "C"},   {3, "D"},
        {4, "Ext. 1"}, {5, "Ext. 2"}, {6, "6"}, {42, "42"}, {-7, "-7"},
    };
    // One control is enough to cover the naming of sources: 0 to 3 become letters, 4 and 5 the two
    // external inputs, and other numbers are printed as they are. Only -1 in this list means
    // unassigned; -7 is negative too, yet it appears as "-7" and hides the learn button.
    for (const auto& s : sources) {
        SCOPED_TRACE(s.source);
        screen.engine.boardGlobalCC[Global::kRecord] = s.source;
        // Writing to the engine's table sends no notice, so the page has to appear again before
        // its label can reflect the new source.
        screen.reshow();
        const auto& label = *screen.page->sourceLabel(Global::kRecord);
        const bool none = *s.shown == '\0';
        EXPECT_EQ(label.isHidden(), none);
        EXPECT_EQ(screen.page->learnButton(Global::kRecord)->isHidden(), !none);
        if (!none) {
            EXPECT_EQ(label.text(), s.shown);
        }
    }

    // The tags are spelled out as numbers so that renumbering the controls fails here. They reach
    // the engine as the control's index: pressing the tuner's learn button, tag 2, is recorded
    // further down as "midiSettingLearnStart 2 1".
    const struct {
        Global::GlobalControl control;
        int tag;
    } tags[] = {{Global::kTuner, 2},  {Global::kPlay, 3},     {Global::kRewind, 5},
                {Global::kRecord, 4}, {Global::kPresetUp, 0}, {Global::kPresetDown, 1},
                {Global::kBankUp, 6}, {Global::kBankDown, 7}, {Global::kSwitchMode, 8}};
    for (const auto& t : tags) {
        EXPECT_EQ(screen.page->learnButton(t.control)->tag(), t.tag);
        EXPECT_EQ(screen.page->clearButton(t.control)->tag(), t.tag);
    }
}

TEST(BoardSettingsGlobalControlsPage, TurningThemOffGreysEveryRowOutAndTellsTheFacade)
{
    GlobalControlsScreen screen;
    ASSERT_NE(screen.page, nullptr);
    // Starts from a known "on" state, then shows the page again so that its switch and rows are
    // built from it. Without this the first tap could turn the controls on instead of off.
    screen.stompdeck->setAllowGlobalControls(true);
    screen.reshow();
    const auto& learn = *screen.page->learnButton(Global::kTuner);
    EXPECT_FLOAT_EQ(learn.alpha(), 1.0f);

    screen.tapAt(ExternalControlScreen::centre(*screen.page->enableSwitch()));
    EXPECT_FALSE(screen.stompdeck->allowGlobalControls());
    // The engine records each call as its name followed by its arguments, so the trailing 0 or 1
    // is the new state. Checking the last entry ignores whatever opening the page had recorded.
    EXPECT_EQ(screen.engine.calls.back(), "enableStompdeckGlobalAssociations 0");
    // The tuner and the switch mode control carry tags 2 and 8, so the check touches two separate
    // rows and not just one.
    for (const auto control : {Global::kTuner, Global::kSwitchMode}) {
        EXPECT_FLOAT_EQ(screen.page->learnButton(control)->alpha(), 0.4f);
        EXPECT_FLOAT_EQ(screen.page->clearButton(control)->alpha(), 0.4f);
        EXPECT_FLOAT_EQ(screen.page->sourceLabel(control)->alpha(), 0.4f);
        EXPECT_FALSE(screen.page->learnButton(control)->isUserInteractionEnabled());
    }

    screen.tapAt(ExternalControlScreen::centre(*screen.page->enableSwitch()));
    EXPECT_TRUE(screen.stompdeck->allowGlobalControls());
    EXPECT_EQ(screen.engine.calls.back(), "enableStompdeckGlobalAssociations 1");
    EXPECT_FLOAT_EQ(learn.alpha(), 1.0f);
    EXPECT_TRUE(learn.isUserInteractionEnabled());
}

TEST(BoardSettingsGlobalControlsPage, ALearnShowsItsSourceOnCompletionAndNothingElseStartsMeanwhile)
{
    GlobalControlsScreen screen;
    ASSERT_NE(screen.page, nullptr);
    // Play is given source 1, shown as "B", so that the blocked clear further down has something
    // it could wrongly remove.
    screen.engine.boardGlobalCC[Global::kPlay] = 1;
    screen.reshow();
    // Emptying the log after the page is shown lets the next checks compare the whole list, so an
    // extra or repeated call fails the test as well as a missing one.
    screen.engine.calls.clear();

    screen.page->learnButton(Global::kTuner)->sendActionsForControlEvents(kTouchUpInside);
    // The first number is the control's tag. The second is 1 for this page's learns and clears,
    // where the MIDI Setup page sends 0, which keeps the two sets of assignments apart.
    EXPECT_EQ(screen.engine.calls, (std::vector<std::string>{"midiSettingLearnStart 2 1"}));
    // While it runs, another learn and a clear do nothing.
    screen.page->learnButton(Global::kBankUp)->sendActionsForControlEvents(kTouchUpInside);
    screen.page->clearButton(Global::kPlay)->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(screen.engine.calls.size(), 1u);
    EXPECT_EQ(screen.page->sourceLabel(Global::kPlay)->text(), "B");

    // The facade learned switch C and says so.
    screen.engine.settingLearnActive = false;
    screen.engine.boardGlobalCC[Global::kTuner] = 2;
    screen.engine.notices.Post(Global::kLearnCompleteNotification, nullptr);
    EXPECT_EQ(screen.page->sourceLabel(Global::kTuner)->text(), "C");
    EXPECT_FALSE(screen.page->sourceLabel(Global::kTuner)->isHidden());
    EXPECT_TRUE(screen.page->learnButton(Global::kTuner)->isHidden());

    // No notice is posted after this press, so the page has to refresh the row itself for the
    // learn button to come back.
    screen.page->clearButton(Global::kTuner)->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(screen.engine.calls.back(), "midiSettingClear 2 1");
    EXPECT_TRUE(screen.page->sourceLabel(Global::kTuner)->isHidden());
    EXPECT_FALSE(screen.page->learnButton(Global::kTuner)->isHidden());
}

TEST(BoardSettingsGlobalControlsPage, LeavingThePageClosesALearnOnATabletOnly)
{
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        GlobalControlsScreen screen(tablet);
        int closes = 0;
        // The observer is declared after the counter it captures by reference, so it is destroyed
        // first and the counter outlives it.
        const auto observer = screen.engine.notices.AddObserver(Global::kCloseLearnNotification,
                                                                [&](const Platform::Notification&) { ++closes; });
        screen.shell->navigationController()->popViewController(false);
        screen.host.advance(1);
        // Leaving the page posts the closing notice exactly once on a tablet and not at all on a
        // phone; counting instead of setting a flag also catches a second post.
        EXPECT_EQ(closes, tablet ? 1 : 0);
    }
}

namespace {

struct ExternalControlsScreen : BoardSettingsScreen {
    ExternalControlsScreen() : BoardSettingsScreen(false)
    {
        open(BoardSettingsViewController::kExternalControlsRow);
        page = std::dynamic_pointer_cast<BoardSettingsExternalControls>(top());
    }
    // A drag straight up (negative: down) from the fader's centre.
    void dragUp(const BoardSettingsRangeFader& fader, float points)
    {
        // The drag starts at the fader's centre whatever value it holds, so the result depends on
        // the distance moved and not on where the finger lands. Screen y grows downwards, hence
        // the subtraction for an upward drag.
        const auto from = ExternalControlScreen::centre(fader);
        host.advance(1);
        host.drag(from, {from.x, from.y - points});
        host.advance(0.5);
    }
    std::shared_ptr<BoardSettingsExternalControls> page;
};

} // namespace

TEST(BoardSettingsExternalControlsPage, TypeAndModeButtonsSetTheInputOfTheirTagAndAPedalGreysItsModesOut)
{
    ExternalControlsScreen screen;
    ASSERT_NE(screen.page, nullptr);
    EXPECT_EQ(screen.page->title(), "External Controls");
    // Inputs count from 0 while tags count from 1, so input 0 has tag 1. Each pass ends by making
    // its input a pedal again, which the check of the other input relies on in the second pass.
    for (int input : {0, 1}) {
        SCOPED_TRACE(input);
        const auto& c = screen.page->column(input);
        EXPECT_EQ(c.switchType->tag(), input + 1);
        EXPECT_TRUE(c.pedalType->isSelected()) << "a pedal on first launch";
        EXPECT_FLOAT_EQ(c.latchMode->alpha(), 0.4f);
        EXPECT_FALSE(c.momentaryMode->isUserInteractionEnabled());

        c.switchType->sendActionsForControlEvents(kTouchUpInside);
        // The stored type is a flag: true for a pedal, false for a switch. The mode is a flag as
        // well, true for momentary and false for latch, and its buttons respond only while the
        // input is a switch.
        EXPECT_FALSE(screen.stompdeck->getExtPedalType(input));
        EXPECT_TRUE(screen.stompdeck->getExtPedalType(1 - input)) << "the other input stays a pedal";
        EXPECT_FLOAT_EQ(c.latchMode->alpha(), 1.0f);
        EXPECT_TRUE(c.momentaryMode->isUserInteractionEnabled());

        c.momentaryMode->sendActionsForControlEvents(kTouchUpInside);
        EXPECT_TRUE(screen.stompdeck->getExtPedalMode(input));
        EXPECT_TRUE(c.momentaryMode->isSelected());
        c.latchMode->sendActionsForControlEvents(kTouchUpInside);
        EXPECT_FALSE(screen.stompdeck->getExtPedalMode(input));

        c.pedalType->sendActionsForControlEvents(kTouchUpInside);
        EXPECT_TRUE(screen.stompdeck->getExtPedalType(input));
        EXPECT_FLOAT_EQ(c.momentaryMode->alpha(), 0.4f);
    }
}

// Each point of travel is worth 0.5, so 10 points up from 50 gives 50 + 5 = 55. The last two cases
// overshoot: 20 - 50 = -30 is held at 0 and 90 + 30 = 120 at 100.
TEST(BoardSettingsExternalControlsPage, RangeDragsMoveHalfAPercentAPointAndStopAtTheEnds)
{
    const struct {
        const char* what;
        int start;
        float up;
        int stored;
    } drags[] = {
        {"10 points up from 50", 50, 10, 55},
        {"10 points down from 50", 50, -10, 45},
        {"down past 0", 20, -100, 0},
        {"up past 100", 90, 60, 100},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        ExternalControlsScreen screen;
        ASSERT_NE(screen.page, nullptr);
        screen.stompdeck->setExtPedalMinOutputValue(1, d.start);
        screen.stompdeck->setExtPedalMaxOutputValue(1, d.start);
        // The values were stored behind the open page, so viewWillAppear is called directly to
        // make the faders load them before the drag.
        screen.page->viewWillAppear(false);
        screen.dragUp(*screen.page->column(1).minimum, d.up);
        EXPECT_EQ(screen.stompdeck->getExtPedalMinOutputValue(1), d.stored);
        screen.dragUp(*screen.page->column(1).maximum, d.up);
        EXPECT_EQ(screen.stompdeck->getExtPedalMaxOutputValue(1), d.stored);
        EXPECT_EQ(screen.stompdeck->getExtPedalMinOutputValue(0), 0) << "input 1 is left alone";
        // The handle's art rides from the fader's bottom at 0 to its top at 100.
        const auto& fader = *screen.page->column(1).maximum;
        EXPECT_FALSE(fader.handle()->image().isNull());
        const Rect handle = fader.handle()->frame();
        const float fromTop = handle.minY(), fromBottom = fader.bounds().height() - handle.maxY();
        // Dividing by the free travel, the space above the handle plus the space below, takes the
        // handle's own height out of the sum. With 55 stored, 45% of that travel lies above it; at
        // 100 nothing does.
        EXPECT_NEAR(fromTop / (fromTop + fromBottom), 1 - static_cast<float>(d.stored) / 100, 1e-3);
    }

    // A minimum dragged above the maximum is kept as it is.
    ExternalControlsScreen screen;
    screen.stompdeck->setExtPedalMinOutputValue(0, 40);
    screen.stompdeck->setExtPedalMaxOutputValue(0, 50);
    screen.page->viewWillAppear(false);
    // 40 points add 20 to the minimum, giving 60 against a maximum of 50. Neither value is
    // swapped, limited or pushed along by the other.
    screen.dragUp(*screen.page->column(0).minimum, 40);
    EXPECT_EQ(screen.stompdeck->getExtPedalMinOutputValue(0), 60);
    EXPECT_EQ(screen.stompdeck->getExtPedalMaxOutputValue(0), 50);
}

namespace {

using Dialog = KelvoSDCalibrationViewController;
namespace Notice = StompdeckNotifications;

struct CalibrationScreen : BoardSettingsScreen {
    CalibrationScreen() : BoardSettingsScreen(true)
    {
        open(BoardSettingsViewController::kCalibrationRow);
        page = std::dynamic_pointer_cast<BoardSettingsPedalsCalibration>(top());
        // The callback captures this, so the fixture must stay where it was built while the
        // observer is held. Counting the notices lets tests show that a dialog reports its closing
        // once, not twice.
        closedObserver = engine.notices.AddObserver(Dialog::kClosedNotification,
                                                    [this](const Platform::Notification&) { ++closed; });
    }
    // Waits exactly one fade, so the dialog has finished appearing when the test goes on. The
    // first calibration test presses the button itself because it needs to look at the dialog
    // during the fade.
    void start(int input)
    {
        page->startButton(input)->sendActionsForControlEvents(kTouchUpInside);
        host.advance(Dialog::kFadeSeconds);
    }
    // Moves the pedal on the simulated board, not in the app, so the raw byte of 0 to 255 takes
    // the whole way in. The short run gives it time to arrive.
    void move(int input, std::uint8_t raw)
    {
        board.moveInput(input, raw);
        run(0.1);
    }
    // Ready means both enabled and fully opaque. A false result tells only that at least one of
    // the two is missing, so the first test also checks the off state's half alpha and disabled
    // flag separately.
    static bool okOn(const Dialog& dialog)
    {
        return dialog.okButton()->isEnabled() && dialog.okButton()->alpha() == 1.0f;
    }
    std::shared_ptr<BoardSettingsPedalsCalibration> page;
    Platform::NotificationObserver closedObserver;
    int closed = 0;
};

} // namespace

TEST(BoardSettingsPedalsCalibrationPage, CalibratingInputOneStoresTheRawEndsStepByStep)
{
    CalibrationScreen screen;
    ASSERT_NE(screen.page, nullptr);
    EXPECT_EQ(screen.page->title(), "Ext. Pedals Calibration");
    EXPECT_EQ(screen.page->startButton(0)->tag(), 1);

    // Two quick presses open one dialog, fading in.
    screen.page->startButton(0)->sendActionsForControlEvents(kTouchUpInside);
    const auto dialog = screen.page->dialog();
    ASSERT_NE(dialog, nullptr);
    screen.page->startButton(0)->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(screen.page->dialog(), dialog);
    EXPECT_LT(dialog->view()->presentedAlpha(), 0.5f);
    screen.host.advance(Dialog::kFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(dialog->view()->presentedAlpha(), 1.0f);
    EXPECT_EQ(dialog->view()->superview(), screen.page->view());

    EXPECT_EQ(dialog->titleLabel()->text(), "EXTERNAL PEDAL 1 CALIBRATION");
    EXPECT_EQ(dialog->messageLabel()->text(), "Set external pedal 1 to its minimum value, then press OK.");
    EXPECT_FLOAT_EQ(dialog->okButton()->alpha(), 0.5f);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    // The other input's calibration report is not this dialog's.
    screen.post(Notice::kExtPedalDidCalibration, {{Notice::kExtSwitchIndexKey, 5}});
    EXPECT_FALSE(CalibrationScreen::okOn(*dialog));

    screen.move(0, 30);
    EXPECT_TRUE(CalibrationScreen::okOn(*dialog));
    dialog->okButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(screen.stompdeck->settingsModel().extPedalMinValue(0), 30);
    EXPECT_FALSE(CalibrationScreen::okOn(*dialog)) << "off until the pedal moves again";
    // The dialog fades out and in again between the steps, taking two fade lengths. One fade plus
    // 0.05 seconds lands just after the turning point, where the alpha is still low; the second
    // wait completes the way back.
    screen.host.advance(Dialog::kFadeSeconds + 0.05);
    EXPECT_LT(dialog->view()->presentedAlpha(), 0.5f) << "faded out between the steps";
    screen.host.advance(Dialog::kFadeSeconds + 0.05);
    EXPECT_FLOAT_EQ(dialog->view()->presentedAlpha(), 1.0f);
    EXPECT_EQ(dialog->messageLabel()->text(), "Set external pedal 1 to its maximum value, then press OK.");
    EXPECT_FALSE(CalibrationScreen::okOn(*dialog));

    screen.move(0, 220);
    EXPECT_TRUE(CalibrationScreen::okOn(*dialog));
    dialog->okButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_EQ(screen.stompdeck->settingsModel().extPedalMaxValue(0), 220);
    // The page lets go of its dialog on the last OK, but the local pointer keeps the object alive,
    // so its view can still be checked for having left the page.
    EXPECT_EQ(screen.page->dialog(), nullptr);
    EXPECT_EQ(dialog->view()->superview(), nullptr);
    EXPECT_EQ(screen.closed, 1);

    // Calibration is over: the pedal plays again and its meter follows it.
    screen.move(0, 125);
    // The stored ends now scale the meter: (125 - 30) / (220 - 30) = 95 / 190 = 0.5. With the
    // uncalibrated maximum of 255 the result would fall outside the tolerance.
    EXPECT_NEAR(screen.page->meter(0)->value(), 0.5f, 0.01f);
}

TEST(BoardSettingsPedalsCalibrationPage, InputTwoCalibratesWithItsOwnIndexWhileInputOnesMeterFollows)
{
    CalibrationScreen screen;
    ASSERT_NE(screen.page, nullptr);
    screen.start(1);
    const auto dialog = screen.page->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "EXTERNAL PEDAL 2 CALIBRATION");

    // Both inputs move while only the second calibrates. Its raw 90 goes to the calibration and
    // leaves its meter at 0, while the first input's 255 is ordinary play and fills its own meter.
    screen.move(1, 90);
    screen.move(0, 255);
    EXPECT_EQ(screen.stompdeck->lastCalibrationValue(1), 90);
    EXPECT_FLOAT_EQ(screen.page->meter(1)->value(), 0.0f) << "the calibrating input's meter stands still";
    EXPECT_FLOAT_EQ(screen.page->meter(0)->value(), 1.0f) << "the other input's meter follows it";
    EXPECT_TRUE(CalibrationScreen::okOn(*dialog));
    dialog->cancelButton()->sendActionsForControlEvents(kTouchUpInside);
}

TEST(BoardSettingsPedalsCalibrationPage, CancelTheRadioOffOrLeavingThePageCloseTheDialogKeepingAStoredMinimum)
{
    const struct {
        const char* what;
        // Each way of ending takes the screen as a parameter because every case builds a fresh
        // one, so nothing stored by one case reaches the next.
        std::function<void(CalibrationScreen&)> end;
    } ends[] = {
        {"cancel",
         [](CalibrationScreen& s) { s.page->dialog()->cancelButton()->sendActionsForControlEvents(kTouchUpInside); }},
        {"radio off", [](CalibrationScreen& s) { s.post(Notice::kBluetoothPoweredOff); }},
        {"leaving the page",
         [](CalibrationScreen& s) {
             s.shell->navigationController()->popViewController(false);
             s.host.advance(1);
         }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.what);
        CalibrationScreen screen;
        ASSERT_NE(screen.page, nullptr);
        screen.start(0);
        screen.move(0, 40);
        screen.page->dialog()->okButton()->sendActionsForControlEvents(kTouchUpInside);
        // Covers the fade out and the fade in with a margin, so the dialog is waiting for the
        // maximum when it is ended. The minimum of 40 has been stored by then and the maximum is
        // still the untouched 255.
        screen.host.advance(2 * Dialog::kFadeSeconds + 0.1);
        e.end(screen);
        EXPECT_EQ(screen.page->dialog(), nullptr);
        EXPECT_EQ(screen.closed, 1);
        EXPECT_EQ(screen.stompdeck->settingsModel().extPedalMinValue(0), 40);
        EXPECT_EQ(screen.stompdeck->settingsModel().extPedalMaxValue(0), 255);

        // The calibration stopped: a new raw value is no longer taken as an end.
        screen.move(0, 200);
        // The last calibration value stays at the 40 taken in the first step. A calibration still
        // running after the dialog closed would have picked up the 200.
        EXPECT_EQ(screen.stompdeck->lastCalibrationValue(0), 40);
    }
}
