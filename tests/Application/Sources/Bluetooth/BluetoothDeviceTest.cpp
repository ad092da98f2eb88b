/*
 * Runs a BluetoothDevice against a simulated radio stepped by hand and compares what its delegates
 * were told, written down as lines of text, with the lines expected. The recorders of the fixture
 * share one log, so a single comparison covers both what each delegate heard and the order between
 * them. run() delivers the waiting events and takes the log away, so an expectation covers just
 * the reports since the previous run(). Some tests go through the radio, others call the
 * peripheral callbacks directly to supply answers that the board itself would not give.
 */
#include "Application/Sources/Bluetooth/BluetoothDevice.h"

#include "SimulatedBoard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace BluetoothTestSupport;

// Writes down the reports it hears, and can run an action inside one.
struct DeviceRecorder : BluetoothDeviceDelegate {
    explicit DeviceRecorder(std::string label, std::vector<std::string>& into) : name(std::move(label)), log(into) {}
    void note(const std::string& what)
    {
        // The line is logged before the action runs, so a report that removes or destroys
        // delegates still shows up. The action runs inside the delegate call, while the device is
        // in the middle of its fan-out.
        log.push_back(name + " " + what);
        if (inReport)
            inReport();
    }

    void bluetoothDeviceDidUpdateRSSI(BluetoothDevice&, int rssi) override { note("rssi " + std::to_string(rssi)); }
    void bluetoothDeviceFailedUpdateRSSI(BluetoothDevice&, const Error&) override { note("rssi failed"); }
    void bluetoothDeviceDidDiscoverServices(BluetoothDevice&, const std::vector<ServicePtr>& s) override
    {
        note("services " + std::to_string(s.size()));
    }
    void bluetoothDeviceFailedDiscoverServices(BluetoothDevice&, const Error& e) override
    {
        note("services failed " + e.message);
    }
    void bluetoothDeviceDidDiscoverServicesForWrongDevice(BluetoothDevice&) override { note("services wrong device"); }
    void bluetoothDeviceDidDiscoverNoServices(BluetoothDevice&) override { note("no services"); }
    void bluetoothDeviceDidDiscoverCharacteristics(BluetoothDevice&, const std::vector<CharacteristicPtr>& c,
                                                   const ServicePtr&) override
    {
        note("characteristics " + std::to_string(c.size()));
    }
    void bluetoothDeviceDidDiscoverNoCharacteristics(BluetoothDevice&, const ServicePtr&) override
    {
        note("no characteristics");
    }
    void bluetoothDeviceDidDiscoverNoDescriptors(BluetoothDevice&, const CharacteristicPtr&) override
    {
        note("no descriptors");
    }
    void bluetoothDeviceDidDiscoverDescriptors(BluetoothDevice&, const std::vector<DescriptorPtr>& d,
                                               const CharacteristicPtr&) override
    {
        note("descriptors " + std::to_string(d.size()));
    }
    void bluetoothDeviceDidWriteData(BluetoothDevice&, const CharacteristicPtr&) override { note("written"); }
    void bluetoothDeviceDidWriteDataForWrongDevice(BluetoothDevice&, const CharacteristicPtr&) override
    {
        note("written wrong device");
    }
    void bluetoothDeviceFailedWriteData(BluetoothDevice&, const CharacteristicPtr&, const Error&) override
    {
        note("write failed");
    }
    void bluetoothDeviceDidUpdateValue(BluetoothDevice&, const CharacteristicPtr& c) override
    {
        // Logs the length, not the bytes, and a missing value counts as length 0, so "value 0"
        // cannot tell a missing value from an empty one.
        note("value " + std::to_string(c->value().value_or(Bytes{}).size()));
    }

    std::string name;
    std::vector<std::string>& log;
    std::function<void()> inReport;
};

class BluetoothDeviceTest : public ::testing::Test {
protected:
    // Only the board joins the central. The other peripheral stays unknown to the radio and serves
    // as the foreign sender in callbacks made by hand.
    BluetoothDeviceTest() { central.addPeripheral(board); }

    std::vector<std::string> run()
    {
        central.queue().runUntilIdle();
        // Moves the lines out and leaves the same vector empty, which matters because the
        // recorders hold a reference to it.
        return std::exchange(log, {});
    }
    // Services and characteristics of the board found, without reports.
    void discoverAll()
    {
        device->discoverServices(std::nullopt);
        // The answer about services has to arrive before characteristics are asked for, since the
        // device ignores what it has not discovered yet.
        run();
        for (const auto& service : board->services())
            device->discoverCharacteristics(std::nullopt, service);
        run();
    }

    Platform::VirtualClock clock;
    // The radio's events wait in its queue until runUntilIdle() is called, so a test can make
    // several requests before the first answer arrives.
    SimulatedCentral central{SimulatedEventQueue::Delivery::ByHand};
    std::shared_ptr<SimulatedPeripheral> board = MakeBoard("Board", "11111111-2222-4333-8444-555555555555");
    std::shared_ptr<SimulatedPeripheral> other = MakeBoard("Other", "22222222-2222-4333-8444-555555555555");
    std::shared_ptr<BluetoothDevice> device =
        BluetoothDevice::Make(board, "Board", std::make_shared<MainThreadHandOff>());
    // Declared before the recorders that refer to it, so it also outlives them.
    std::vector<std::string> log;
    DeviceRecorder first{"first", log};
    DeviceRecorder second{"second", log};
};

// The checks have a fixed precedence: error first, then whose peripheral answered, then whether
// anything was found. The cases share one device, so their order matters: "nothing discovered yet"
// must come before the last case, which really discovers the two services.
TEST_F(BluetoothDeviceTest, EachAnswerIsSortedIntoFailureWrongDeviceNothingFoundOrSuccess)
{
    device->addDelegate(&first);
    const auto leds = board->tableCharacteristic(kLeds);
    const Error error{5, "gone"};
    struct Case {
        const char* what;
        std::function<void()> event;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"an error wins over a foreign peripheral",
         [&] { device->peripheralDidDiscoverServices(*other, error); },
         {"first services failed gone"}},
        {"a foreign peripheral",
         [&] { device->peripheralDidDiscoverServices(*other, std::nullopt); },
         {"first services wrong device"}},
        {"nothing discovered yet",
         [&] { device->peripheralDidDiscoverServices(*board, std::nullopt); },
         {"first no services"}},
        {"a write confirmation of another peripheral",
         [&] { device->peripheralDidWriteValue(*other, leds, std::nullopt); },
         {"first written wrong device"}},
        {"a failed write", [&] { device->peripheralDidWriteValue(*board, leds, error); }, {"first write failed"}},
        {"a characteristic without descriptors",
         [&] { device->peripheralDidDiscoverDescriptors(*board, leds, std::nullopt); },
         {"first no descriptors"}},
        {"signal strength, from whichever peripheral",
         [&] { device->peripheralDidUpdateRSSI(*other, std::nullopt); },
         {"first rssi -50"}},
        {"discovery through the radio", [&] { device->discoverServices(std::nullopt); }, {"first services 2"}},
    };
    for (const auto& c : cases) {
        c.event();
        // An empty log is left behind for the next case, so a surplus report is blamed on the case
        // that caused it.
        EXPECT_EQ(run(), c.heard) << c.what;
    }
}

TEST_F(BluetoothDeviceTest, RequestsForCharacteristicsNotFoundSendNothing)
{
    std::vector<Bytes> written;
    const Uuid kName = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000009");
    board->addCharacteristic(kVendorService, kName, Property::kWrite | Property::kRead, Bytes{1},
                             [&](SimulatedPeripheral&, const Bytes& data) { written.push_back(data); });
    device->addDelegate(&first);
    // Taken straight from the board's table, which gives the test a valid characteristic that the
    // device itself has not discovered.
    const auto status = board->tableCharacteristic(kName);
    device->writeData(Bytes{1}, status, true);
    device->readValueForCharacteristic(status);
    device->enableNotifications(status);
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(device->hasCharacteristicWithUUID(kName));

    discoverAll();
    EXPECT_TRUE(device->hasCharacteristicWithUUID(kName));
    device->readValueForCharacteristic(status);
    // Without the confirmation asked for by the last argument, no "written" line follows, so the
    // read is the only report expected below.
    device->writeData(Bytes{2}, status, false);
    EXPECT_EQ(run(), (std::vector<std::string>{"first value 1"}));
    // The {1} sent before discovery was dropped, not kept for later: only {2} ever reaches the
    // board.
    EXPECT_EQ(written, (std::vector<Bytes>{{2}}));
}

TEST_F(BluetoothDeviceTest, EachDelegateIsHeldOnceAndHearsEachEventOnceInOrder)
{
    EXPECT_TRUE(device->addDelegate(&first));
    // A second add is refused and leaves no second entry, which is why one removal further down is
    // enough to silence the first delegate.
    EXPECT_FALSE(device->addDelegate(&first));
    EXPECT_TRUE(device->addDelegate(&second));
    EXPECT_FALSE(device->removeDelegate(nullptr));
    device->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"first rssi -50", "second rssi -50"}));
    EXPECT_TRUE(device->removeDelegate(&first));
    EXPECT_FALSE(device->removeDelegate(&first));
    device->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"second rssi -50"}));
}

TEST_F(BluetoothDeviceTest, APeripheralHasOneWrapperWhileItLives)
{
    // Made with the manager's hand-off, as the manager makes its devices.
    const auto handOff = std::make_shared<MainThreadHandOff>();
    // Replaces the fixture's device, which was made with a different hand-off and therefore would
    // not be the wrapper found by the next call.
    device = BluetoothDevice::Make(board, "Board", handOff);
    device->addDelegate(&first);
    // Found again by a new scan: the same wrapper, so its delegates keep hearing the answers.
    auto again = BluetoothDevice::Make(board, "Board", handOff);
    EXPECT_EQ(again, device);
    again->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"first rssi -50"}));
    // Once it is gone, a new one answers.
    device.reset();
    // The variable named again still owns the wrapper, so the same one comes back and the new name
    // is ignored.
    EXPECT_EQ(BluetoothDevice::Make(board, "Renamed", handOff), again) << "still held";
    // This drops the last owner. Make() does not keep a wrapper alive by itself, so the next call
    // builds a new one, with the new name and without the old delegates.
    again.reset();
    auto fresh = BluetoothDevice::Make(board, "Renamed", handOff);
    EXPECT_EQ(fresh->peripheralName(), "Renamed");
    fresh->addDelegate(&second);
    fresh->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"second rssi -50"}));
    // Another manager makes its own.
    EXPECT_NE(BluetoothDevice::Make(board, "Board", std::make_shared<MainThreadHandOff>()), fresh);
}

TEST_F(BluetoothDeviceTest, DelegatesLeavingOrDestroyedDuringAReportAreNotCalledAgain)
{
    // The first removes the second, which must not be called in this fan-out.
    device->addDelegate(&first);
    device->addDelegate(&second);
    // The second delegate is removed after the fan-out has begun but before its own turn, so the
    // device must look at the current registrations as it goes.
    first.inReport = [&] { device->removeDelegate(&second); };
    device->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"first rssi -50"}));

    // A delegate removing itself, and one destroyed by the report before its turn.
    auto doomed = std::make_unique<DeviceRecorder>("doomed", log);
    first.inReport = [&] {
        device->removeDelegate(&first);
        // Removal comes first because get() returns null once reset() has destroyed the recorder.
        device->removeDelegate(doomed.get());
        doomed.reset();
    };
    // The first delegate is still registered from above and the second was removed, so the order
    // is now first, doomed, second.
    device->addDelegate(doomed.get());
    device->addDelegate(&second);
    // Both updates are requested before any answer is delivered. The first delegate hears one and
    // leaves, the doomed one hears none, and the second hears both although two entries ahead of
    // it vanished.
    device->updateRSSI();
    device->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"first rssi -50", "second rssi -50", "second rssi -50"}));
}

TEST_F(BluetoothDeviceTest, ADeviceLetGoDuringAReportFinishesItsFanOut)
{
    device->addDelegate(&first);
    device->addDelegate(&second);
    std::weak_ptr<BluetoothDevice> weak = device;
    first.inReport = [&] { device.reset(); };
    // The temporary pointer from lock() is gone at the end of this statement, so the fixture's
    // pointer is the test's only hold on the device when the report resets it. The fan-out has to
    // keep the device alive itself until the second delegate was called.
    weak.lock()->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"first rssi -50", "second rssi -50"}));
    // Nothing may hold on to the device once the fan-out is over.
    EXPECT_TRUE(weak.expired());
}

} // namespace
