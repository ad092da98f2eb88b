// Two MIDI systems offered as one, each driven by hand: the binding hears both, each source
// is connected on the system that has it, and closing closes both.

#include "Application/Sources/ExternalControl/MIDI/RecordingBindingDelegate.h"
#include "Platform/Midi/CombinedMidiServices.h"
#include "Platform/Midi/FakeMidiServices.h"

#include <gtest/gtest.h>

namespace {

using Platform::Midi::FakeMidiServices;

Platform::Midi::MidiPacketList Packet(std::vector<uint8_t> bytes)
{
    Platform::Midi::MidiPacketList list;
    list.Add(0, bytes);
    return list;
}

TEST(CombinedMidiServices, TheBindingHearsBothSystemsEachSourceConnectedWhereItLives)
{
    auto sequencer = std::make_shared<FakeMidiServices::World>();
    auto server = std::make_shared<FakeMidiServices::World>();
    server->nextId = 1000; // the systems' endpoint ids never meet
    const auto keyboard = sequencer->AddDevice("Keyboard", "Out");
    const auto pedal = server->AddDevice("Pedal", "midi_out");
    {
        Vorn::TWMidiBinding binding(
            200, std::make_unique<Platform::Midi::CombinedMidiServices>(std::make_unique<FakeMidiServices>(sequencer),
                                                                        std::make_unique<FakeMidiServices>(server)));
        RecordingBindingDelegate delegate;
        binding.SetDelegate(&delegate);
        server->AnnounceSetupChange(); // either system's change rescans both
        EXPECT_EQ(sequencer->connected, std::vector<Platform::Midi::EndpointId>{keyboard});
        EXPECT_EQ(server->connected, std::vector<Platform::Midi::EndpointId>{pedal});
        EXPECT_EQ(binding.MidiEngine().SourceNames().size(), 2u);
        EXPECT_EQ(binding.MidiEngine().VirtualDestination()->DisplayName(), "Tonewell");

        binding.SettingAssociationSetEntry(Vorn::kMidiSettingPlay, {0xB0, 0, 7}, false);
        sequencer->SendFromSource(keyboard, Packet({0xB0, 7, 127}));
        server->SendFromSource(pedal, Packet({0xB0, 7, 64}));
        binding.DspThreadProcess();
        EXPECT_EQ(delegate.Take(), (std::vector<std::string>{"setting 3 127", "setting 3 64"}));
    }
    EXPECT_FALSE(sequencer->open);
    EXPECT_FALSE(server->open);
}

} // namespace
