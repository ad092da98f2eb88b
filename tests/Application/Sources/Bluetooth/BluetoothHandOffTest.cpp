// The Bluetooth thread against a real message loop: the simulated radio runs on its own
// thread and every report must reach the test's thread, which is the message thread.

#include "Application/Sources/Bluetooth/BluetoothManager.h"

#include "SimulatedBoard.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace BluetoothTestSupport;
using namespace std::chrono_literals;

struct Entry {
    int index;
    std::thread::id thread;
    int startedWhenRun;
};

// Hears central failures and device signal-strength failures; both carry the event's index.
struct OrderRecorder : BluetoothManagerDelegate, BluetoothDeviceDelegate {
    std::vector<Entry> entries;
    std::atomic<int>* started = nullptr;
    void note(int index) { entries.push_back({index, std::this_thread::get_id(), started->load()}); }
    void bluetoothManagerDidFailedConnectDevice(BluetoothManager&, const BluetoothManagerDelegate::DevicePtr&,
                                                const BluetoothManagerDelegate::OptionalError& e) override
    {
        note(e->code);
    }
    void bluetoothDeviceFailedUpdateRSSI(BluetoothDevice&, const Platform::Bluetooth::Error& e) override
    {
        note(e.code);
    }
};

struct ThreadedRig {
    ThreadedRig(OrderRecorder* heard, TestSupport::MessageLoop& loop)
    {
        auto made = std::make_unique<SimulatedCentral>(SimulatedEventQueue::Delivery::OwnThread);
        central = made.get();
        central->addPeripheral(board);
        manager = std::make_unique<BluetoothManager>(heard, std::vector<std::string>{}, std::move(made), *defaults);
        manager->setHandleLoadSave(false);
        manager->setScanAllDevices(true);
        central->setRadioState(RadioState::PoweredOn);
        loop.RunUntil([this] { return manager->getScannedDevices().size() == 1; }, std::chrono::seconds(5));
        device = manager->getScannedDevices().at(0);
        device->addDelegate(heard);
        heard->started = &started;
    }
    // Even events come from the central, odd ones from the peripheral, in one order.
    // The events hold the manager itself, as the radio does, not the test's pointer to it.
    void flood(int count)
    {
        BluetoothManager* target = manager.get();
        for (int i = 0; i < count; ++i)
            central->post([this, target, i] {
                started = i + 1;
                if (i % 2 == 0)
                    target->centralDidFailToConnectPeripheral(*central, board, Error{i, "refused"});
                else if (auto delegate = board->delegate())
                    delegate->peripheralDidUpdateRSSI(*board, Error{i, "no answer"});
            });
    }

    std::atomic<int> started{0};
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::shared_ptr<SimulatedPeripheral> board = MakeBoard("Board", "11111111-2222-4333-8444-555555555555");
    SimulatedCentral* central = nullptr;
    std::unique_ptr<BluetoothManager> manager;
    std::shared_ptr<BluetoothDevice> device;
};

TEST(BluetoothHandOff, EveryReportReachesTheMessageThreadOneAtATimeInThePlatformsOrder)
{
    TestSupport::MessageLoop loop;
    OrderRecorder heard;
    ThreadedRig rig(&heard, loop);
    constexpr int kEvents = 1000;
    rig.flood(kEvents);
    ASSERT_TRUE(loop.RunUntil([&] { return heard.entries.size() == kEvents; }, 20s));
    for (int i = 0; i < kEvents; ++i) {
        const auto& entry = heard.entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.index, i);
        EXPECT_EQ(entry.thread, std::this_thread::get_id());
        // The Bluetooth thread waited for this report before starting the next event.
        EXPECT_EQ(entry.startedWhenRun, i + 1);
    }
}

TEST(BluetoothHandOff, QuittingInTheMiddleOfAFloodReturnsAtOnce)
{
    TestSupport::MessageLoop loop;
    OrderRecorder heard;
    ThreadedRig rig(&heard, loop);
    rig.flood(100000);
    loop.RunUntil([&] { return heard.entries.size() > 10; }, 5s);
    // The Bluetooth thread now waits for a report the message thread will never run.
    const auto before = std::chrono::steady_clock::now();
    rig.manager.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_LT(heard.entries.size(), 100000u);
}

TEST(BluetoothHandOff, AStoppedMessageLoopReleasesTheBluetoothThread)
{
    auto loop = std::make_unique<TestSupport::MessageLoop>();
    OrderRecorder heard;
    ThreadedRig rig(&heard, *loop);
    rig.flood(2000);
    loop->RunUntil([&] { return heard.entries.size() > 10; }, 5s);
    loop.reset();
    const auto before = std::chrono::steady_clock::now();
    rig.central->queue().waitUntilIdle();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_LT(heard.entries.size(), 2000u);
}

} // namespace
