// The simulated board scripted from another thread while the radio runs on its own and the
// vendor service writes from the message thread: every event reaches the message thread,
// in the order it was sent, and the board's state stays whole.

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/Bluetooth/Services/StompdeckService.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Keeps what the service reports. The members have no lock, which relies on the callbacks arriving
// on the thread that made the object; onOtherThread records a breach of that.
struct SwitchLog : StompdeckServiceDelegate {
    void stompDeckServiceDidDiscoverAllCharacteristics(StompdeckService&) override { found = true; }
    void stompDeckServiceDidUpdateSwitch(StompdeckService&, std::int32_t index, std::uint32_t value) override
    {
        // Packs switch and state into one number, with the state in the lowest bit: switch 3
        // pressed is 3 * 2 + 1 = 7, released is 6.
        events.push_back(index * 2 + static_cast<int>(value));
        onOtherThread = onOtherThread || std::this_thread::get_id() != mainThread;
    }
    void stompDeckServiceDidUpdateExtSwitch(StompdeckService&, std::int32_t, std::uint32_t) override {}
    void stompDeckServiceDidUpdateConnParameters(StompdeckService&, const StompdeckProtocol::ConnParameters&) override
    {
    }
    void stompDeckServiceDidUpdateLedsStatus(StompdeckService&, const StompdeckProtocol::LedsStatus&) override {}
    void stompDeckServiceDidUpdateValidationCode(StompdeckService&, const StompdeckProtocol::Code&) override {}
    void stompDeckServiceDidDisableNotifications(StompdeckService&) override {}
    void stompDeckServiceDidFailRename(StompdeckService&) override {}
    void stompDeckServiceFailedDiscoverServices(StompdeckService&, const Error&) override {}
    void stompDeckServiceFailedDiscoverCharacteristics(StompdeckService&, const Error&) override {}
    void stompDeckServiceDidWriteLed(StompdeckService&) override { ++ledsConfirmed; }

    std::thread::id mainThread = std::this_thread::get_id();
    bool found = false;
    bool onOtherThread = false;
    std::vector<int> events;
    int ledsConfirmed = 0;
};

TEST(StompdeckServiceThreaded, ABoardScriptedFromAnotherThreadReachesTheMessageThreadInOrder)
{
    TestSupport::MessageLoop loop;
    SimulatedStompdeck board(Platform::Bluetooth::Uuid::FromText("5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C"), "Stompdeck",
                             std::nullopt);
    Platform::Bluetooth::SimulatedCentral central(Platform::Bluetooth::SimulatedEventQueue::Delivery::OwnThread);
    central.addPeripheral(board.peripheral());
    auto device = BluetoothDevice::Make(board.peripheral(), "Stompdeck",
                                        std::make_shared<Platform::Bluetooth::MainThreadHandOff>());
    SwitchLog heard;
    StompdeckService service(device, &heard);
    service.startService();
    // Waits for the subscriptions as well as for discovery, as a press sent too early would be
    // lost and the event count below not reached. Synch is the last of the three to be requested.
    ASSERT_TRUE(loop.RunUntil(
        [&] { return heard.found && service.isNotifying(StompdeckProtocol::Characteristic::Synch); }, 5s));

    constexpr int kPresses = 200;
    // Set by the player thread and read by the waiting condition on this one, hence atomic.
    std::atomic<bool> scripted{false};
    std::thread player([&] {
        for (int i = 0; i < kPresses; ++i) {
            board.pressSwitch(i % 4);
            board.releaseSwitch(i % 4);
        }
        scripted = true;
    });
    for (int i = 0; i < kPresses; ++i) {
        service.writeLed(i % 4, i % 2 == 0);
        // Lets waiting callbacks run between two writes, so switch events and confirmations arrive
        // while writes are still being sent.
        loop.RunFor(0ms);
    }
    // Waits for 400 events, a press and a release per round, and 200 LED confirmations. A failed
    // EXPECT still goes on to join(); leaving the test with the thread unjoined would end the
    // program.
    EXPECT_TRUE(loop.RunUntil(
        [&] { return scripted && heard.events.size() == 2u * kPresses && heard.ledsConfirmed == kPresses; }, 10s));
    player.join();

    // Ends the test if events are missing, because the loop reads up to index 399.
    ASSERT_EQ(heard.events.size(), 2u * kPresses);
    for (int i = 0; i < kPresses; ++i) {
        // Round 5 uses switch 1, so events 10 and 11 must be 3 and 2.
        EXPECT_EQ(heard.events[2 * static_cast<std::size_t>(i)], (i % 4) * 2 + 1) << i;
        EXPECT_EQ(heard.events[2 * static_cast<std::size_t>(i) + 1], (i % 4) * 2) << i;
    }
    EXPECT_FALSE(heard.onOtherThread);
    EXPECT_EQ(board.writes().size(), static_cast<std::size_t>(kPresses));
    // The last write of each LED decides the status: LEDs 0 and 2 were last lit, 1 and 3 off.
    EXPECT_EQ(board.ledsStatus(), 0x05);
    // The queue works on its own thread and is stopped while the service, the device and the log
    // still exist.
    central.queue().stop();
}

} // namespace
