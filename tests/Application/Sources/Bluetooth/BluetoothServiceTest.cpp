/*
 * Checks how BluetoothService finds characteristics on a simulated board, sends requests and
 * filters what its device reports. A test starts a service on the fixture's device and calls
 * run(), which drains the hand-driven event queue and returns the lines the recorders wrote
 * meanwhile. These are compared as whole lists, so a missing, extra or reordered callback fails
 * the test. Both recorders write into one log, which also shows the order between two services.
 * The last test stands apart and checks the property bits of a characteristic without a board.
 */
#include "Application/Sources/Bluetooth/BluetoothService.h"

#include "SimulatedBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace BluetoothTestSupport;

std::string Short(const Uuid& uuid)
{
    if (uuid == kButtons)
        return "buttons";
    if (uuid == kLeds)
        return "leds";
    if (uuid == kStatus)
        return "status";
    if (uuid == kBatteryLevel)
        return "battery";
    return uuid.Text();
}

// Turns delegate calls into lines such as "vendor found leds"; the label tells apart two services
// writing into the same log. The vector must outlive the recorder, which keeps just a reference to
// it.
struct ServiceRecorder : BluetoothServiceDelegate {
    explicit ServiceRecorder(std::string label, std::vector<std::string>& into) : name(std::move(label)), log(into) {}
    void bluetoothServiceDidUpdateRSSI(BluetoothService&, int rssi) override
    {
        log.push_back(name + " rssi " + std::to_string(rssi));
    }
    void bluetoothServiceDidDiscoverCharacteristic(BluetoothService&, const Uuid& u) override
    {
        log.push_back(name + " found " + Short(u));
    }
    void bluetoothServiceDidUpdateCharacteristic(BluetoothService&, const Uuid& u) override
    {
        log.push_back(name + " value " + Short(u));
    }
    void bluetoothServiceDidWriteCharacteristic(BluetoothService&, const Uuid& u) override
    {
        log.push_back(name + " written " + Short(u));
    }
    void bluetoothServiceDidUpdateNotificationState(BluetoothService&, const Uuid& u) override
    {
        log.push_back(name + " subscription " + Short(u));
    }
    void bluetoothServiceFailedUpdateValue(BluetoothService&, const Uuid& u, const Error&) override
    {
        log.push_back(name + " value failed " + Short(u));
    }
    void bluetoothServiceFailedDiscoverServices(BluetoothService&, const Error& e) override
    {
        log.push_back(name + " services failed " + e.message);
    }
    void bluetoothServiceFailedDiscoverCharacteristics(BluetoothService&, const Error& e) override
    {
        log.push_back(name + " characteristics failed " + e.message);
    }
    std::string name;
    std::vector<std::string>& log;
};

class BluetoothServiceTest : public ::testing::Test {
protected:
    BluetoothServiceTest() { central.addPeripheral(board); }

    // Delivers what is waiting in the queue, then hands the log over and leaves it empty, so the
    // next call returns just the lines written since. The recorders' references stay valid because
    // the vector object itself is kept.
    std::vector<std::string> run()
    {
        central.queue().runUntilIdle();
        return std::exchange(log, {});
    }
    // Builds the service without starting it, so a test can act before discovery. Status is on the
    // board too but is not asked for, which lets tests check that unwanted characteristics are
    // ignored.
    std::unique_ptr<BluetoothService> makeVendor()
    {
        return std::make_unique<BluetoothService>(device, &vendorHeard, kVendorService.Text(),
                                                  std::vector<Uuid>{kButtons, kLeds});
    }

    Platform::VirtualClock clock;
    SimulatedCentral central{SimulatedEventQueue::Delivery::ByHand};
    std::shared_ptr<SimulatedPeripheral> board = MakeBoard("Board", "11111111-2222-4333-8444-555555555555");
    std::shared_ptr<BluetoothDevice> device =
        BluetoothDevice::Make(board, "Board", std::make_shared<MainThreadHandOff>());
    // Declared before the two recorders, because members are built in this order and both take a
    // reference to it.
    std::vector<std::string> log;
    ServiceRecorder vendorHeard{"vendor", log};
    ServiceRecorder batteryHeard{"battery", log};
};

TEST_F(BluetoothServiceTest, FindsItsServiceAndWantedCharacteristicsAndRefusesRequestsBefore)
{
    auto vendor = makeVendor();
    EXPECT_FALSE(vendor->readCharacteristic(kButtons));
    EXPECT_FALSE(vendor->enableNotifications(kButtons));
    EXPECT_FALSE(vendor->writeCharacteristic(kLeds, Bytes{1}, true));
    EXPECT_FALSE(vendor->getDataForCharacteristic(kButtons));
    EXPECT_TRUE(run().empty());

    vendor->start();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor found buttons", "vendor found leds"}));
    ASSERT_NE(vendor->service(), nullptr);
    EXPECT_EQ(vendor->service()->uuid(), kVendorService);
    EXPECT_FALSE(vendor->hasCharacteristicWithUUID(kStatus));
    // Buttons holds one zero byte straight after discovery, before the test has read it. Leds has
    // no value yet and gives an empty optional.
    EXPECT_EQ(vendor->getDataForCharacteristic(kButtons), Bytes{0});
    EXPECT_FALSE(vendor->getDataForCharacteristic(kLeds)); // never read

    EXPECT_TRUE(vendor->enableNotifications(kButtons));
    EXPECT_TRUE(vendor->writeCharacteristic(kLeds, Bytes{1, 0, 1, 0}, true));
    EXPECT_TRUE(vendor->readCharacteristic(kButtons));
    EXPECT_EQ(run(),
              (std::vector<std::string>{"vendor subscription buttons", "vendor written leds", "vendor value buttons"}));
    // Gets through because of the subscription made above. It also replaces the stored bytes, so
    // the getter returns 1, 2 without another read.
    board->notify(kButtons, Bytes{1, 2});
    vendor->updateRSSI();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor value buttons", "vendor rssi -50"}));
    EXPECT_EQ(vendor->getDataForCharacteristic(kButtons), (Bytes{1, 2}));
}

TEST_F(BluetoothServiceTest, ACharacteristicReportedTwiceIsTakenOnce)
{
    // The board now sends its confirmations twice. The service has to drop the repeats, or the log
    // would show the finds twice.
    board->setRepeatsConfirmations(true);
    auto vendor = makeVendor();
    vendor->start();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor found buttons", "vendor found leds"}));
    EXPECT_EQ(vendor->characteristics().size(), 2u);
}

TEST_F(BluetoothServiceTest, ASecondServiceOnTheDeviceFindsNothingNewForTheFirst)
{
    auto vendor = makeVendor();
    vendor->start();
    run();
    // Its start runs discovery on a device the vendor service also listens to. The vendor service
    // must neither report its finds again nor take the battery characteristic.
    BluetoothService battery(device, &batteryHeard, "180F", {kBatteryLevel});
    battery.start();
    EXPECT_EQ(run(), (std::vector<std::string>{"battery found battery"}));
    EXPECT_EQ(vendor->characteristics().size(), 2u);
    EXPECT_EQ(vendor->service()->uuid(), kVendorService);
}

TEST_F(BluetoothServiceTest, WhatReachesTheDelegateOfTheService)
{
    auto vendor = makeVendor();
    BluetoothService battery(device, &batteryHeard, "180F", {kBatteryLevel});
    vendor->start();
    battery.start();
    run();
    // Taken from the board's table so that callbacks can be handed to the device directly, without
    // a request that would cause them. Status is held by neither service, leds by vendor alone.
    const auto status = board->tableCharacteristic(kStatus);
    const auto leds = board->tableCharacteristic(kLeds);
    auto foreign = MakeBoard("Other", "22222222-2222-4333-8444-555555555555");

    // A subscription change is passed on for any characteristic of the device.
    device->peripheralDidUpdateNotificationState(*board, status, std::nullopt);
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor subscription status", "battery subscription status"}));
    // Values, confirmations and failed reads only for the characteristics the service holds.
    device->peripheralDidUpdateValue(*board, status, std::nullopt);
    // The status value just before leaves no line because neither service holds it. This failed
    // read reaches vendor alone and is logged as a failure.
    device->peripheralDidUpdateValue(*board, leds, Error{1, "x"});
    device->peripheralDidWriteValue(*board, leds, std::nullopt);
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor value failed leds", "vendor written leds"}));
    // Dropped: another peripheral's confirmation, failed writes and subscriptions.
    device->peripheralDidWriteValue(*foreign, leds, std::nullopt);
    // Vendor holds leds, so here the error is the reason for silence, not the characteristic. The
    // failed signal strength reading below is dropped as well.
    device->peripheralDidWriteValue(*board, leds, Error{2, "x"});
    device->peripheralDidUpdateNotificationState(*board, leds, Error{3, "x"});
    device->peripheralDidUpdateRSSI(*board, Error{4, "x"});
    EXPECT_TRUE(run().empty());
}

TEST_F(BluetoothServiceTest, DiscoveryFailuresAreReported)
{
    auto vendor = makeVendor();
    board->setServiceDiscoveryError(Error{1, "no table"});
    vendor->start();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor services failed no table"}));
    // Clearing the first error lets discovery get past the services and fail one stage later.
    // Calling start() again on the same service is enough to retry.
    board->setServiceDiscoveryError(std::nullopt);
    board->setCharacteristicDiscoveryError(Error{2, "lost"});
    vendor->start();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor characteristics failed lost"}));
}

TEST_F(BluetoothServiceTest, AllServicesAndAllCharacteristicsOnRequest)
{
    BluetoothService everything(device, &vendorHeard, std::nullopt, {});
    everything.start(); // without a service to look for, nothing is taken
    EXPECT_TRUE(run().empty());
    // With both options on, a second start takes what it finds although no service or
    // characteristic was named. That includes battery, which the tests above find in service 180F.
    everything.setDiscoverAllServices(true);
    everything.setDiscoverAllCharacteristics(true);
    everything.start();
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor found buttons", "vendor found leds", "vendor found status",
                                               "vendor found battery"}));
    // Sent before the subscription, so it gives no line. The value 4 is sent after the
    // subscription request and arrives behind its confirmation, which leaves one value line in the
    // log.
    board->notify(kStatus, Bytes{3});
    EXPECT_TRUE(everything.enableNotifications(kStatus));
    board->notify(kStatus, Bytes{4});
    EXPECT_EQ(run(), (std::vector<std::string>{"vendor subscription status", "vendor value status"}));
}

TEST_F(BluetoothServiceTest, ADestroyedServiceLeavesItsDevice)
{
    auto vendor = makeVendor();
    vendor->start();
    run();
    vendor.reset();
    EXPECT_FALSE(device->removeDelegate(nullptr));
    // With the service gone, nobody is left to log the answer. The use count of one then shows
    // that the fixture's pointer is the last owner, so the destroyed service kept no share of the
    // device.
    device->updateRSSI();
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(device.use_count(), 1);
}

TEST(BluetoothCharacteristic, PropertyBits)
{
    using Platform::Bluetooth::Characteristic;
    const BluetoothCharacteristic none(std::make_shared<Characteristic>(kLeds, 0));
    const BluetoothCharacteristic encrypted(std::make_shared<Characteristic>(kLeds, 0x100));
    const BluetoothCharacteristic all(std::make_shared<Characteristic>(kLeds, 0x3FF));
    EXPECT_TRUE(encrypted.notifyEncryptionRequired());
    EXPECT_FALSE(encrypted.indicateEncryptionRequired() || encrypted.permitsNotifications() ||
                 encrypted.hasExtendedProperties());
    // The order matters: a question's position in this list is the number of the bit it must test.
    // Position 0 is broadcast with 0x01, position 8 notifyEncryptionRequired with 0x100. The ten
    // entries match the ten bits set in 0x3FF.
    const std::vector<bool (BluetoothCharacteristic::*)() const> questions = {
        &BluetoothCharacteristic::permitsBroadcast,
        &BluetoothCharacteristic::permitsRead,
        &BluetoothCharacteristic::permitsWriteWithoutResponse,
        &BluetoothCharacteristic::permitsWrite,
        &BluetoothCharacteristic::permitsNotifications,
        &BluetoothCharacteristic::permitsIndications,
        &BluetoothCharacteristic::permitsAuthenticatedSignedWrites,
        &BluetoothCharacteristic::hasExtendedProperties,
        &BluetoothCharacteristic::notifyEncryptionRequired,
        &BluetoothCharacteristic::indicateEncryptionRequired};
    for (std::size_t bit = 0; bit < questions.size(); ++bit) {
        const BluetoothCharacteristic only(std::make_shared<Characteristic>(kLeds, 1u << bit));
        EXPECT_TRUE((all.*questions[bit])()) << bit;
        EXPECT_FALSE((none.*questions[bit])()) << bit;
        // Puts the whole list to a value holding one bit, so a question that tests a wrong or
        // additional bit fails. For bit 4 the value is 0x10, and just permitsNotifications may
        // answer true.
        for (std::size_t otherBit = 0; otherBit < questions.size(); ++otherBit)
            EXPECT_EQ((only.*questions[otherBit])(), otherBit == bit) << bit << " " << otherBit;
    }
}

} // namespace
