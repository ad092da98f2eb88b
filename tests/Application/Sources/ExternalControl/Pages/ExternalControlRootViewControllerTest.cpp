/*
 * Checks the chooser, the panel's first page, whose two rows lead to the Stompdeck page and the
 * MIDI page. Each test opens the panel from the switch on a fake main screen. Where a row is
 * chosen, by a tap or by calling the table's selection method, the navigation controller's top
 * page shows where it led. Pages are compared by pointer, so the chooser's own page object has to
 * come up.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlRootCell.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"

#include "StompdeckScreen.h"

using namespace Platform::UI;
using ExternalControlTest::ExternalControlScreen;

TEST(ExternalControlChooser, TwoRowsFillTheListAndEachPushesItsPageClosingTheTips)
{
    for (bool tablet : {true, false}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        ExternalControlTest::StompdeckScreen screen(tablet);
        auto shell = screen.makeShell(tablet);
        shell->open(screen.midiSwitch);
        screen.host.advance(1);
        const auto& chooser = *shell->rootViewController();
        EXPECT_EQ(chooser.title(), "Control");
        auto& table = *chooser.tableView();
        ASSERT_EQ(table.numberOfRowsInSection(0), 2);
        // Row 1 is half the list high and ends at its lower edge, which leaves exactly the upper
        // half for row 0.
        EXPECT_FLOAT_EQ(table.rectForRow({0, 1}).height(), table.frame().height() / 2);
        EXPECT_FLOAT_EQ(table.rectForRow({0, 1}).maxY(), table.frame().height()) << "the two rows fill the list";

        // Both arrays follow the table's row order, so one index gives the expected title and
        // page.
        const char* titles[] = {"Kelvo Stompdeck", "MIDI"};
        const ViewController::Ptr pages[] = {chooser.stompDeckViewController(), chooser.midiViewController()};
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(titles[row]);
            auto cell = std::dynamic_pointer_cast<ExternalControlRootCell>(table.cellForRow({0, row}));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->mainLabel->text(), titles[row]);
            EXPECT_NE(cell->descLabel->text().find('\n'), std::string::npos) << "two sentences on two lines";
            // The count keeps growing over the loop, so each row is measured against its value
            // just before the tap. More than one closing is accepted.
            const int closedBefore = screen.main->helpTipsClosed;
            screen.tapAt(ExternalControlScreen::centre(*cell));
            screen.host.advance(1);
            EXPECT_EQ(shell->navigationController()->topViewController(), pages[row]);
            EXPECT_GE(screen.main->helpTipsClosed, closedBefore + 1);
            // Popped without animation, so the chooser is back at once for the next row's tap.
            shell->navigationController()->popToRootViewController(false);
            EXPECT_FALSE(table.indexPathForSelectedRow()) << "nothing stays selected on return";
        }
    }
}

TEST(ExternalControlChooser, APushedPageStaysAcrossAClosingAndReopening)
{
    ExternalControlScreen screen(false);
    auto shell = screen.makeShell(false);
    shell->open(screen.midiSwitch);
    shell->rootViewController()->didSelectRowAtIndexPath(*shell->rootViewController()->tableView(), {0, 1});
    screen.host.advance(1);
    shell->close();
    // Reopened with no switch to point at. The navigation stack must still end in the MIDI page
    // and not start again at the chooser.
    shell->open(nullptr);
    EXPECT_EQ(shell->navigationController()->topViewController(), shell->rootViewController()->midiViewController());
}

TEST(ExternalControlChooser, TheMidiRowSpeaksOfThisComputersInterfaces)
{
    ExternalControlScreen screen(true);
    auto shell = screen.makeShell(true);
    shell->open(screen.midiSwitch);
    auto cell = std::dynamic_pointer_cast<ExternalControlRootCell>(
        shell->rootViewController()->tableView()->cellForRow({0, ExternalControlRootViewController::kMidiRow}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->descLabel->text(),
              "Control Tonewell with any standard pedalboard.\nUse class-compliant USB MIDI interfaces like Kelvo "
              "PRO or Kelvo MIDI to connect any MIDI compatible device to your computer.");
    EXPECT_EQ(cell->descLabel->frame(), (Rect{10, 70, 300, 120}));
}
