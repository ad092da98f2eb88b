/*
 * Runs a BluetoothManager on a simulated radio stepped by hand and compares its reports with the
 * lines expected. Each line ends with the length of the scanned list at the moment of the report,
 * so the tests check not only which reports come and in what order, but also whether the list was
 * changed before or after them. A test changes the radio state or calls the manager, then drains
 * the queue and takes the log. What the manager remembers between runs is read back from in-memory
 * defaults. Tests built on a table make a new rig for each case, so no state carries over.
 */
#include "Application/Sources/Bluetooth/BluetoothManager.h"

#include "SimulatedBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace BluetoothTestSupport;
using Platform::DefaultsArray;
using Platform::DefaultsValue;

std::string Describe(const BluetoothManagerDelegate::DevicePtr& device)
{
    // A report may carry no device. That happens below when a connection fails after the list was
    // cleared, which logs "failed none".
    return device ? device->peripheralName() : "none";
}

struct ManagerRecorder : BluetoothManagerDelegate {
    std::vector<std::string> log;
    void note(BluetoothManager& m, const std::string& what)
    {
        // The length is read inside the report, so "off (0 listed)" proves that the list was
        // emptied before the delegate was told.
        log.push_back(what + " (" + std::to_string(m.getScannedDevices().size()) + " listed)");
    }
    void bluetoothManagerIsWaitingForStateChange(BluetoothManager& m) override { note(m, "unknown"); }
    void bluetoothManagerIsResetting(BluetoothManager& m) override { note(m, "resetting"); }
    void bluetoothManagerNotSupportingBluetoothLE(BluetoothManager& m) override { note(m, "unsupported"); }
    void bluetoothManagerUnauthorizedForBluetoothLE(BluetoothManager& m) override { note(m, "unauthorized"); }
    void bluetoothManagerPoweredOff(BluetoothManager& m) override { note(m, "off"); }
    void bluetoothManagerPoweredOn(BluetoothManager& m) override
    {
        // Both flags are asked from within the report: "on ready scanning" means the scan was
        // already started when the delegate hears of the power.
        note(m, std::string("on") + (m.isReady() ? " ready" : "") + (m.isScanning() ? " scanning" : ""));
    }
    void bluetoothManagerDidDiscoverDevice(BluetoothManager& m) override
    {
        // Relies on the new device being appended before the report. On an empty list back() would
        // be undefined.
        note(m, "discovered " + m.getScannedDevices().back()->peripheralName());
    }
    void bluetoothManagerDidRetrieveNoDevices(BluetoothManager& m) override { note(m, "retrieved none"); }
    void bluetoothManagerDidRetrieveConnectedDevices(BluetoothManager& m,
                                                     const std::vector<DevicePtr>& devices) override
    {
        std::string names;
        for (const auto& device : devices)
            names += " " + device->peripheralName();
        note(m, "retrieved connected" + names);
    }
    void bluetoothManagerDidRetrieveNoConnectedDevices(BluetoothManager& m) override
    {
        note(m, "retrieved no connected");
    }
    void bluetoothManagerDidConnectDevice(BluetoothManager& m, const DevicePtr& device) override
    {
        note(m, "connected " + Describe(device));
    }
    void bluetoothManagerDidDisconnectDevice(BluetoothManager& m, const DevicePtr& device,
                                             const OptionalError& e) override
    {
        // The error's message is added only if there is one, so a line without it also shows that
        // no error was passed on.
        note(m, "disconnected " + Describe(device) + (e ? " " + e->message : ""));
    }
    void bluetoothManagerDidFailedConnectDevice(BluetoothManager& m, const DevicePtr& device,
                                                const OptionalError& e) override
    {
        note(m, "failed " + Describe(device) + (e ? " " + e->message : ""));
    }
};

const std::string kBoardId = "11111111-2222-4333-8444-555555555555";
const std::string kOtherId = "22222222-2222-4333-8444-555555555555";

// A manager on a simulated radio stepped by hand; tables of cases make one per case.
struct ManagerRig {
    ManagerRig()
    {
        auto made = std::make_unique<SimulatedCentral>(SimulatedEventQueue::Delivery::ByHand);
        // The manager takes ownership of the central below. This plain pointer lets the tests
        // drive the radio and is valid only as long as the manager lives.
        central = made.get();
        // Added before any state is set, so the first scan after power-on finds both. The tests
        // expect Board first and Other second.
        central->addPeripheral(board);
        central->addPeripheral(other);
        // The services are given as text, in the long and the short form. The scan test expects
        // "180F" to arrive at the radio as the battery service.
        manager = std::make_unique<BluetoothManager>(&heard, std::vector<std::string>{kVendorService.Text(), "180F"},
                                                     std::move(made), *defaults);
    }

    std::vector<std::string> run()
    {
        central->queue().runUntilIdle();
        return std::exchange(heard.log, {});
    }
    std::vector<std::string> setState(RadioState state)
    {
        central->setRadioState(state);
        return run();
    }
    // Nothing stored under the key gives an empty optional, which is different from a stored array
    // without elements. The tests below depend on that difference.
    std::optional<DefaultsValue> saved() const { return defaults->ObjectForKey(BluetoothManager::kSavedDevicesKey); }

    Platform::VirtualClock clock;
    // The defaults and the recorder are handed to the manager by reference and by pointer, so they
    // are declared before it and destroyed after it.
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    ManagerRecorder heard;
    std::shared_ptr<SimulatedPeripheral> board = MakeBoard("Board", kBoardId);
    std::shared_ptr<SimulatedPeripheral> other = MakeBoard("Other", kOtherId, -71);
    SimulatedCentral* central = nullptr;
    std::unique_ptr<BluetoothManager> manager;
};

// Inherits the rig so that a plain test can use its members directly, while tests with tables
// build the same setup again for each case.
class BluetoothManagerTest : public ::testing::Test, public ManagerRig {};

TEST_F(BluetoothManagerTest, RadioStates)
{
    struct Case {
        const char* what;
        std::vector<RadioState> states;
        std::vector<std::string> heard;
    };
    using S = RadioState;
    // Off and unknown are silent as the first state but reported after another one. In the third
    // case the first Unknown adds no line, Resetting adds one, and the second Unknown adds one.
    const std::vector<Case> cases = {
        {"found off at start, switched off later",
         {S::PoweredOff, S::PoweredOn, S::PoweredOff},
         {"on ready scanning (0 listed)", "discovered Board (1 listed)", "discovered Other (2 listed)",
          "off (0 listed)"}},
        {"the same state twice acts once",
         {S::Unauthorized, S::Unauthorized, S::Unsupported},
         {"unauthorized (0 listed)", "unsupported (0 listed)"}},
        {"unknown at start is no change",
         {S::Unknown, S::Resetting, S::Unknown},
         {"resetting (0 listed)", "unknown (0 listed)"}},
        {"unknown and resetting empty the list, the others keep it",
         {S::PoweredOn, S::Unsupported, S::Unauthorized, S::Resetting},
         {"on ready scanning (0 listed)", "discovered Board (1 listed)", "discovered Other (2 listed)",
          "unsupported (2 listed)", "unauthorized (2 listed)", "resetting (0 listed)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRig fresh;
        std::vector<std::string> all;
        for (const auto state : c.states) {
            // Each state is run until the queue is idle before the next is set, so the discoveries
            // made after PoweredOn are logged ahead of the following state's line.
            for (auto& line : fresh.setState(state))
                all.push_back(line);
            // Checked after every state, including those that add no line to the log.
            EXPECT_EQ(fresh.manager->isReady(), state == S::PoweredOn);
        }
        EXPECT_EQ(all, c.heard);
    }
}

TEST_F(BluetoothManagerTest, TheScanAsksForTheServicesUnlessEveryDeviceIsWanted)
{
    // Has to be set before power-on, because that is when the manager starts the scan whose
    // options are checked next.
    manager->setAllowScanDuplicated(true);
    setState(RadioState::PoweredOn);
    EXPECT_EQ(central->scanServices(), (std::vector<Uuid>{kVendorService, kBatteryService}));
    EXPECT_TRUE(central->scanAllowsDuplicates());
    manager->setScanAllDevices(true);
    // Starts a new scan so that the changed setting reaches the radio.
    manager->startScanDevices();
    // The optional itself is unset, meaning no restriction at all, rather than a list that happens
    // to be empty.
    EXPECT_FALSE(central->scanServices());
    manager->stopScanDevices();
    EXPECT_FALSE(manager->isScanning());
    EXPECT_FALSE(central->isScanning());
}

TEST_F(BluetoothManagerTest, WhichPeripheralsEnterTheList)
{
    struct Case {
        const char* what;
        AdvertisementData advertisement;
        int rssi;
        std::function<void(BluetoothManager&)> filter;
        bool listed;
    };
    const auto none = [](BluetoothManager&) {};
    // The signal limit is inclusive: with -70 set, -70 is listed and -71 is not, while without a
    // limit even -90 is. Name and maker must match as a whole, so "Pedal 2" and the bytes of "Vox"
    // fail against "Pedal" and "Vo". A missing or empty advertised name keeps a peripheral out
    // even without a filter.
    const std::vector<Case> cases = {
        {"a named peripheral", {"Pedal", std::nullopt}, -90, none, true},
        {"no local name", {std::nullopt, Bytes{'V'}}, -40, none, false},
        {"an empty local name", {"", Bytes{'V'}}, -40, none, false},
        {"at the signal filter", {"Pedal", std::nullopt}, -70, [](BluetoothManager& m) { m.setFilterRSSI(-70); }, true},
        {"below the signal filter",
         {"Pedal", std::nullopt},
         -71,
         [](BluetoothManager& m) { m.setFilterRSSI(-70); },
         false},
        {"the filtered name",
         {"Pedal", std::nullopt},
         -40,
         [](BluetoothManager& m) { m.setFilterDeviceName("Pedal"); },
         true},
        {"a name only starting so",
         {"Pedal 2", std::nullopt},
         -40,
         [](BluetoothManager& m) { m.setFilterDeviceName("Pedal"); },
         false},
        {"the filtered maker",
         {"Pedal", Bytes{'V', 'o'}},
         -40,
         [](BluetoothManager& m) { m.setFilterManufacturer("Vo"); },
         true},
        {"another maker",
         {"Pedal", Bytes{'V', 'o', 'x'}},
         -40,
         [](BluetoothManager& m) { m.setFilterManufacturer("Vo"); },
         false},
        {"no maker data under a maker filter",
         {"Pedal", std::nullopt},
         -40,
         [](BluetoothManager& m) { m.setFilterManufacturer("Vo"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManagerRig fresh;
        c.filter(*fresh.manager);
        // The peripheral's own name is "Pedal" in each case, whatever it advertises. So the
        // rejected "Pedal 2" and the nameless cases show that the advertised name is the one that
        // counts.
        auto pedal = std::make_shared<SimulatedPeripheral>(Uuid::FromText("33333333-2222-4333-8444-555555555555"),
                                                           "Pedal", c.advertisement, c.rssi);
        // Calls the manager directly with the radio never powered on, so the fixture's boards are
        // not discovered and the list can hold nothing but this peripheral.
        fresh.manager->centralDidDiscoverPeripheral(*fresh.central, pedal, c.advertisement, c.rssi);
        EXPECT_EQ(fresh.manager->isInScannedDevicesList(pedal), c.listed);
        EXPECT_EQ(fresh.heard.log.size(), c.listed ? 1u : 0u);
    }
}

TEST_F(BluetoothManagerTest, APeripheralSeenAgainInAScanAddsNothingEvenWithDuplicatesAllowed)
{
    for (const bool duplicates : {false, true}) {
        SCOPED_TRACE(duplicates);
        ManagerRig fresh;
        fresh.manager->setAllowScanDuplicated(duplicates);
        // Powering on lists both boards, and dropping the returned lines leaves an empty log for
        // the repeated advertisements.
        fresh.setState(RadioState::PoweredOn);
        fresh.central->advertise(fresh.board);
        fresh.central->advertise(fresh.board);
        EXPECT_TRUE(fresh.run().empty());
        EXPECT_EQ(fresh.manager->getScannedDevices().size(), 2u);
        // A new scan starts a new list.
        fresh.manager->startScanDevices();
        // The count starts again at 1, so the old list was emptied before the first discovery of
        // the new scan.
        EXPECT_EQ(fresh.run(),
                  (std::vector<std::string>{"discovered Board (1 listed)", "discovered Other (2 listed)"}));
    }
}

TEST_F(BluetoothManagerTest, ConnectionOptionsHoldOneEntryPerFlag)
{
    EXPECT_TRUE(manager->getConnectionOptions().empty());
    manager->setNotifyOnPeripheralDisconnection(true);
    EXPECT_EQ(manager->getConnectionOptions(), (Platform::Bluetooth::ConnectionOptions{
                                                   {Platform::Bluetooth::kConnectOptionNotifyOnDisconnection, true}}));
    manager->setNotifyOnPeripheralConnection(true);
    manager->setNotifyOnPeripheralNotification(true);
    EXPECT_EQ(manager->getConnectionOptions().size(), 3u);

    // Powering on fills the list from which the device to connect is taken.
    setState(RadioState::PoweredOn);
    manager->connectDevice(manager->getScannedDevices().front());
    // The request is read without running the queue, as connectDevice() hands it to the central at
    // once.
    EXPECT_EQ(central->connectRequests().back(), manager->getConnectionOptions());
}

TEST_F(BluetoothManagerTest, SavedDevicesHoldEachIdentifierOnce)
{
    const Uuid first = Uuid::FromText(kBoardId);
    const Uuid second = Uuid::FromText(kOtherId);
    manager->removeFromSavedDevices(first);
    // Removing from nothing must not create the key: the value stays absent instead of becoming an
    // empty array.
    EXPECT_FALSE(saved());
    manager->addToSavedDevices(first);
    manager->addToSavedDevices(second);
    manager->addToSavedDevices(first);
    // The repeated add neither duplicates the first identifier nor moves it to the end.
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{kBoardId, kOtherId}));
    manager->removeFromSavedDevices(Uuid::FromText("180F"));
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{kBoardId, kOtherId}));
    manager->removeFromSavedDevices(first);
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{kOtherId}));

    // A value of the wrong kind counts as an empty list.
    defaults->SetString(BluetoothManager::kSavedDevicesKey, kBoardId);
    // Removal leaves a value of the wrong kind untouched, whereas the add that follows replaces it
    // with a new array holding one identifier.
    manager->removeFromSavedDevices(first);
    EXPECT_EQ(saved(), DefaultsValue(kBoardId));
    manager->addToSavedDevices(first);
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{kBoardId}));
}

TEST_F(BluetoothManagerTest, ConnectionsAreRememberedAndFailedOnesForgotten)
{
    setState(RadioState::PoweredOn);
    // Keeps its own hold on the device, so it can still be connected and disconnected whatever
    // happens to the list.
    const auto entry = manager->getScannedDevices().front();
    manager->connectDevice(entry);
    EXPECT_EQ(run(), (std::vector<std::string>{"connected Board (2 listed)"}));
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{kBoardId}));

    manager->disconnectDevice(entry);
    // Queued behind the requested disconnection. Just one report is expected, without "out of
    // range", so the later drop must add nothing.
    central->dropConnection(board, Error{8, "out of range"});
    EXPECT_EQ(run(), (std::vector<std::string>{"disconnected Board (2 listed)"}));
    EXPECT_TRUE(manager->isInScannedDevicesList(board));

    board->setConnectionRefusal(Error{9, "refused"});
    manager->connectDevice(entry);
    // The list is cleared before the refusal is delivered. The manager then finds no entry for the
    // peripheral and reports the failure without a device.
    manager->clearDevices();
    EXPECT_EQ(run(), (std::vector<std::string>{"failed none refused (0 listed)"}));
    // The identifier saved by the earlier successful connection is gone, but the key stays with an
    // empty array.
    EXPECT_EQ(saved(), DefaultsValue(DefaultsArray{}));
}

TEST_F(BluetoothManagerTest, SavedDevicesAreReconnectedAtPowerOnAndGetAnEntryBeforeTheConnectionIsReported)
{
    // Stored after the manager was made and before power-on, so the manager has to read it at
    // power-on. The text that is no identifier and the number must be skipped without losing the
    // two valid entries after them.
    defaults->SetObject(BluetoothManager::kSavedDevicesKey,
                        DefaultsArray{"not an identifier", 5, "66666666-2222-4333-8444-555555555555", kOtherId});
    // It advertises no name, so the scan does not list it. Its entry can come only from the
    // reconnection, under the name "Unknown device".
    auto nameless = std::make_shared<SimulatedPeripheral>(Uuid::FromText("66666666-2222-4333-8444-555555555555"), "",
                                                          AdvertisementData{}, -60);
    central->addPeripheral(nameless);
    // With this set, the list of services cannot be what keeps the nameless peripheral out of the
    // scan results.
    manager->setScanAllDevices(true);
    // The count is already 3 in the report for the nameless device, so its entry was added first.
    // Other was listed by the scan, so its connection leaves the count at 3.
    EXPECT_EQ(setState(RadioState::PoweredOn),
              (std::vector<std::string>{"on ready scanning (0 listed)", "discovered Board (1 listed)",
                                        "discovered Other (2 listed)", "connected Unknown device (3 listed)",
                                        "connected Other (3 listed)"}));
}

TEST_F(BluetoothManagerTest, RetrievalReports)
{
    // Nothing saved: an empty retrieval is asked for, and reported.
    defaults->SetObject(BluetoothManager::kSavedDevicesKey, DefaultsArray{});
    // The stored empty array makes the difference here: in tests where the key is absent, power-on
    // brings no "retrieved none" line.
    EXPECT_EQ(setState(RadioState::PoweredOn),
              (std::vector<std::string>{"on ready scanning (0 listed)", "discovered Board (1 listed)",
                                        "discovered Other (2 listed)", "retrieved none (2 listed)"}));
    manager->retrieveConnectedDevices();
    EXPECT_EQ(run(), (std::vector<std::string>{"retrieved no connected (2 listed)"}));

    // Connected elsewhere: wrapped (outside the list), connected, then reported.
    manager->clearDevices();
    central->connectElsewhere(other);
    manager->retrieveConnectedDevices();
    // The count goes from 0 to 1 between the two reports: the retrieved device enters the list
    // when it is connected, not when it is retrieved.
    EXPECT_EQ(run(), (std::vector<std::string>{"retrieved connected Other (0 listed)", "connected Other (1 listed)"}));
}

TEST_F(BluetoothManagerTest, AutoConnectAtPowerOnConnectsWhatIsConnectedElsewhereWithoutAReport)
{
    // With loading and saving off, no saved device is reconnected, so the connection below can
    // come only from the automatic one.
    manager->setHandleLoadSave(false);
    manager->setAutoConnect(true);
    central->connectElsewhere(board);
    // Unlike an explicit retrieveConnectedDevices(), this path logs no "retrieved connected" line,
    // just the connection itself.
    EXPECT_EQ(setState(RadioState::PoweredOn),
              (std::vector<std::string>{"on ready scanning (0 listed)", "discovered Board (1 listed)",
                                        "discovered Other (2 listed)", "connected Board (2 listed)"}));
    // The successful connection was not remembered either: the key was never written.
    EXPECT_FALSE(saved());
}

} // namespace
