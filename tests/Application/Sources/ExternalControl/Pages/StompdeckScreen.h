#pragma once
// The foot controller's pages on the headless host: the fake engine hands out a real
// foot-controller engine on a hand-stepped simulated radio with one simulated board in
// range, all on the host's virtual clock.

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"

#include "ExternalControlScreen.h"

#include <cmath>

namespace ExternalControlTest {

inline constexpr const char* kBoardKeyText = "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D";

struct StompdeckScreen : ExternalControlScreen {
    static constexpr double kStep = 0.05;

    explicit StompdeckScreen(bool tablet) : ExternalControlScreen(tablet)
    {
        defaults->SetString(KelvoSDSettingsModel::kDeviceKeyKey, kBoardKeyText);
        auto owned = std::make_unique<Platform::Bluetooth::SimulatedCentral>(
            Platform::Bluetooth::SimulatedEventQueue::Delivery::ByHand);
        central = owned.get();
        central->addPeripheral(board.peripheral());
        stompdeck = std::make_unique<StompdeckEngine>(*defaults, engine.notices, std::move(owned));
        engine.stompdeckEngine = stompdeck.get();
    }
    ~StompdeckScreen() { engine.stompdeckEngine = nullptr; }

    // Runs the radio, then moves virtual time on in small steps, running the radio at each.
    void run(double seconds = 0.0)
    {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        central->queue().runUntilIdle();
        for (int k = 0; k < steps; ++k) {
            host.advance(kStep);
            while (central->queue().runUntilIdle() > 0) {
            }
        }
    }
    void powerOn()
    {
        central->setRadioState(Platform::Bluetooth::RadioState::PoweredOn);
        run();
    }
    // Finds the board, connects it and lets it answer the validation.
    void connectBoard()
    {
        powerOn();
        stompdeck->startScanDevices();
        run(0.5);
        stompdeck->connectScannedDeviceAtIndex(0);
        run(3.0);
        ASSERT_TRUE(stompdeck->isBluetoothServiceInitialized());
    }
    // A notification as the engine posts it.
    void post(const char* name, StompdeckEngine::Info info = {})
    {
        engine.notices.Post(name, stompdeck.get(), std::move(info));
    }

    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    SimulatedStompdeck board{Platform::Bluetooth::Uuid::FromText("5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C"), "Stompdeck",
                             StompdeckProtocol::ParseDeviceKey(kBoardKeyText)};
    Platform::Bluetooth::SimulatedCentral* central = nullptr;
    std::unique_ptr<StompdeckEngine> stompdeck;
};

} // namespace ExternalControlTest
