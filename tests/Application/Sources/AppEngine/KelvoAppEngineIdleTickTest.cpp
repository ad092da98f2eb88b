#include "AppEngineFixture.h"
#include "Platform/Midi/MidiPacketList.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Need = KelvoAppEngine::IdleTickNeed;

namespace {

// A global control the render thread hands to the main thread, as a MIDI message does; the
// engine wakes the main thread as it queues it.
void PostFromTheRenderThread(KelvoAppEngine& engine)
{
    std::thread render([&] { engine.dspEngine()->OnMidiSettingParameterUpdate(3, 0.5f); });
    render.join();
}

} // namespace

TEST_F(AppEngineTest, TheIdleTickRunsOnlyWhileSomethingNeedsIt)
{
    auto& e = Start();
    EXPECT_FALSE(e.isIdleTickRunning()) << "nothing needs it at start";
    for (const Need need : {Need::FootController, Need::Screen}) {
        SCOPED_TRACE(static_cast<unsigned>(need));
        e.setIdleTickNeeded(need, true);
        EXPECT_TRUE(e.isIdleTickRunning());
        e.setIdleTickNeeded(need, false);
        EXPECT_FALSE(e.isIdleTickRunning());
    }
    // One need gone while another stays keeps it running; clearing twice is harmless.
    e.setIdleTickNeeded(Need::Screen, true);
    e.setIdleTickNeeded(Need::FootController, true);
    e.setIdleTickNeeded(Need::Screen, false);
    e.setIdleTickNeeded(Need::Screen, false);
    EXPECT_TRUE(e.isIdleTickRunning());
    e.setIdleTickNeeded(Need::FootController, false);
    EXPECT_FALSE(e.isIdleTickRunning());

    // A need set before the engine starts holds once it does.
    KelvoAppEngine later(services);
    later.setIdleTickNeeded(Need::Screen, true);
    later.initEngine();
    EXPECT_TRUE(later.isIdleTickRunning());
}

TEST_F(AppEngineTest, WorkTheRenderThreadPostsReachesTheMainThreadAtOnceWithoutATick)
{
    auto& e = Start();
    const auto heard = [&] {
        return std::count(delegate.calls.begin(), delegate.calls.end(), "onMidiGuiSettingParameter");
    };

    PostFromTheRenderThread(e);
    EXPECT_TRUE(loop.RunUntil([&] { return heard() == 1; }, 5s));
    EXPECT_FALSE(e.isIdleTickRunning());

    // With the tick running as well, the task still arrives once.
    e.setIdleTickNeeded(Need::Screen, true);
    PostFromTheRenderThread(e);
    EXPECT_TRUE(loop.RunUntil([&] { return heard() == 2; }, 5s));
    loop.RunFor(250ms);
    EXPECT_EQ(heard(), 2);
    e.setIdleTickNeeded(Need::Screen, false);
}

TEST_F(AppEngineTest, MidiThatLeavesWorkForTheMainThreadWakesItWithoutATick)
{
    auto& e = Start();
    auto& binding = e.dspEngine()->MidiBinding();
    const auto heard = [&](const char* call) { return std::count(delegate.calls.begin(), delegate.calls.end(), call); };
    // As the MIDI input thread and the render thread would: the message queued, then drained.
    const auto play = [&](std::vector<uint8_t> bytes) {
        std::thread render([&] {
            Platform::Midi::MidiPacketList packets;
            packets.Add(0, bytes);
            binding.InputMIDI(packets, nullptr);
            binding.DspThreadProcess();
        });
        render.join();
    };

    play({0xC0, 5});
    EXPECT_TRUE(loop.RunUntil([&] { return heard("onMidiProgramChange") == 1; }, 5s));
    // A learn completes on the main thread, and a program change that came with it is told
    // in the step after, which needs no tick either.
    binding.LearnModeOn({1, 2, 0, 0, 0});
    play({0xB0, 21, 64});
    play({0xC0, 6}); // the learn has ended on the render thread: this one counts
    EXPECT_TRUE(
        loop.RunUntil([&] { return heard("onMidiGuiLearnSuccess") == 1 && heard("onMidiProgramChange") == 2; }, 5s));
    EXPECT_FALSE(e.isIdleTickRunning());
}
