/*
 * Gives each test an engine, a board and a radio that move only when told to, and logs what passes
 * between them. makeEngine() builds the radio and hands it to the engine, keeping a plain pointer
 * to drive it. run() then alternates small clock steps with draining the radio's queue, since
 * moving the clock alone delivers no radio event. Board writes are copied into wire around each
 * drain, while notifications and MIDI are logged as they happen. Tests usually start with
 * powerOn() or connectBoard() and use forget() to begin a clean log.
 */
#pragma once
// A foot-controller engine against a simulated board on a hand-stepped radio, in virtual
// time: what the board received (with the time it arrived), the MIDI the engine sent and
// the notifications it posted (with their times).

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace StompdeckEngineTesting {

inline constexpr const char* kKeyText = "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D";
inline constexpr const char* kBoardIdentifier = "5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C";

// Two upper-case digits a byte with spaces between: the bytes 5 and 244 give "05 F4", and no bytes
// give an empty text. The buffer just fits a space, two digits and the terminator.
inline std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
        text += pair;
    }
    return text;
}

struct Stamped {
    double time;
    std::string what;
};

class StompdeckEngineFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.05;

    explicit StompdeckEngineFixture(std::optional<std::string> engineKey = kKeyText)
    {
        // Stored before makeEngine(), so the key is already there when the engine is built.
        // Without a value nothing is stored.
        if (engineKey)
            defaults->SetString(KelvoSDSettingsModel::kDeviceKeyKey, *engineKey);
        observer = notifications.AddObserver("", [this](const Platform::Notification& n) {
            heard.push_back({clock.now(), n.name});
        });
        makeEngine();
    }

    void makeEngine()
    {
        // The old engine goes first, so two never run side by side on the same board. It owns the
        // radio that central points to, so central is stale until it is set again below.
        engine.reset();
        auto owned = std::make_unique<Platform::Bluetooth::SimulatedCentral>(
            Platform::Bluetooth::SimulatedEventQueue::Delivery::ByHand);
        central = owned.get();
        central->addPeripheral(board.peripheral());
        engine = std::make_unique<StompdeckEngine>(*defaults, notifications, std::move(owned));
        // The sink belongs to the engine's own MIDI manager, so each new engine needs it again.
        // Each packet becomes one entry in midi.
        engine->midiManager().setSink([this](const Platform::Midi::MidiPacketList& packets) {
            packets.ForEach([this](const Platform::Midi::MidiPacket& p) {
                midi.push_back(Hex({p.data.begin(), p.data.end()}));
            });
        });
    }

    // Runs the radio, then moves virtual time on in small steps, running the radio at each.
    void run(double seconds = 0.0)
    {
        const double start = clock.now();
        // Rounded, because a quotient just under a whole number would otherwise lose a step. run()
        // without an argument takes no step and only drains.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        drain();
        for (int k = 1; k <= steps; ++k) {
            // Counted from the start instead of added up, so rounding errors do not build up over
            // many steps; the tests compare times to 1e-9.
            clock.advanceTo(start + k * kStep);
            drain();
        }
    }
    void drain()
    {
        // Handling one event can queue others, so this repeats until a pass delivers nothing.
        // Stamping before the clock moves again gives each write the time of its own step.
        do
            stampWrites();
        while (central->queue().runUntilIdle() > 0);
        stampWrites();
    }
    void stampWrites()
    {
        // The board returns its whole history, and wireSeen tells how much of it was copied
        // before: with 7 seen and 9 there now, entries 7 and 8 are added. An entry reads as the
        // characteristic's number and its bytes, such as "5: 05".
        const auto all = board.writes();
        for (std::size_t i = wireSeen; i < all.size(); ++i)
            wire.push_back(
                {clock.now(), std::to_string(static_cast<int>(all[i].characteristic)) + ": " + Hex(all[i].bytes)});
        wireSeen = all.size();
    }

    void powerOn()
    {
        central->setRadioState(Platform::Bluetooth::RadioState::PoweredOn);
        run();
    }
    // Powered on, connected and set up; what happened on the way is forgotten.
    void connectBoard()
    {
        powerOn();
        engine->connectScannedDeviceAtIndex(0);
        run(3.0);
        ASSERT_TRUE(posted(StompdeckNotifications::kServiceInitialized)) << "the board was not set up";
        forget();
    }
    void forget()
    {
        heard.clear();
        // wireSeen is left as it is, so writes already copied do not come back into the emptied
        // log.
        wire.clear();
        midi.clear();
    }
    bool posted(const std::string& name) const
    {
        for (const auto& h : heard)
            if (h.what == name)
                return true;
        return false;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& h : heard)
            out.push_back(h.what);
        return out;
    }

    // The clock, the defaults, the notification center and the board are declared ahead of the
    // engine, so they are destroyed after it. Keep that order, as the engine is built on them.
    Platform::VirtualClock clock;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::NotificationCenter notifications;
    SimulatedStompdeck board{Platform::Bluetooth::Uuid::FromText(kBoardIdentifier), "Stompdeck",
                             StompdeckProtocol::ParseDeviceKey(kKeyText)};
    Platform::Bluetooth::SimulatedCentral* central = nullptr;
    std::unique_ptr<StompdeckEngine> engine;
    Platform::NotificationObserver observer;

    std::vector<Stamped> heard;
    std::vector<Stamped> wire;
    std::size_t wireSeen = 0;
    std::vector<std::string> midi;
};

} // namespace StompdeckEngineTesting
