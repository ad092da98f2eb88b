/*
 * Checks that a program change from a MIDI system reaches the delegate through the message loop
 * while the idle tick stays stopped. The fake services go in before the engine starts, then one
 * message is sent, one block is rendered and the loop waits for the call.
 */
#include "AppEngineFixture.h"

#include "Platform/Midi/FakeMidiServices.h"

#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// MIDI services the application engine's binding opens, for one test.
struct InstalledFakeMidi {
    std::shared_ptr<Platform::Midi::FakeMidiServices::World> world =
        std::make_shared<Platform::Midi::FakeMidiServices::World>();
    InstalledFakeMidi()
    {
        // The factory holds its own share of the world, so services made later can still use it.
        Platform::Midi::InstallMidiServicesFactory(
            [w = world] { return std::make_unique<Platform::Midi::FakeMidiServices>(w); });
    }
    // The factory is process-wide, so it is cleared before another test can meet this world.
    ~InstalledFakeMidi() { Platform::Midi::InstallMidiServicesFactory(nullptr); }
};

} // namespace

TEST_F(AppEngineTest, WhileAMidiSystemListensProgramChangesReachTheScreenWithoutATick)
{
    InstalledFakeMidi midi;
    auto& e = Start();
    EXPECT_FALSE(e.isIdleTickRunning()) << "the message wakes the main thread: nothing polls for it";

    Platform::Midi::MidiPacketList packets;
    const uint8_t programChange[] = {0xC0, 7};
    packets.Add(0, programChange);
    midi.world->SendToDestination(packets);
    std::vector<float> aux(128), in(128), left(128), right(128);
    e.dspEngine()->OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
    EXPECT_TRUE(loop.RunUntil(
        [&] { return std::count(delegate.calls.begin(), delegate.calls.end(), "onMidiProgramChange") == 1; }, 5s));
}

TEST_F(AppEngineTest, WithoutAMidiSystemTheTickStaysStopped) { EXPECT_FALSE(Start().isIdleTickRunning()); }
