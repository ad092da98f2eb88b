// The foot-controller engine on the real radio's backend, against the mocked daemon's board:
// found, connected, validated with the key, then played: a switch the board notifies comes
// out as MIDI, and the engine's LED writes reach the board.

#include "BlueZFixture.h"

#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Support/Bluetooth/BoardKey.h"
#include "Support/MessageLoop.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace BlueZTesting;

// Runs the engine with a real BlueZCentral and collects what it gives out: the names of
// notifications in heard, MIDI packets as hex text in midi. The tests turn the loop until one of
// these, or the engine's own state, shows the step is done.
class BlueZStompdeckEngine : public BlueZFixture {
protected:
    // The key and the observer are in place before the engine is built, so nothing it does from
    // its first moment on can miss them. The sink needs the engine's MIDI manager and so comes
    // last.
    void makeEngine()
    {
        defaults->SetString(KelvoSDSettingsModel::kDeviceKeyKey, kBoardKey);
        observer = notifications.AddObserver("", [this](const Platform::Notification& n) { heard.push_back(n.name); });
        engine = std::make_unique<StompdeckEngine>(*defaults, notifications, makeCentral());
        engine->midiManager().setSink([this](const Platform::Midi::MidiPacketList& packets) {
            packets.ForEach([this](const Platform::Midi::MidiPacket& p) {
                std::string text;
                for (const std::uint8_t b : p.data) {
                    // Room for a space, two hex digits and the terminator; the bytes C0 and 00
                    // become "C0 00".
                    char pair[4];
                    std::snprintf(pair, sizeof pair, "%s%02X", text.empty() ? "" : " ", b);
                    text += pair;
                }
                midi.push_back(text);
            });
        });
    }
    // Searches everything heard since makeEngine, so once true it stays true and can be polled.
    bool posted(const std::string& name) const { return std::find(heard.begin(), heard.end(), name) != heard.end(); }

    TestSupport::MessageLoop loop;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    Platform::NotificationCenter notifications;
    Platform::NotificationObserver observer;
    // Declared after the defaults and the notification center it is given, so it is destroyed
    // before them.
    std::unique_ptr<StompdeckEngine> engine;
    std::vector<std::string> heard;
    std::vector<std::string> midi;
};

TEST_F(BlueZStompdeckEngine, TheEngineFindsValidatesAndPlaysTheMockBoard)
{
    adapter = mock.addAdapter("hci0");
    makeEngine();
    ASSERT_TRUE(loop.RunUntil([&] { return engine->isScanningDevices(); }, 5s)) << "the engine scans once powered";
    // The board appears only once the scan is running, so it has to be found by that scan.
    board = mock.addBoard("hci0", kBoardAddress, "Stompdeck", -58);
    ASSERT_TRUE(loop.RunUntil([&] { return engine->getNumScannedDevices() == 1; }, 5s));
    EXPECT_EQ(engine->getScannedDeviceNameAtIndex(0), "Stompdeck");

    engine->connectScannedDeviceAtIndex(0);
    ASSERT_TRUE(loop.RunUntil([&] { return posted(StompdeckNotifications::kServiceInitialized); }, 10s))
        << "connected, validated and set up";
    EXPECT_TRUE(engine->isBluetoothServiceInitialized());
    EXPECT_EQ(engine->getConnectedDeviceName(), "Stompdeck");
    const auto written = mock.writesByNumber();
    // Each entry starts with the characteristic's number and a colon, so the prefix "9:" picks out
    // the writes to one characteristic.
    const auto validation =
        std::count_if(written.begin(), written.end(), [](const std::string& w) { return w.rfind("9:", 0) == 0; });
    EXPECT_GE(validation, 1) << "the answer was written to the validation characteristic";

    const std::string switches =
        StompdeckProtocol::CharacteristicUuid(StompdeckProtocol::Characteristic::Switches).Text();
    // Taken before the switch is pressed, so that LED writes made during setup do not count as the
    // answer to it.
    const std::size_t writesBefore = mock.writes().size();
    // A press followed by a release; only one MIDI message is expected from the pair.
    mock.notify(board, switches, StompdeckProtocol::EncodeSwitchEvent(0, true));
    mock.notify(board, switches, StompdeckProtocol::EncodeSwitchEvent(0, false));
    ASSERT_TRUE(loop.RunUntil([&] { return !midi.empty(); }, 5s));
    EXPECT_EQ(midi, (std::vector<std::string>{"C0 00"})) << "the first program of the bank on channel 16";

    ASSERT_TRUE(loop.RunUntil(
        [&] {
            // Fetched anew at each poll, as the write arrives later. Both iterators come from this
            // one copy, and the min keeps the start from passing its end.
            const auto all = mock.writesByNumber();
            return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(std::min(writesBefore, all.size())), all.end(),
                               [](const std::string& w) { return w.rfind("2:", 0) == 0; });
        },
        5s))
        << "the program's LED reached the board: " << ::testing::PrintToString(mock.writesByNumber());
}

} // namespace
