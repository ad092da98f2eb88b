// The converter's mono output, what a pasted take is made with.

#include "MTK/PhoneAudioDecoder/AudioConverter.h"

#include "MTK/PhoneAudioDecoder/ImportFixtures.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs a whole conversion in one call, stepping Progress until it reports done or fails. A failed
// Start skips the loop and returns false.
bool Convert(AudioConverter& converter, const fs::path& source, const fs::path& destination)
{
    bool ok = converter.Start(source.string(), destination.string()), done = false;
    while (ok && !done)
        ok = converter.Progress(nullptr, &done);
    return ok;
}

std::vector<float> Scaled(std::vector<float> samples, float gain)
{
    for (auto& x : samples)
        x *= gain;
    return samples;
}

// The levels follow from a left tone of amplitude 0.5. Equal channels average to 0.5, which is 20
// log10(0.5) = -6.02 dB; a right channel at half gives (0.5 + 0.25) / 2 = 0.375, or -8.52 dB.
// Opposite channels leave silence, which has no finite level, so expectedDb is not read for that
// case.
struct MonoCase {
    const char* name;
    float rightGain; // the right channel: the left's tone times this
    double expectedDb;
};

class MonoOutput : public ::testing::TestWithParam<MonoCase> {};

TEST_P(MonoOutput, IsTheMeanOfTheTwoChannelsInACanonical16BitWav)
{
    TestSupport::TempFolder folder;
    const auto tone = TestSupport::Sine(1000.0, 0.5, 44100);
    ASSERT_TRUE(ImportTest::WriteWav(folder / "stereo.wav", {tone, Scaled(tone, GetParam().rightGain)}));
    AudioConverter converter;
    converter.SetMonoOutput(true);
    ASSERT_TRUE(Convert(converter, folder / "stereo.wav", folder / "mono.wav"));
    const auto wav = ImportTest::ReadWav(folder / "mono.wav");
    EXPECT_TRUE(wav.canonical);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, 44100);
    ASSERT_EQ(wav.left.size(), tone.size());
    // Measures 32768 frames from frame 1000, ending at 33768, inside the 44100 that the size check
    // has just ensured.
    const double amplitude = TestSupport::AmplitudeAt(std::span<const float>(wav.left.data() + 1000, 32768), 1000.0);
    // One step of a 16-bit sample is 1/32768, so the cancelled tone must measure below a single
    // step.
    if (GetParam().rightGain == -1.0f)
        EXPECT_LT(amplitude, 1.0 / 32768) << "opposite channels cancel";
    else
        EXPECT_NEAR(TestSupport::ToDb(amplitude), GetParam().expectedDb, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Channels, MonoOutput,
                         ::testing::Values(MonoCase{"Equal", 1.0f, -6.02}, MonoCase{"RightHalf", 0.5f, -8.52},
                                           MonoCase{"Opposite", -1.0f, 0.0}),
                         [](const auto& generated) { return std::string(generated.param.name); });

} // namespace
