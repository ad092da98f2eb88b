/*
 * Tests the engine's practice tools: the metronome and its click file, the tuners, and the monitor
 * request to the multitrack engine. The click is read when the engine starts, so tests that need a
 * click file put it in place before Start(). Many checks look past the app engine at the engines
 * behind it, to see that a setting arrived there and was not just remembered.
 */
#include "AppEngineFixture.h"

#include <filesystem>
#include <fstream>

namespace {
void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // an engine starts. An older file is overwritten, not added to.
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST_F(AppEngineTest, TheClickFileGivesAFrameForEveryEightBytes)
{
    const auto click = folders_.Resources() / KelvoAppEngine::kMetronomeClickFile;
    // Frames are whole groups of eight bytes and a remainder is dropped: 10 bytes give 1 frame,
    // and 7 give none.
    const std::pair<size_t, size_t> cases[] = {{0, 0}, {7, 0}, {10, 1}, {8000, 1000}};
    for (const auto& [bytes, frames] : cases) {
        WriteBytes(click, std::string(bytes, '\x10'));
        Start();
        EXPECT_EQ(engine->metronomeClickFrames(), frames) << bytes;
        engine.reset();
    }
    std::filesystem::remove(click);
    Start();
    EXPECT_EQ(engine->metronomeClickFrames(), 0u);
}

TEST_F(AppEngineTest, TheShippedClickIsAShortKnock)
{
    const std::filesystem::path shipped =
        std::filesystem::path(TONEWELL_SOURCE_RESOURCES) / KelvoAppEngine::kMetronomeClickFile;
    std::filesystem::create_directories(folders_.Resources());
    std::filesystem::copy_file(shipped, folders_.Resources() / KelvoAppEngine::kMetronomeClickFile);
    auto& e = Start();
    const double seconds = static_cast<double>(e.metronomeClickFrames()) / 44100.0;
    // The two limits are 441 and 4410 frames at 44100 per second.
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 0.1);
}

TEST_F(AppEngineTest, TheMetronomeStateIsKeptAsGivenAndOnlyOneSwitchesItOn)
{
    auto& e = Start();
    e.dspEngine()->SetMetronomePosition(5000);
    e.setMetronomeActive(1);
    EXPECT_TRUE(e.dspEngine()->Metronome().GetActive());
    EXPECT_EQ(e.getAbsoluteFrameCounter(), 0u); // the transport is stopped
    // The value 2 is remembered as given, yet the metronome goes off, since 1 is the value that
    // turns it on.
    e.setMetronomeActive(2);
    EXPECT_FALSE(e.dspEngine()->Metronome().GetActive());
    EXPECT_EQ(e.getMetronomeActive(), 2);
    e.setMetronomeActiveFromTools(true);
    EXPECT_TRUE(e.metronomeActiveFromTools());
    EXPECT_TRUE(e.dspEngine()->MetronomeWhenStopped());
    EXPECT_EQ(e.getMetronomeActive(), 1);
    // Back to 0 first, so that the preroll call can be seen to start the metronome without
    // changing the stored state.
    e.setMetronomeActive(0);
    e.setMetronomeActiveDuringPreroll();
    EXPECT_TRUE(e.dspEngine()->Metronome().GetActive());
    EXPECT_TRUE(e.dspEngine()->MetronomeDuringPreroll());
    EXPECT_EQ(e.getMetronomeActive(), 0);
}

TEST_F(AppEngineTest, TheTunerSectionsRunOnlyWhileTheTunerIsActive)
{
    auto& e = Start();
    e.setTunerActive(true);
    EXPECT_TRUE(e.isTunerActive());
    EXPECT_FALSE(e.dspEngine()->SectionBypassed(0));
    EXPECT_FALSE(e.dspEngine()->SectionBypassed(7));
    e.setTunerActive(false);
    EXPECT_TRUE(e.dspEngine()->SectionBypassed(0));
    EXPECT_TRUE(e.dspEngine()->SectionBypassed(7));
    e.setTunerMute(true);
    EXPECT_TRUE(e.isTunerMute());
    EXPECT_TRUE(Defaults().BoolForKey("tunerMute"));

    // A failed read must leave the caller's text as it was.
    std::string note = "unchanged";
    float cents = 0.0f;
    EXPECT_FALSE(e.getTunerNote(note, cents)); // nothing played
    EXPECT_EQ(note, "unchanged");
    EXPECT_EQ(e.getPitchwiseFreq(), 0.0f);
    EXPECT_FALSE(e.getPitchwiseCents());
    EXPECT_FALSE(e.getPitchwiseWave());
}

TEST_F(AppEngineTest, TheTunersHearANotePlayedThroughTheDevice)
{
    auto& e = Start();
    delegate.unmuteOnRouteChange = &e;
    e.hardwareUnmute();
    e.setTunerActive(true);
    e.play();
    ASSERT_TRUE(e.isPlaying());
    // 110 Hz (A2) for a second, in the hardware's blocks.
    const int block = 256;
    std::vector<float> in(block), l(block), r(block);
    // The phase runs on from block to block; starting it afresh would put a jump into the wave at
    // the block edges.
    double phase = 0.0;
    for (int b = 0; b < 44100 / block; ++b) {
        for (auto& s : in) {
            s = 0.5f * static_cast<float>(std::sin(phase));
            phase += 2.0 * M_PI * 110.0 / 44100.0;
        }
        const float* inputs[2] = {in.data(), in.data()};
        float* outputs[2] = {l.data(), r.data()};
        nullDevice->RenderBlock(inputs, 2, outputs, 2, block);
    }
    std::string note;
    // Starts far outside the tolerance, so the check below fails unless the call writes a new
    // value.
    float cents = 100.0f;
    ASSERT_TRUE(e.getTunerNote(note, cents));
    EXPECT_EQ(note, "A");
    EXPECT_NEAR(cents, 0.0f, 5.0f);
}

// The tools' demo play asks the multitrack engine to monitor the armed track.
TEST_F(AppEngineTest, TheToolsMonitorRequestReachesTheMultitrackEngine)
{
    auto& e = Start();
    // Turns the setting both ways, and on again after off, so a request that sticks in one state
    // would show.
    for (const bool on : {true, false, true}) {
        e.setMonitorEnabledWhenArmed(on);
        EXPECT_EQ(e.multiTrax()->MonitorEnabledWhenArmed(), on);
    }
}
