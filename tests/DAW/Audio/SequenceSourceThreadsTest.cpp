// Clips added, changed and removed on the main thread while a render thread plays 10,000
// blocks: the render thread never sees a list being changed, allocates nothing and touches
// no file. Run under ThreadSanitizer as well.

#include "DAW/Audio/ClipReader.h"
#include "DAW/Audio/SequenceSource.h"

#include "DAW/DawTestFiles.h"
#include "DAW/FileAccessCounter.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using Vorn::DAW::Audio::SequenceSource;

TEST(SequenceSourceThreads, ClipsChangeWhileARenderThreadPlays)
{
    TestSupport::TempFolder folder;
    const auto file = folder / "clip.wav";
    ASSERT_TRUE(DawTest::WriteWav(file, {std::vector<float>(20000, 0.5f)}, 16));

    SequenceSource source;
    source.prepareToPlay(256, 44100.0);
    // The render thread sets this after its last block, so the main thread keeps editing for as
    // long as blocks are being played.
    std::atomic<bool> done{false};
    std::atomic<std::size_t> allocations{0}, fileAccesses{0};
    std::atomic<bool> allFinite{true};
    std::thread render([&] {
        juce::AudioBuffer<float> buffer(2, 256);
        for (int block = 0; block < 10000; ++block) {
            // Both counters are made anew for each block, after the buffer has been allocated, and
            // are read before the finite check, so they bracket just the two calls on the source.
            TestSupport::AllocationCounter allocationCount;
            DawTest::FileAccessCounter fileCount;
            // The position wraps at 100,000: block 390 reads from 99,840 and block 391 from 96.
            // Clips start below 90,064 and last 20,000 samples, so the sweep keeps meeting them.
            source.setNextReadPosition((block * 256) % 100000);
            source.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, 256));
            allocations += allocationCount.Allocations();
            fileAccesses += fileCount.Accesses();
            if (!TestSupport::AllFinite({buffer.getReadPointer(0), 256}))
                allFinite = false;
            if (block % 8 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        done = true;
    });

    int id = 0;
    while (!done) {
        // Start and fade use the id before it is raised: the first pass places clip 1 at 0 with a
        // fade-in of 1,000, the second places clip 2 at 7,919 with none.
        SequenceSource::Placement placement;
        placement.playStart = (id * 7919) % 90000;
        placement.totalLength = 20000;
        placement.waveEnd = 20000;
        placement.fadeIn = id % 3 == 0 ? 1000 : 0;
        placement.fadeOut = 15000;
        placement.clipId = ++id;
        source.addAudioEvent(Vorn::DAW::Audio::openClipReader(juce::File(file.string())), placement);
        placement.playStart += 64;
        source.modifyAudioEvent(id - 1, placement);
        // The list is held to six clips, and every tenth pass empties it, so blocks also meet an
        // empty sequence.
        if (source.getNumEvents() > 6)
            source.removeAudioEvent(0);
        if (id % 10 == 0)
            source.clear();
        source.collectGarbage();
    }
    // The join comes before the counters are read and before the source is destroyed. No ASSERT
    // may stand between starting the thread and this line: returning early would destroy a
    // joinable thread, which ends the process.
    render.join();
    // At least two passes began before the last block was done, so edits and playback did overlap.
    EXPECT_GT(id, 1);
    EXPECT_EQ(allocations.load(), 0u);
    EXPECT_EQ(fileAccesses.load(), 0u);
    EXPECT_TRUE(allFinite);
}

} // namespace
