// Takes started and stopped on the main thread, and punched in and out on the render
// thread, while the render thread plays 10,000 blocks: the hand-over between the render
// thread, the recorder thread and the main thread, run under ThreadSanitizer as well. And
// the recorder, which sleeps until it has work, woken by each kind of it.

#include "EngineTestRig.h"
#include "FileSizeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Vorn::DAW::TakeFifo;
using Vorn::DAW::TakeWriter;

// True once the condition holds, false when it still does not after five seconds.
bool Eventually(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

TEST(TakeRecordingThreads, TheSleepingRecorderWakesForAFillingFifoAMarkAndAResume)
{
    TakeFifo fifo;
    std::atomic<int> startRequests{0};
    TakeWriter::Callbacks callbacks;
    callbacks.onStartRequest = [&](std::uint32_t) { ++startRequests; };
    TakeWriter writer(fifo, callbacks);
    std::vector<float> block(256, 0.25f);
    const auto push = [&](std::size_t samples) {
        std::thread render([&] {
            for (std::size_t pushed = 0; pushed < samples; pushed += block.size())
                fifo.pushSamples(block.data(), static_cast<int>(block.size()));
        });
        render.join();
    };

    // Samples past the wake level, with no take and nobody asking once the recorder has
    // gone to sleep: taken off the FIFO, so what stays is less than would wake it again.
    ASSERT_TRUE(writer.waitUntilWritten(5000));
    push(TakeFifo::kWakeLevel * 2);
    EXPECT_TRUE(Eventually([&] { return fifo.getStoredSamples() < TakeFifo::kWakeLevel; }));

    // A punch-in mark alone: the recorder asks for the take's file.
    std::thread punch([&] { fifo.pushMark(TakeFifo::Mark::Kind::Start, fifo.getStreamPosition()); });
    punch.join();
    EXPECT_TRUE(Eventually([&] { return startRequests.load() == 1; }));
    writer.answerStart(1, nullptr);
    EXPECT_TRUE(writer.waitUntilWritten(5000));

    // Held still while the FIFO fills past the wake level, it drains once it is let go.
    writer.pause();
    push(TakeFifo::kWakeLevel * 2);
    writer.resume();
    EXPECT_TRUE(Eventually([&] { return fifo.getStoredSamples() == 0; }));
}

TEST(TakeRecordingThreads, TakesComeAndGoWhileTheRenderThreadPlays)
{
    DawTest::EngineRig rig("<PROCESSOR id=\"A\" name=\"In\" filterId=\"1\" channelType=\"1\"/>"
                           "<PROCESSOR id=\"B\" name=\"Out\" filterId=\"2\" channelType=\"2\"/>"
                           "<PROCESSOR id=\"C\" name=\"Take\" filterId=\"10\" channelType=\"18\""
                           " inputConnectionName=\"0\" outputConnectionName=\"0\"/>");
    auto* node = rig.TakeSource(10);
    ASSERT_NE(node, nullptr);
    const auto take = rig.folder / "take.wav";
    node->takePath = take.string();

    // The play head wraps every second and punches in and out on each pass.
    auto& transport = *rig.engine.getTransport();
    transport.setProjectLength(1);
    transport.setPunchEnabled(true);
    transport.setRightLocator(4096);
    transport.setLeftLocator(30000);
    transport.enableRecording(true);
    transport.play();

    std::atomic<bool> done{false};
    std::thread render([&] {
        std::vector<float> in(256, 0.0f), left(256), right(256);
        const float* ins[2] = {in.data(), in.data()};
        float* outs[2] = {left.data(), right.data()};
        for (int block = 0; block < 10000; ++block) {
            rig.engine.process(ins, 2, outs, 2, 256);
            // Paced like a sound card, so the main thread's calls fall between blocks.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        done = true;
    });

    int toggles = 0;
    while (!done) {
        if (++toggles % 2 == 0)
            rig.engine.startRecording();
        else
            rig.engine.stopRecording();
        rig.loop.RunFor(std::chrono::milliseconds(2));
    }
    render.join();
    rig.engine.stopRecording();
    rig.loop.RunFor(std::chrono::milliseconds(50));
    ASSERT_TRUE(rig.engine.waitForTakes(10000));
    EXPECT_GT(node->starts, 2);

    // After all that, a take from the main thread holds every sample fed, in order.
    transport.enableRecording(false);
    rig.engine.startRecording();
    const std::int64_t first = node->fed;
    for (int block = 0; block < 4; ++block)
        rig.Render();
    rig.engine.stopRecording();
    const auto audio = DawTest::ReadFirstChannel(take);
    EXPECT_EQ(audio.channels, 1);
    ASSERT_EQ(audio.samples.size(), 1024u);
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
        ASSERT_NEAR(audio.samples[i], DawTest::RampValue(first + static_cast<std::int64_t>(i)), 1.0f / 32768.0f) << i;
}

// A take that does not reach the disk whole is told, once, when it ends: the disk filling up
// as its last buffered samples go out, or its folder removed while it records. A take that
// is written whole is not.
TEST(TakeRecordingThreads, ATakeTheDiskDidNotTakeWholeIsTold)
{
    const struct {
        const char* name;
        bool fullDisk, folderRemoved;
    } cases[] = {{"written whole", false, false}, {"full disk", true, false}, {"folder removed", false, true}};
    for (const auto& c : cases) {
        TestSupport::TempFolder temp;
        const auto folder = temp.Path() / "takes";
        std::filesystem::create_directories(folder);
        const juce::File take((folder / "take.wav").string());
        TakeFifo fifo;
        std::mutex mutex;
        std::vector<juce::String> failed;
        TakeWriter::Callbacks callbacks;
        callbacks.onTakeFailed = [&](const juce::File& file) {
            const std::lock_guard<std::mutex> lock(mutex);
            failed.push_back(file.getFullPathName());
        };
        TakeWriter writer(fifo, callbacks);
        writer.open(Vorn::DAW::AudioFileWriting::open(take, 44100.0));
        std::vector<float> block(2000, 0.25f); // 4,000 bytes: still in the stream's buffer
        fifo.pushSamples(block.data(), static_cast<int>(block.size()));
        ASSERT_TRUE(writer.waitUntilWritten(5000)) << c.name;
        std::optional<DawTest::FileSizeLimit> full;
        if (c.fullDisk)
            full.emplace(1000);
        if (c.folderRemoved)
            std::filesystem::remove_all(folder);
        writer.close();
        ASSERT_TRUE(writer.waitUntilWritten(5000)) << c.name;
        full.reset();
        const std::lock_guard<std::mutex> lock(mutex);
        if (c.fullDisk || c.folderRemoved) {
            EXPECT_EQ(failed, std::vector<juce::String>{take.getFullPathName()}) << c.name;
        } else {
            EXPECT_TRUE(failed.empty()) << c.name;
            EXPECT_EQ(DawTest::ReadFirstChannel(folder / "take.wav").samples.size(), 2000u);
        }
    }
}

} // namespace
