#include "AppEngineFixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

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
    for (const Need need : {Need::MidiInput, Need::FootController, Need::Screen}) {
        SCOPED_TRACE(static_cast<unsigned>(need));
        e.setIdleTickNeeded(need, true);
        EXPECT_TRUE(e.isIdleTickRunning());
        e.setIdleTickNeeded(need, false);
        EXPECT_FALSE(e.isIdleTickRunning());
    }
    // One need gone while another stays keeps it running; clearing twice is harmless.
    e.setIdleTickNeeded(Need::Screen, true);
    e.setIdleTickNeeded(Need::MidiInput, true);
    e.setIdleTickNeeded(Need::Screen, false);
    e.setIdleTickNeeded(Need::Screen, false);
    EXPECT_TRUE(e.isIdleTickRunning());
    e.setIdleTickNeeded(Need::MidiInput, false);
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
