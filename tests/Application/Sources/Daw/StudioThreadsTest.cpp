// The studio shared by two threads as the program shares it: a render thread plays blocks
// through the bridge while the main thread moves faders and pans, arms tracks and adds clips.
// Properties reach the nodes through atomics and clips through published event lists, so
// the ThreadSanitizer build finds no race; afterwards the sound is the one of the last
// settings. A take punched out on the render thread becomes a clip on the main thread, and
// the rig run from another thread than the render's waits for the chain lock.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/Signals.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;

TEST(StudioThreads, FadersArmingAndNewClipsWhileRenderingEndInTheLastSettings)
{
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    auto defaults = Platform::UserDefaults::InMemory();
    EngineTestHost host;
    DspEngine dsp{&host};
    dsp.SetSampleRate(44100.0f);
    for (int s = 1; s <= 6; ++s)
        dsp.Bypass(s, true);
    auto project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(StudioTest::Tracks(8), true));
    ASSERT_TRUE(DawTest::WriteWav(folder / "song" / "Audio" / "tone.wav", {TestSupport::Sine(440.0, 0.3, 44100)}, 16));
    DawMultiTrax bridge(true, *defaults);
    bridge.SetTracksCount(8);
    bridge.SetDspEngine(&dsp);
    bridge.SetBufferSamples(128);
    bridge.SetMonitorEnabledWhenArmed(true);
    ASSERT_TRUE(bridge.setCurrentProject(project.get()));
    bridge.SetLoopPoints(0, 40000);
    bridge.SetLoopActive(true);
    bridge.TransportPlay();

    std::atomic<bool> stop{false};
    std::atomic<bool> finite{true};
    std::atomic<int> blocks{0};
    std::thread render([&] {
        const auto sine = TestSupport::Sine(220.0, 0.5, 128);
        std::vector<float> in(128), left(128), right(128);
        while (!stop.load(std::memory_order_acquire)) {
            std::copy(sine.begin(), sine.end(), in.begin());
            bridge.Process(in.data(), left.data(), right.data(), 128);
            blocks.fetch_add(1, std::memory_order_relaxed);
            for (float x : left)
                if (!std::isfinite(x))
                    finite.store(false, std::memory_order_relaxed);
        }
    });
    for (int i = 0; i < 400 || blocks.load(std::memory_order_relaxed) < 200; ++i) {
        auto& track = bridge.Track(i % 8);
        track.SetProperty(Ids::volumeFader, 0.3 + 0.05 * (i % 9));
        track.SetProperty(Ids::panSlider, (i % 5) / 4.0);
        bridge.Track((i * 3) % 8).SetArm(true);
        if (i % 50 == 0) {
            auto clip = project->createNewItem(Ids::AUDIOCLIP, "tone");
            for (const auto& [name, value] :
                 std::initializer_list<std::pair<juce::Identifier, juce::var>>{{Ids::clipId, 100 + i},
                                                                               {Ids::audioFile, "tone.wav"},
                                                                               {Ids::playStartSample, i * 10},
                                                                               {Ids::waveStartSample, 0},
                                                                               {Ids::waveEndSample, 44100},
                                                                               {Ids::totalLength, 44100},
                                                                               {Ids::amplitude, 1.0},
                                                                               {Ids::fadeInSample, 0},
                                                                               {Ids::fadeOutSample, 44100}})
                clip.getNode().setProperty(name, value, nullptr);
            project->getMainGroup().findItemWithName("Core").getChild((i / 50) % 8).addChild(clip, -1, false);
        }
    }
    stop.store(true, std::memory_order_release);
    render.join();
    EXPECT_TRUE(finite.load());

    // At rest: only track 0 armed and heard, fader at unity, pan hard left.
    bridge.TransportStop();
    bridge.Track(0).SetArm(true);
    for (int t = 0; t < 8; ++t)
        bridge.Track(t).SetProperty(Ids::muteButton, t != 0);
    bridge.Track(0).SetProperty(Ids::volumeFader, 0.7273);
    bridge.Track(0).SetProperty(Ids::panSlider, 0.0);
    std::vector<float> in(128, 0.25f), left(128), right(128);
    for (int b = 0; b < 3; ++b) {
        std::fill(in.begin(), in.end(), 0.25f);
        bridge.Process(in.data(), left.data(), right.data(), 128);
    }
    EXPECT_NEAR(left.back(), 0.25f, 0.25f * 0.00116f);
    EXPECT_NEAR(right.back(), 0.0f, 1e-6f);
    ASSERT_TRUE(bridge.setCurrentProject(nullptr));
}

TEST(StudioThreads, ATakePunchedOutOnTheRenderThreadBecomesAClipOfThePunchRangeOnTheMainThread)
{
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    auto defaults = Platform::UserDefaults::InMemory();
    auto project = StudioTest::WriteProject(folder / "song", StudioTest::ProjectXml(StudioTest::Tracks(8), true));
    DawMultiTrax bridge(false, *defaults);
    bridge.SetTracksCount(8);
    bridge.SetBufferSamples(128);
    bridge.SetMonitorEnabledWhenArmed(true);
    ASSERT_TRUE(bridge.setCurrentProject(project.get()));
    auto* transport = bridge.Engine().getTransport();
    transport->setPunchEnabled(true);
    bridge.SetLoopPoints(3072, 1024); // punch out at the left locator, in at the right one
    bridge.SetPosition(0);
    bridge.TransportRecordStart();
    bridge.TransportPlay();

    // The render thread plays past the punch-in, waits until the main thread has answered
    // the take's start, then plays past the punch-out.
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread render([&] {
        std::vector<float> in(128), left(128), right(128);
        const auto block = [&] {
            std::fill(in.begin(), in.end(), 0.5f);
            bridge.Process(in.data(), left.data(), right.data(), 128);
        };
        for (int b = 0; b < 10; ++b)
            block();
        while (!started.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int b = 0; b < 20; ++b)
            block();
        done.store(true, std::memory_order_release);
    });
    auto* armed = bridge.Track(0).node;
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            if (armed->getRecordedFileName().isNotEmpty())
                started.store(true, std::memory_order_release);
            return done.load(std::memory_order_acquire);
        },
        std::chrono::seconds(10)));
    render.join();
    bridge.TransportStop();
    bridge.RunMainThreadTasks();

    int clips = 0;
    for (const auto& child : armed->getItem().getNode())
        if (child.hasType(Ids::AUDIOCLIP)) {
            ++clips;
            EXPECT_EQ(child[Ids::audioFile].toString(), "Audio.wav");
            EXPECT_EQ(Vorn::DAW::Utilities::readInt64(child[Ids::playStartSample]), 1024);
            // Under load the recorder's take of so short a punch is seen a block longer or
            // shorter than the range; where the clip starts is the bridge's to get right.
            const auto end = Vorn::DAW::Utilities::readInt64(child[Ids::playEndSample]);
            EXPECT_GE(end, 3072 - 128);
            EXPECT_LE(end, 3072 + 128);
        }
    EXPECT_EQ(clips, 1);
    ASSERT_TRUE(bridge.setCurrentProject(nullptr));
}

TEST(StudioThreads, TheRigRunFromTheBounceThreadWaitsForTheChainLock)
{
    TestSupport::MessageLoop loop;
    auto defaults = Platform::UserDefaults::InMemory();
    EngineTestHost host;
    DspEngine dsp{&host};
    dsp.SetSampleRate(44100.0f);
    for (int s = 1; s <= 6; ++s)
        dsp.Bypass(s, true);
    DawMultiTrax bridge(true, *defaults);
    bridge.SetDspEngine(&dsp);

    std::vector<float> in(64, 1.5f), out(64, 0.0f);
    std::atomic<bool> ran{false};
    std::thread bounce;
    {
        const DspEngine::ChainLock lock(dsp);
        bounce = std::thread([&] {
            bridge.processFxOnBounceThread(in.data(), out.data(), 64);
            ran.store(true, std::memory_order_release);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(ran.load(std::memory_order_acquire));
    }
    bounce.join();
    EXPECT_TRUE(ran.load());
    // Every section bypassed: only the chain's final clip.
    EXPECT_EQ(out.front(), 1.0f);
    EXPECT_EQ(out.back(), 1.0f);
}

} // namespace
