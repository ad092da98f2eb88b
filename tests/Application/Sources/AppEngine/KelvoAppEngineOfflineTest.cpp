/*
 * Renders a WAV file through the whole engine with the offline device and compares every output
 * sample with a calculation by hand. The tone is written to disk, the engine plays it into a
 * second file, and the message loop runs until the finish callback fires. Only then is the output
 * read back and checked on both channels.
 */
#include "AppEngineFixture.h"

#include "Support/Signals.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

std::vector<std::vector<float>> ReadChannels(const std::string& path)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File{juce::String(path)}), true));
    if (!reader)
        return {};
    std::vector<std::vector<float>> channels(reader->numChannels,
                                             std::vector<float>(static_cast<size_t>(reader->lengthInSamples)));
    std::vector<float*> pointers;
    for (auto& c : channels)
        pointers.push_back(c.data());
    reader->read(pointers.data(), static_cast<int>(pointers.size()), 0, static_cast<int>(reader->lengthInSamples));
    return channels;
}

} // namespace

// With every section bypassed in direct mode, the rig is the input stage, the chain's
// hard clip and the output stages: level 0.5 is 0 dB in, 0.75 is +10 dB out.
TEST_F(AppEngineTest, TheBypassedRigIsTheLevelStagesAroundTheClipOnBothChannels)
{
    const auto in = Path("in.wav"), out = Path("out.wav");
    auto tone = TestSupport::Sine(220.0, 1.6, 11025); // peaks beyond full scale
    ASSERT_TRUE(LAFTest::WriteWav(in, {tone}, 44100.0, 32));

    bool finished = false, complete = false;
    services.audioConfig.kind = AudioIOConfig::Kind::Offline;
    services.audioConfig.offline.inputPath = in;
    services.audioConfig.offline.outputPath = out;
    services.audioConfig.offline.onFinished = [&](bool ok) { finished = true, complete = ok; };
    auto& e = Start();
    delegate.unmuteOnRouteChange = &e;
    for (int s = 0; s < 8; ++s)
        e.dspEngine()->Bypass(s, true);
    e.setLevelIn(0.5f);
    e.setLevelOut(0.75f);
    e.hardwareUnmute();
    e.play();
    ASSERT_TRUE(e.isPlaying());
    ASSERT_TRUE(loop.RunUntil([&] { return finished; }, 20s));
    ASSERT_TRUE(complete);

    const auto channels = ReadChannels(out);
    ASSERT_EQ(channels.size(), 2u);
    ASSERT_EQ(channels[0].size(), tone.size());
    // Level 0.75 lies at 40 * 0.75 - 20 = 10 dB, a factor of 10^0.5 = 3.1623.
    const float gain = std::pow(10.0f, 10.0f / 20.0f);
    EXPECT_NEAR(gain, 3.1623f, 1e-4f);
    size_t clipped = 0;
    for (size_t i = 0; i < tone.size(); ++i) {
        // The clip comes before the output gain, so a sample of 1.6 leaves as 3.1623 and one of
        // 0.2 as 0.6325.
        const float expected = gain * std::clamp(tone[i], -1.0f, 1.0f);
        clipped += std::fabs(tone[i]) > 1.0f;
        ASSERT_NEAR(channels[0][i], expected, 1e-5f) << i;
        ASSERT_NEAR(channels[1][i], expected, 1e-5f) << i;
    }
    // A sine with peak 1.6 is above full scale for about 57% of its samples, well over this
    // quarter.
    EXPECT_GT(clipped, tone.size() / 4); // the clip was exercised
}
