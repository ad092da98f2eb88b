// One board on the mocked daemon: connecting, the attribute requests and their answers, and
// the faults that end them: each ends with a clear report, once, and nothing hangs.

#include "BlueZFixture.h"

#include <chrono>

namespace {

using namespace BlueZTesting;
using Platform::Bluetooth::WriteType;
using StompdeckProtocol::Characteristic;

class BlueZConnection : public BlueZFixture {
protected:
    // waitFor can prove that a line came, not that no other follows. A fixed pause before
    // comparing the whole list covers the second.
    static void settle() { std::this_thread::sleep_for(200ms); }
};

TEST_F(BlueZConnection, TheBoardsTableReadsWritesAndNotifiesInOrder)
{
    connectBoard();
    ASSERT_EQ(peripheral->services()[0]->characteristics().size(),
              static_cast<std::size_t>(StompdeckProtocol::kCharacteristicCount));
    const auto switches = characteristic(Characteristic::Switches);
    EXPECT_EQ(switches->properties(), Platform::Bluetooth::Property::kNotify) << "the property bits from the flags";
    EXPECT_EQ(characteristic(Characteristic::Validation)->properties(),
              Platform::Bluetooth::Property::kRead | Platform::Bluetooth::Property::kWrite);

    // The read is waited for before the writes start, which fixes the place of its line. The
    // writes are not waited for one by one: their order is checked through the lines and through
    // what the mock recorded.
    peripheral->readValue(characteristic(Characteristic::LedsStatus));
    ASSERT_TRUE(recorder->waitFor("value"));
    peripheral->writeValue(StompdeckProtocol::EncodeLedCommand(2, true), characteristic(Characteristic::Leds),
                           WriteType::WithResponse);
    // A write without response gives no report, so the expected list has a single "written" for
    // the two writes.
    peripheral->writeValue(Bytes{0x01}, characteristic(Characteristic::Backlight), WriteType::WithoutResponse);
    peripheral->setNotifyValue(true, switches);
    ASSERT_TRUE(recorder->waitFor("notifying"));
    // The first byte of each event is the switch index, so "value 0 255", "value 1 255" and "value
    // 2 255" show that the notifications kept their order.
    for (int i = 0; i < 3; ++i)
        mock.notify(board, switches->uuid().Text(), StompdeckProtocol::EncodeSwitchEvent(i, true));
    ASSERT_TRUE(recorder->waitFor("value 2 255"));
    peripheral->readRSSI();
    ASSERT_TRUE(recorder->waitFor("rssi"));
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"value", "written", "notifying", "value 0 255",
                                                           "value 1 255", "value 2 255", "rssi"}));
    EXPECT_EQ(peripheral->rssi(), -60) << "the last value advertised";

    const auto writes = mock.writes();
    ASSERT_EQ(writes.size(), 2u);
    // EncodeLedCommand(2, true) is the LED index followed by 0xFF for on.
    EXPECT_EQ(writes[0].bytes, (Bytes{2, 0xFF}));
    EXPECT_EQ(writes[0].type, "request");
    EXPECT_EQ(writes[1].type, "command") << "a write without response is a command";
}

TEST_F(BlueZConnection, DescriptorsAreFoundReadAndWritten)
{
    connectBoard();
    const auto switches = characteristic(Characteristic::Switches);
    peripheral->discoverDescriptors(switches);
    ASSERT_TRUE(recorder->waitFor("descriptors 1"));
    const auto configuration = switches->descriptors().at(0);
    EXPECT_EQ(configuration->uuid(), Uuid::FromText("2902"));
    // The descriptor is read before and after the write: 0 0 turning into 1 0 shows that the bytes
    // reached the mock and came back from it, not just that a report was given.
    peripheral->readValue(configuration);
    ASSERT_TRUE(recorder->waitFor("descriptor value 0 0"));
    peripheral->writeValue(Bytes{1, 0}, configuration);
    ASSERT_TRUE(recorder->waitFor("descriptor written"));
    peripheral->readValue(configuration);
    ASSERT_TRUE(recorder->waitFor("descriptor value 1 0"));
    peripheral->discoverDescriptors(switches);
    // The recorder was not cleared, so the first "descriptors 1" still counts; asking for two
    // makes this wait for the second discovery. A descriptor added twice would read "descriptors
    // 2".
    ASSERT_TRUE(recorder->waitFor("descriptors 1", 5s, 2)) << "found again, not added twice";
}

TEST_F(BlueZConnection, ARefusedValidationKeepsTheAttributeErrorsCode)
{
    connectBoard();
    // The mock turns down these twenty zero bytes. 128 is 0x80, where the attribute protocol's
    // application error codes begin, and it must come through unchanged, not as a general failure.
    peripheral->writeValue(Bytes(20, 0), characteristic(Characteristic::Validation), WriteType::WithResponse);
    EXPECT_TRUE(recorder->waitFor("written error 128")) << ::testing::PrintToString(recorder->lines());
}

TEST_F(BlueZConnection, CancellingDisconnectsWithoutAnErrorAndEndsTheNotifications)
{
    connectBoard();
    const auto switches = characteristic(Characteristic::Switches);
    peripheral->setNotifyValue(true, switches);
    ASSERT_TRUE(recorder->waitFor("notifying"));
    central->cancelConnection(peripheral);
    // Lines are compared whole, so "disconnect error 7" would not satisfy this wait: a disconnect
    // that was asked for carries no error.
    ASSERT_TRUE(recorder->waitFor("disconnect"));
    EXPECT_FALSE(peripheral->isConnected());
    // characteristic() looks through services()[0], so the discovered table has to outlast the
    // link for this request to be made at all.
    peripheral->readValue(characteristic(Characteristic::LedsStatus));
    ASSERT_TRUE(recorder->waitFor("value error 3")) << "a request without a link fails at once";
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"notifying", "disconnect", "value error 3"}));
}

// The faults: a row plays one on the board (found, not yet connected) and expects the
// reports, in order, with nothing after them.
struct FaultCase {
    const char* name;
    // Takes the fixture as an argument because the table is built before any test, and so any
    // fixture, exists.
    std::function<void(BlueZFixture&)> play;
    // The whole list in order; its last line is also the one the test waits for.
    std::vector<std::string> expected;
};

// Connects without discovering services, for the rows that need just a link. It returns void
// because ASSERT_TRUE can be used in no other kind of function.
void Connect(BlueZFixture& t)
{
    t.central->connect(t.peripheral, {});
    ASSERT_TRUE(t.recorder->waitFor("connect"));
}

const FaultCase kFaults[] = {
    {"RefusedConnection",
     [](BlueZFixture& t) {
         // As the rows and the time-out test use them, the arguments after the path are: refuse
         // connections, remove the board during a write, and delay a write's answer by so many
         // seconds.
         t.mock.setFaults(t.board, true, false, 0.0);
         t.central->connect(t.peripheral, {});
     },
     {"fail to connect error 0"}},
    {"BoardRemovedMidWrite",
     [](BlueZFixture& t) {
         Connect(t);
         t.peripheral->discoverServices(std::nullopt);
         ASSERT_TRUE(t.recorder->waitFor("services"));
         t.peripheral->discoverCharacteristics(std::nullopt, t.peripheral->services()[0]);
         ASSERT_TRUE(t.recorder->waitFor("characteristics"));
         // Set after discovery, so that the write is the request that meets the fault. The pending
         // write must fail before the disconnect is reported.
         t.mock.setFaults(t.board, false, true, 0.0);
         t.peripheral->writeValue(Bytes{1, 0xFF}, t.characteristic(Characteristic::Leds), WriteType::WithResponse);
     },
     {"connect", "services", "characteristics", "written error 7", "disconnect error 7"}},
    {"BoardRemovedWhileConnected",
     [](BlueZFixture& t) {
         Connect(t);
         t.mock.removeBoard(t.board);
     },
     {"connect", "disconnect error 7"}},
    {"AdapterSwitchedOffMidConnection",
     [](BlueZFixture& t) {
         Connect(t);
         // The adapter rows and the daemon row differ in the state they give: PoweredOff,
         // Unsupported or Resetting. In each the state line comes before the end of the link.
         t.mock.setPowered(t.adapter, false);
     },
     {"connect", "state PoweredOff", "disconnect error 7"}},
    {"AdapterRemovedMidConnection",
     [](BlueZFixture& t) {
         Connect(t);
         t.mock.removeAdapter("hci0");
     },
     {"connect", "state Unsupported", "disconnect error 7"}},
    {"DaemonGoneMidConnection",
     [](BlueZFixture& t) {
         Connect(t);
         t.mock.stopDaemon();
     },
     {"connect", "state Resetting", "disconnect error 7"}},
};

class BlueZFaults : public BlueZFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BlueZFaults, GiveTheirReportsOnceAndNothingAfter)
{
    // connectBoard() would go too far, as a row may need the connection itself to fail. These
    // steps stop at a board that is found and has the recorder as its delegate.
    powerOn();
    central->scanForPeripherals(std::nullopt, false);
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    ASSERT_TRUE(recorder->waitFor("discover Stompdeck -60"));
    peripheral = recorder->lastDiscovered();
    peripheral->setDelegate(recorder);
    central->stopScan();
    recorder->clear();
    GetParam().play(*this);
    // The result is not checked: if the line does not come, the comparison below fails and prints
    // both lists, which says more.
    recorder->waitFor(GetParam().expected.back());
    // Time for a second report of the same fault to show itself.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(recorder->lines(), GetParam().expected);
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BlueZFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& row) { return row.param.name; });

TEST_F(BlueZConnection, AWriteThatNeverAnswersFailsAtTheTimeOutAndStoppingMeanwhileIsQuick)
{
    // The short time-out holds for the calls made while connecting too, not just for the write
    // under test.
    connectBoard(300ms);
    mock.setFaults(board, false, false, 3.0);
    peripheral->writeValue(Bytes{1, 0xFF}, characteristic(Characteristic::Leds), WriteType::WithResponse);
    // The mock answers after 3 s and the wait ends at 2 s, so a line heard here comes from the 300
    // ms time-out and not from the late answer.
    ASSERT_TRUE(recorder->waitFor("written error 6", 2s)) << ::testing::PrintToString(recorder->lines());
    settle();
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"written error 6"})) << "reported once";

    // The mock still sleeps over the first write; another waits when the central goes.
    peripheral->writeValue(Bytes{2, 0xFF}, characteristic(Characteristic::Leds), WriteType::WithResponse);
    // Long enough for the write to be sent, and well short of its 300 ms time-out, so it is still
    // pending when the central is destroyed.
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    central.reset();
    // The delay is 3 s, so ending within 1 s shows that the destructor does not wait for the
    // mock's answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"written error 6"})) << "nothing after the stop";
}

} // namespace
