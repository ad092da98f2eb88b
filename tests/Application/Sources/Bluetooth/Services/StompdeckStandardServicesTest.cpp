/*
 * Drives the device information and alert level services against a simulated peripheral and checks
 * what they report and write. Each test starts its services, calls run() to work through the
 * queued events, then makes a request and calls run() again to collect the answers. Delegate calls
 * land as text lines in heard.log, while bytes written to an alert characteristic land in written,
 * so reports and writes are checked apart.
 */
#include "Application/Sources/Bluetooth/Services/StompdeckAlertLevelService.h"
#include "Application/Sources/Bluetooth/Services/StompdeckDeviceInfoService.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Bluetooth;

struct Heard : StompdeckDeviceInfoServiceDelegate, StompdeckAlertLevelServiceDelegate {
    void stompDeckDeviceInfoServiceDidUpdate(StompdeckDeviceInfoService&, StompdeckDeviceInfoField field,
                                             const std::optional<std::string>& text) override
    {
        log.push_back("info " + std::to_string(static_cast<int>(field)) + " " + text.value_or("(none)"));
    }
    void stompDeckAlertLevelServiceDidUpdateAlertLevel(StompdeckAlertLevelService& s, std::uint8_t level) override
    {
        log.push_back(
            std::string(s.kind() == StompdeckAlertLevelService::Kind::LinkLoss ? "link loss " : "immediate ") +
            std::to_string(level));
    }
    void stompDeckAlertLevelServiceDidWriteAlertLevel(StompdeckAlertLevelService&) override
    {
        log.push_back("alert written");
    }
    std::vector<std::string> log;
};

class StompdeckStandardServicesTest : public ::testing::Test {
protected:
    StompdeckStandardServicesTest()
    {
        board->addService(Uuid::FromText("180A"));
        board->addCharacteristic(Uuid::FromText("180A"), Uuid::FromText("2A24"), Property::kRead,
                                 Bytes{'S', 'D', '-', '1'});
        // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue one, so this value is not
        // valid text and must be reported as no text.
        board->addCharacteristic(Uuid::FromText("180A"), Uuid::FromText("2A29"), Property::kRead,
                                 Bytes{'A', 0xC3, 0x28});
        // Both services use the same characteristic id, so the service id alone tells the two
        // apart, and both handlers append to the one written list.
        for (const char* service : {"1802", "1803"}) {
            board->addService(Uuid::FromText(service));
            board->addCharacteristic(Uuid::FromText(service), Uuid::FromText("2A06"),
                                     Property::kRead | Property::kWrite, Bytes{2},
                                     [this](SimulatedPeripheral&, const Bytes& data) { written.push_back(data); });
        }
        central.addPeripheral(board);
    }
    // Events wait until this steps the queue. The log is emptied as it is returned, so each call
    // yields only what was reported since the one before.
    std::vector<std::string> run()
    {
        central.queue().runUntilIdle();
        return std::exchange(heard.log, {});
    }

    Platform::VirtualClock clock;
    SimulatedCentral central{SimulatedEventQueue::Delivery::ByHand};
    std::shared_ptr<SimulatedPeripheral> board = std::make_shared<SimulatedPeripheral>(
        Uuid::FromText("5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5D"), "Board", AdvertisementData{"Board", {}}, -60);
    std::shared_ptr<BluetoothDevice> device =
        BluetoothDevice::Make(board, "Board", std::make_shared<MainThreadHandOff>());
    Heard heard;
    std::vector<Bytes> written;
};

TEST_F(StompdeckStandardServicesTest, DeviceInformationReadsAsTextAndBadBytesAsNone)
{
    StompdeckDeviceInfoService info(device, &heard);
    info.startService();
    // Discards whatever starting reported, so that the next run() holds only the two updates.
    run();
    info.update(StompdeckDeviceInfoField::ModelNumber);
    info.update(StompdeckDeviceInfoField::ManufacturerName);
    EXPECT_EQ(run(), (std::vector<std::string>{"info 1 SD-1", "info 6 (none)"}));
}

TEST_F(StompdeckStandardServicesTest, AlertLevelsAreReadAndWrittenAsTheirLowByte)
{
    StompdeckAlertLevelService immediate(StompdeckAlertLevelService::Kind::ImmediateAlert, device, &heard);
    StompdeckAlertLevelService linkLoss(StompdeckAlertLevelService::Kind::LinkLoss, device, &heard);
    immediate.startService();
    linkLoss.startService();
    run();
    linkLoss.updateAlertLevel();
    EXPECT_EQ(run(), (std::vector<std::string>{"link loss 2"}));
    // 0x101 is 257; only its low byte, 0x01, may reach the board.
    immediate.writeAlertLevel(0x101);
    EXPECT_EQ(run(), (std::vector<std::string>{"alert written"}));
    EXPECT_EQ(written, (std::vector<Bytes>{{0x01}}));
}

} // namespace
