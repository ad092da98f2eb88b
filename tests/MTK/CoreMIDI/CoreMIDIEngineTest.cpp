/*
 * Runs CoreMIDIEngine against a fake set of MIDI services and checks the names it registers, the
 * packets it hands on and the devices it reports. The engine tests share an EngineFixture, whose
 * world is both the stage a test arranges and the record of what the engine did there. Devices
 * added before Start are found by Initialize; later changes count once AnnounceSetupChange has
 * been called. Packets come back through the Heard delegate. The last test checks the naming of
 * endpoints without an engine.
 */
#include "MTK/CoreMIDI/CoreMIDIEngine.h"
#include "Platform/Midi/FakeMidiServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::Midi::FakeMidiServices;

// Copies the bytes and the source's name at delivery, so a record still reads correctly after its
// device has been removed.
struct Heard : MIDIInputDelegate {
    struct Packet {
        std::vector<uint8_t> bytes;
        std::string source; // empty: sent to the own destination
    };
    std::vector<Packet> packets;
    void InputMIDI(const Platform::Midi::MidiPacketList& list, MIDISource* source) override
    {
        list.ForEach([&](const Platform::Midi::MidiPacket& p) {
            packets.push_back({{p.data.begin(), p.data.end()}, source ? source->DisplayName() : ""});
        });
    }
};

// One control change for controller 7 on the first channel. The value serves as a serial number
// that tells which send arrived.
Platform::Midi::MidiPacketList ControlChange(uint8_t value)
{
    Platform::Midi::MidiPacketList list;
    const uint8_t bytes[] = {0xB0, 7, value};
    list.Add(0, bytes);
    return list;
}

// The engine holds a plain pointer to `heard`, so it is declared last and thus destroyed first.
// The world is shared with the fake services, which lets a test inspect it after the engine has
// closed them.
struct EngineFixture {
    std::shared_ptr<FakeMidiServices::World> world = std::make_shared<FakeMidiServices::World>();
    Heard heard;
    std::unique_ptr<CoreMIDIEngine> engine;

    // Kept apart from construction so that a test can put devices into the world before the engine
    // first looks.
    void Start()
    {
        engine = std::make_unique<CoreMIDIEngine>(true, true, &heard, "Tonewell", nullptr,
                                                  std::make_unique<FakeMidiServices>(world));
        engine->Initialize();
    }
};

TEST(CoreMIDIEngine, RegistersItsClientPortsAndOwnDestination)
{
    EngineFixture f;
    f.world->AddDevice("Pedalboard", "Pedalboard MIDI 1", 42);
    f.Start();
    EXPECT_EQ(f.world->setup.clientName, "Vorn MIDI Client");
    EXPECT_EQ(f.world->setup.inputPortName, "Vorn MIDI Input Port");
    EXPECT_EQ(f.world->setup.outputPortName, "Vorn MIDI Output Port");
    EXPECT_EQ(f.engine->VirtualDestination()->DisplayName(), "Tonewell");
    EXPECT_TRUE(f.engine->VirtualDestination()->IsVirtual());
    // The platform gave the destination no unique id: one no endpoint uses is allocated.
    EXPECT_NE(f.world->ownUniqueId, 0);
    EXPECT_NE(f.world->ownUniqueId, 42);
    // The endpoint's name already starts with the device's, so "Pedalboard" is not put in front a
    // second time.
    EXPECT_EQ(f.engine->SourceNames(), (std::vector<std::string>{"Pedalboard MIDI 1"}));
    EXPECT_EQ(f.engine->DestinationNames(), (std::vector<std::string>{"Pedalboard MIDI 1"}));
}

TEST(CoreMIDIEngine, HearsItsDestinationAndEverySourceConnectedAtASetupChange)
{
    EngineFixture f;
    const auto first = f.world->AddDevice("Keyboard", "Port 1");
    f.Start();
    f.world->SendToDestination(ControlChange(1));
    f.world->SendFromSource(first, ControlChange(2));
    const auto late = f.world->AddDevice("Pads", "Pads Out");
    f.world->SendFromSource(late, ControlChange(3)); // not connected yet
    f.world->AnnounceSetupChange();
    f.world->SendFromSource(late, ControlChange(4));
    f.world->RemoveDevice("Keyboard");
    f.world->AnnounceSetupChange();
    f.world->SendFromSource(first, ControlChange(5)); // gone

    // Of five sends, 1, 2 and 4 arrive: 3 came before the setup change that connects the pads, 5
    // after the one that drops the keyboard.
    ASSERT_EQ(f.heard.packets.size(), 3u);
    EXPECT_EQ(f.heard.packets[0].bytes, (std::vector<uint8_t>{0xB0, 7, 1}));
    EXPECT_EQ(f.heard.packets[0].source, "");
    EXPECT_EQ(f.heard.packets[1].source, "Keyboard Port 1");
    EXPECT_EQ(f.heard.packets[2].bytes, (std::vector<uint8_t>{0xB0, 7, 4}));
    EXPECT_EQ(f.heard.packets[2].source, "Pads Out");
    EXPECT_EQ(f.engine->SourceNames(), (std::vector<std::string>{"Pads Out"}));
}

TEST(CoreMIDIEngine, TheMakersInterfaceIsConnectedWhilePresentAndOnline)
{
    EngineFixture f;
    f.Start();
    EXPECT_FALSE(f.engine->IsKelvoMIDIConnected());
    f.world->AddDevice("Kelvo MIDI 2", "Port 1");
    f.world->AddDevice("Kelvo PADS", "Pads");
    f.world->AnnounceSetupChange();
    EXPECT_TRUE(f.engine->IsKelvoMIDIConnected());
    EXPECT_TRUE(f.engine->IsKelvoPadsConnected());
    // An offline device stays in the world, so this shows that being present is not enough.
    f.world->SetOffline("Kelvo MIDI 2", true);
    f.world->AnnounceSetupChange();
    EXPECT_FALSE(f.engine->IsKelvoMIDIConnected());
    f.world->SetOffline("Kelvo MIDI 2", false);
    f.world->AnnounceSetupChange();
    EXPECT_TRUE(f.engine->IsKelvoMIDIConnected());
    f.world->RemoveDevice("Kelvo MIDI 2");
    f.world->AnnounceSetupChange();
    EXPECT_FALSE(f.engine->IsKelvoMIDIConnected());
    EXPECT_TRUE(f.engine->IsKelvoPadsConnected());
}

TEST(CoreMIDIEngine, NothingIsHeardAfterDeinitialize)
{
    EngineFixture f;
    f.Start();
    f.engine->Deinitialize();
    // The world outlives the closed engine, so both ways in, a packet and a setup change, can
    // still be tried.
    f.world->SendToDestination(ControlChange(1));
    f.world->AnnounceSetupChange();
    EXPECT_TRUE(f.heard.packets.empty());
    EXPECT_FALSE(f.world->open);
}

TEST(MIDIConnection, DisplayNamesPutTheDeviceFirstUnlessTheEndpointStartsWithIt)
{
    struct Case {
        const char* endpoint;
        const char* device;
        const char* expected;
    };
    const std::string longName(80, 'x');
    // The comparison ignores case and wants the whole device name at the start: "keyboard out"
    // stays as it is, while "Key" is too short and becomes "Keyboard Key". An empty part adds no
    // space.
    const Case cases[] = {
        {"Port 1", "Keyboard", "Keyboard Port 1"},
        {"keyboard out", "Keyboard", "keyboard out"},
        {"Key", "Keyboard", "Keyboard Key"},
        {"", "Keyboard", "Keyboard"},
        {"Port 1", "", "Port 1"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MIDIConnection::DisplayNameFor(c.endpoint, c.device), c.expected) << c.endpoint << " / " << c.device;
    // Long names are cut: 80 characters come out as 63.
    EXPECT_EQ(MIDIConnection::DisplayNameFor(longName, ""), std::string(63, 'x'));
}

} // namespace
