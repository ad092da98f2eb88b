/*
 * Drives the simulated radio and a simulated board through scanning, connecting, discovery, writes
 * and notifications, and compares the events they report. Calls on the central and its peripherals
 * queue their events; run() delivers them and returns what the recorder wrote since the run
 * before, so each expectation covers just the calls in between. Both central and board report to
 * the same recorder, which puts their events into one ordered list. The last test takes the event
 * queue alone and checks its delivery on a thread of its own.
 */
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Bluetooth {
namespace {

const Uuid kService = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000001");
const Uuid kButtons = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000002");
const Uuid kLeds = Uuid::FromText("A1B2C3D4-0000-4000-8000-000000000003");
const Uuid kBattery = Uuid::FromText("180F");

// Writes down every event as a line of text, in arrival order.
struct Recorder : CentralDelegate, PeripheralDelegate {
    std::vector<std::string> lines;
    PeripheralPtr last;

    // The state is written as the number of its enumerator: the tests expect 5 for PoweredOn and 4
    // for PoweredOff.
    void centralDidUpdateState(Central& c) override { lines.push_back("state " + std::to_string(int(c.state()))); }
    void centralDidDiscoverPeripheral(Central&, const PeripheralPtr& p, const AdvertisementData& ad, int rssi) override
    {
        last = p;
        lines.push_back("seen " + ad.localName.value_or("-") + " " + std::to_string(rssi));
    }
    void centralDidRetrievePeripherals(Central&, const std::vector<PeripheralPtr>& list) override
    {
        lines.push_back("retrieved " + std::to_string(list.size()));
    }
    void centralDidRetrieveConnectedPeripherals(Central&, const std::vector<PeripheralPtr>& list) override
    {
        lines.push_back("connected list " + std::to_string(list.size()));
    }
    void centralDidConnectPeripheral(Central&, const PeripheralPtr& p) override
    {
        lines.push_back("connected " + p->name());
    }
    void centralDidDisconnectPeripheral(Central&, const PeripheralPtr& p, const OptionalError& e) override
    {
        // The error's text is added only when there is one, so a plain "disconnected Board" also
        // proves that no error came with it.
        lines.push_back("disconnected " + p->name() + (e ? " " + e->message : ""));
    }
    void centralDidFailToConnectPeripheral(Central&, const PeripheralPtr& p, const OptionalError& e) override
    {
        lines.push_back("failed " + p->name() + (e ? " " + e->message : ""));
    }
    void peripheralDidDiscoverServices(Peripheral& p, const OptionalError& e) override
    {
        // On success the line holds the number of services the peripheral now lists, not the
        // number asked for.
        lines.push_back(e ? "services error " + e->message : "services " + std::to_string(p.services().size()));
    }
    void peripheralDidDiscoverCharacteristics(Peripheral&, const std::shared_ptr<Service>& s,
                                              const OptionalError& e) override
    {
        lines.push_back(e ? "characteristics error" : "characteristics " + std::to_string(s->characteristics().size()));
    }
    void peripheralDidWriteValue(Peripheral&, const std::shared_ptr<Characteristic>&, const OptionalError&) override
    {
        lines.push_back("written");
    }
    void peripheralDidUpdateValue(Peripheral&, const std::shared_ptr<Characteristic>& c, const OptionalError&) override
    {
        // Only the size is kept, and a characteristic without a value counts as 0, the same as an
        // empty one.
        lines.push_back("value " + std::to_string(c->value().value_or(Bytes{}).size()));
    }
    void peripheralDidUpdateNotificationState(Peripheral&, const std::shared_ptr<Characteristic>& c,
                                              const OptionalError&) override
    {
        // Read from the characteristic when the event arrives, so it also shows that the flag was
        // changed before the delegate was told.
        lines.push_back(std::string("notifying ") + (c->isNotifying() ? "on" : "off"));
    }
};

// Sets up a board with two services and a speaker with none, both known to the central before a
// test starts. The radio is left as it was constructed, so tests that scan or connect switch it on
// first.
class SimulatedCentralTest : public ::testing::Test {
protected:
    SimulatedCentralTest()
    {
        central.setDelegate(recorder.get());
        board->addService(kService);
        board->addCharacteristic(kService, kButtons, Property::kNotify | Property::kRead, Bytes{0});
        // The LEDs have no starting value and cannot be read; what is written to them goes to the
        // handler, which keeps the payloads in written.
        board->addCharacteristic(kService, kLeds, Property::kWrite, std::nullopt,
                                 [this](SimulatedPeripheral&, const Bytes& data) { written.push_back(data); });
        board->addService(kBattery);
        board->addCharacteristic(kBattery, Uuid::FromText("2A19"), Property::kRead | Property::kNotify, Bytes{87});
        board->setDelegate(recorder);
        central.addPeripheral(board);
        central.addPeripheral(speaker);
    }

    // Delivers everything queued and hands over the lines, leaving the recorder empty for the next
    // step. Calls whose result does not matter still need a run(), or their lines would turn up in
    // the next comparison.
    std::vector<std::string> run()
    {
        central.queue().runUntilIdle();
        return std::exchange(recorder->lines, {});
    }

    // By hand means no event is delivered until run(), so a test can place calls between a request
    // and its answer.
    SimulatedCentral central{SimulatedEventQueue::Delivery::ByHand};
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<Bytes> written;
    std::shared_ptr<SimulatedPeripheral> board = std::make_shared<SimulatedPeripheral>(
        Uuid::FromText("11111111-2222-4333-8444-555555555555"), "Board", AdvertisementData{"Board", Bytes{'V'}}, -50);
    // Offers no service, so a scan that filters by service must leave it out.
    std::shared_ptr<SimulatedPeripheral> speaker =
        std::make_shared<SimulatedPeripheral>(Uuid::FromText("66666666-2222-4333-8444-555555555555"), "Speaker",
                                              AdvertisementData{"Speaker", std::nullopt}, -80);
};

TEST_F(SimulatedCentralTest, ScanReportsPeripheralsOfferingTheServiceOncePerScanUnlessDuplicatesAreAllowed)
{
    central.setRadioState(RadioState::PoweredOn);
    EXPECT_EQ(run(), (std::vector<std::string>{"state 5"}));

    // Starting the scan reports the board by itself; the advertisement that follows is a duplicate
    // and is dropped, which leaves one line.
    central.scanForPeripherals(std::vector<Uuid>{kService}, false);
    central.advertise(board);
    EXPECT_EQ(run(), (std::vector<std::string>{"seen Board -50"}));

    // A new scan forgets what the last one reported, so the board is seen again. Without a filter
    // the speaker appears too, and with duplicates allowed the extra advertisement adds the third
    // line.
    central.scanForPeripherals(std::nullopt, true);
    central.advertise(board);
    EXPECT_EQ(run(), (std::vector<std::string>{"seen Board -50", "seen Speaker -80", "seen Board -50"}));

    central.stopScan();
    central.advertise(board);
    EXPECT_TRUE(run().empty());
}

TEST_F(SimulatedCentralTest, ConnectionsSucceedFailOrAreWithdrawn)
{
    central.setRadioState(RadioState::PoweredOn);
    run();
    const ConnectionOptions options{{kConnectOptionNotifyOnDisconnection, true}};
    central.connect(board, options);
    EXPECT_EQ(run(), (std::vector<std::string>{"connected Board"}));
    EXPECT_TRUE(board->isConnected());
    // The options must reach the central unchanged, as the simulated radio keeps each request for
    // a test to look at.
    EXPECT_EQ(central.connectRequests().back(), options);

    central.cancelConnection(board);
    EXPECT_EQ(run(), (std::vector<std::string>{"disconnected Board"}));

    // A cancel before the connection is made withdraws it: nothing is reported.
    central.connect(board, {});
    // There is no run() between the two calls, so the connection is still waiting in the queue
    // when it is cancelled.
    central.cancelConnection(board);
    EXPECT_TRUE(run().empty());
    EXPECT_FALSE(board->isConnected());

    // The refusal stays set until it is cleared, so it must be removed before the next step, or
    // that step could not tell a refusal from a radio that is off.
    board->setConnectionRefusal(Error{7, "refused"});
    central.connect(board, {});
    EXPECT_EQ(run(), (std::vector<std::string>{"failed Board refused"}));

    // With the radio off a connection is never made.
    board->setConnectionRefusal(std::nullopt);
    central.setRadioState(RadioState::PoweredOff);
    // Neither "connected" nor "failed" follows: the request simply stays without an answer, and
    // the state change is the only line.
    central.connect(board, {});
    EXPECT_EQ(run(), (std::vector<std::string>{"state 4"}));
}

TEST_F(SimulatedCentralTest, RetrievalFindsKnownIdentifiersAndPeripheralsConnectedElsewhere)
{
    // The second identifier belongs to no peripheral and is left out of the answer without an
    // error, so two asked for give "retrieved 1".
    central.retrievePeripherals({board->identifier(), Uuid::FromText("99999999-2222-4333-8444-555555555555")});
    central.retrieveConnectedPeripherals();
    // The speaker is connected before run() delivers anything, yet the first list is expected to
    // have 0 entries: each answer reflects the moment it was asked for.
    central.connectElsewhere(speaker);
    central.retrieveConnectedPeripherals();
    EXPECT_EQ(run(), (std::vector<std::string>{"retrieved 1", "connected list 0", "connected list 1"}));
}

TEST_F(SimulatedCentralTest, TheAttributeTableIsDiscoveredAsAsked)
{
    board->discoverServices(std::vector<Uuid>{kService});
    EXPECT_EQ(run(), (std::vector<std::string>{"services 1"}));
    auto service = board->services().front();
    EXPECT_EQ(service->uuid(), kService);

    // Asking for the LEDs first and then for everything adds the buttons after them. The list
    // therefore follows the order of discovery, not the order in which the fixture added them, and
    // the LEDs are not listed twice.
    board->discoverCharacteristics(std::vector<Uuid>{kLeds}, service);
    board->discoverCharacteristics(std::nullopt, service);
    EXPECT_EQ(run(), (std::vector<std::string>{"characteristics 1", "characteristics 2"}));
    ASSERT_EQ(service->characteristics().size(), 2u);
    EXPECT_EQ(service->characteristics()[0]->uuid(), kLeds);

    board->discoverServices(std::nullopt);
    EXPECT_EQ(run(), (std::vector<std::string>{"services 2"}));

    auto leds = service->characteristics()[0];
    auto buttons = service->characteristics()[1];
    board->writeValue(Bytes{1, 2}, leds, WriteType::WithResponse);
    // Reaches the handler like the write before it but gives no confirmation, which is why two
    // payloads come with a single "written".
    board->writeValue(Bytes{3}, leds, WriteType::WithoutResponse);
    board->notify(kButtons, Bytes{1, 1, 1}); // not subscribed: only the value changes
    board->setNotifyValue(true, buttons);
    board->notify(kButtons, Bytes{2, 2});
    // Had the notification before the subscription been reported, a "value 3" would stand in this
    // list.
    EXPECT_EQ(run(), (std::vector<std::string>{"written", "notifying on", "value 2"}));
    EXPECT_EQ(written, (std::vector<Bytes>{{1, 2}, {3}}));
}

TEST_F(SimulatedCentralTest, InjectedFailures)
{
    board->setServiceDiscoveryError(Error{3, "no services"});
    board->discoverServices(std::nullopt);
    EXPECT_EQ(run(), (std::vector<std::string>{"services error no services"}));
    // A failed discovery leaves no services behind, not even a partial list.
    EXPECT_TRUE(board->services().empty());

    board->setServiceDiscoveryError(std::nullopt);
    board->discoverServices(std::nullopt);
    run();
    auto service = board->services().front();
    board->setCharacteristicDiscoveryError(Error{4, "lost"});
    board->discoverCharacteristics(std::nullopt, service);
    EXPECT_EQ(run(), (std::vector<std::string>{"characteristics error"}));

    board->setCharacteristicDiscoveryError(std::nullopt);
    // From here each confirmation is delivered twice, as a delegate may have to cope with on a
    // real radio; the characteristics themselves are still 2, not 4.
    board->setRepeatsConfirmations(true);
    board->discoverCharacteristics(std::nullopt, service);
    EXPECT_EQ(run(), (std::vector<std::string>{"characteristics 2", "characteristics 2"}));
    board->writeValue(Bytes{1}, service->characteristics().back(), WriteType::WithResponse);
    EXPECT_EQ(run(), (std::vector<std::string>{"written", "written"}));

    // A silent board gives neither a result nor an error for the discovery and the read.
    board->setAnswers(false);
    board->readRSSI();
    board->discoverServices(std::nullopt);
    board->readValue(service->characteristics().front());
    EXPECT_TRUE(run().empty());
}

TEST(SimulatedEventQueue, OwnThreadRunsEventsInOrderOffTheCallersThread)
{
    SimulatedEventQueue queue(SimulatedEventQueue::Delivery::OwnThread);
    std::vector<int> order;
    // Combined over all events, so a single one run on the caller's thread turns it false for
    // good.
    bool offThread = true;
    const auto caller = std::this_thread::get_id();
    // The counter is captured by value because the loop moves on before the event runs; the rest
    // outlives the queue's work and is taken by reference.
    for (int i = 0; i < 200; ++i)
        queue.post([&, i] {
            order.push_back(i);
            offThread = offThread && std::this_thread::get_id() != caller;
        });
    // The vector and the flag have no lock of their own, so they may be read here only once the
    // queue's thread has finished with them.
    queue.waitUntilIdle();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(offThread);
    queue.stop();
    // After stop() a posted event is dropped rather than kept waiting for a thread that is gone.
    queue.post([&] { order.push_back(-1); });
    EXPECT_EQ(queue.waiting(), 0u);
}

} // namespace
} // namespace Platform::Bluetooth
