// Offline bounces of a test tone through the graph into files: what is written, what the
// listener hears, and the studio the bounce leaves behind.

#include "EngineTestRig.h"
#include "FileSizeLimit.h"

#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace {

using DawTest::EngineRig;

// A tone into the output meter (40), which the bounce writes, and on to the graph output.
const char* kToneStudio =
    "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
    "<PROCESSOR id=\"C\" name=\"Tone\" filterId=\"10\" channelType=\"19\" numChannels=\"2\" testLevel=\"0.5\""
    " outputConnection=\"40\"/>"
    "<PROCESSOR id=\"D\" name=\"Level\" filterId=\"40\" channelType=\"6\" numChannels=\"2\""
    " outputConnectionName=\"0\" outputConnectionName2=\"1\"/>";

// Keeps what the bouncer reports so the test can check it later. Progress comes in on the bounce
// thread while the main thread reads, so both lists are guarded by the mutex.
struct Listener : Vorn::DAW::ThreadedBouncerListener {
    void OnBounceTracksError() override { Note("error"); }
    void OnBounceTracksDone() override { Note("done"); }
    void OnBounceTracksProgress(float percent) override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            progress.push_back(percent);
        }
        // Called after the lock is released: the mutex is not recursive, so a callback that locks
        // it, for example through Events(), would otherwise block itself.
        if (onProgress)
            onProgress();
    }
    void Note(const std::string& what)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        events.push_back(what);
    }
    // Returns a copy made under the lock, so the caller can compare it while further reports come
    // in.
    std::vector<std::string> Events()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<float> progress;
    // Set it before the bounce starts, since the bounce thread reads it without the lock.
    std::function<void()> onProgress; // on the bounce thread, after each block
};

// An engine rig with the tone studio and a listener already attached to the engine's bouncer.
// Tests add node 40, set the points, call bounceNodes() and then run the message loop until a
// report comes.
struct BounceRig : EngineRig {
    BounceRig() : EngineRig(kToneStudio, 256)
    {
        bouncer = rig().engine.getBouncer();
        bouncer->setListener(&listener);
        bouncer->setFastMode(false);
    }
    EngineRig& rig() { return *this; }
    // True for an error as well as for done, so callers check Events() afterwards. An event left
    // from an earlier bounce makes it return at once; clear the list between bounces.
    bool RunUntilReported()
    {
        return loop.RunUntil([&] { return !listener.Events().empty(); }, std::chrono::seconds(30));
    }

    // Belongs to the engine; the rig only points to it.
    Vorn::DAW::ThreadedBouncer* bouncer = nullptr;
    Listener listener;
};

// The locators, loop and position get values the bounce does not use itself, so the checks at the
// end show that they were put back and not merely left at their defaults.
TEST(ThreadedBouncer, AMixdownWritesWholeBlocksOfTheToneAndLeavesTheStudioAsItWas)
{
    BounceRig rig;
    auto& transport = *rig.engine.getTransport();
    transport.setLeftLocator(4000);
    transport.setRightLocator(8000);
    transport.setLooping(true);
    transport.setPositionInFrames(1234);

    // Nothing to bounce: done at once, with no thread and no file.
    const auto mix = rig.folder / "mix.wav";
    rig.engine.addNodeToBounceProcess(40, juce::File(mix.string()), 16, ".wav");
    rig.engine.setBouncerPoints(0, 0);
    rig.engine.bounceNodes();
    EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"done"}));
    EXPECT_FALSE(rig.bouncer->isBouncing());
    EXPECT_FALSE(std::filesystem::exists(mix));

    // The empty bounce left its "done" here, which would end the next wait at once. Node 40 is not
    // added again: the bounce that had nothing to do keeps it for this one.
    rig.listener.events.clear();
    rig.engine.setBouncerPoints(0, 88200);
    rig.engine.bounceNodes();
    // The 88200 frames between the points plus a tail of 220500, five seconds at 44100.
    EXPECT_EQ(rig.bouncer->getTotalFrames(), 308700);
    // The real-time call is silent while the bounce runs.
    const auto ones = TestSupport::Constant(256, 1.0f);
    rig.Render(ones.data());
    EXPECT_EQ(TestSupport::Peak(rig.left), 0.0);
    ASSERT_TRUE(rig.RunUntilReported());
    EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"done"}));
    ASSERT_FALSE(rig.listener.progress.empty());
    EXPECT_EQ(rig.listener.progress.front(), 0.0f);
    EXPECT_LT(*std::max_element(rig.listener.progress.begin(), rig.listener.progress.end()), 100.0f);
    // One report for each whole block of 1024: 308700 / 1024 is 301.46, so 301 blocks are rendered
    // and the last 476 frames are dropped. The file length below follows from the same count.
    EXPECT_EQ(rig.listener.progress.size(), 301u);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(mix.string())));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, 301 * 1024);
    EXPECT_EQ(reader->numChannels, 2u);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    const auto audio = DawTest::ReadFirstChannel(mix);
    // Samples 300000 to 308191, just inside the 308224 written and far beyond the end point at
    // 88200: the tone must still sound in the tail.
    const std::span<const float> tail(audio.samples.data() + 300000, 8192);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(tail, 200.0, 4000.0), 1000.0, 1.0);
    EXPECT_NEAR(TestSupport::AmplitudeAt(audio.samples, 1000.0), 0.5, 0.005);

    EXPECT_EQ(transport.getLeftLocator(), 4000);
    EXPECT_EQ(transport.getRightLocator(), 8000);
    EXPECT_EQ(transport.getPositionInFrames(), 1234);
    EXPECT_TRUE(transport.isLooping());
    EXPECT_FALSE(transport.isNonRealtime());

    // Back in real time (the studio's answer to "done"), the first block sounds again.
    rig.loop.RunFor(std::chrono::milliseconds(20));
    // The test does the studio's part here. Until the graph is switched back, the real-time call
    // is not expected to sound.
    rig.engine.getAudioGraph()->setNonRealtime(false);
    rig.Render(ones.data());
    EXPECT_NEAR(TestSupport::Peak(rig.left), 0.5, 0.01);

    // The next bounce, started as soon as the last one is done, writes its own file.
    rig.listener.events.clear();
    const auto second = rig.folder / "second.aif";
    rig.engine.addNodeToBounceProcess(40, juce::File(second.string()), 24, ".aif");
    rig.engine.setBouncerPoints(0, 1024);
    rig.engine.bounceNodes();
    ASSERT_TRUE(rig.RunUntilReported());
    EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"done"}));
    const std::unique_ptr<juce::AudioFormatReader> aiff(formats.createReaderFor(juce::File(second.string())));
    ASSERT_NE(aiff, nullptr);
    // The integer division rounds down to whole blocks: 221524 frames give 216 blocks, or 221184
    // samples.
    EXPECT_EQ(aiff->lengthInSamples, (1024 + 220500) / 1024 * 1024);
    EXPECT_EQ(aiff->bitsPerSample, 24u);
}

// Two ways to fail: a format that is not written, and a target whose parent is a file. The error
// is expected by the time bounceNodes() returns, with no message loop run, no progress and the
// graph still in real time.
TEST(ThreadedBouncer, AFileThatCannotBeWrittenFailsBeforeAnythingRenders)
{
    const struct {
        const char* name;
        const char* extension;
    } cases[] = {{"song.mp3", ".mp3"}, {"plain/song.wav", ".wav"}};
    for (const auto& c : cases) {
        BounceRig rig;
        DawTest::WriteText(rig.folder / "plain", "x");
        const auto target = rig.folder / c.name;
        rig.engine.addNodeToBounceProcess(40, juce::File(target.string()), 16, c.extension);
        rig.engine.setBouncerPoints(0, 44100);
        rig.engine.bounceNodes();
        EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"error"})) << c.name;
        EXPECT_FALSE(rig.bouncer->isBouncing());
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(rig.engine.getAudioGraph()->isNonRealtime());
        EXPECT_TRUE(rig.listener.progress.empty());
    }
}

TEST(ThreadedBouncer, AnAbortedBounceEndsAtOnceWithAnErrorAndTheStudioRestored)
{
    BounceRig rig;
    auto& transport = *rig.engine.getTransport();
    transport.setPositionInFrames(512);
    const auto mix = rig.folder / "mix.wav";
    rig.engine.addNodeToBounceProcess(40, juce::File(mix.string()), 16, ".wav");
    // A minute plus the tail is about 2799 blocks, so the abort after two or more reports falls
    // well inside the bounce.
    rig.engine.setBouncerPoints(0, 44100 * 60);
    // Asked from another thread, the bounce still starts on the main thread.
    std::thread([&] { rig.engine.bounceNodes(); }).join();
    ASSERT_TRUE(rig.loop.RunUntil(
        [&] {
            const std::lock_guard<std::mutex> lock(rig.listener.mutex);
            return rig.listener.progress.size() >= 2;
        },
        std::chrono::seconds(30)));
    rig.bouncer->abort();
    // Checked before the message loop runs again: abort() itself has to restore the transport,
    // while the error may arrive later.
    EXPECT_EQ(transport.getPositionInFrames(), 512);
    EXPECT_FALSE(transport.isPlaying());
    ASSERT_TRUE(rig.RunUntilReported());
    EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"error"}));
    EXPECT_FALSE(std::filesystem::exists(mix));
}

// Node 40 is the very node being written. Losing it must end the bounce, and the 100 samples of
// the old mix show that the unfinished file never took its name.
TEST(ThreadedBouncer, ANodeRemovedDuringTheBounceEndsItWithAnErrorAndKeepsTheOldFile)
{
    BounceRig rig;
    const auto mix = rig.folder / "mix.wav";
    ASSERT_TRUE(DawTest::WriteWav(mix, {std::vector<float>(100, 0.25f)}, 16));
    rig.engine.addNodeToBounceProcess(40, juce::File(mix.string()), 16, ".wav");
    rig.engine.setBouncerPoints(0, 44100 * 60);
    rig.engine.bounceNodes();
    ASSERT_TRUE(rig.loop.RunUntil(
        [&] {
            const std::lock_guard<std::mutex> lock(rig.listener.mutex);
            return rig.listener.progress.size() >= 3;
        },
        std::chrono::seconds(30)));
    rig.engine.removeNode(40);
    ASSERT_TRUE(rig.RunUntilReported());
    EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"error"}));
    EXPECT_EQ(DawTest::ReadFirstChannel(mix).samples.size(), 100u);
}

// A mixdown that does not reach the disk whole is an error, not done: the disk filling up
// during the bounce (the existing mix stays as it was), or the folder removed under it (the
// last bytes and the move to the name fail).
TEST(ThreadedBouncer, AMixTheDiskDidNotTakeWholeEndsWithAnError)
{
    for (const bool fullDisk : {true, false}) {
        BounceRig rig;
        const auto folder = rig.folder / "mixes";
        std::filesystem::create_directories(folder);
        const auto mix = folder / "mix.wav";
        ASSERT_TRUE(DawTest::WriteWav(mix, {std::vector<float>(100, 0.25f)}, 16));
        rig.engine.addNodeToBounceProcess(40, juce::File(mix.string()), 16, ".wav");
        rig.engine.setBouncerPoints(0, 44100);
        std::optional<DawTest::FileSizeLimit> full;
        if (fullDisk) {
            // The bounce would write 258 blocks of stereo 16-bit audio, about 1,057,000 bytes, so
            // the limit is met after roughly a tenth of it.
            full.emplace(100000); // less than the six seconds the bounce writes
        } else {
            // Runs on the bounce thread after each block, so the folder goes while the file is
            // being written. The error_code form reports a failed removal without throwing, as an
            // exception leaving that thread would end the program.
            rig.listener.onProgress = [&] {
                std::error_code error;
                std::filesystem::remove_all(folder, error);
            };
        }
        rig.engine.bounceNodes();
        ASSERT_TRUE(rig.RunUntilReported());
        // Lifted only after the bounce has reported, so the limit covers its last writes but not
        // what the test does next.
        full.reset();
        EXPECT_EQ(rig.listener.Events(), (std::vector<std::string>{"error"})) << (fullDisk ? "full disk" : "removed");
        // Checked for the full disk only: in the other case the old mix went with its folder.
        if (fullDisk) {
            EXPECT_EQ(DawTest::ReadFirstChannel(mix).samples.size(), 100u);
        }
    }
}

} // namespace
