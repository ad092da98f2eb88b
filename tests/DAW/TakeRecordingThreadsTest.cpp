// Takes started and stopped on the main thread, and punched in and out on the render
// thread, while the render thread plays 10,000 blocks: the hand-over between the render
// thread, the recorder thread and the main thread, run under ThreadSanitizer as well.

#include "EngineTestRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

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

} // namespace
