// Clip files whose headers lie, as a project's Audio folder can hold them: each is refused
// before a buffer or a mapping is sized from what it claims, and an honest file beside them
// still plays.
#include "DAW/Audio/ClipReader.h"
#include "MTK/LAF/AudioFileFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using Vorn::DAW::Audio::openClipReader;

TEST(ClipReader, HeadersThatLieAreRefusedAndAnHonestFilePlays)
{
    LAFTest::TempFolder folder;
    const std::vector<float> samples(400, 0.25f);
    ASSERT_TRUE(LAFTest::WriteWav(folder.Path("honest.wav"), {samples, samples}, 44100.0));
    ASSERT_TRUE(
        LAFTest::WriteWith(*std::make_unique<juce::FlacAudioFormat>(), folder.Path("honest.flac"), samples, 44100.0));
    // Every case below damages its own copy of these bytes, so each file differs from the honest
    // one in a single way.
    const auto honest = LAFTest::ReadBytes(folder.Path("honest.wav"));

    // The name is both the file's name in the folder and the trace shown on failure, so two cases
    // must not share one.
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    // The last case leaves the header as it was and cuts 400 bytes off the end, so the header then
    // promises more audio than the file holds.
    const std::vector<Case> cases = {
        // A 16-bit count from 32,768 up comes back from JUCE's reader as a huge number.
        {"32768 channels.wav", [](auto& wav) { LAFTest::ClaimWavChannels(wav, 32768); }},
        {"65535 channels.wav", [](auto& wav) { LAFTest::ClaimWavChannels(wav, 65535); }},
        {"257 channels.wav", [](auto& wav) { LAFTest::ClaimWavChannels(wav, 257); }},
        {"no channels.wav", [](auto& wav) { LAFTest::ClaimWavChannels(wav, 0); }},
        {"truncated.wav", [](auto& wav) { wav.resize(wav.size() - 400); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = honest;
        c.damage(bytes);
        LAFTest::WriteBytes(folder.Path(c.name), bytes);
        EXPECT_EQ(openClipReader(juce::File(folder.Path(c.name))), nullptr);
    }

    for (const char* name : {"honest.wav", "honest.flac"}) {
        SCOPED_TRACE(name);
        const auto reader = openClipReader(juce::File(folder.Path(name)));
        // A null reader has to end the test here, since the lines below dereference it.
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->lengthInSamples, 400);
        // The channel count comes from the reader, so one loop serves the two-channel WAV and the
        // FLAC alike. Checking sample 399, the last one, shows that the read reaches the end.
        juce::AudioBuffer<float> read(static_cast<int>(reader->numChannels), 400);
        ASSERT_TRUE(reader->read(&read, 0, 400, 0, true, true));
        EXPECT_NEAR(read.getSample(0, 399), 0.25f, 1e-4f);
    }
}

TEST(ClipReader, WhatIsNoPlainFileIsRefusedWithoutWaitingOrReading)
{
    LAFTest::TempFolder folder;
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. A reader that simply opened it would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(folder.Path("fifo.wav").c_str(), 0644), 0);
    // The link has a WAV's name but leads to a device that yields zeros without end, so reading it
    // to its end would never finish.
    std::filesystem::create_symlink("/dev/zero", folder.Path("zero.wav"));
    std::filesystem::create_directory(folder.Path("folder.wav"));
    for (const char* name : {"fifo.wav", "zero.wav", "folder.wav", "missing.wav"})
        EXPECT_EQ(openClipReader(juce::File(folder.Path(name))), nullptr) << name;
}

TEST(ClipReader, AWavStreamedToAPipePlaysTheFramesItHolds)
{
    LAFTest::TempFolder folder;
    ASSERT_TRUE(LAFTest::WriteWav(folder.Path("take.wav"), {std::vector<float>(300, 0.5f)}, 44100.0));
    auto bytes = LAFTest::ReadBytes(folder.Path("take.wav"));
    LAFTest::MarkWavStreamed(bytes);
    // The altered bytes replace the take under the same name. Its 300 frames must still be found
    // and counted.
    LAFTest::WriteBytes(folder.Path("take.wav"), bytes);
    const auto reader = openClipReader(juce::File(folder.Path("take.wav")));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, 300);
}

} // namespace
