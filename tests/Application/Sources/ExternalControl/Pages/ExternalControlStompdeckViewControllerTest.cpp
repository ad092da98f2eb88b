/*
 * Follows the Stompdeck page on a tablet from its promotion to a working connection with a
 * simulated board. StompdeckPanel opens the panel and pushes the page; connectThroughTheList then
 * powers Bluetooth on, picks the first listed board and waits for its service to be set up. News
 * of the connection travels as notices on the engine's centre, which some tests post or observe
 * themselves. The Bluetooth steps take simulated time, so run has to follow them before their
 * results are read.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Platform/UI/Views/BarButtonItem.h"

#include "StompdeckScreen.h"

using namespace Platform::UI;
using ExternalControlTest::StompdeckScreen;
namespace Notice = StompdeckNotifications;

namespace {

// The panel pushed by the chooser's first row, on a tablet.
struct StompdeckPanel : StompdeckScreen {
    explicit StompdeckPanel(bool everConnected) : StompdeckScreen(true)
    {
        // Set before the page is first shown, because it decides whether the promotion covers that
        // showing.
        engine.stompdeckSeen = everConnected;
        shell->open(midiSwitch);
        host.advance(1);
        showPanel();
        panel = std::dynamic_pointer_cast<ExternalControlStompdeckViewController>(
            shell->rootViewController()->stompDeckViewController());
    }
    // Goes back to the chooser first, so that each call makes the page appear anew, as a user's
    // next visit would.
    void showPanel()
    {
        shell->navigationController()->popToRootViewController(false);
        shell->rootViewController()->didSelectRowAtIndexPath(*shell->rootViewController()->tableView(),
                                                             {0, ExternalControlRootViewController::kStompdeckRow});
        host.advance(1);
    }
    // A promotion that was left is taken out of the page, not hidden, so its superview tells
    // whether it is up.
    bool promotionShown() const { return panel->adPage()->superview() == panel->view(); }
    std::string setupButton() const
    {
        const auto& item = panel->navigationItem().rightBarButtonItem;
        return item ? item->title() : "(none)";
    }
    void connectThroughTheList()
    {
        powerOn();
        // Time for the board to be found and take row 0 of the list, which the selection below
        // relies on.
        run(0.5);
        auto& devices = *panel->devicesViewController();
        devices.didSelectRowAtIndexPath(*devices.devicesTable(), {0, 0});
        // Time to connect and then to set up the board's service, which are two separate stages.
        run(3.0);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(stompdeck->isBluetoothServiceInitialized());
    }

    // Built once the base screen is complete, since makeShell needs its main view. The base keeps
    // a second reference and lets the popover go at the end.
    std::shared_ptr<ExternalControlViewController> shell = makeShell(true);
    std::shared_ptr<ExternalControlStompdeckViewController> panel;
};

} // namespace

TEST(StompdeckPanel, ThePromotionCoversEachShowingUntilABoardWasOnceConnected)
{
    StompdeckPanel screen(false);
    ASSERT_NE(screen.panel, nullptr);
    EXPECT_EQ(screen.panel->title(), "Kelvo Stompdeck");
    EXPECT_TRUE(screen.promotionShown());
    EXPECT_FLOAT_EQ(screen.panel->adPage()->frame().height(), screen.panel->view()->bounds().height());
    EXPECT_EQ(screen.setupButton(), "(none)");

    // This button ends the promotion for the present showing without recording anything, so it is
    // back at the next one.
    screen.panel->nextPageButton()->sendActionsForControlEvents(kTouchUpInside);
    EXPECT_FALSE(screen.promotionShown());
    EXPECT_EQ(screen.setupButton(), "Setup");

    screen.showPanel();
    EXPECT_TRUE(screen.promotionShown()) << "left for one showing only";
    EXPECT_EQ(screen.setupButton(), "(none)");

    StompdeckPanel seen(true);
    EXPECT_FALSE(seen.promotionShown());
    EXPECT_EQ(seen.setupButton(), "Setup");
}

TEST(StompdeckPanel, TheListSitsUnderTheBoardUntilABoardIsReadyThenTheControlsTakeItsPlace)
{
    StompdeckPanel screen(true);
    const Rect page = screen.panel->view()->bounds();
    const float bottom = screen.panel->boardPlaceHolder()->frame().maxY();
    const auto list = screen.panel->devicesViewController()->view();
    EXPECT_EQ(list->superview(), screen.panel->view());
    // The list fills the page from the lower edge of the board's place down to the bottom.
    EXPECT_EQ(list->frame(), (Rect{0, bottom, 320, page.height() - bottom}));
    const auto& controls = *screen.panel->controlsView();
    // The controls start 20 above the board's lower edge and are 20 taller to match, so they too
    // end at the bottom of the page: (bottom - 20) + (height - bottom + 20) = height.
    EXPECT_EQ(controls.frame(), (Rect{0, bottom - 20, page.width(), page.height() - bottom + 20}));
    EXPECT_TRUE(controls.isHidden());

    screen.connectThroughTheList();
    EXPECT_FALSE(controls.isHidden());
    EXPECT_TRUE(screen.panel->showsBoardConnected());
    EXPECT_EQ(list->superview(), nullptr) << "the list closed itself once the board was set up";

    // The connection is lost from outside, with no request from the page, so the page can learn of
    // it only through the notices.
    screen.central->dropConnection(screen.board.peripheral(), Platform::Bluetooth::Error{8, "out of range"});
    screen.run(0.1);
    EXPECT_TRUE(controls.isHidden());
    EXPECT_FALSE(screen.panel->showsBoardConnected());
    EXPECT_EQ(list->superview(), screen.panel->view()) << "a disconnection stacks the list again";
}

TEST(StompdeckPanel, EachBluetoothTroubleIsOneAlertAndShowsTheBoardNotConnected)
{
    struct Case {
        const char* notice;
        // Compared as a whole: title, message and buttons.
        Platform::Alert shown;
    };
    const Case cases[] = {
        {Notice::kBluetoothNotSupportingLE,
         {"Bluetooth Unsupported", "The Device Doesn't Support Bluetooth LE", {"OK"}}},
        {Notice::kBluetoothUnauthorizedLE, {"Bluetooth Unauthorized", "Bluetooth LE Not Authorized", {"OK"}}},
        {Notice::kBluetoothPoweredOff,
         {"Bluetooth Powered Off",
          "Bluetooth Powered Off. The App Needs Bluetooth Powered On. Go to Settings to Turn Bluetooth Powered On",
          {"OK"}}},
        {Notice::kBluetoothFailedConnectToDevice,
         {"Bluetooth Connection Error", "Stompdeck Connection Failed", {"OK"}}},
        {Notice::kServiceNotSynched,
         {"", "KelvoStompdeck Data Lost. Please Get KelvoStompdeck Closer to Your Device.", {"Close"}}},
    };
    StompdeckPanel screen(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        // The sink keeps earlier alerts, so each notice is measured by how much the count grows.
        const std::size_t before = screen.alertSink.Shown().size();
        screen.engine.notices.Post(c.notice, screen.stompdeck.get());
        // Time runs on before the count is read, so a second alert arriving a little later would
        // be noticed as well.
        screen.host.advance(0.2);
        ASSERT_EQ(screen.alertSink.Shown().size(), before + 1);
        EXPECT_EQ(screen.alertSink.Shown().back(), c.shown);
        EXPECT_FALSE(screen.panel->showsBoardConnected());
        EXPECT_TRUE(screen.panel->controlsView()->isHidden());
    }
    // States that need no word from the player raise no alert.
    const std::size_t before = screen.alertSink.Shown().size();
    for (const char* quiet : {Notice::kBluetoothIsWaitingStateChange, Notice::kBluetoothIsResetting,
                              Notice::kBluetoothPoweredOn, Notice::kModeChanged})
        screen.engine.notices.Post(quiet, screen.stompdeck.get());
    screen.host.advance(0.2);
    EXPECT_EQ(screen.alertSink.Shown().size(), before);
}

TEST(StompdeckPanel, ThePromotionsStoreLinksOpenTheFootControllersPagesOnceTheRouterIsSetUp)
{
    StompdeckPanel screen(false);
    std::vector<std::string> opened;
    screen.panel->setStorePageOpener([&](const std::string& link) { opened.push_back(link); });
    screen.panel->learnMoreButton()->sendActionsForControlEvents(kTouchUpInside);
    screen.host.advance(0.2);
    // Without a router host there is no link to open, and the player gets an alert instead.
    EXPECT_TRUE(opened.empty());
    // Stops the test here if there is no alert, because back() needs at least one.
    ASSERT_FALSE(screen.alertSink.Shown().empty());
    EXPECT_EQ(screen.alertSink.Shown().back(),
              (Platform::Alert{"", "This service is not set up in this build.", {"Done"}}));

    screen.engine.defaults->SetString(StoreRouterLink::kHostKey, "router.example");
    screen.panel->learnMoreButton()->sendActionsForControlEvents(kTouchUpInside);
    screen.panel->buyNowButton()->sendActionsForControlEvents(kTouchUpInside);
    ASSERT_EQ(opened.size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means the link begins
    // with this text.
    EXPECT_EQ(opened[0].rfind("https://router.example/", 0), 0u);
    EXPECT_NE(opened[0].find("TARGET=LEARNMOREKELVOSTOMPDECK"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("TARGET=BUYKELVOSTOMPDECK"), std::string::npos) << opened[1];
}

TEST(StompdeckPanel, TheBoardPageShowsTheBoardAsReadyOnlyOnceItsServiceIsSetUp)
{
    StompdeckPanel screen(true);
    auto& board = *screen.panel->boardViewController();
    EXPECT_EQ(board.view()->frame(), screen.panel->boardPlaceHolder()->frame());
    EXPECT_EQ(board.view()->superview(), screen.panel->view());
    // The board's picture is dimmed to 0.75 until the board is ready, and then goes to 1.
    EXPECT_FLOAT_EQ(board.boardBackground()->alpha(), 0.75f);

    // The moment the board is connected and its service not yet set up.
    float alphaWhileConnecting = -1;
    bool controlsHiddenWhileConnecting = false;
    // The returned observer is kept in a variable so that it is still registered when the notice
    // comes, during the three-second run below.
    const auto connected = screen.engine.notices.AddObserver(
        StompdeckNotifications::kBluetoothConnectedToDevice, [&](const Platform::Notification&) {
            ASSERT_FALSE(screen.stompdeck->isBluetoothServiceInitialized());
            // Makes the page judge its state at this very moment: a connection alone must not
            // count as ready while the service is still missing.
            screen.panel->updateConnectionStatus();
            alphaWhileConnecting = board.boardBackground()->alpha();
            controlsHiddenWhileConnecting = screen.panel->controlsView()->isHidden();
        });
    screen.powerOn();
    screen.run(0.5);
    auto& devices = *screen.panel->devicesViewController();
    devices.didSelectRowAtIndexPath(*devices.devicesTable(), {0, 0});
    screen.run(3.0);
    ASSERT_TRUE(screen.stompdeck->isBluetoothServiceInitialized());
    EXPECT_FLOAT_EQ(alphaWhileConnecting, 0.75f);
    EXPECT_TRUE(controlsHiddenWhileConnecting);
    EXPECT_FLOAT_EQ(board.boardBackground()->alpha(), 1.0f);
    EXPECT_FALSE(board.batteryLevelLabel()->isHidden());
    EXPECT_FALSE(screen.panel->controlsView()->isHidden());
}

TEST(StompdeckPanel, AModeChangeOnTheBoardRestylesTheTilesAtOnce)
{
    StompdeckPanel screen(true);
    screen.connectThroughTheList();
    const auto& controls = *screen.panel->controlsController();
    // No time is run after either mode change, so the tiles have to be restyled before the call
    // returns.
    screen.stompdeck->setProgramChangeMode(true);
    EXPECT_TRUE(controls.tile(0)->presetMode());
    // In preset mode the tile shows a three-digit number counted from 1, so tile 0 reads "001".
    EXPECT_EQ(controls.tile(0)->text(), "001");
    // Set before the mode goes back, so that the restyled tile 0 finds an association to take its
    // name from.
    screen.engine.boardAssociations = {{"Lead Gain", 0}};
    screen.stompdeck->setProgramChangeMode(false);
    EXPECT_FALSE(controls.tile(0)->presetMode());
    EXPECT_EQ(controls.tile(0)->text(), "Lead Gain");
    EXPECT_TRUE(controls.directFxButton()->isSelected());
}

TEST(StompdeckPanel, EndToEndTheListedBoardConnectsShowsItsNameAndBatteryAndLightsItsTiles)
{
    StompdeckPanel screen(true);
    // Set before connecting, because the page asks for the level as soon as the board is set up.
    screen.board.setBatteryLevel(70);
    screen.connectThroughTheList();
    ASSERT_TRUE(screen.board.isValidated());
    const auto& board = *screen.panel->boardViewController();
    screen.run(0.5);
    EXPECT_EQ(board.nameField()->text(), "Stompdeck");
    EXPECT_EQ(board.batteryLevelLabel()->text(), "70%") << "asked once the board was set up";
    // The expected bars come from the simulated board's own signal strength through the same
    // conversion, so the test does not depend on a particular strength.
    EXPECT_EQ(board.shownBars(), KelvoSDBoardViewController::barsForRSSI(screen.board.peripheral()->rssi()));

    // The tiles are put into direct effects mode before the switch is used.
    screen.panel->controlsController()->directFxPressed();
    screen.run(0.5);
    // Press and release are 0.2 seconds apart, and the run after the release gives the answer time
    // to travel back to the board.
    screen.board.pressSwitch(1);
    screen.run(0.2);
    screen.board.releaseSwitch(1);
    screen.run(0.5);
    const auto& controls = *screen.panel->controlsController();
    EXPECT_TRUE(controls.tile(1)->isSelected());
    EXPECT_FALSE(controls.tile(0)->isSelected());
    EXPECT_TRUE(board.boardButton(1)->isSelected());
    // The LED state is decoded from what the board itself holds. This shows that the app's answer
    // reached the board, beyond the app's own tile and picture changing.
    EXPECT_TRUE(StompdeckProtocol::DecodeLedsStatus({screen.board.ledsStatus()}).leds[1]) << "the board's LED 1";
}
