// The foot controller's panel in a real window under the private X server, on the program's
// own engine with a simulated board in range: clicks from outside open the panel from the
// MIDI switch's popover, leave the promotion and connect the board the devices page lists;
// then reach its backlight through the panel's settings and switch it off.

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsBacklit.h"
#include "Application/Sources/ExternalControl/Pages/BoardSettingsViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlRootViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlStompdeckViewController.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/VornStepSlider.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UIWindow/OutsideInput.h"
#include "Platform/UIWindow/PrivateDisplay.h"
#include "Platform/UIWindow/TabletProgram.h"

#include <gtest/gtest.h>

using namespace Platform::UI;
using namespace std::chrono_literals;

namespace {

constexpr const char* kBoardKey = "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D";

// The program with the board in range of a radio the test runs by hand.
struct ProgramWithBoard {
    ProgramWithBoard()
    {
        central->setRadioState(Platform::Bluetooth::RadioState::PoweredOn);
        radio();
    }
    // Runs what the radio has to deliver; true so that it can stand in a wait's condition.
    bool radio()
    {
        while (central->queue().runUntilIdle() > 0) {
        }
        return true;
    }
    UiWindowTest::TabletProgram::Configure withBoard()
    {
        return [this](KelvoAppServices& services, Platform::UserDefaults& defaults) {
            defaults.SetString(KelvoSDSettingsModel::kDeviceKeyKey, kBoardKey);
            services.createBluetoothCentral = [this]() -> std::unique_ptr<Platform::Bluetooth::Central> {
                auto made = std::make_unique<Platform::Bluetooth::SimulatedCentral>(
                    Platform::Bluetooth::SimulatedEventQueue::Delivery::ByHand);
                made->addPeripheral(board.peripheral());
                central = made.get();
                return made;
            };
        };
    }

    SimulatedStompdeck board{Platform::Bluetooth::Uuid::FromText("5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C"), "Stompdeck",
                             StompdeckProtocol::ParseDeviceKey(kBoardKey)};
    Platform::Bluetooth::SimulatedCentral* central = nullptr;
    UiWindowTest::TabletProgram program{"foot controller", withBoard()};
};

} // namespace

TEST(StompdeckWindow, ClicksConnectTheListedBoardThenSwitchItsBacklightOffOnTheSettingsPage)
{
    UI_WINDOW_TEST_NEEDS_DISPLAY();
    UI_WINDOW_TEST_NEEDS_XDOTOOL();
    ProgramWithBoard screen;
    auto& loop = screen.program.loop;
    auto& host = *screen.program.host;
    auto& main = *screen.program.main;
    loop.RunFor(600ms);

    UiWindowTest::click(host, *main.mpMidiButton);
    auto& shell = *main.externalControlBrowser;
    ASSERT_TRUE(loop.RunUntil([&] { return shell.popover() && shell.popover()->isPopoverVisible(); }, 5s));
    const auto& chooser = *shell.rootViewController();
    const auto row = chooser.tableView()->cellForRow({0, ExternalControlRootViewController::kStompdeckRow});
    ASSERT_NE(row, nullptr);
    UiWindowTest::click(host, *row);
    const auto panel =
        std::dynamic_pointer_cast<ExternalControlStompdeckViewController>(chooser.stompDeckViewController());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(loop.RunUntil([&] { return panel->isViewLoaded() && panel->adPage()->window() != nullptr; }, 5s))
        << "the promotion shows";

    loop.RunFor(600ms); // the push's slide
    UiWindowTest::click(host, *panel->nextPageButton());
    ASSERT_TRUE(loop.RunUntil([&] { return panel->adPage()->superview() == nullptr; }, 5s));

    auto& devices = *panel->devicesViewController();
    ASSERT_TRUE(
        loop.RunUntil([&] { return screen.radio() && devices.devicesTable()->numberOfRowsInSection(0) == 1; }, 5s))
        << "the board is listed";
    const auto listed = devices.devicesTable()->cellForRow({0, 0});
    ASSERT_NE(listed, nullptr);
    UiWindowTest::click(host, *listed);
    const StompdeckEngine& engine = screen.program.engine->stompdeck();
    ASSERT_TRUE(loop.RunUntil([&] { return screen.radio() && engine.isBluetoothServiceInitialized(); }, 10s));
    EXPECT_TRUE(screen.board.isValidated());
    // The board is set up once its connection parameters are written and read back, two
    // seconds on.
    ASSERT_TRUE(loop.RunUntil([&] { return screen.radio() && !panel->controlsView()->isHidden(); }, 10s))
        << "the controls show";
    EXPECT_EQ(devices.view()->superview(), nullptr) << "the list closed itself";
    EXPECT_EQ(panel->boardViewController()->nameField()->text(), "Stompdeck");

    // The panel's Setup opens the settings menu, whose Backlit row opens the backlight page.
    auto& navigation = *shell.navigationController();
    const auto top = [&] { return navigation.topViewController(); };
    const auto setup = navigation.navigationBar()->rightButton();
    ASSERT_NE(setup, nullptr);
    UiWindowTest::click(host, *setup);
    std::shared_ptr<BoardSettingsViewController> menu;
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            return (menu = std::dynamic_pointer_cast<BoardSettingsViewController>(top())) && menu->view()->window();
        },
        5s));
    loop.RunFor(600ms); // the push's slide
    const auto backlitRow = menu->tableView()->cellForRow({0, BoardSettingsViewController::kBacklitRow});
    ASSERT_NE(backlitRow, nullptr);
    UiWindowTest::click(host, *backlitRow);
    std::shared_ptr<BoardSettingsBacklit> backlit;
    ASSERT_TRUE(loop.RunUntil(
        [&] { return (backlit = std::dynamic_pointer_cast<BoardSettingsBacklit>(top())) && backlit->view()->window(); },
        5s));
    loop.RunFor(600ms);
    const auto& slider = *backlit->intensitySlider();
    ASSERT_TRUE(engine.isBacklightEnabled());
    EXPECT_FLOAT_EQ(slider.alpha(), 1.0f);

    UiWindowTest::click(host, *backlit->backlightSwitch());
    ASSERT_TRUE(loop.RunUntil([&] { return screen.radio() && !engine.isBacklightEnabled(); }, 5s))
        << "the click switched the backlight off";
    EXPECT_FLOAT_EQ(slider.alpha(), BoardSettingsBacklit::kDisabledAlpha) << "the intensity greys out";
    EXPECT_FALSE(slider.isUserInteractionEnabled());
}
