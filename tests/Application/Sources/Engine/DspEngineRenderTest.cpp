/*
 * Pushes short blocks of audio through a DspEngine and checks the samples that come out, the
 * engine's counters and the calls its host records. A Block owns the buffers and hands them to
 * OnSamples; the fixture prepares the engine before each test, and BypassWholeRig strips the
 * signal path so the output can be worked out from the input. Audio tests then switch on just the
 * feature they look at, before the render it should affect. The MIDI and inter-app tests render
 * nothing and read the host's records instead.
 */
#include "EngineTestHost.h"

#include "Application/Sources/Player/gpoAudioFile.h"
#include "Support/AllocationCounter.h"
#include "Support/Signals.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;

struct Block {
    explicit Block(int n, float instrumentValue = 0.0f)
        : aux(static_cast<size_t>(n), 0.0f), instrument(static_cast<size_t>(n), instrumentValue),
          left(static_cast<size_t>(n), 0.0f), right(static_cast<size_t>(n), 0.0f)
    {
    }
    // The frame count comes from left, and the constructor gives the four buffers one length.
    // Tests here stay within the 512 frames PrepareEngine sets by default.
    void Render(DspEngine& engine)
    {
        engine.OnSamples(aux.data(), instrument.data(), left.data(), right.data(), static_cast<int>(left.size()),
                         nullptr);
    }
    std::vector<float> aux, instrument, left, right;
};

class DspEngineRender : public ::testing::Test {
protected:
    void SetUp() override { PrepareEngine(engine); }

    // The rig with nothing in it: every model section bypassed, input filter off.
    void BypassWholeRig()
    {
        for (int s = 1; s <= 6; ++s)
            engine.Bypass(s, true);
        engine.EnableInputFilter(false);
        // Both holds are on after set-up, so the instrument would not reach the output unless they
        // are released here.
        engine.SetInputHeldUntilMonitorSet(false);
        engine.SetInputHeldUntilUnmute(false);
        engine.SetInterAppAudioMode(true);
    }

    // Must stay declared before engine: the engine is built with its address, and members are
    // destroyed in reverse order, so the host outlives it.
    EngineTestHost host;
    DspEngine engine{&host};
};

// SetUp has already run PrepareEngine, so these are the values left after preparation, not just
// after construction.
TEST_F(DspEngineRender, StartsWithNoModelsTheHoldsSetAndTempo120)
{
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(engine.ModelIndex(s), -1) << s;
    EXPECT_TRUE(engine.InputHeldUntilMonitorSet());
    EXPECT_TRUE(engine.InputHeldUntilUnmute());
    EXPECT_FLOAT_EQ(engine.Bpm(), 120.0f);
    EXPECT_TRUE(engine.RetainSettings());
    EXPECT_EQ(engine.Studio(), nullptr); // the direct path until a bridge is handed in
    EXPECT_EQ(engine.MidiBinding().QueueCapacity(), 200);
}

TEST_F(DspEngineRender, HeldInputsAreSilentWhileTheMetronomeAndPlayerStillSound)
{
    BypassWholeRig();
    engine.SetInputHeldUntilUnmute(true);
    gpoAudioBuffer click;
    click.AllocateAndUse(8, 2);
    std::fill(click.data[0], click.data[0] + 8, 0.25f);
    std::fill(click.data[1], click.data[1] + 8, 0.25f);
    engine.Metronome().SetInfo(44100, 128);
    engine.Metronome().SetBeatSamples(true, click);
    engine.Metronome().SetActive(true);
    engine.SetMetronomeWhenStopped(true);
    TestSupport::TempFolder folder;
    const std::string song = (folder / "half.wav").string();
    {
        // The inner scope destroys the writer before the player opens the same path.
        gpoAudioFile file;
        gpoAudioBuffer samples;
        samples.AllocateAndUse(512, 1);
        std::fill(samples.data[0], samples.data[0] + 512, 0.5f);
        ASSERT_EQ(file.OpenWrite(song.c_str(), 1), 1);
        ASSERT_EQ(file.Write(samples), 1);
    }
    sxi::OnePlayer player;
    ASSERT_EQ(player.SetSource(song.c_str()), 1);
    // The file holds 0.5 throughout, so at this volume the player adds 0.25 a sample.
    player.SetVolume(0.5f);
    player.Play();
    std::vector<float> scratch(4, 0.0f);
    player.MixAudio(scratch.data(), scratch.data(), 0); // play starts after the block it was asked in
    engine.SetPlayer(&player, false);
    engine.SetInterAppAudioMode(false);

    Block block(128, 0.9f);
    block.Render(engine);
    // The hold clears the caller's instrument buffer in place, not just the output.
    EXPECT_FLOAT_EQ(block.instrument[0], 0.0f);
    // First frames: click 0.25 + player 0.25; later frames: the player alone.
    EXPECT_NEAR(block.left[0], 0.5f, 1e-4);
    EXPECT_NEAR(block.right[0], 0.5f, 1e-4);
    EXPECT_NEAR(block.left[100], 0.25f, 1e-4);
    EXPECT_EQ(engine.MetronomePosition(), 128);
    // The player is a local and dies before the fixture's engine, so the engine has to let go of
    // its pointer first.
    engine.SetPlayer(nullptr, false);
}

TEST_F(DspEngineRender, BypassedRigOutputsTheClippedInputOnBothChannels)
{
    BypassWholeRig();
    // The same result is expected in both modes, each with a new block.
    for (bool interApp : {true, false}) {
        engine.SetInterAppAudioMode(interApp);
        Block block(128);
        // Peaks near 3 to reach both clip limits: sample 5 is about 0.74 and passes unchanged,
        // sample 10 is about 1.44 and becomes 1, sample 94 is about -3 and becomes -1.
        for (int i = 0; i < 128; ++i)
            block.instrument[static_cast<size_t>(i)] = 3.0f * std::sin(0.05f * static_cast<float>(i));
        // Copied before rendering because OnSamples may write to the instrument buffer.
        const auto input = block.instrument;
        block.Render(engine);
        for (int i = 0; i < 128; ++i) {
            const float expected = std::clamp(input[static_cast<size_t>(i)], -1.0f, 1.0f);
            ASSERT_FLOAT_EQ(block.left[static_cast<size_t>(i)], expected) << i;
            ASSERT_EQ(block.left[static_cast<size_t>(i)], block.right[static_cast<size_t>(i)]) << i;
        }
    }
}

TEST_F(DspEngineRender, TunerMuteSilencesAndUnsupportedTunerPassesTheDryInput)
{
    BypassWholeRig();
    // Mute is left at its initial setting here, and that alone is enough to silence the output.
    engine.SetTunerActive(true);
    Block muted(128, 0.3f);
    muted.Render(engine);
    for (float v : muted.left)
        ASSERT_EQ(v, 0.0f);

    engine.SetTunerMute(false);
    engine.SetTunerProcessingSupported(false);
    engine.OutputLevelLeft().Level(-20.0f); // not run: the block is not rendered
    Block dry(128, 0.3f);
    dry.Render(engine);
    for (int i = 0; i < 128; ++i) {
        ASSERT_EQ(dry.left[static_cast<size_t>(i)], 0.3f);
        ASSERT_EQ(dry.right[static_cast<size_t>(i)], 0.3f);
    }
}

TEST_F(DspEngineRender, RenderingABlockAllocatesNothing)
{
    BypassWholeRig();
    engine.Bypass(Chain::kSectionAmp, false);
    engine.Bypass(Chain::kSectionCabinet, false);
    engine.SetInterAppAudioMode(false);
    Block block(256, 0.1f);
    block.Render(engine); // first block may touch lazily built state
    // Created after the block's vectors and the warm-up render, so only the eight renders below
    // are counted.
    TestSupport::AllocationCounter count;
    for (int i = 0; i < 8; ++i)
        block.Render(engine);
    EXPECT_EQ(count.Allocations(), 0u);
}

TEST_F(DspEngineRender, LiveRenderIsSilentWhileTheChainIsLockedAndOfflineRenderWaits)
{
    BypassWholeRig();
    // The test holds the lock on the thread that renders, so a render that waited for it would
    // hang here. Returning with silence and one skipped block shows that it gave up at once.
    Platform::OSSpinLockLock(&engine.spinLock);
    Block live(128, 0.5f);
    live.Render(engine);
    for (float v : live.left)
        ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(engine.SkippedBlocks(), 1u);
    Platform::OSSpinLockUnlock(&engine.spinLock);

    Block again(128, 0.5f);
    again.Render(engine);
    EXPECT_FLOAT_EQ(again.left[0], 0.5f);
}

TEST_F(DspEngineRender, MidiGlobalControlsReachTheHostOnlyFromTheIdleTick)
{
    engine.OnMidiSettingParameterUpdate(3, 1.0f);
    engine.OnMidiSettingParameterUpdate(2, 0.0f);
    // Updates stay queued until RunMainThreadTasks, which delivers them in the order they arrived.
    EXPECT_TRUE(host.settings.empty());
    engine.RunMainThreadTasks();
    ASSERT_EQ(host.settings.size(), 2u);
    EXPECT_EQ(host.settings[0], std::make_pair(3, 1.0f));
    EXPECT_EQ(host.settings[1], std::make_pair(2, 0.0f));
}

TEST_F(DspEngineRender, InterAppConnectionIsIgnoredWhileARoutingHostIsConnected)
{
    // BypassWholeRig is not called here because it turns inter-app mode on, which would defeat the
    // check that the mode stays off.
    host.routingHostConnected = true;
    engine.OnInterAppAudioConnectionChanged(true);
    EXPECT_FALSE(engine.InterAppAudioMode());
    EXPECT_TRUE(host.calls.empty());

    host.routingHostConnected = false;
    engine.OnInterAppAudioConnectionChanged(true);
    EXPECT_TRUE(engine.InterAppAudioMode());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"onInterAppAudioConnectionChanged", "updateTempoToHost"}));
}

} // namespace
