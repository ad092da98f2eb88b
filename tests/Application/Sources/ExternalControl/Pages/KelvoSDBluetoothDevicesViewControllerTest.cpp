/*
 * Takes the page that lists Bluetooth boards through searching, connecting, a refused connection
 * and pull to refresh. DevicesPage places the page in the host's window with a counting delegate;
 * the tests then power on a test board, let time pass with run() and call the page's table and
 * scroll callbacks directly. Results are read from the status label and spinner, the table, the
 * delegate's counters and the scan state of the stompdeck object.
 */
#include "Application/Sources/ExternalControl/Pages/KelvoSDBluetoothDevicesViewController.h"

#include "Platform/UI/Containers/TableViewCell.h"

#include "StompdeckScreen.h"

using namespace Platform::UI;
using ExternalControlTest::StompdeckScreen;
using Page = KelvoSDBluetoothDevicesViewController;

namespace {

// The counters tell the two ways a connection ends apart: success leaves closed and ended at 1, a
// refusal leaves ended at 1 but closed at 0.
struct Listener : KelvoSDBluetoothDevicesDelegate {
    int closed = 0, started = 0, ended = 0;
    void bluetoothDevicesViewControllerDidClose(Page&) override { ++closed; }
    void bluetoothDevicesViewControllerWillStartManagingConnection(Page&) override { ++started; }
    void bluetoothDevicesViewControllerDidEndManagingConnection(Page&) override { ++ended; }
};

// The listener is declared before the page and so outlives the fixture's reference to it, which
// matters because the page is given the listener's address. The view goes straight into the
// window, so visibilityChanged() is called by hand once the delegate and frame are in place.
struct DevicesPage : StompdeckScreen {
    DevicesPage() : StompdeckScreen(true)
    {
        page->setDelegate(&listener);
        page->view()->setFrame({0, 200, 320, 300});
        host.window().addSubview(page->view());
        page->visibilityChanged();
    }
    TableView& table() { return *page->devicesTable(); }
    // Label and spinner have to agree: a spinner that turns while hidden, or a right text on a
    // hidden label, counts as no status.
    bool showsStatus(const std::string& text) const
    {
        return !page->searchingLabel()->isHidden() && page->searchingLabel()->text() == text &&
               page->searchingIndicator()->isAnimating() && !page->searchingIndicator()->isHidden();
    }
    // Calls the selection callback itself instead of sending a touch, so a table with interaction
    // switched off would not stop it. Whatever ignores the tap is then the page's own check.
    void tapRow(int row) { page->didSelectRowAtIndexPath(table(), {0, row}); }
    // Plays a whole drag in the order begin, scroll, end. Pulling down past the top is a negative
    // offset, so pull(60) puts the content at y = -60.
    void pull(float depth)
    {
        page->scrollViewWillBeginDragging(table());
        table().setContentOffset({0, -depth});
        page->scrollViewDidScroll(table());
        page->scrollViewDidEndDragging(table(), false);
    }

    Listener listener;
    std::shared_ptr<Page> page = std::make_shared<Page>(true);
};

} // namespace

TEST(StompdeckDevicesPage, SearchesUntilABoardIsInRangeThenListsItByName)
{
    DevicesPage screen;
    screen.table().reloadData();
    EXPECT_TRUE(screen.showsStatus("Searching..."));
    EXPECT_TRUE(screen.table().isHidden());

    screen.powerOn();
    screen.run(0.5);
    ASSERT_EQ(screen.table().numberOfRowsInSection(0), 1);
    EXPECT_FALSE(screen.table().isHidden());
    EXPECT_TRUE(screen.page->searchingLabel()->isHidden());
    EXPECT_FALSE(screen.page->searchingIndicator()->isAnimating());
    const auto cell = screen.table().cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), "Stompdeck");
    EXPECT_FALSE(screen.table().indexPathForSelectedRow()) << "nothing connected yet";
}

TEST(StompdeckDevicesPage, ATapConnectsWithTheListFrozenAndTheSetUpBoardClosesThePage)
{
    DevicesPage screen;
    screen.powerOn();
    screen.run(0.5);
    screen.tapRow(0);
    EXPECT_TRUE(screen.showsStatus("Connecting..."));
    EXPECT_FALSE(screen.table().isUserInteractionEnabled());
    EXPECT_EQ(screen.listener.started, 1);
    screen.run(3.0);
    ASSERT_TRUE(screen.stompdeck->isBluetoothServiceInitialized());
    EXPECT_EQ(screen.listener.closed, 1);
    EXPECT_EQ(screen.listener.ended, 1);
    EXPECT_TRUE(screen.table().isUserInteractionEnabled());

    // Drawn again, the connected board is the selected row.
    screen.page->visibilityChanged();
    screen.run(0.5);
    ASSERT_TRUE(screen.table().indexPathForSelectedRow());
    EXPECT_EQ(screen.table().indexPathForSelectedRow()->row, 0);
    // The page keeps its last selection apart from the table's selected row, so both are checked;
    // after a refusal it has to be empty.
    EXPECT_EQ(screen.page->lastSelection()->row, 0);
}

TEST(StompdeckDevicesPage, ARefusedConnectionUnfreezesTheListAndScansAgain)
{
    DevicesPage screen;
    // Set before the board is powered on, so the very first attempt to connect meets the refusal.
    screen.board.peripheral()->setConnectionRefusal(Platform::Bluetooth::Error{9, "refused"});
    screen.powerOn();
    screen.run(0.5);
    screen.tapRow(0);
    // Stopped by hand so that the running scan found at the end can only be one started again
    // after the refusal.
    screen.stompdeck->stopScanDevices();
    screen.run(0.5);
    EXPECT_EQ(screen.listener.closed, 0);
    EXPECT_EQ(screen.listener.ended, 1);
    EXPECT_TRUE(screen.table().isUserInteractionEnabled());
    EXPECT_FALSE(screen.page->lastSelection());
    EXPECT_TRUE(screen.page->searchingLabel()->isHidden());
    EXPECT_TRUE(screen.stompdeck->isScanningDevices());
    EXPECT_EQ(screen.table().numberOfRowsInSection(0), 1) << "the board is listed again";
}

TEST(StompdeckDevicesPage, TapsWhileDraggingOrRefreshingConnectNothing)
{
    DevicesPage screen;
    screen.powerOn();
    screen.run(0.5);
    screen.page->scrollViewWillBeginDragging(screen.table());
    screen.tapRow(0);
    screen.page->scrollViewDidEndDragging(screen.table(), false);
    // A depth of 60 is past the 50 points that start a refresh, and no time passes before the next
    // tap, so that tap falls inside the refresh. The earlier tap fell between the start and end of
    // a drag.
    screen.pull(60);
    ASSERT_TRUE(screen.page->isRefreshing());
    screen.tapRow(0);
    EXPECT_FALSE(screen.stompdeck->isConnectionTimerRunning());
    EXPECT_TRUE(screen.table().isUserInteractionEnabled());
    EXPECT_EQ(screen.listener.started, 0);
}

TEST(StompdeckDevicesPage, APullOfFiftyPointsRestartsTheScanAndFortyNineDoesNot)
{
    DevicesPage screen;
    EXPECT_EQ(screen.page->refreshLabel()->text(), "Release to Refresh");
    screen.powerOn();
    screen.run(0.5);

    struct Case {
        float depth;
        const char* headerWhilePulling;
        bool refreshes;
    };
    // The header and the refresh switch over at different depths. At 49 neither does, at 50 the
    // release already refreshes although the header still asks to pull, and at 51 both have
    // changed. So the refresh needs at least 50 and the header more than 50.
    for (const Case c : {Case{49, "Pull down to refresh...", false}, Case{50, "Pull down to refresh...", true},
                         Case{51, "Release to refresh...", true}}) {
        SCOPED_TRACE(c.depth);
        // Each case starts with the scan stopped; otherwise a scan left from the previous case
        // would pass for a restart.
        screen.stompdeck->stopScanDevices();
        screen.page->scrollViewWillBeginDragging(screen.table());
        screen.table().setContentOffset({0, -c.depth});
        screen.page->scrollViewDidScroll(screen.table());
        EXPECT_EQ(screen.page->refreshLabel()->text(), c.headerWhilePulling);
        screen.page->scrollViewDidEndDragging(screen.table(), false);
        EXPECT_EQ(screen.page->isRefreshing(), c.refreshes);
        if (c.refreshes) {
            EXPECT_FLOAT_EQ(screen.table().contentInset().top, 50);
        }
        screen.table().setContentOffset({0, 0});
        // No scan may run 0.75 s after the release, and after 0.85 s it must run if the pull was
        // deep enough. With the 0.5 s delay, that leaves the inset between 0.25 and 0.35 s to
        // settle.
        screen.run(0.75);
        EXPECT_FALSE(screen.stompdeck->isScanningDevices()) << "the scan restarts 0.5 s after the inset settles";
        screen.run(0.1);
        EXPECT_EQ(screen.stompdeck->isScanningDevices(), c.refreshes);
        EXPECT_FALSE(screen.page->isRefreshing());
        EXPECT_FLOAT_EQ(screen.table().contentInset().top, 0);
    }
}
