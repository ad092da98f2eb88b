/*
 * Runs the Stompdeck vendor and battery services against a simulated board and checks what reaches
 * their delegates and what the board receives. The fixture connects the board and attaches one
 * Recorder to the services and to the device beneath them, so its log shows device confirmations
 * and service reports in their true order. Requests and answers wait in a hand-driven queue until
 * run() drains it and returns the new lines. Tests that exchange data call startVendor() first,
 * since reads and writes have no effect before discovery. The parameterised test repeats the
 * challenge and answer exchange with different keys.
 */
#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/Bluetooth/Services/StompdeckBatteryService.h"
#include "Application/Sources/Bluetooth/Services/StompdeckService.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace StompdeckProtocol;
using Platform::Bluetooth::MainThreadHandOff;
using Platform::Bluetooth::RadioState;
using Platform::Bluetooth::SimulatedCentral;
using Platform::Bluetooth::SimulatedEventQueue;
using BluetoothError = Platform::Bluetooth::Error;

// Dereferenced without a check, so the text must stay a valid key of 40 hex digits. The board gets
// this key unless a test passes another.
const Code kKey = *ParseDeviceKey("0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D");

std::string Hex(const Bytes& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
        text += pair;
    }
    return text;
}

// Stompdeck characteristics appear in the log by their enumerator number. For another uuid the
// result is four characters from position 4, so a text beginning with 00002A19 gives 2A19.
std::string Number(const Uuid& uuid)
{
    const auto characteristic = CharacteristicFor(uuid);
    return characteristic ? std::to_string(static_cast<int>(*characteristic)) : uuid.Text().substr(4, 4);
}

// Everything both services report, and every subscription confirmation the device sees
// (it hears them before the services do).
struct Recorder : StompdeckServiceDelegate, StompdeckBatteryServiceDelegate, BluetoothDeviceDelegate {
    explicit Recorder(SimulatedStompdeck& deck) : board(deck) {}

    // Asks the board itself, at the moment of the report, which of the three characteristics are
    // already notifying. A service that reported first and subscribed afterwards would log a
    // shorter list.
    void stompDeckServiceDidDiscoverAllCharacteristics(StompdeckService&) override
    {
        std::string asked;
        for (auto c : {Characteristic::Switches, Characteristic::ExtSwitches, Characteristic::Synch})
            if (board.peripheral()->tableCharacteristic(CharacteristicUuid(c))->isNotifying())
                asked += " " + std::to_string(static_cast<int>(c));
        log.push_back("all found, subscribed to" + asked);
    }
    void stompDeckServiceDidUpdateSwitch(StompdeckService&, std::int32_t index, std::uint32_t value) override
    {
        log.push_back("switch " + std::to_string(index) + " " + std::to_string(value));
    }
    void stompDeckServiceDidUpdateExtSwitch(StompdeckService&, std::int32_t index, std::uint32_t level) override
    {
        log.push_back("input " + std::to_string(index) + " " + std::to_string(level));
    }
    void stompDeckServiceDidUpdateConnParameters(StompdeckService&, const ConnParameters& p) override
    {
        // Encoding the decoded struct again gives the board's bytes back, so one line covers all
        // six fields.
        log.push_back("parameters " + Hex(EncodeConnParameters(p)));
    }
    void stompDeckServiceDidUpdateLedsStatus(StompdeckService&, const LedsStatus& s) override
    {
        std::string text = "status ";
        for (const bool on : s.leds)
            text += on ? '1' : '0';
        log.push_back(text + (s.backlight ? " backlight" : ""));
    }
    void stompDeckServiceDidUpdateValidationCode(StompdeckService&, const Code& challenge) override
    {
        // The log line says just that a challenge came. The code is kept here so the validation
        // test can compute an answer from it.
        lastChallenge = challenge;
        log.push_back("challenge");
    }
    void stompDeckServiceDidDisableNotifications(StompdeckService&) override
    {
        log.push_back("vendor notifications off");
    }
    void stompDeckServiceDidFailRename(StompdeckService&) override { log.push_back("rename failed"); }
    void stompDeckServiceFailedDiscoverServices(StompdeckService&, const BluetoothError& e) override
    {
        log.push_back("services failed " + e.message);
    }
    void stompDeckServiceFailedDiscoverCharacteristics(StompdeckService&, const BluetoothError& e) override
    {
        log.push_back("characteristics failed " + e.message);
    }
    void stompDeckServiceDidUpdateSynch(StompdeckService&, const EventCounters& c) override
    {
        log.push_back("counters " + std::to_string(c.total) + " " + std::to_string(c.switches) + " " +
                      std::to_string(c.extSwitches));
    }
    void stompDeckServiceDidUpdateRSSI(StompdeckService&, int rssi) override
    {
        log.push_back("rssi " + std::to_string(rssi));
    }
    void stompDeckServiceDidWriteLed(StompdeckService&) override { log.push_back("led written"); }
    void stompDeckServiceDidWriteConnParameters(StompdeckService&) override { log.push_back("parameters written"); }
    void stompDeckServiceDidWriteBacklightStatus(StompdeckService&) override { log.push_back("backlight written"); }
    void stompDeckServiceDidWriteDeviceName(StompdeckService&) override { log.push_back("name written"); }
    void stompDeckServiceDidWriteValidationCode(StompdeckService&) override { log.push_back("answer confirmed"); }

    void stompDeckBatteryServiceDidDiscoverAllCharacteristics(StompdeckBatteryService&) override
    {
        log.push_back("battery found");
    }
    void stompDeckBatteryServiceDidUpdateBatteryLevel(StompdeckBatteryService&, unsigned level) override
    {
        log.push_back("battery " + std::to_string(level));
    }
    void stompDeckBatteryServiceDidDisableNotifications(StompdeckBatteryService&) override
    {
        log.push_back("battery notifications off");
    }

    // Heard from the device and not from a service, so the log also has confirmations on which the
    // vendor service stays silent, such as off 1 while it is stopping.
    void bluetoothDeviceDidUpdateNotificationState(BluetoothDevice&, const CharacteristicPtr& c) override
    {
        log.push_back((c->isNotifying() ? "on " : "off ") + Number(c->uuid()));
    }

    SimulatedStompdeck& board;
    std::vector<std::string> log;
    Code lastChallenge{};
};

class StompdeckServiceTest : public ::testing::Test {
protected:
    // The key is a parameter so that the validation tests can build a board with no key.
    explicit StompdeckServiceTest(std::optional<Code> boardKey = kKey)
        : board(Uuid::FromText(kIdentifier), "Stompdeck", boardKey)
    {
        central.addPeripheral(board.peripheral());
        central.setRadioState(RadioState::PoweredOn);
        central.connect(board.peripheral(), {});
        // Completes the connection before the recorder listens, so a test starts with a connected
        // board and an empty log.
        central.queue().runUntilIdle();
        device->addDelegate(&recorder);
        vendor = std::make_unique<StompdeckService>(device, &recorder);
    }

    std::vector<std::string> run()
    {
        central.queue().runUntilIdle();
        return std::exchange(recorder.log, {});
    }
    // Discards the lines of discovery and of the three subscriptions, so the next run() shows just
    // what the test itself causes.
    void startVendor()
    {
        vendor->startService();
        run();
    }

    static constexpr const char* kIdentifier = "5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C";
    Platform::VirtualClock clock;
    SimulatedCentral central{SimulatedEventQueue::Delivery::ByHand};
    SimulatedStompdeck board;
    std::shared_ptr<BluetoothDevice> device =
        BluetoothDevice::Make(board.peripheral(), "Stompdeck", std::make_shared<MainThreadHandOff>());
    Recorder recorder{board};
    // Made after the recorder listens to the device, so the recorder hears each confirmation first.
    std::unique_ptr<StompdeckService> vendor;
};

TEST_F(StompdeckServiceTest, AllFoundIsReportedOnceAfterTheNinthWithTheNotifyingThreeAlreadyAsked)
{
    // Requests made too early are dropped, not kept for later: even after the start below, no LED
    // confirmation or challenge appears in the log.
    vendor->writeLed(0, true);
    vendor->readValidationCode();
    EXPECT_TRUE(run().empty());
    EXPECT_TRUE(board.writes().empty()) << "nothing is sent before the characteristics are found";

    // Repeated confirmations must not make the service count a characteristic twice and report too
    // early or again. The device passes both copies of a subscription change on, hence the doubled
    // "on" lines.
    board.peripheral()->setRepeatsConfirmations(true);
    vendor->startService();
    // The board's table shows a characteristic as notifying before the confirmation is delivered,
    // which is why the report can name 1 3 7 ahead of the first "on" line.
    EXPECT_EQ(run(), (std::vector<std::string>{"all found, subscribed to 1 3 7", "on 1", "on 1", "on 3", "on 3", "on 7",
                                               "on 7"}));
    for (int number = 1; number <= kCharacteristicCount; ++number)
        EXPECT_TRUE(vendor->isDiscovered(static_cast<Characteristic>(number))) << number;
    EXPECT_TRUE(vendor->isNotifying(Characteristic::Switches));
    EXPECT_TRUE(vendor->isNotifying(Characteristic::ExtSwitches));
    EXPECT_TRUE(vendor->isNotifying(Characteristic::Synch));
    EXPECT_FALSE(vendor->isNotifying(Characteristic::Leds));
    EXPECT_TRUE(vendor->started());
}

TEST_F(StompdeckServiceTest, WhatTheBoardSendsAndConfirmsReachesTheDelegateDecoded)
{
    startVendor();
    // The steps share one board and build on each other, so their order matters. LED 1 on gives
    // 0100; backlight value 5 and LED 3 give 0101 with backlight, since 5 counts as on; LED 1 off
    // and backlight 0 leave 0001. The raw value 03 lacks its state byte and is reported as switch
    // 3 released.
    const struct {
        std::function<void()> act;
        std::vector<std::string> heard;
    } steps[] = {
        {[&] { board.pressSwitch(2); }, {"switch 2 1"}},
        {[&] { board.releaseSwitch(2); }, {"switch 2 0"}},
        {[&] { board.notifyRaw(Characteristic::Switches, {0x03}); }, {"switch 3 0"}},
        {[&] { board.moveInput(1, 0x80); }, {"input 1 128"}},
        {[&] { board.sendCounters(0x10, 0x04, 0x0C); }, {"counters 16 4 12"}},
        {[&] { vendor->writeLed(1, true); }, {"led written"}},
        {[&] { vendor->readLedsStatus(); }, {"status 0100"}},
        {[&] { vendor->writeBacklightWithValue(5); }, {"backlight written"}},
        {[&] { vendor->writeLed(3, true); }, {"led written"}},
        {[&] { vendor->readLedsStatus(); }, {"status 0101 backlight"}},
        {[&] { vendor->writeLed(1, false); }, {"led written"}},
        {[&] { vendor->writeBacklightWithValue(0); }, {"backlight written"}},
        {[&] { vendor->readLedsStatus(); }, {"status 0001"}},
        {[&] { vendor->writeConnParameters(kPreferredConnParameters); }, {"parameters written"}},
        {[&] { vendor->readConnParameters(); }, {"parameters 00 08 00 18 00 00 01 F4 00 00 00"}},
        {[&] { vendor->writeDeviceName("Left board"); }, {"name written"}},
        {[&] { vendor->readRSSI(); }, {"rssi -55"}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(run(), steps[i].heard) << "step " << i;
    }

    // Seven of the steps write: three to LEDs, two to the backlight, then the parameters and the
    // name, which are therefore at indexes 5 and 6. Reads and the signal strength request leave no
    // entry.
    const auto writes = board.writes();
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes[0], (SimulatedStompdeck::Write{Characteristic::Leds, {0x01, 0xFF}}));
    // The backlight byte is sent as given, not turned into 0xFF the way an LED state is.
    EXPECT_EQ(writes[1], (SimulatedStompdeck::Write{Characteristic::Backlight, {0x05}}));
    EXPECT_EQ(Hex(writes[5].bytes), "00 08 00 18 00 00 01 F4 00 00 00");
    EXPECT_EQ(writes[6].characteristic, Characteristic::Rename);
    EXPECT_EQ(writes[6].bytes, EncodeName("Left board"));
    EXPECT_EQ(board.peripheral()->name(), "Left board");
    EXPECT_EQ(board.peripheral()->advertisement().localName, "Left board");
}

TEST_F(StompdeckServiceTest, StoppingEndsTheThreeSubscriptionsInOrderAndReportsWithTheLast)
{
    for (const bool repeats : {false, true}) {
        SCOPED_TRACE(repeats ? "board repeats its confirmations" : "one confirmation each");
        // Gives the round a service that has not been stopped yet. The new one is built before the
        // old one is destroyed, so for a moment both exist on the device.
        vendor = std::make_unique<StompdeckService>(device, &recorder);
        startVendor();
        board.peripheral()->setRepeatsConfirmations(repeats);
        EXPECT_TRUE(vendor->stopService());
        // This turns false at once, although the confirmations are still waiting in the queue.
        EXPECT_FALSE(vendor->started());
        const std::vector<std::string> once{"off 1", "off 3", "off 7", "vendor notifications off"};
        // The recorder hears a confirmation before the service does, so off 7 precedes the report.
        // With repeats the first off 7 already completes the stop, and the second copy must not
        // cause another report.
        const std::vector<std::string> twice{"off 1", "off 1", "off 3", "off 3", "off 7", "vendor notifications off",
                                             "off 7"};
        EXPECT_EQ(run(), repeats ? twice : once);
        board.peripheral()->setRepeatsConfirmations(false);
        // Nothing is on any more, so no report will come.
        EXPECT_FALSE(vendor->stopService());
        // The three requests go out and are confirmed again; just the service's report is absent,
        // as the false return value announced.
        EXPECT_EQ(run(), (std::vector<std::string>{"off 1", "off 3", "off 7"}));
    }
}

TEST_F(StompdeckServiceTest, DiscoveryFailuresReachTheDelegate)
{
    board.peripheral()->setServiceDiscoveryError(BluetoothError{3, "no services"});
    vendor->startService();
    EXPECT_EQ(run(), (std::vector<std::string>{"services failed no services"}));
    board.peripheral()->setServiceDiscoveryError(std::nullopt);
    board.peripheral()->setCharacteristicDiscoveryError(BluetoothError{4, "lost"});
    // Starts the same service again, so a failed discovery must leave it able to try once more and
    // get as far as the characteristics.
    vendor->startService();
    EXPECT_EQ(run(), (std::vector<std::string>{"characteristics failed lost"}));
}

TEST_F(StompdeckServiceTest, TheBatteryReportsItsLevelAndEachSubscriptionChangeAndStopsSilently)
{
    startVendor();
    // Both services share one device. Finding the battery must not disturb what the vendor service
    // has already found, which the loop below checks.
    StompdeckBatteryService battery(vendor->getDevice(), &recorder);
    battery.startService();
    EXPECT_EQ(run(), (std::vector<std::string>{"battery found"}));
    for (int number = 1; number <= kCharacteristicCount; ++number)
        EXPECT_TRUE(vendor->isDiscovered(static_cast<Characteristic>(number))) << number;

    battery.readBatteryLevel();
    EXPECT_EQ(run(), (std::vector<std::string>{"battery 80"}));
    board.setBatteryLevel(0x64);
    battery.readBatteryLevel();
    EXPECT_EQ(run(), (std::vector<std::string>{"battery 100"}));
    // A value of no bytes keeps the last level, and reports it again.
    board.peripheral()->tableCharacteristic(Uuid::FromText("2A19"))->setValue({});
    battery.readBatteryLevel();
    EXPECT_EQ(run(), (std::vector<std::string>{"battery 100"}));
    EXPECT_EQ(battery.batteryLevel(), 100);

    battery.stopService();
    EXPECT_FALSE(battery.started());
    EXPECT_EQ(central.queue().waiting(), 0u) << "the battery's stop sends nothing";
    // Stopping the vendor service causes three subscription changes, and the device passes them to
    // both services. The battery service reports each one, even after its own stop, while the
    // vendor service waits for the last. That is why off 7 is followed by two reports.
    vendor->stopService();
    EXPECT_EQ(run(),
              (std::vector<std::string>{"off 1", "battery notifications off", "off 3", "battery notifications off",
                                        "off 7", "vendor notifications off", "battery notifications off"}));
    EXPECT_TRUE(board.writes().empty());
}

// Combines the key the board holds with the key used for the answer. An empty boardKey means a
// board that has none; confirmed tells whether the answer should be accepted.
struct ValidationCase {
    const char* what;
    std::optional<Code> boardKey;
    Code answerKey;
    bool confirmed;
    // GoogleTest finds this through the argument type and prints the name of the case instead of
    // the raw bytes of the struct.
    friend void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.what; }
};

class StompdeckValidationTest : public StompdeckServiceTest, public ::testing::WithParamInterface<ValidationCase> {
protected:
    // GetParam() works this early because GoogleTest sets the parameter before it creates the test
    // object, so the board can get its key when it is built.
    StompdeckValidationTest() : StompdeckServiceTest(GetParam().boardKey) {}
};

TEST_P(StompdeckValidationTest, TheBoardConfirmsOnlyItsChallengeCombinedWithItsKey)
{
    startVendor();
    vendor->readValidationCode();
    EXPECT_EQ(run(), (std::vector<std::string>{"challenge"}));
    EXPECT_EQ(recorder.lastChallenge, board.challenge());
    const Code answer = ValidationAnswer(recorder.lastChallenge, GetParam().answerKey);
    vendor->writeValidationCode(answer);
    // A refused answer is silent: neither a confirmation nor an error line appears. The connection
    // stays up, and the board still records the bytes it was sent.
    EXPECT_EQ(run(), GetParam().confirmed ? std::vector<std::string>{"answer confirmed"} : std::vector<std::string>{});
    EXPECT_EQ(board.isValidated(), GetParam().confirmed);
    EXPECT_TRUE(board.peripheral()->isConnected());
    EXPECT_EQ(board.writes().back().bytes, Bytes(answer.begin(), answer.end()));

    // Every answer uses the challenge up: the same answer again is refused.
    EXPECT_NE(board.challenge(), recorder.lastChallenge);
    // This fails even with the right key, because the board now expects an answer made from its
    // new challenge.
    vendor->writeValidationCode(answer);
    EXPECT_TRUE(run().empty());
}

Code WrongKey()
{
    Code key = kKey;
    // Flips the lowest bit of one byte in a copy. The answer then differs from the right one in a
    // single bit, so a comparison that skipped that byte would be noticed.
    key[7] ^= 0x01;
    return key;
}

INSTANTIATE_TEST_SUITE_P(Keys, StompdeckValidationTest,
                         ::testing::Values(ValidationCase{"right key", kKey, kKey, true},
                                           ValidationCase{"one bit wrong", kKey, WrongKey(), false},
                                           ValidationCase{"board without key", std::nullopt, Code{}, false}),
                         [](const auto& generated) {
                             // GoogleTest does not allow spaces in test names, so "right key"
                             // becomes "rightkey".
                             std::string name = generated.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
