/*
 * Checks the page for one board: signal bars, battery, lamps, dimming and the name field, along
 * with the BoardName functions that accept edits and make names displayable. BoardPage puts the
 * page in the host's window and records the names of notices from the engine's centre. Some tests
 * post notices straight to the page, which allows values a board would not give; others connect
 * the test board and let time run until the page has its readings.
 */
#include "Application/Sources/ExternalControl/Pages/BoardName.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDBoardViewController.h"

#include "StompdeckScreen.h"

#include <limits>

using namespace Platform::UI;
using ExternalControlTest::StompdeckScreen;
namespace Notice = StompdeckNotifications;
using Page = KelvoSDBoardViewController;

namespace {

struct BoardPage : StompdeckScreen {
    BoardPage() : StompdeckScreen(true)
    {
        page->view()->setFrame({0, 0, 320, 180});
        host.window().addSubview(page->view());
        page->visibilityChanged();
    }
    // Takes the page from its dimmed state to the ready one. The board is connected first, then
    // the page is told directly, so a test need not wait for a notice to do it.
    void showReady()
    {
        connectBoard();
        page->updateBoardStatus(true);
    }
    // The pointers are borrowed from the page, which has to outlive the list. These four views are
    // expected to show and hide together.
    std::vector<View*> statusViews() const
    {
        return {page->proximityLevel().get(), page->batteryLevel().get(), page->batteryLevelLabel().get(),
                page->batteryView().get()};
    }
    // Counts since posted was last cleared, so a test clears the list first to measure one stretch
    // of time.
    int count(const char* name)
    {
        return static_cast<int>(std::count(posted.begin(), posted.end(), std::string(name)));
    }

    std::shared_ptr<Page> page = std::make_shared<Page>();
    std::vector<std::string> posted;
    // Declared after posted because its callback writes to that vector: the vector exists before
    // the observer is added and is destroyed after it.
    Platform::NotificationObserver everything =
        engine.notices.AddObserver("", [this](const Platform::Notification& notice) { posted.push_back(notice.name); });
};

} // namespace

TEST(StompdeckBoardPage, SignalBarsFollowTheRSSIAndTheImageIsSetOnlyWhenTheyChange)
{
    struct Case {
        double rssi;
        int bars;
    };
    // Neighbouring readings pin each limit: -70 still gives three bars and -71 two, -90 two and
    // -91 one, -99 one and -100 none.
    const Case cases[] = {{-50, 3},
                          {-70, 3},
                          {-71, 2},
                          {-90, 2},
                          {-91, 1},
                          {-99, 1},
                          {-100, 0},
                          // Readings no board gives still land on 0 to 3.
                          {127, 3},
                          {-1000, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    BoardPage screen;
    // -1 lies outside the 0 to 3 bars a reading can give, so it marks that no reading has been
    // shown yet.
    EXPECT_EQ(screen.page->shownBars(), -1);
    // Makes sure the images load at all. Two missing images could compare equal, and the body
    // comparisons below would then prove nothing.
    for (const char* name : {"BT0", "BT3", Page::kBoardImage})
        ASSERT_FALSE(screen.loader.imageNamed(name).isNull()) << name;
    EXPECT_EQ(screen.page->boardBackground()->image().body(), screen.loader.imageNamed(Page::kBoardImage).body());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rssi);
        screen.post(Notice::kServiceDidUpdateRSSI, {{Notice::kRSSIValueKey, c.rssi}});
        EXPECT_EQ(screen.page->shownBars(), c.bars);
        EXPECT_EQ(screen.page->proximityLevel()->image().body(),
                  screen.loader.imageNamed("BT" + std::to_string(c.bars)).body());
    }

    // The last case left no bars. The reading of -80 changes that to two bars and sets the image;
    // -85 is two bars again and must not add to the count.
    const int changes = screen.page->barsImageChanges();
    screen.post(Notice::kServiceDidUpdateRSSI, {{Notice::kRSSIValueKey, -80}});
    screen.post(Notice::kServiceDidUpdateRSSI, {{Notice::kRSSIValueKey, -85}});
    EXPECT_EQ(screen.page->barsImageChanges(), changes + 1) << "two readings of two bars set the image once";
    screen.post(Notice::kServiceDidUpdateRSSI);
    // The number sits under the battery's key. Were it taken for a signal reading, -50 would raise
    // the bars to 3 instead of leaving them at 2.
    screen.post(Notice::kServiceDidUpdateRSSI, {{Notice::kBatteryLevelValueKey, -50}});
    EXPECT_EQ(screen.page->shownBars(), 2) << "a reading without its value is ignored";
}

TEST(StompdeckBoardPage, TheBatteryShowsThePercentTheBoardReportsAndAFillBarOfEightPointsAtFull)
{
    BoardPage screen;
    screen.showReady();
    struct Case {
        int level;
        const char* text;
        float width;
    };
    // The width is 8 points times the level over 100, so 50 percent gives 4 and an empty battery
    // gives 0.
    for (const Case& c : {Case{50, "50%", 4}, Case{0, "0%", 0}, Case{100, "100%", 8}}) {
        SCOPED_TRACE(c.level);
        screen.board.setBatteryLevel(static_cast<std::uint8_t>(c.level));
        // The level was changed on the board, not on the page, so a full update period has to pass
        // before the label can be expected to show it.
        screen.run(Page::kUpdateSeconds);
        EXPECT_EQ(screen.page->batteryLevelLabel()->text(), c.text);
        EXPECT_FLOAT_EQ(screen.page->batteryView()->frame().width(), c.width);
    }
    // Taken at 100 percent. Later levels may change the width alone, which is why the origin and
    // height are compared with this frame at the end.
    const Rect bar = screen.page->batteryView()->frame();
    // Out of range or without a value: held to 0 to 100, or ignored.
    for (const Case& c : {Case{250, "100%", 8}, Case{-5, "0%", 0}}) {
        // Posted past the board, whose level is an unsigned byte and could not hold -5. The page
        // holds 250 to 100, a bar 8 wide, and -5 to 0.
        screen.post(Notice::kBatteryServiceDidUpdateLevel, {{Notice::kBatteryLevelValueKey, double(c.level)}});
        EXPECT_EQ(screen.page->batteryLevelLabel()->text(), c.text);
        EXPECT_FLOAT_EQ(screen.page->batteryView()->frame().width(), c.width);
    }
    screen.post(Notice::kBatteryServiceDidUpdateLevel);
    EXPECT_EQ(screen.page->batteryLevelLabel()->text(), "0%");
    const Rect after = screen.page->batteryView()->frame();
    EXPECT_EQ(after.origin, bar.origin) << "the bar keeps its place";
    EXPECT_FLOAT_EQ(after.height(), bar.height());
}

TEST(StompdeckBoardPage, WhileVisibleSignalAndBatteryAreAskedEveryFiveSecondsByOneTimer)
{
    BoardPage screen;
    screen.showReady();
    // Visibility was already reported once by the constructor. If each report started a timer of
    // its own, two periods would bring more than the two signal readings expected below.
    screen.page->visibilityChanged();
    screen.page->visibilityChanged();
    // Gives readings set off by the calls above time to arrive, and moves off the edge of a
    // period, so that the cleared list collects just what the timer brings.
    screen.run(0.1);
    screen.posted.clear();
    screen.run(2 * Page::kUpdateSeconds);
    EXPECT_EQ(screen.count(Notice::kServiceDidUpdateRSSI), 2);

    screen.page->viewWillDisappear(false);
    screen.posted.clear();
    screen.run(2 * Page::kUpdateSeconds);
    EXPECT_EQ(screen.count(Notice::kServiceDidUpdateRSSI), 0);
    EXPECT_FALSE(screen.page->isUpdateTimerRunning());
}

TEST(StompdeckBoardPage, ABoardNotReadyIsDimmedWithDisabledLampsAndNoSignalOrBattery)
{
    // No board is connected yet, so the first half checks the page as the constructor leaves it.
    BoardPage screen;
    EXPECT_FLOAT_EQ(screen.page->boardBackground()->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(screen.page->landscapeBoardBackground()->alpha(), 0.7f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(screen.page->boardButton(i)->isEnabled());
        EXPECT_FLOAT_EQ(screen.page->boardButton(i)->alpha(), 0.5f);
    }
    for (View* status : screen.statusViews())
        EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(screen.page->nameField()->text(), "");

    screen.showReady();
    EXPECT_FLOAT_EQ(screen.page->boardBackground()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(screen.page->landscapeBoardBackground()->alpha(), 1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(screen.page->boardButton(i)->isEnabled());
        EXPECT_FLOAT_EQ(screen.page->boardButton(i)->alpha(), 1.0f);
    }
    for (View* status : screen.statusViews())
        EXPECT_FALSE(status->isHidden());
    EXPECT_EQ(screen.page->nameField()->text(), "Stompdeck");
}

TEST(StompdeckBoardPage, LampsFollowTheLedsAndANoticeWithoutValuesChangesNothing)
{
    BoardPage screen;
    // Writes the lamps as a string with lamp 0 first, so LEDs 1 and 3 read "0101".
    const auto lit = [&] {
        std::string out;
        for (int i = 0; i < 4; ++i)
            out += screen.page->boardButton(i)->isSelected() ? '1' : '0';
        return out;
    };
    screen.post(Notice::kServiceDidChangeLeds, {{Notice::kLedValueKeys[1], 1}, {Notice::kLedValueKeys[3], 1}});
    EXPECT_EQ(lit(), "0101") << "lamps follow the LEDs even while the board is not ready";
    screen.post(Notice::kServiceDidChangeLeds);
    EXPECT_EQ(lit(), "0101");
    // Only the first LED is named, yet lamps 1 and 3 go out: once a notice carries some value, a
    // missing one counts as off. The notice with no values at all, just above, left the lamps as
    // they were.
    screen.post(Notice::kServiceDidChangeLeds, {{Notice::kLedValueKeys[0], 1}});
    EXPECT_EQ(lit(), "1000");
    screen.post(Notice::kServiceDidResetLeds);
    EXPECT_EQ(lit(), "0000");
}

TEST(StompdeckBoardPage, TheNameTakesTwentyBytesAndReturnRenamesTheBoard)
{
    BoardPage screen;
    screen.showReady();
    TextField& field = *screen.page->nameField();
    field.setText("abcdefghijklmnopqrs"); // 19 bytes
    ASSERT_TRUE(field.becomeFirstResponder());
    field.setCaret(field.text().size());
    // One character of two bytes: 19 + 2 = 21 is over the limit of 20, and the insertion is
    // refused whole, not cut. The plain "t" then fits exactly, and "u" is refused.
    field.insertText("\xC3\xA9");
    EXPECT_EQ(field.text(), "abcdefghijklmnopqrs") << "an e with an accent would make 21 bytes";
    field.insertText("t");
    field.insertText("u");
    EXPECT_EQ(field.text(), "abcdefghijklmnopqrst");
    // Return ends the editing and starts the rename, which needs the following second to reach the
    // board and be reported as finished.
    field.insertReturn();
    EXPECT_FALSE(field.isEditing());
    screen.run(1.0);
    EXPECT_EQ(screen.stompdeck->getConnectedDeviceName(), "abcdefghijklmnopqrst");
    EXPECT_EQ(screen.count(Notice::kServiceDidFinishDeviceRename), 1);

    // Leaving for another page is no return: the board keeps its name.
    ASSERT_TRUE(field.becomeFirstResponder());
    // Shortens the field to 19 characters so that there is an unfinished edit to drop.
    // endNameEditing() has to bring the full name back, and the count of started renames stays at
    // the one from the return above.
    field.deleteBackward();
    screen.page->endNameEditing();
    EXPECT_FALSE(field.isEditing());
    EXPECT_EQ(field.text(), "abcdefghijklmnopqrst");
    EXPECT_EQ(screen.count(Notice::kServiceDidStartDeviceRename), 1);
}

TEST(StompdeckBoardPage, EditsAreCountedInBytesAndAReturnIsAlwaysLetThrough)
{
    struct Case {
        const char* current;
        TextRange range;
        const char* replacement;
        bool accepted;
    };
    const std::string twenty(20, 'a');
    // The new size is the current bytes minus the replaced ones plus the inserted ones. Replacing
    // one of twenty by "b" gives 20 - 1 + 1 = 20, and two by the accented letter 20 - 2 + 2 = 20,
    // so both pass. A newline passes whatever the size, even where "pasted\nline" would make 31.
    // The range {10, 5} lies past the end of "abc", so "d" is simply added and makes 4.
    const Case cases[] = {
        {"abcdefghijklmnopqrs", {19, 0}, "t", true},
        {"abcdefghijklmnopqrs", {19, 0}, "\xC3\xA9", false},
        {twenty.c_str(), {19, 1}, "b", true},
        {twenty.c_str(), {0, 2}, "\xC3\xA9", true},
        {twenty.c_str(), {20, 0}, "\n", true},
        {twenty.c_str(), {20, 0}, "pasted\nline", true},
        {"", {0, 0}, "abcdefghijklmnopqrstu", false},
        {"abc", {10, 5}, "d", true}, // a range past the end replaces nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " + " + c.replacement);
        EXPECT_EQ(BoardName::acceptsEdit(c.current, c.range, c.replacement), c.accepted);
    }
}

TEST(StompdeckBoardPage, ANameThatIsNoUtf8IsShownWithReplacements)
{
    struct Case {
        std::string name, shown;
    };
    // The UTF-8 form of U+FFFD, the replacement character.
    const std::string r = "\xEF\xBF\xBD";
    // Each byte that is not part of a valid sequence gets its own replacement: the overlong zero
    // gives two, the surrogate three and the cut sequence of two bytes two. The literal with \xFF
    // is split because a hex escape runs on over hex digits and would swallow the "cd".
    const Case cases[] = {
        {"Stompdeck", "Stompdeck"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"\xF0\x9F\x8E\xB8 deck", "\xF0\x9F\x8E\xB8 deck"},
        {"ab\xFF"
         "cd",
         "ab" + r + "cd"},
        {"cut\xC3", "cut" + r},
        {"\xC0\x80", r + r},         // an overlong zero
        {"\xED\xA0\x80", r + r + r}, // a surrogate
        {"\xE2\x82", r + r},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardName::shown(c.name), c.shown) << c.name;
}
