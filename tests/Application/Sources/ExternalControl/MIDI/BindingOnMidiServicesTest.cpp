/*
 * Runs a TWMidiBinding on fake MIDI services. The test shares a world object with them, through
 * which it adds devices, announces setup changes and sends packets. What the binding receives
 * waits until DspThreadProcess, which turns it into delegate calls that are compared as lines of
 * text.
 */
#include "RecordingBindingDelegate.h"

#include "Platform/Midi/FakeMidiServices.h"

#include <gtest/gtest.h>

namespace {

TEST(BindingOnMidiServices, ItsEngineFeedsTheQueueAndReportsTheMakersInterface)
{
    auto world = std::make_shared<Platform::Midi::FakeMidiServices::World>();
    const auto source = world->AddDevice("Kelvo MIDI", "Port 1");
    Vorn::TWMidiBinding binding(200, std::make_unique<Platform::Midi::FakeMidiServices>(world));
    RecordingBindingDelegate delegate;
    binding.SetDelegate(&delegate);
    EXPECT_EQ(world->setup.destinationName, "Tonewell");
    EXPECT_TRUE(binding.MidiEngine().IsListening());
    EXPECT_FALSE(binding.HasMIDIDeviceAvailable()); // known from the first setup change on
    world->AnnounceSetupChange();
    EXPECT_TRUE(binding.HasMIDIDeviceAvailable());

    binding.SettingAssociationSetEntry(Vorn::kMidiSettingPlay, {0xB0, 0, 7}, false);
    world->SendFromSource(source, Packets({{0xB0, 7, 127}}));
    // This goes to the binding's own destination instead of coming from a device, and both end up
    // in the same queue in the order sent. The entry was stored with 0xB0, yet 0xB2 fires it.
    world->SendToDestination(Packets({{0xB2, 7, 0}}));
    binding.DspThreadProcess();
    EXPECT_EQ(delegate.Take(), (std::vector<std::string>{"setting 3 127", "setting 3 0"}));
}

TEST(BindingOnMidiServices, EachSourceKeepsItsOwnSysEx)
{
    auto world = std::make_shared<Platform::Midi::FakeMidiServices::World>();
    const auto keyboard = world->AddDevice("Keyboard", "Out");
    const auto pedal = world->AddDevice("Pedal", "Out");
    Vorn::TWMidiBinding binding(200, std::make_unique<Platform::Midi::FakeMidiServices>(world));
    RecordingBindingDelegate delegate;
    binding.SetDelegate(&delegate);
    world->AnnounceSetupChange();
    binding.SettingAssociationSetEntry(Vorn::kMidiSettingPlay, {0xB0, 0, 7}, false);

    // The keyboard starts a SysEx and sends it in pieces; the pedal plays in between.
    world->SendFromSource(keyboard, Packets({{0xF0, 0x7E, 1, 2}}));
    world->SendFromSource(pedal, Packets({{0xB0, 7, 127}}));
    // The 7 and 5 are still content of the keyboard's open SysEx and give no message, although the
    // pedal was heard in between.
    world->SendFromSource(keyboard, Packets({{3, 4, 7, 5}}));
    world->SendFromSource(pedal, Packets({{0xB0, 7, 64}}));
    // 0xF7 closes the SysEx in the middle of the packet, and the controller message after it
    // counts.
    world->SendFromSource(keyboard, Packets({{6, 0xF7, 0xB0, 7, 0}}));
    binding.DspThreadProcess();
    EXPECT_EQ(delegate.Take(), (std::vector<std::string>{"setting 3 127", "setting 3 64", "setting 3 0"}));

    // A SysEx the keyboard never ends is not the pedal's: the pedal is heard at once.
    world->SendFromSource(keyboard, Packets({{0xF0, 0x7E, 1}}));
    world->SendFromSource(pedal, Packets({{0xB0, 7, 32}}));
    binding.DspThreadProcess();
    EXPECT_EQ(delegate.Take(), (std::vector<std::string>{"setting 3 32"}));
}

TEST(BindingOnMidiServices, WithoutInstalledServicesNothingOpens)
{
    // Built without services, the binding can still be asked about its devices and engine; it
    // reports no device, does not listen and has no destination.
    Vorn::TWMidiBinding binding(200);
    EXPECT_FALSE(binding.HasMIDIDeviceAvailable());
    EXPECT_FALSE(binding.MidiEngine().IsListening());
    EXPECT_EQ(binding.MidiEngine().VirtualDestination(), nullptr);
}

} // namespace
