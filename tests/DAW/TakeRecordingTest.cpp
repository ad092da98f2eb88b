// Takes recorded from a node's ramp: where a take starts and ends to the sample, what an
// existing file goes through, what the render thread is allowed to do at the punch points,
// and what a disk that falls behind costs.

#include "EngineTestRig.h"
#include "FileAccessCounter.h"

#include "Platform/Alerts/AlertSink.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DawTest::EngineRig;
using DawTest::RampValue;

// One step of a 16-bit sample, the format the takes are written in: a ramp value read back from
// the file may differ by up to that much through rounding.
constexpr float kStep = 1.0f / 32768.0f;

// The node under test has filterId 10, the number TakeRig::Node() looks up. Its two output
// connections are 0 and the rig gives testTake an empty text, so the path is set on the node
// later.
std::string TakeSourceXml(const std::string& take)
{
    return "<PROCESSOR id=\"A\" name=\"In\" filterId=\"1\" channelType=\"1\"/>"
           "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
           "<PROCESSOR id=\"C\" name=\"Take\" filterId=\"10\" channelType=\"18\" testTake=\"" +
           take + "\" inputConnectionName=\"0\" outputConnectionName=\"0\"/>";
}

// The engine rig with one recording node and the path its take goes to. The base has to be built
// first, because the take lies in the base's folder; that is why the path reaches the node through
// takePath in the constructor's body and not through the XML.
struct TakeRig : EngineRig {
    explicit TakeRig(const std::string& takeName) : EngineRig(TakeSourceXml("")), take(folder / takeName)
    {
        Node().takePath = take.string();
    }

    DawTest::TakeSourceNode& Node() { return *TakeSource(10); }
    Vorn::DAW::Transport& Transport() { return *engine.getTransport(); }
    // Renders on the calling thread, one block straight after another with no pacing. A block is
    // 256 frames, so the expected lengths follow from the count: 10 blocks make 2560 samples.
    void Blocks(int count)
    {
        for (int i = 0; i < count; ++i)
            Render();
    }
    // Every sample of the file matches the ramp from stream sample `from` on.
    void ExpectRamp(const std::vector<float>& samples, std::int64_t from, std::size_t begin, std::size_t end)
    {
        for (std::size_t i = begin; i < end; ++i)
            if (std::abs(samples[i] - RampValue(from + static_cast<std::int64_t>(i))) > kStep) {
                ADD_FAILURE() << "sample " << i << " is " << samples[i];
                return;
            }
    }

    std::filesystem::path take;
};

// Punch-in falls 232 frames into the block from 768 and punch-out 184 frames into the block from
// 2816, so neither lies on a block edge. The punch-out frame itself is left out: 3000 - 1000 gives
// 2000 samples. The 16 blocks reach frame 4096, past both points.
TEST(TakeRecording, APunchedTakeHoldsTheRampFromThePunchInFrameToThePunchOutFrame)
{
    TakeRig rig("punch.wav");
    auto& transport = rig.Transport();
    transport.setPunchEnabled(true);
    transport.setRightLocator(1000); // punch in, inside the block from 768
    transport.setLeftLocator(3000);  // punch out, inside the block from 2816
    transport.enableRecording(true);
    transport.play();
    rig.Blocks(16);
    // The recorder asks the main thread for the file; the marked frame holds meanwhile.
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.Node().starts == 1; }, std::chrono::seconds(5)));
    // Waits only after the node has started, since samples can reach the file only once it has
    // been opened.
    ASSERT_TRUE(rig.engine.waitForTakes(5000));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(rig.take.string())));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->numChannels, 1u);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    EXPECT_EQ(reader->sampleRate, 44100.0);
    const auto audio = DawTest::ReadFirstChannel(rig.take);
    ASSERT_EQ(audio.samples.size(), 2000u);
    rig.ExpectRamp(audio.samples, 1000, 0, audio.samples.size());
}

// Blocks played with no take must neither shift the later punch nor count as an overrun. The 12
// blocks after the idle stretch cover 3072 frames, enough for the punch-out at 2300.
TEST(TakeRecording, APunchAfterALongStretchOfPlayingWithoutATakeStillStartsAtItsFrame)
{
    TakeRig rig("late.wav");
    Platform::HeadlessAlertSink alerts;
    rig.engine.setAlertSink(&alerts);
    auto& transport = rig.Transport();
    transport.play();
    // More than wakes the sleeping recorder, fed while nothing records.
    constexpr int kIdleBlocks = static_cast<int>(Vorn::DAW::TakeFifo::kWakeLevel * 3 / 2 / 256);
    // The idle stretch is one and a half wake levels, rounded down to whole blocks. The play head
    // and the ramp both start at 0, so `reached` serves as a locator and as a stream sample alike.
    rig.Blocks(kIdleBlocks);
    const std::int64_t reached = std::int64_t{kIdleBlocks} * 256;
    transport.setPunchEnabled(true);
    transport.setRightLocator(reached + 300);
    transport.setLeftLocator(reached + 2300);
    transport.enableRecording(true);
    rig.Blocks(12);
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.Node().starts == 1; }, std::chrono::seconds(5)));
    ASSERT_TRUE(rig.engine.waitForTakes(5000));

    const auto audio = DawTest::ReadFirstChannel(rig.take);
    ASSERT_EQ(audio.samples.size(), 2000u);
    rig.ExpectRamp(audio.samples, reached + 300, 0, audio.samples.size());
    // Gives a late alert the time to arrive; without it the check for no alerts could pass too
    // early.
    rig.loop.RunFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(alerts.Shown().empty());
    EXPECT_EQ(rig.engine.getOverrunReports(), 0);
}

// The old file holds 500 constant samples, unlike the new take in both length and content, so each
// read shows clearly which of the two is under the name.
TEST(TakeRecording, ATakeOverAnExistingFileReplacesItOnlyWhenTheTakeIsClosed)
{
    TakeRig rig("take.wav");
    ASSERT_TRUE(DawTest::WriteWav(rig.take, {std::vector<float>(500, 0.25f)}, 16));
    rig.Transport().enableRecording(true);
    rig.Transport().play();
    rig.Blocks(10);
    ASSERT_TRUE(rig.engine.waitForTakes(5000));
    // Written while the old file stays whole.
    EXPECT_EQ(DawTest::ReadFirstChannel(rig.take).samples, std::vector<float>(500, 0.25f));

    rig.Transport().stop();
    // Read straight after stop() with no wait between, so stop() has to return with the take
    // closed and under its name.
    const auto audio = DawTest::ReadFirstChannel(rig.take);
    ASSERT_EQ(audio.samples.size(), 2560u);
    rig.ExpectRamp(audio.samples, 0, 0, audio.samples.size());
    // Nothing is left beside it.
    EXPECT_EQ(juce::File(rig.folder.Path().string()).getNumberOfChildFiles(juce::File::findFiles), 2);
}

// The hook runs inside startRecording(), at the moment the node starts its next take, and measures
// the first file there. A full 1024 samples (4 blocks) means the first take was already closed.
// The length starts at 0, so a hook that is never called fails the test too.
TEST(TakeRecording, StartingATakeClosesTheOpenOneBeforeAnyNodeStartsTheNext)
{
    TakeRig rig("first.wav");
    rig.Transport().enableRecording(true);
    rig.Transport().play();
    rig.Blocks(4);

    std::size_t firstLengthAtNextStart = 0;
    // Changed while the first take still records: the open take keeps its own file, and the new
    // path counts from the next start. The second take's ramp therefore goes on at stream sample
    // 1024.
    rig.Node().takePath = (rig.folder / "second.wav").string();
    rig.Node().onStartRecording = [&] { firstLengthAtNextStart = DawTest::ReadFirstChannel(rig.take).samples.size(); };
    rig.engine.startRecording();
    EXPECT_EQ(firstLengthAtNextStart, 1024u);
    rig.Blocks(2);
    rig.Transport().stop();
    const auto second = DawTest::ReadFirstChannel(rig.folder / "second.wav");
    ASSERT_EQ(second.samples.size(), 512u);
    rig.ExpectRamp(second.samples, 1024, 0, 512);
}

// The failed call still ends the running take: the two blocks rendered after it are not added, so
// the file stays at 512 samples and does not grow to 1024.
TEST(TakeRecording, AFileThatCannotBeWrittenRecordsNothingAndClosesThePreviousTake)
{
    TakeRig rig("kept.wav");
    rig.Transport().play();
    ASSERT_TRUE(rig.engine.recordToFile(juce::File(rig.take.string())));
    rig.Blocks(2);
    DawTest::WriteText(rig.folder / "plain", "x");
    // A folder that is a file cannot hold the take (root may write anywhere else).
    EXPECT_FALSE(rig.engine.recordToFile(juce::File((rig.folder / "plain" / "take.wav").string())));
    rig.Blocks(2);
    ASSERT_TRUE(rig.engine.waitForTakes(5000));
    EXPECT_EQ(DawTest::ReadFirstChannel(rig.take).samples.size(), 512u);

    // An engine never given a rate records nothing.
    Vorn::DAW::Engine unprepared;
    unprepared.initEngine();
    EXPECT_FALSE(unprepared.recordToFile(juce::File((rig.folder / "none.wav").string())));
    EXPECT_FALSE(juce::File((rig.folder / "none.wav").string()).exists());
}

// The punch-in at 1124 falls in block 4 and the punch-out at 2148 in block 8, both within the
// measured blocks 2 to 15. Their distance gives the 1024 samples expected at the end.
TEST(TakeRecording, PunchingInAndOutOnTheRenderThreadAllocatesNothingAndTouchesNoFile)
{
    TakeRig rig("quiet.wav");
    {
        // Checks the counter itself first: a counter that saw nothing would let every later zero
        // pass.
        DawTest::FileAccessCounter counting;
        DawTest::WriteText(rig.folder / "counted", "x");
        EXPECT_GT(counting.Accesses(), 0u) << "the counter sees file writes";
    }
    auto& transport = rig.Transport();
    transport.setPunchEnabled(true);
    transport.setRightLocator(1024 + 100);
    transport.setLeftLocator(2048 + 100);
    transport.enableRecording(true);
    transport.play();
    rig.Blocks(2); // warm up
    for (int block = 2; block < 16; ++block) {
        std::size_t allocations = 0;
        std::size_t files = 0;
        {
            // The counters live only around Render(), and the results are copied out before the
            // checks, so what the test framework allocates for its messages is not counted.
            TestSupport::AllocationCounter allocationCount;
            DawTest::FileAccessCounter fileCount;
            rig.Render();
            allocations = allocationCount.Allocations();
            files = fileCount.Accesses();
        }
        EXPECT_EQ(allocations, 0u) << "block " << block;
        EXPECT_EQ(files, 0u) << "block " << block;
    }
    ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.Node().starts == 1; }, std::chrono::seconds(5)));
    ASSERT_TRUE(rig.engine.waitForTakes(5000));
    const auto audio = DawTest::ReadFirstChannel(rig.take);
    ASSERT_EQ(audio.samples.size(), 1024u);
    rig.ExpectRamp(audio.samples, 1124, 0, 1024);
}

// The FIFO is empty when the stall begins, so it takes one capacity of samples and the remaining
// half is lost. The file must still be as long as all the blocks played, with every later sample
// at its own place.
TEST(TakeRecording, ARecorderStalledBeyondTheFifoWritesTheGapAsSilenceAndSaysSoOnce)
{
    TakeRig rig("long.wav");
    Platform::HeadlessAlertSink alerts;
    rig.engine.setAlertSink(&alerts);
    rig.Transport().enableRecording(true);
    rig.Transport().play();
    rig.Blocks(8);
    ASSERT_TRUE(rig.engine.waitForTakes(5000));

    // Half as long again as the FIFO holds, while nothing reaches the disk.
    constexpr int kStalledBlocks = static_cast<int>(Vorn::DAW::TakeFifo::kCapacity * 3 / 2 / 256);
    // Holds the recorder, not the render side: the blocks that follow keep pushing into a FIFO
    // that nobody empties.
    rig.engine.getTakeWriter().pause();
    rig.Blocks(kStalledBlocks);
    rig.engine.getTakeWriter().resume();
    // Lets the backlog drain before the last 20 blocks, so they find room and show that the ramp
    // resumes in place after the gap.
    ASSERT_TRUE(rig.engine.waitForTakes(5000));
    rig.Blocks(20);
    rig.Transport().stop();
    ASSERT_TRUE(rig.loop.RunUntil([&] { return !alerts.Shown().empty(); }, std::chrono::seconds(5)));
    // Runs on after the first alert, so that a second one would show up in the count below.
    rig.loop.RunFor(std::chrono::milliseconds(50));

    const auto audio = DawTest::ReadFirstChannel(rig.take);
    const std::size_t total = static_cast<std::size_t>(8 + kStalledBlocks + 20) * 256;
    ASSERT_EQ(audio.samples.size(), total);
    // The ramp up to the stall's end of the FIFO, silence, then the ramp in its place.
    std::size_t gapStart = 0;
    while (gapStart < total &&
           std::abs(audio.samples[gapStart] - RampValue(static_cast<std::int64_t>(gapStart))) <= kStep)
        ++gapStart;
    std::size_t gapEnd = gapStart;
    while (gapEnd < total && audio.samples[gapEnd] == 0.0f)
        ++gapEnd;
    // A lower bound: the 2048 samples written before the stall come on top of the capacity.
    EXPECT_GE(gapStart, Vorn::DAW::TakeFifo::kCapacity);
    // 28 is the 8 blocks before the stall plus the 20 after it, which leaves the stalled samples
    // less what the FIFO could hold.
    EXPECT_GE(gapEnd - gapStart, total - 28 * 256 - Vorn::DAW::TakeFifo::kCapacity);
    rig.ExpectRamp(audio.samples, 0, gapEnd, total);
    EXPECT_EQ(alerts.Shown().size(), 1u);
    EXPECT_EQ(rig.engine.getOverrunReports(), 1);
}

// A take whose folder goes while it records is told to the player once, by its name, when it
// ends; a take written whole tells nothing.
TEST(TakeRecording, ATakeThatDidNotReachTheDiskWholeIsToldOnceByName)
{
    // The first pass, with the folder kept, is the control: the same steps must raise no alert.
    for (const bool folderRemoved : {false, true}) {
        TakeRig rig("takes/riff.wav");
        std::filesystem::create_directories(rig.take.parent_path());
        Platform::HeadlessAlertSink alerts;
        rig.engine.setAlertSink(&alerts);
        rig.Transport().enableRecording(true);
        rig.Transport().play();
        rig.Blocks(8);
        // The take must be open before its folder goes; otherwise the test would cover a failed
        // start and not a take lost while recording.
        ASSERT_TRUE(rig.loop.RunUntil([&] { return rig.Node().starts == 1; }, std::chrono::seconds(5)));
        ASSERT_TRUE(rig.engine.waitForTakes(5000));
        if (folderRemoved)
            std::filesystem::remove_all(rig.take.parent_path());
        rig.Blocks(8);
        rig.Transport().stop();
        ASSERT_TRUE(rig.engine.waitForTakes(5000));
        rig.loop.RunFor(std::chrono::milliseconds(50));
        if (!folderRemoved) {
            EXPECT_TRUE(alerts.Shown().empty());
            continue;
        }
        ASSERT_EQ(alerts.Shown().size(), 1u);
        EXPECT_EQ(alerts.Shown()[0].title, "Recording");
        EXPECT_NE(alerts.Shown()[0].message.find("riff.wav"), std::string::npos) << alerts.Shown()[0].message;
        // A lost folder is not an overrun: the FIFO dropped nothing, so this count stays at zero.
        EXPECT_EQ(rig.engine.getOverrunReports(), 0);
    }
}

} // namespace
