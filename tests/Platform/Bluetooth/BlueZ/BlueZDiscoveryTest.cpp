// Scanning on the mocked daemon: what is reported, once per scan unless duplicates are
// allowed, and the identifier a board keeps.

#include "BlueZFixture.h"

#include "Platform/Bluetooth/BlueZ/BlueZIdentifier.h"

namespace {

using namespace BlueZTesting;

class BlueZDiscovery : public BlueZFixture {
protected:
    void SetUp() override
    {
        BlueZFixture::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone. Without
        // this check powerOn() would go on to use a mock that did not start.
        if (!IsSkipped() && !HasFatalFailure())
            powerOn();
        // Drops "state PoweredOn", so the tests can compare whole lists of sightings.
        recorder->clear();
    }
    void scanForBoards(bool allowDuplicates)
    {
        central->scanForPeripherals(std::vector<Uuid>{StompdeckProtocol::ServiceUuid()}, allowDuplicates);
    }
    // Stands for one advertisement: on this backend a change of RSSI during a scan is what shows
    // that a known device was heard. The value is an int16, the type BlueZ gives this property.
    void changeRSSI(const std::string& path, gint16 rssi)
    {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&properties, "{sv}", "RSSI", g_variant_new_int16(rssi));
        mock.updateProperties(path, "org.bluez.Device1", g_variant_builder_end(&properties));
    }
    // Lets whatever is on its way arrive.
    static void settle() { std::this_thread::sleep_for(200ms); }
};

TEST_F(BlueZDiscovery, ABoardAddedDuringAScanIsReportedOnceWithWhatItAdvertises)
{
    scanForBoards(false);
    // Added before the board, so if the filter let it through its line would come first.
    mock.addDevice("hci0", "11:22:33:44:55:66", "Headphones");
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    ASSERT_TRUE(recorder->waitFor("discover Stompdeck -60"));
    // A second sighting in the same scan, with another strength so that a wrong report could be
    // told from the first.
    changeRSSI(board, -50);
    settle();
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"discover Stompdeck -60"}))
        << "the device without the vendor service is left out, and the board is reported once per scan";
    // The identifier 0x0A12 becomes 0x12, 0x0A, and the data bytes 1, 2 follow it.
    EXPECT_EQ(recorder->lastAdvertisement().manufacturerData, (Bytes{0x12, 0x0A, 1, 2}))
        << "the company identifier low byte first, then its data";
    EXPECT_EQ(recorder->lastDiscovered()->identifier(),
              Platform::Bluetooth::BlueZ::IdentifierForAddress(kBoardAddress));
    EXPECT_EQ(recorder->lastDiscovered()->name(), "Stompdeck");

    recorder->clear();
    // Stopping and scanning again resets what counts as already reported; the new strength, -48,
    // ties the line to the second scan.
    central->stopScan();
    scanForBoards(false);
    changeRSSI(board, -48);
    EXPECT_TRUE(recorder->waitFor("discover Stompdeck -48")) << "a new scan reports it again";
}

TEST_F(BlueZDiscovery, ABoardKnownBeforeTheScanWaitsUntilItAdvertises)
{
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    // Lets the central learn of the board before the scan starts. Otherwise the addition could
    // arrive during the scan and count as a sighting.
    settle();
    scanForBoards(false);
    settle();
    EXPECT_TRUE(recorder->lines().empty()) << ::testing::PrintToString(recorder->lines());
    // -70 and not the stored -60, so the line can come from this change alone.
    changeRSSI(board, -70);
    EXPECT_TRUE(recorder->waitFor("discover Stompdeck -70"));
}

TEST_F(BlueZDiscovery, ABoardTheDaemonRemembersAtStartWaitsUntilItAdvertises)
{
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    // The new central finds the board among the objects the daemon already has, not through a
    // signal that one was added. That is a second way in which an old RSSI could be mistaken for a
    // sighting.
    central.reset();
    // The first central's "state PoweredOn" has to go, or the wait below would be satisfied at
    // once.
    recorder->clear();
    central = makeCentral();
    ASSERT_TRUE(recorder->waitFor("state PoweredOn"));
    // Duplicates are allowed, so the once-per-scan rule cannot be what keeps the list empty of
    // sightings.
    scanForBoards(true);
    settle();
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"state PoweredOn"}));
    changeRSSI(board, -70);
    EXPECT_TRUE(recorder->waitFor("discover Stompdeck -70"));
}

TEST_F(BlueZDiscovery, DuplicatesAreReportedWhenAllowedAndNothingAfterTheScanStops)
{
    scanForBoards(true);
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    ASSERT_TRUE(recorder->waitFor("discover Stompdeck -60"));
    changeRSSI(board, -61);
    ASSERT_TRUE(recorder->waitFor("discover Stompdeck -61"));
    central->stopScan();
    // Lets the stop take effect before the next change, which must then go unheard.
    settle();
    changeRSSI(board, -62);
    settle();
    EXPECT_EQ(recorder->lines(), (std::vector<std::string>{"discover Stompdeck -60", "discover Stompdeck -61"}));
}

TEST_F(BlueZDiscovery, AScanForEverythingReportsADeviceWithoutServicesOrName)
{
    // No service list means no filter. The empty name is reported as absent, which the recorder
    // writes as "(no name)".
    central->scanForPeripherals(std::nullopt, false);
    mock.addDevice("hci0", "11:22:33:44:55:66", "");
    EXPECT_TRUE(recorder->waitFor("discover (no name) -79")) << ::testing::PrintToString(recorder->lines());
}

TEST_F(BlueZDiscovery, ASecondCentralGivesTheBoardTheSameIdentifierAndRetrievesIt)
{
    scanForBoards(false);
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -60);
    ASSERT_TRUE(recorder->waitFor("discover Stompdeck -60"));
    // A copy, as it is compared after the central that gave it is gone.
    const Uuid first = recorder->lastDiscovered()->identifier();
    central.reset();

    // Declared before the second central and so destroyed after it, which the plain delegate
    // pointer needs.
    auto heard = std::make_shared<Recorder>();
    Platform::Bluetooth::BlueZ::BlueZOptions options;
    options.busAddress = mock.address();
    Platform::Bluetooth::BlueZ::BlueZCentral second(options);
    second.setDelegate(heard.get());
    ASSERT_TRUE(heard->waitFor("state PoweredOn"));
    // The unknown identifier is passed over and the board is found without a scan, from what the
    // daemon remembers.
    second.retrievePeripherals({Uuid::FromText("00000000-0000-4000-8000-00000000BEEF"), first});
    ASSERT_TRUE(heard->waitFor("retrieved 1")) << ::testing::PrintToString(heard->lines());
    second.scanForPeripherals(std::vector<Uuid>{StompdeckProtocol::ServiceUuid()}, false);
    changeRSSI(board, -66);
    ASSERT_TRUE(heard->waitFor("discover Stompdeck -66"));
    EXPECT_EQ(heard->lastDiscovered()->identifier(), first);
}

} // namespace
