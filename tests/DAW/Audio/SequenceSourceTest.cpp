// Clips played from a track's sequence: which samples of which file land where in a
// block, the gain and fades, and where the read position goes next.

#include "DAW/Audio/ClipReader.h"
#include "DAW/Audio/SequenceSource.h"

#include "DAW/DawTestFiles.h"
#include "Support/Measure.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vorn::DAW::Audio::SequenceSource;
using Placement = SequenceSource::Placement;

// File sample i of clip file f holds (f * 4000 + i) / 32768, exactly representable in
// 16 bits, so every sample played names its file and its index.
float FileSample(int file, std::int64_t index) { return static_cast<float>(file * 4000 + index) / 32768.0f; }

struct Sequence {
    Sequence() { source.prepareToPlay(256, 44100.0); }

    void Add(int file, Placement placement)
    {
        const auto path = folder / ("clip" + std::to_string(file) + ".wav");
        std::vector<float> samples(static_cast<std::size_t>(placement.totalLength));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = FileSample(file, static_cast<std::int64_t>(i));
        ASSERT_TRUE(DawTest::WriteWav(path, {samples}, 16));
        source.addAudioEvent(Vorn::DAW::Audio::openClipReader(juce::File(path.string())), placement);
    }

    // One block of n samples at the position; returns channel 0.
    std::vector<float> Read(std::int64_t position, int n = 256)
    {
        juce::AudioBuffer<float> buffer(2, n);
        source.setNextReadPosition(position);
        source.getNextAudioBlock(juce::AudioSourceChannelInfo(&buffer, 0, n));
        EXPECT_EQ(0, std::memcmp(buffer.getReadPointer(0), buffer.getReadPointer(1),
                                 sizeof(float) * static_cast<std::size_t>(n)))
            << "a mono clip plays on both channels";
        return {buffer.getReadPointer(0), buffer.getReadPointer(0) + n};
    }

    TestSupport::TempFolder folder;
    SequenceSource source;
};

Placement Clip(std::int64_t start, std::int64_t length, int id)
{
    Placement p;
    p.playStart = start;
    p.totalLength = length;
    p.waveEnd = length;
    p.fadeOut = length;
    p.clipId = id;
    return p;
}

TEST(SequenceSource, ABlockRunningPastAClipsEndPlaysItsTailThenSilence)
{
    Sequence sequence;
    sequence.Add(0, Clip(500, 1000, 1));
    const auto block = sequence.Read(1400);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[static_cast<std::size_t>(i)], FileSample(0, 900 + i)) << i;
    for (int i = 100; i < 256; ++i)
        ASSERT_EQ(block[static_cast<std::size_t>(i)], 0.0f) << i;
    EXPECT_EQ(sequence.source.getNextReadPosition(), 1656);

    // Past the last clip: silence, and the position moves on by the block.
    EXPECT_EQ(TestSupport::Peak(sequence.Read(5000)), 0.0);
    EXPECT_EQ(sequence.source.getNextReadPosition(), 5256);
    EXPECT_EQ(sequence.source.getTotalLength(), 1500);
}

TEST(SequenceSource, AClipStartingInsideABlockLeavesTheSamplesBeforeItSilent)
{
    Sequence sequence;
    Placement trimmed = Clip(1024 + 64, 1000, 2);
    trimmed.waveStart = 300; // plays file samples from 300
    sequence.Add(1, trimmed);
    sequence.Add(0, Clip(0, 1000, 1));
    const auto block = sequence.Read(1024);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(block[static_cast<std::size_t>(i)], 0.0f) << i;
    for (int i = 64; i < 256; ++i)
        ASSERT_EQ(block[static_cast<std::size_t>(i)], FileSample(1, 300 + i - 64)) << i;
    EXPECT_EQ(sequence.source.getNextReadPosition(), 1280);

    // Back to back inside one block: the first clip's end, then the next clip's start.
    Sequence adjacent;
    adjacent.Add(0, Clip(0, 100, 1));
    adjacent.Add(1, Clip(100, 1000, 2));
    const auto joined = adjacent.Read(0);
    EXPECT_EQ(joined[99], FileSample(0, 99));
    EXPECT_EQ(joined[100], FileSample(1, 0));
    EXPECT_EQ(joined[255], FileSample(1, 155));
}

TEST(SequenceSource, OverlapsPlayTheEarlierClipAndEqualStartsKeepTheOrderAdded)
{
    Sequence sequence;
    sequence.Add(0, Clip(0, 1000, 1));
    sequence.Add(1, Clip(0, 1000, 2));
    sequence.Add(2, Clip(100, 1000, 3));
    EXPECT_EQ(sequence.Read(0)[200], FileSample(0, 200));
    // The first clip ends at 1,000; the third, started earlier than the rest, covers 1,000.
    EXPECT_EQ(sequence.Read(1000)[0], FileSample(2, 900));

    // Moving the first clip behind the others: its equal-start twin now plays.
    Placement moved = Clip(5000, 1000, 1);
    EXPECT_TRUE(sequence.source.modifyAudioEvent(1, moved));
    EXPECT_EQ(sequence.Read(0)[200], FileSample(1, 200));
    EXPECT_EQ(sequence.Read(5000)[10], FileSample(0, 10));
    EXPECT_TRUE(sequence.source.removeAudioEventByClipId(2));
    EXPECT_EQ(sequence.Read(0)[50], 0.0f);
    EXPECT_FALSE(sequence.source.modifyAudioEvent(99, moved));
    EXPECT_EQ(sequence.source.getNumEvents(), 2);
}

TEST(SequenceSource, GainFollowsTheFadesAndAZeroAmplitudeIsSilentNotNaN)
{
    struct Case {
        float amplitude;
        std::int64_t fadeIn, fadeOut, at;
        float gain;
    };
    // A clip from 1,000 of 100,000 samples.
    const Case cases[] = {
        {1.0f, 44100, 100000, 1000 + 22050, 0.5f}, // halfway up the fade-in
        {1.0f, 44100, 100000, 1000 + 44100, 1.0f}, // top of the fade-in
        {0.8f, 0, 100000, 1000, 0.8f},             // no fade-in: full from the start
        {1.0f, 0, 50000, 1000 + 75000, 0.5f},      // halfway down the fade-out
        {1.0f, 0, 100000, 1000 + 100000, 1.0f},    // fade-out at the end: none
        {1.0f, 0, 100000, 1000 + 100001, 0.0f},    // past the end
        {0.0f, 0, 100000, 1000 + 100000, 0.0f},    // amplitude 0 at its end
        {0.0f, 0, 0, 1000 + 10, 0.0f},             // amplitude 0, fade-out from the start
    };
    for (const auto& c : cases) {
        Placement p = Clip(1000, 100000, 1);
        p.amplitude = c.amplitude;
        p.fadeIn = c.fadeIn;
        p.fadeOut = c.fadeOut;
        const float gain = p.getCurrentAmplitude(c.at);
        EXPECT_TRUE(std::isfinite(gain));
        EXPECT_NEAR(gain, c.gain, 1e-4f) << c.at;
    }

    Sequence sequence;
    Placement silent = Clip(0, 1000, 1);
    silent.amplitude = 0.0f;
    silent.fadeOut = 0;
    sequence.Add(0, silent);
    const auto block = sequence.Read(0);
    EXPECT_TRUE(TestSupport::AllFinite(block));
    EXPECT_EQ(TestSupport::Peak(block), 0.0);
}

} // namespace
