// The central's stories (states, discovery rules, connecting, cancelling, retrieval) as one
// table, played on the simulated radio and on this backend against the mocked daemon: both
// give the same reports in the same order. Each radio starts switched off, its board not yet
// in range.

#include "BlueZFixture.h"

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Platform/Bluetooth/BlueZ/BlueZIdentifier.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"

namespace {

using namespace BlueZTesting;
using Platform::Bluetooth::Error;

constexpr int kBoardRSSI = -55; // as the simulated board advertises

// What a story does to a radio, whichever it is.
class Radio {
public:
    virtual ~Radio() = default;
    virtual Platform::Bluetooth::Central& central() = 0;
    virtual void power(bool on) = 0;
    // The board comes into range and advertises; again, it advertises once more.
    virtual void boardAdvertises() = 0;
    // A device without the vendor service advertises.
    virtual void otherDeviceAdvertises() = 0;
    // Call it after the board has advertised: the daemon's version needs the object path it got
    // then.
    virtual void refuseConnections() = 0;
    // The board ends the link itself.
    virtual void boardDrops() = 0;
    // Everything on its way has arrived.
    virtual void settle() = 0;

    Recorder& heard() { return *recorder; }
    // The board as the last sighting handed it out, listened to by the recorder.
    PeripheralPtr board()
    {
        // Null until a sighting has been heard. Setting the delegate again on each call does no
        // harm, since it is the same recorder.
        auto found = recorder->lastDiscovered();
        if (found)
            found->setDelegate(recorder);
        return found;
    }

    // Held by the base class, so it is built before the radio of a derived class and destroyed
    // after it. The centrals are given a plain pointer to it and rely on that.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

class SimulatedRadio final : public Radio {
public:
    SimulatedRadio()
    {
        radio.setDelegate(recorder.get());
        // Switching off may itself be reported; it is waited for and forgotten, so that a story
        // starts with the radio off and nothing heard.
        power(false);
        settle();
        recorder->clear();
    }
    Platform::Bluetooth::Central& central() override { return radio; }
    void power(bool on) override { radio.setRadioState(on ? RadioState::PoweredOn : RadioState::PoweredOff); }
    void boardAdvertises() override
    {
        // The board is added to the radio at its first advertisement and just advertised after
        // that, as one that comes into range and stays there.
        if (!inRange_)
            radio.addPeripheral(board_.peripheral());
        inRange_ = true;
        radio.advertise(board_.peripheral());
    }
    void otherDeviceAdvertises() override
    {
        radio.addPeripheral(other_);
        radio.advertise(other_);
    }
    void refuseConnections() override { board_.peripheral()->setConnectionRefusal(Error{0, "refused"}); }
    // 7 is the code the stories expect when a link is lost. The recorder writes down the code and
    // not the text, so the two backends may word the error differently.
    void boardDrops() override { radio.dropConnection(board_.peripheral(), Error{7, "the device disconnected"}); }
    void settle() override { radio.queue().waitUntilIdle(); }

private:
    Platform::Bluetooth::SimulatedCentral radio{Platform::Bluetooth::SimulatedEventQueue::Delivery::OwnThread};
    // The identifier is derived from the address with the backend's own function, so the retrieval
    // story can ask both radios for the same one.
    SimulatedStompdeck board_{Platform::Bluetooth::BlueZ::IdentifierForAddress(BlueZFixture::kBoardAddress),
                              "Stompdeck", std::nullopt};
    // The signal strength is the one the mock's plain devices show: the discovery tests hear -79
    // from addDevice too.
    std::shared_ptr<Platform::Bluetooth::SimulatedPeripheral> other_ =
        std::make_shared<Platform::Bluetooth::SimulatedPeripheral>(
            Uuid::FromText("00000000-0000-4000-8000-0000000000AA"), "Headphones",
            Platform::Bluetooth::AdvertisementData{"Headphones", std::nullopt}, -79);
    bool inRange_ = false;
};

class DaemonRadio final : public Radio {
public:
    // The mock belongs to the fixture and has to outlive this radio.
    explicit DaemonRadio(MockBlueZ& mock) : mock_(mock)
    {
        adapter_ = mock_.addAdapter("hci0");
        // A mocked adapter starts powered. Switching it off before the central exists makes
        // PoweredOff the first state heard, with no PoweredOn ahead of it.
        mock_.setPowered(adapter_, false);
        Platform::Bluetooth::BlueZ::BlueZOptions options;
        options.busAddress = mock_.address();
        radio_ = std::make_unique<Platform::Bluetooth::BlueZ::BlueZCentral>(options);
        radio_->setDelegate(recorder.get());
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(recorder->waitFor("state PoweredOff"));
        recorder->clear();
    }
    Platform::Bluetooth::Central& central() override { return *radio_; }
    void power(bool on) override { mock_.setPowered(adapter_, on); }
    void boardAdvertises() override
    {
        // The first call adds the device, which counts as a sighting while a scan runs. Later
        // calls announce the RSSI again with the same value: the signal itself stands for another
        // advertisement, although nothing in it differs.
        if (board_.empty()) {
            board_ = mock_.addBoard("hci0", BlueZFixture::kBoardAddress, "Stompdeck", kBoardRSSI);
            return;
        }
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "RSSI", g_variant_new_int16(kBoardRSSI));
        mock_.updateProperties(board_, "org.bluez.Device1", g_variant_builder_end(&properties));
    }
    void otherDeviceAdvertises() override { mock_.addDevice("hci0", "11:22:33:44:55:66", "Headphones"); }
    void refuseConnections() override { mock_.setFaults(board_, true, false, 0.0); }
    void boardDrops() override
    {
        // Connected turns false without a cancelConnection() from this side, and that is what
        // makes it a lost link with error 7 instead of a plain disconnect.
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "Connected", g_variant_new_boolean(FALSE));
        mock_.updateProperties(board_, "org.bluez.Device1", g_variant_builder_end(&properties));
    }
    // Unlike the simulated queue, the daemon and its bus offer no idle state to wait on, hence a
    // fixed pause.
    void settle() override { std::this_thread::sleep_for(250ms); }

private:
    MockBlueZ& mock_;
    std::string adapter_;
    std::string board_;
    std::unique_ptr<Platform::Bluetooth::BlueZ::BlueZCentral> radio_;
};

const std::vector<Uuid> kBoardService{StompdeckProtocol::ServiceUuid()};

// A story is played once on each radio, so its steps use nothing but the Radio interface. The last
// step needs no settle(), as the test settles after play().
struct Story {
    const char* name;
    std::function<void(Radio&)> play;
    std::vector<std::string> expected;
};

// Each step lets the radio settle, so the two radios are compared on the order of their
// reports, not on how fast each delivers them.
const Story kStories[] = {
    {"PowerComesAndGoes",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.power(false);
     },
     {"state PoweredOn", "state PoweredOff"}},
    {"TheBoardIsFoundOncePerScan",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, false);
         r.settle();
         r.boardAdvertises();
         r.settle();
         // Sent in the same scan, this second advertisement must add no line; in the next story,
         // with duplicates allowed, it adds one.
         r.boardAdvertises();
     },
     {"state PoweredOn", "discover Stompdeck -55"}},
    {"DuplicatesWhenAllowed",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, true);
         r.settle();
         r.boardAdvertises();
         r.settle();
         r.boardAdvertises();
     },
     {"state PoweredOn", "discover Stompdeck -55", "discover Stompdeck -55"}},
    {"TheServiceFilterLeavesOtherDevicesOut",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, false);
         r.settle();
         // The other device goes first and is given time to arrive, so a filter that let it
         // through would put "discover Headphones" ahead of the board.
         r.otherDeviceAdvertises();
         r.settle();
         r.boardAdvertises();
     },
     {"state PoweredOn", "discover Stompdeck -55"}},
    {"NothingIsFoundWhileOffOrAfterTheScanStops",
     [](Radio& r) {
         // Scanning is asked for while the radio is off and the board advertises then, which must
         // give nothing. The second advertisement comes after stopScan(), so the state change is
         // the one line left.
         r.central().scanForPeripherals(kBoardService, true);
         r.settle();
         r.boardAdvertises();
         r.settle();
         r.power(true);
         r.settle();
         r.central().stopScan();
         r.settle();
         r.boardAdvertises();
     },
     {"state PoweredOn"}},
    {"AScanEndsWhenTheRadioGoesOff",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, true);
         r.settle();
         r.power(false);
         r.settle();
         r.power(true);
         r.settle();
         // The scan allowed duplicates and was not stopped by the caller, yet this sighting goes
         // unreported: after a power cycle a client has to scan again.
         r.boardAdvertises();
     },
     {"state PoweredOn", "state PoweredOff", "state PoweredOn"}},
    {"ConnectThenCancel",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, false);
         r.settle();
         r.boardAdvertises();
         r.settle();
         r.central().connect(r.board(), {});
         r.settle();
         // board() still hands out the peripheral that was connected, since connecting adds no
         // sighting.
         r.central().cancelConnection(r.board());
     },
     {"state PoweredOn", "discover Stompdeck -55", "connect", "disconnect"}},
    {"ARefusedConnection",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, false);
         r.settle();
         r.boardAdvertises();
         r.settle();
         // Placed after the sighting, as the board must be known before it can be told to refuse.
         r.refuseConnections();
         r.central().connect(r.board(), {});
     },
     {"state PoweredOn", "discover Stompdeck -55", "fail to connect error 0"}},
    {"TheBoardDropsTheLink",
     [](Radio& r) {
         r.power(true);
         r.settle();
         r.central().scanForPeripherals(kBoardService, false);
         r.settle();
         r.boardAdvertises();
         r.settle();
         r.central().connect(r.board(), {});
         r.settle();
         r.boardDrops();
     },
     {"state PoweredOn", "discover Stompdeck -55", "connect", "disconnect error 7"}},
    {"RetrievalByIdentifier",
     [](Radio& r) {
         r.power(true);
         r.settle();
         // No scan is running, so this gives no discover line; it just makes the board known to
         // the radio.
         r.boardAdvertises();
         r.settle();
         // Two identifiers are asked for and one belongs to no device. It is left out of the
         // answer without an error, hence "retrieved 1".
         r.central().retrievePeripherals(
             {Uuid::FromText("00000000-0000-4000-8000-00000000BEEF"),
              Platform::Bluetooth::BlueZ::IdentifierForAddress(BlueZFixture::kBoardAddress)});
     },
     {"state PoweredOn", "retrieved 1"}},
};

// The fixture supplies the started mock and nothing more: powerOn() is not called, because
// DaemonRadio adds its own adapter. Where the mock cannot run, the skip in SetUp() covers the
// simulated half too.
class BlueZContract : public BlueZFixture, public ::testing::WithParamInterface<Story> {};

TEST_P(BlueZContract, BothRadiosTellTheStoryAlike)
{
    const Story& story = GetParam();
    {
        // The two halves compare with the same list, so the trace is what tells in a failure which
        // radio strayed. The block also ends this radio before the other starts.
        SCOPED_TRACE("the simulated radio");
        SimulatedRadio radio;
        story.play(radio);
        radio.settle();
        EXPECT_EQ(radio.heard().lines(), story.expected);
    }
    {
        SCOPED_TRACE("the daemon's radio");
        DaemonRadio radio(mock);
        story.play(radio);
        radio.settle();
        EXPECT_EQ(radio.heard().lines(), story.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, BlueZContract, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& row) { return row.param.name; });

} // namespace
