/*
 * Turns asynchronous Bluetooth reports into lines of text that a test can wait for and compare. A
 * change on the mock travels over the bus to the central, whose delegate calls reach the Recorder;
 * it stores a line under its mutex and wakes the waiting test. The fixture's helpers build on one
 * another: SetUp() starts the mock, powerOn() adds the adapter and then the central, and
 * connectBoard() goes on to a connected board with its characteristics found. A test calls the one
 * that takes it as far as it needs. The exact text of the lines is what the expected lists rely
 * on.
 */
#pragma once
// A BlueZ central against the mocked daemon on a private bus, one adapter, and a recorder
// of everything the central and its peripherals report (on the central's thread), which
// the test waits on.

#include "Application/Sources/Bluetooth/Services/StompdeckProtocol.h"
#include "Platform/Bluetooth/BlueZ/BlueZCentral.h"
#include "Support/Bluetooth/MockBlueZ.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BlueZTesting {

using namespace std::chrono_literals;
using Platform::Bluetooth::Bytes;
using Platform::Bluetooth::Characteristic;
using Platform::Bluetooth::OptionalError;
using Platform::Bluetooth::Peripheral;
using Platform::Bluetooth::PeripheralPtr;
using Platform::Bluetooth::RadioState;
using Platform::Bluetooth::Uuid;

// These words end up in the expected lines, such as "state PoweredOff". The switch has no default,
// which lets a compiler warn when a new state is not handled; "?" covers a value outside the
// enumeration.
inline const char* StateName(RadioState state)
{
    switch (state) {
    case RadioState::Unknown: return "Unknown";
    case RadioState::Resetting: return "Resetting";
    case RadioState::Unsupported: return "Unsupported";
    case RadioState::Unauthorized: return "Unauthorized";
    case RadioState::PoweredOff: return "PoweredOff";
    case RadioState::PoweredOn: return "PoweredOn";
    }
    return "?";
}

// Starts with its own space and is empty without an error, so it can be appended to any line:
// "disconnect" or "disconnect error 7". The message is left out, so tests depend on codes alone.
inline std::string ErrorText(const OptionalError& error)
{
    return error ? " error " + std::to_string(error->code) : "";
}

// Every report as one line, in the order it arrived.
class Recorder final : public Platform::Bluetooth::CentralDelegate, public Platform::Bluetooth::PeripheralDelegate {
public:
    void centralDidUpdateState(Platform::Bluetooth::Central& central) override
    {
        // The callback carries no state, so it is read from the central while the report is being
        // handled.
        add(std::string("state ") + StateName(central.state()));
    }
    void centralDidDiscoverPeripheral(Platform::Bluetooth::Central&, const PeripheralPtr& peripheral,
                                      const Platform::Bluetooth::AdvertisementData& advertisement, int rssi) override
    {
        {
            // The sighting is stored before its line is added, so a test woken by the line finds
            // it in lastDiscovered(). The inner block releases the mutex first: add() locks it
            // again, and a std::mutex must not be locked twice by one thread.
            std::lock_guard lock(mutex_);
            discovered_.push_back(peripheral);
            advertisements_.push_back(advertisement);
        }
        add("discover " + advertisement.localName.value_or("(no name)") + " " + std::to_string(rssi));
    }
    void centralDidRetrievePeripherals(Platform::Bluetooth::Central&, const std::vector<PeripheralPtr>& found) override
    {
        add("retrieved " + std::to_string(found.size()));
    }
    void centralDidRetrieveConnectedPeripherals(Platform::Bluetooth::Central&,
                                                const std::vector<PeripheralPtr>& found) override
    {
        add("retrieved connected " + std::to_string(found.size()));
    }
    void centralDidConnectPeripheral(Platform::Bluetooth::Central&, const PeripheralPtr&) override { add("connect"); }
    void centralDidDisconnectPeripheral(Platform::Bluetooth::Central&, const PeripheralPtr&,
                                        const OptionalError& error) override
    {
        add("disconnect" + ErrorText(error));
    }
    void centralDidFailToConnectPeripheral(Platform::Bluetooth::Central&, const PeripheralPtr&,
                                           const OptionalError& error) override
    {
        add("fail to connect" + ErrorText(error));
    }

    void peripheralDidDiscoverServices(Peripheral&, const OptionalError& error) override
    {
        add("services" + ErrorText(error));
    }
    void peripheralDidDiscoverCharacteristics(Peripheral&, const std::shared_ptr<Platform::Bluetooth::Service>&,
                                              const OptionalError& error) override
    {
        add("characteristics" + ErrorText(error));
    }
    void peripheralDidUpdateValue(Peripheral&, const std::shared_ptr<Characteristic>& characteristic,
                                  const OptionalError& error) override
    {
        // Bytes are written in decimal: {1, 0xFF} gives "value 1 255", and an empty or absent
        // value gives plain "value". With an error the bytes are left out, since the
        // characteristic may still hold an older value.
        std::string bytes;
        for (const std::uint8_t b : characteristic->value().value_or(Bytes{}))
            bytes += " " + std::to_string(b);
        add("value" + ErrorText(error) + (error ? "" : bytes));
    }
    void peripheralDidWriteValue(Peripheral&, const std::shared_ptr<Characteristic>&,
                                 const OptionalError& error) override
    {
        add("written" + ErrorText(error));
    }
    void peripheralDidUpdateNotificationState(Peripheral&, const std::shared_ptr<Characteristic>&,
                                              const OptionalError& error) override
    {
        add("notifying" + ErrorText(error));
    }
    void peripheralDidUpdateRSSI(Peripheral&, const OptionalError& error) override { add("rssi" + ErrorText(error)); }
    void peripheralDidDiscoverDescriptors(Peripheral&, const std::shared_ptr<Characteristic>& characteristic,
                                          const OptionalError& error) override
    {
        // The count is the total the characteristic now holds, not the number just found, so a
        // descriptor added twice would show.
        add("descriptors " + std::to_string(characteristic->descriptors().size()) + ErrorText(error));
    }
    void peripheralDidUpdateDescriptorValue(Peripheral&, const std::shared_ptr<Platform::Bluetooth::Descriptor>& d,
                                            const OptionalError& error) override
    {
        std::string bytes;
        for (const std::uint8_t b : d->value().value_or(Bytes{}))
            bytes += " " + std::to_string(b);
        add("descriptor value" + ErrorText(error) + (error ? "" : bytes));
    }
    void peripheralDidWriteDescriptorValue(Peripheral&, const std::shared_ptr<Platform::Bluetooth::Descriptor>&,
                                           const OptionalError& error) override
    {
        add("descriptor written" + ErrorText(error));
    }

    // Waits until a line is heard (as many times as asked); false at the time-out.
    bool waitFor(const std::string& line, std::chrono::milliseconds timeout = 5s, std::size_t times = 1)
    {
        std::unique_lock lock(mutex_);
        // Counts whole lines since the last clear(), those heard before the call included, so a
        // report that came early is not missed. For the same reason a line heard twice needs times
        // = 2 or a clear() in between.
        return heard_.wait_for(lock, timeout, [&] {
            return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line)) >= times;
        });
    }
    std::vector<std::string> lines() const
    {
        // Returns a copy, because the central's thread may add lines while the test compares.
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        // Forgets the lines but keeps the sightings, so lastDiscovered() still answers afterwards.
        lines_.clear();
    }
    PeripheralPtr lastDiscovered() const
    {
        std::lock_guard lock(mutex_);
        // Null when nothing has been discovered yet.
        return discovered_.empty() ? nullptr : discovered_.back();
    }
    Platform::Bluetooth::AdvertisementData lastAdvertisement() const
    {
        std::lock_guard lock(mutex_);
        return advertisements_.empty() ? Platform::Bluetooth::AdvertisementData{} : advertisements_.back();
    }

private:
    void add(std::string line)
    {
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
        }
        // Notifies after the lock is released, so the woken test does not at once block on the
        // mutex.
        heard_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable heard_;
    std::vector<std::string> lines_;
    // Shared pointers: the recorder keeps each discovered peripheral alive, even after the central
    // is reset.
    std::vector<PeripheralPtr> discovered_;
    std::vector<Platform::Bluetooth::AdvertisementData> advertisements_;
};

// Public: the tests' tables of cases play their steps on it.
class BlueZFixture : public ::testing::Test {
public:
    static constexpr const char* kBoardAddress = "C4:7F:51:0A:23:9E";

    void SetUp() override
    {
        // Missing tools skip the test on an ordinary machine and fail it where the mock reports
        // these tests as required, so they cannot drop out unnoticed there. Both macros return
        // from SetUp(), and start() is then not reached.
        if (const std::string missing = MockBlueZ::MissingTools(); !missing.empty()) {
            if (MockBlueZ::Required())
                FAIL() << missing << ", and the Bluetooth tests are required here";
            GTEST_SKIP() << missing << ": the Bluetooth daemon cannot be mocked";
        }
        std::string error;
        ASSERT_TRUE(mock.start(error)) << error;
    }

    // A central on the mock's bus; the recorder hears it (and its peripherals).
    std::unique_ptr<Platform::Bluetooth::BlueZ::BlueZCentral> makeCentral(std::chrono::milliseconds timeout = 10s)
    {
        Platform::Bluetooth::BlueZ::BlueZOptions options;
        options.busAddress = mock.address();
        // The default of 10 s is longer than the 5 s of waitFor(), so a call that hangs shows as a
        // failed wait and not as a time-out report.
        options.callTimeout = timeout;
        auto made = std::make_unique<Platform::Bluetooth::BlueZ::BlueZCentral>(options);
        // A plain pointer, so the recorder must outlive the central.
        made->setDelegate(recorder.get());
        return made;
    }

    // The adapter, powered, and a central that has seen it.
    void powerOn(std::chrono::milliseconds timeout = 10s)
    {
        adapter = mock.addAdapter("hci0");
        central = makeCentral(timeout);
        ASSERT_TRUE(recorder->waitFor("state PoweredOn")) << ::testing::PrintToString(recorder->lines());
    }

    // The board scanned for, found, connected and its vendor service's characteristics
    // discovered; what was heard on the way is forgotten.
    void connectBoard(std::chrono::milliseconds timeout = 10s)
    {
        powerOn(timeout);
        // The scan starts before the board is added, because a board already known is not reported
        // until it advertises again.
        central->scanForPeripherals(std::vector<Uuid>{StompdeckProtocol::ServiceUuid()}, false);
        board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
        ASSERT_TRUE(recorder->waitFor("discover Stompdeck -60")) << ::testing::PrintToString(recorder->lines());
        peripheral = recorder->lastDiscovered();
        // Set before connecting, so that the answers to the requests below reach the recorder.
        peripheral->setDelegate(recorder);
        central->stopScan();
        central->connect(peripheral, {});
        // Each step is waited for because the next uses its result: services()[0] exists once
        // "services" has been heard. A failed assertion returns from this helper alone, not from
        // the test that called it.
        ASSERT_TRUE(recorder->waitFor("connect"));
        peripheral->discoverServices(std::vector<Uuid>{StompdeckProtocol::ServiceUuid()});
        ASSERT_TRUE(recorder->waitFor("services"));
        ASSERT_EQ(peripheral->services().size(), 1u);
        peripheral->discoverCharacteristics(std::nullopt, peripheral->services()[0]);
        ASSERT_TRUE(recorder->waitFor("characteristics"));
        recorder->clear();
    }

    // Needs the services discovered first, as it reads services()[0] unchecked. Returns null when
    // the board's table lacks the characteristic.
    std::shared_ptr<Characteristic> characteristic(StompdeckProtocol::Characteristic which) const
    {
        for (const auto& c : peripheral->services()[0]->characteristics())
            if (c->uuid() == StompdeckProtocol::CharacteristicUuid(which))
                return c;
        return nullptr;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // central goes while the recorder it reports to and the mock it talks to are both still there.
    MockBlueZ mock;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::string adapter;
    std::string board;
    std::unique_ptr<Platform::Bluetooth::BlueZ::BlueZCentral> central;
    PeripheralPtr peripheral;
};

} // namespace BlueZTesting
