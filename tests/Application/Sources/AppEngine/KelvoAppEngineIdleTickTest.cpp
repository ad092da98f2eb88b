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
    auto& engine = Start();
    EXPECT_FALSE(engine.isIdleTickRunning()) << "nothing needs it at start";
    for (const Need need : {Need::MidiInput, Need::FootController, Need::Screen}) {
        SCOPED_TRACE(static_cast<unsigned>(need));
        engine.setIdleTickNeeded(need, true);
        EXPECT_TRUE(engine.isIdleTickRunning());
        engine.setIdleTickNeeded(need, false);
        EXPECT_FALSE(engine.isIdleTickRunning());
    }
    // One need gone while another stays keeps it running; clearing twice is harmless.
    engine.setIdleTickNeeded(Need::Screen, true);
    engine.setIdleTickNeeded(Need::MidiInput, true);
    engine.setIdleTickNeeded(Need::Screen, false);
    engine.setIdleTickNeeded(Need::Screen, false);
    EXPECT_TRUE(engine.isIdleTickRunning());
    engine.setIdleTickNeeded(Need::MidiInput, false);
    EXPECT_FALSE(engine.isIdleTickRunning());

    // A need set before the engine starts holds once it does.
    KelvoAppEngine later(services);
    later.setIdleTickNeeded(Need::Screen, true);
    later.initEngine();
    EXPECT_TRUE(later.isIdleTickRunning());
}

TEST_F(AppEngineTest, WorkTheRenderThreadPostsReachesTheMainThreadAtOnceWithoutATick)
{
    auto& engine = Start();
    const auto heard = [&] { return std::count(delegate.calls.begin(), delegate.calls.end(), "onMidiGuiSettingParameter"); };

    PostFromTheRenderThread(engine);
    EXPECT_TRUE(loop.RunUntil([&] { return heard() == 1; }, 5s));
    EXPECT_FALSE(engine.isIdleTickRunning());

    // With the tick running as well, the task still arrives once.
    engine.setIdleTickNeeded(Need::Screen, true);
    PostFromTheRenderThread(engine);
    EXPECT_TRUE(loop.RunUntil([&] { return heard() == 2; }, 5s));
    loop.RunFor(250ms);
    EXPECT_EQ(heard(), 2);
    engine.setIdleTickNeeded(Need::Screen, false);
}
