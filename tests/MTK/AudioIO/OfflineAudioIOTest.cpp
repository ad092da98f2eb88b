/*
 * Renders WAV files through an OfflineAudioIO and reads the results back to compare them with what
 * went in. The fixture supplies JUCE, a temporary folder, a config builder and Run(), which takes
 * a device from delegate and buffer size through Play to the end of the file. The device works by
 * itself after Play, so the cases wait for it, and callbacks meant for the message thread arrive
 * only when a case turns the dispatch loop. The cases cover length and sample accuracy,
 * repeatability, muting, rate conversion, stopping early, non-finite audio and missing input.
 */
#include <gtest/gtest.h>

#include <limits>
#include <span>

#include <juce_audio_formats/juce_audio_formats.h>

#include "../LAF/AudioFileFixtures.h"
#include "MTK/AudioIO/OfflineAudioIO.h"
#include "RecordingDelegate.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using AudioIOTest::RecordingDelegate;

struct WavContents {
    double rate = 0;
    unsigned bits = 0;
    int channels = 0;
    std::vector<float> left, right;
};

// A file that cannot be opened gives a result with rate 0 and empty channels instead of an error,
// so callers check the size before they index into the samples.
WavContents ReadWav(const std::string& path)
{
    WavContents c;
    juce::WavAudioFormat wav;
    // The reader owns the stream once it is created, and the true argument makes JUCE delete the
    // stream if creation fails, so neither way leaks it.
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File{juce::String(path)}), true));
    if (!reader)
        return c;
    c.rate = reader->sampleRate;
    c.bits = reader->bitsPerSample;
    c.channels = static_cast<int>(reader->numChannels);
    c.left.resize(static_cast<size_t>(reader->lengthInSamples));
    c.right.resize(static_cast<size_t>(reader->lengthInSamples));
    float* channels[2] = {c.left.data(), c.right.data()};
    reader->read(channels, 2, 0, static_cast<int>(reader->lengthInSamples));
    return c;
}

class Offline : public ::testing::Test {
protected:
    AudioIOConfig Config(const std::string& in, const std::string& out, int bits = 32, double tail = 0.0)
    {
        AudioIOConfig config;
        config.kind = AudioIOConfig::Kind::Offline;
        config.bufferFrames = 256;
        config.offline.inputPath = in;
        config.offline.outputPath = out;
        config.offline.bitsPerSample = bits;
        config.offline.tailSeconds = tail;
        return config;
    }

    // Runs the device to the end; false when it did not finish in time or failed.
    bool Run(OfflineAudioIO& device, RecordingDelegate& delegate, bool unmute = true)
    {
        // Everything is set before Play because rendering starts there: an Unmute that came later
        // would let the first blocks go by with silent input.
        device.setDelegate(&delegate);
        device.SetBufferFrames(256);
        if (unmute)
            device.Unmute();
        if (!device.Play())
            return false;
        return device.WaitUntilFinished(20000) && device.Succeeded();
    }

    // Declared first, so JUCE is up before the other members and is shut down after them. Devices
    // are locals of the test bodies and are gone before either.
    juce::ScopedJuceInitialiser_GUI juce_;
    LAFTest::TempFolder folder_;
};

TEST_F(Offline, OutputIsAsLongAsTheInputPlusTheTailAndCarriesTheRender)
{
    const auto in = folder_.Path("di.wav"), out = folder_.Path("out.wav");
    const auto noise = TestSupport::WhiteNoise(0.5, 10001, 3); // not a whole number of blocks
    ASSERT_TRUE(LAFTest::WriteWav(in, {noise}, 44100.0, 32));
    OfflineAudioIO device(1, 2, Config(in, out, 32, 0.1));
    RecordingDelegate delegate;
    ASSERT_TRUE(Run(device, delegate)) << device.GetLastError();

    const auto result = ReadWav(out);
    EXPECT_EQ(result.rate, 44100.0);
    EXPECT_EQ(result.channels, 2);
    EXPECT_EQ(result.bits, 32u);
    // 10001 input frames and 0.1 s of tail make 14411 frames. That takes 57 blocks of 256, or
    // 14592 frames, so the last 181 rendered frames must not reach the file.
    ASSERT_EQ(result.left.size(), 10001u + 4410u);
    for (size_t i = 0; i < noise.size(); ++i)
        ASSERT_EQ(result.left[i], noise[i]) << i; // the pass-through delegate, bit for bit
    EXPECT_EQ(TestSupport::Peak(std::span<const float>(result.left.data() + noise.size(), 4410)), 0.0);
    // The delegate still gets whole blocks to the very end; the cut to the exact length happens
    // only in the file.
    for (size_t b = 0; b < delegate.blocks.load(); ++b)
        ASSERT_EQ(delegate.blockFrames[b], 256);
}

TEST_F(Offline, TwoRunsGiveTheSameBytes)
{
    const auto in = folder_.Path("di.wav");
    ASSERT_TRUE(LAFTest::WriteWav(in, {TestSupport::WhiteNoise(0.5, 30000, 9)}, 44100.0, 24));
    std::vector<std::vector<char>> outputs;
    for (int run = 0; run < 2; ++run) {
        const auto out = folder_.Path("run" + std::to_string(run) + ".wav");
        OfflineAudioIO device(1, 2, Config(in, out, 24, 0.05));
        RecordingDelegate delegate;
        ASSERT_TRUE(Run(device, delegate));
        outputs.push_back(LAFTest::ReadBytes(out));
    }
    // Two channels of three bytes make six bytes a frame. The size check keeps two empty or
    // shortened files from passing as equal.
    EXPECT_GT(outputs[0].size(), 30000u * 6);
    EXPECT_EQ(outputs[0], outputs[1]);
}

TEST_F(Offline, BlocksBeforeUnmuteCarrySilentInput)
{
    const auto in = folder_.Path("di.wav"), out = folder_.Path("out.wav");
    ASSERT_TRUE(LAFTest::WriteWav(in, {TestSupport::Constant(5000, 0.5f)}, 44100.0, 16));
    OfflineAudioIO device(1, 2, Config(in, out, 16));
    RecordingDelegate delegate;
    ASSERT_TRUE(Run(device, delegate, false));
    EXPECT_FALSE(delegate.heardInput.load());
    EXPECT_EQ(TestSupport::Peak(ReadWav(out).left), 0.0);
}

TEST_F(Offline, FileAtAnotherRateIsConvertedOrRefusedAsTheOptionSays)
{
    const auto in = folder_.Path("di48.wav"), out = folder_.Path("out.wav");
    ASSERT_TRUE(LAFTest::WriteWav(in, {TestSupport::Sine(1000.0, 0.5, 48000, 48000.0)}, 48000.0, 24));
    {
        OfflineAudioIO device(1, 2, Config(in, out, 16));
        RecordingDelegate delegate;
        ASSERT_TRUE(Run(device, delegate));
        const auto result = ReadWav(out);
        EXPECT_EQ(result.rate, 44100.0);
        EXPECT_EQ(result.bits, 16u);
        // One second at 48000 Hz must remain one second, so 48000 frames become 44100.
        ASSERT_EQ(result.left.size(), 44100u);
        // Only the middle half second is measured, away from the edges of the conversion. Samples
        // copied without conversion would sound at 1000 * 44100 / 48000 = 918.75 Hz, which lies
        // inside the search range and so would be found and fail.
        const std::span<const float> middle(result.left.data() + 11025, 22050);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2);
    }
    auto config = Config(in, folder_.Path("refused.wav"));
    // With conversion off, the mismatch must stop Play itself. The error names the rate of the
    // file, and no output file may appear.
    config.offline.convertSampleRate = false;
    OfflineAudioIO device(1, 2, config);
    RecordingDelegate delegate;
    device.setDelegate(&delegate);
    EXPECT_FALSE(device.Play());
    EXPECT_NE(device.GetLastError().find("48000"), std::string::npos);
    EXPECT_FALSE(juce::File(juce::String(folder_.Path("refused.wav"))).exists());
}

TEST_F(Offline, FinishIsReportedOnTheMessageThread)
{
    const auto in = folder_.Path("di.wav"), out = folder_.Path("out.wav");
    ASSERT_TRUE(LAFTest::WriteWav(in, {TestSupport::Constant(3000, 0.1f)}, 44100.0));
    auto config = Config(in, out);
    int calls = 0;
    bool result = false;
    bool onMessageThread = false;
    // The callback writes to locals by reference, so these are declared before the device and
    // outlive it.
    config.offline.onFinished = [&](bool ok) {
        ++calls;
        result = ok;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    };
    OfflineAudioIO device(1, 2, config);
    RecordingDelegate delegate;
    ASSERT_TRUE(Run(device, delegate));
    // Run() blocks this thread, which is the message thread, so the callback can only be waiting
    // in the queue by now. The loop turns the queue for up to about two seconds and ends at the
    // first call.
    for (int i = 0; i < 200 && calls == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_TRUE(onMessageThread);
}

TEST_F(Offline, StoppedRunLeavesThePreviousOutputFile)
{
    const auto in = folder_.Path("long.wav"), out = folder_.Path("out.wav");
    ASSERT_TRUE(LAFTest::WriteWav(in, {TestSupport::Constant(44100 * 5, 0.1f)}, 44100.0));
    ASSERT_TRUE(LAFTest::WriteWav(out, {TestSupport::Constant(10, 0.3f)}, 44100.0));
    // Taken before the run so that the comparison at the end covers the whole file: a stopped
    // render may neither replace it nor shorten it.
    const auto before = LAFTest::ReadBytes(out);
    auto config = Config(in, out);
    config.offline.realTime = true; // paced: five seconds, stopped long before
    OfflineAudioIO device(1, 2, config);
    RecordingDelegate delegate;
    device.setDelegate(&delegate);
    device.SetBufferFrames(256);
    ASSERT_TRUE(device.Play());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(device.IsRunning());
    device.Stop();
    EXPECT_FALSE(device.Succeeded());
    EXPECT_EQ(LAFTest::ReadBytes(out), before);
    EXPECT_GT(delegate.blocks.load(), 5u); // paced, not rushed: about 17 blocks in 100 ms
    // Without pacing, the 220500 frames would be 862 blocks, so the upper bound tells the two
    // modes apart while leaving room for a slow scheduler.
    EXPECT_LT(delegate.blocks.load(), 60u);
}

// Non-finite samples at the device boundary: in the file they enter as silence; a rendered
// block that is not finite is written as silence, the delegate is reset before the next
// block, and the user hears of it once for each run of such blocks. Every row renders twice
// and must give the same bytes both times.
TEST_F(Offline, NonFiniteAudioBecomesSilenceAndTheDelegateIsResetBeforeTheNextBlock)
{
    // This must be the block size the device really uses, since the block numbers in the rows are
    // turned into sample positions with it.
    constexpr int kBlock = 256;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The resets count bad blocks while the notices count runs of adjacent ones, so blocks 60 and
    // 61 give two resets but one notice. Bad samples in the input file cause neither.
    const struct {
        const char* name;
        std::vector<std::pair<int, float>> badSamples; // in the input file
        std::vector<int64_t> poisonAtBlocks;           // the delegate's state turns NaN
        std::vector<int> silentBlocks;
        int resets;
        size_t notices;
    } rows[] = {
        {"ten NaNs and two infinities in the file",
         {{0, nan},
          {1, nan},
          {255, nan},
          {256, nan},
          {1000, -nan},
          {9999, nan},
          {20000, nan},
          {30001, nan},
          {40000, nan},
          {44099, nan},
          {5000, inf},
          {6000, -inf}},
         {},
         {},
         0,
         0},
        {"the delegate's state turns NaN once", {}, {40}, {40}, 1, 1},
        {"twice, far apart", {}, {10, 100}, {10, 100}, 2, 2},
        {"in two blocks in a row: one run, reset twice", {}, {60, 61}, {60, 61}, 2, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto input = TestSupport::WhiteNoise(0.5, 44100, 5);
        auto expected = input;
        // A bad input sample costs only itself, while a poisoned block is lost whole: block 40
        // silences samples 10240 to 10495 and nothing around them.
        for (const auto& [at, value] : row.badSamples) {
            input[static_cast<size_t>(at)] = value;
            expected[static_cast<size_t>(at)] = 0.0f;
        }
        for (int block : row.silentBlocks)
            std::fill_n(expected.begin() + block * kBlock, kBlock, 0.0f);
        const auto in = folder_.Path("nan.wav");
        ASSERT_TRUE(LAFTest::WriteWav(in, {input}, 44100.0, 32));

        std::vector<std::vector<char>> bytes;
        for (int run = 0; run < 2; ++run) {
            const auto out = folder_.Path("out" + std::to_string(run) + ".wav");
            auto config = Config(in, out);
            std::vector<std::string> notices;
            config.notice = [&notices](const std::string& line) { notices.push_back(line); };
            OfflineAudioIO device(1, 2, config);
            // A new delegate for each run, because its block count, poisoned state and reset count
            // would otherwise carry over and the second run would differ.
            RecordingDelegate delegate;
            delegate.poisonAtBlocks = row.poisonAtBlocks;
            // Run() is not used here: its long wait would hold the message thread, and the render
            // would wait for a reset that could not happen.
            device.setDelegate(&delegate);
            device.SetBufferFrames(kBlock);
            device.Unmute();
            ASSERT_TRUE(device.Play());
            // The resets run on the message thread: it turns while the render waits for them.
            for (int i = 0; i < 2000 && !device.WaitUntilFinished(0); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            ASSERT_TRUE(device.Succeeded());

            const auto result = ReadWav(out);
            ASSERT_EQ(result.left.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(result.left[i], expected[i]) << "sample " << i;
                ASSERT_EQ(result.right[i], expected[i]) << "sample " << i;
            }
            EXPECT_EQ(delegate.resets, row.resets);
            ASSERT_EQ(notices.size(), row.notices);
            for (const auto& line : notices)
                EXPECT_EQ(line,
                          "the audio turned non-finite (NaN or infinity); it was silenced and the effects were reset");
            bytes.push_back(LAFTest::ReadBytes(out));
        }
        // Equal bytes also show that the moment at which the message thread gets to a reset has no
        // influence on the audio.
        EXPECT_EQ(bytes[0], bytes[1]);
    }
}

TEST_F(Offline, MissingInputFailsToPlay)
{
    OfflineAudioIO device(1, 2, Config(folder_.Path("none.wav"), folder_.Path("out.wav")));
    RecordingDelegate delegate;
    device.setDelegate(&delegate);
    EXPECT_FALSE(device.Play());
    EXPECT_FALSE(device.GetLastError().empty());
}

} // namespace
