// What the program makes of input files that are not what they claim to be: each renders
// what it really holds, or ends with one line saying why and exit code 1.

#include "ProgramProcess.h"

#include "MTK/LAF/AudioFileFixtures.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;
using AppTest::ErrorLines;
using AppTest::ProgramProcess;

namespace {

class ProgramInputFileTest : public ::testing::Test {
protected:
    struct Result {
        int code = -1;
        std::vector<std::string> errorLines;
        std::string out, err;
    };
    Result Render(const std::string& in, const std::string& out)
    {
        ProgramProcess p({"--offline", in, out}, {"TONEWELL_HOME=" + Path("home")}, Path(""));
        EXPECT_TRUE(p.Started());
        Result r;
        r.code = p.Wait(60s);
        r.err = p.Stderr();
        r.out = p.Stdout();
        r.errorLines = ErrorLines(r.err);
        return r;
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    juce::ScopedJuceInitialiser_GUI juce_;
    LAFTest::TempFolder folder_;
};

// The left channel of a rendered WAV file.
std::vector<float> Rendered(const std::string& path)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(new juce::FileInputStream(juce::File{juce::String(path)}), true));
    if (!reader)
        return {};
    std::vector<float> left(static_cast<size_t>(reader->lengthInSamples)), right(left.size());
    float* channels[2] = {left.data(), right.data()};
    reader->read(channels, 2, 0, static_cast<int>(left.size()));
    return left;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(ProgramInputFileTest, EachFileRendersWhatItHoldsOrEndsWithOneLineWhy)
{
    const auto tone = TestSupport::Sine(220.0, 0.3, 44100);
    juce::FlacAudioFormat flacFormat;
    ASSERT_TRUE(LAFTest::WriteWith(flacFormat, Path("tone.flac"), tone, 44100.0));
    ASSERT_TRUE(LAFTest::WriteWav(Path("tone.wav"), {tone}, 44100.0, 16));
    ASSERT_TRUE(LAFTest::WriteWav(Path("empty.wav"), {std::vector<float>()}, 44100.0, 16));
    const auto flac = LAFTest::ReadBytes(Path("tone.flac"));
    const auto wav = LAFTest::ReadBytes(Path("tone.wav"));
    auto eighteenDays = flac, streamed = wav, manyChannels = wav, junk = wav;
    LAFTest::ClaimFlacFrames(eighteenDays, 18ull * 24 * 3600 * 44100);
    LAFTest::MarkWavStreamed(streamed);
    LAFTest::ClaimWavChannels(manyChannels, 65535);
    LAFTest::InsertWavJunkClaim(junk, 0x80000000u);
    const std::string playlist =
        "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + Path("tone.wav") + "\n#EXT-X-ENDLIST\n";
    std::vector<char> damagedMp3 = {'I', 'D', '3'};
    for (uint32_t x = 1, i = 0; i < 2000; ++i)
        damagedMp3.push_back(static_cast<char>((x = x * 1664525u + 1013904223u) >> 24));

    const struct {
        const char* name;
        std::vector<char> bytes;
        int code;
        size_t frames;    // of the output when it renders
        const char* says; // the one line when it does not
    } rows[] = {
        {"claims18days.flac", eighteenDays, 0, 44100, ""},
        {"streamed.wav", streamed, 0, 44100, ""},
        {"flacdata.wav", flac, 0, 44100, ""},
        {"empty.wav", {}, 1, 0, "holds no audio"},
        {"channels65535.wav", manyChannels, 1, 0, "the file claims more than 256 channels"},
        {"junk2gb.wav", junk, 1, 0, "no sample data inside the file"},
        {"playlist.m4a", std::vector<char>(playlist.begin(), playlist.end()), 1, 0, "not an audio file"},
        {"damaged.mp3", damagedMp3, 1, 0, "damaged.mp3: cannot open"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto in = Path(row.name), out = Path(std::string(row.name) + ".out.wav");
        if (!row.bytes.empty())
            LAFTest::WriteBytes(in, row.bytes);
        const auto r = Render(in, out);
        EXPECT_EQ(r.code, row.code) << r.err;
        if (row.code == 0) {
            EXPECT_TRUE(r.errorLines.empty()) << r.err;
            const auto rendered = Rendered(out);
            EXPECT_EQ(rendered.size(), row.frames);
            EXPECT_GT(TestSupport::Peak(rendered), 0.05); // the tone came through the rig
            continue;
        }
        ASSERT_EQ(r.errorLines.size(), 1u) << r.err;
        EXPECT_NE(r.errorLines[0].find(row.says), std::string::npos) << r.errorLines[0];
        EXPECT_EQ(Count(r.err, row.says), 1u) << r.err; // the reason once, not again from the reader
        // A file the reader refuses is logged by it, at most once and on the error stream,
        // never on standard output.
        const size_t logged = Count(r.err, "Unable to initialize with audio file " + in + "\n");
        EXPECT_LE(logged, 1u) << r.err;
        EXPECT_EQ(Count(r.out, "Unable to initialize"), 0u) << r.out;
        // Nothing else on stderr but that line and the screen's delegate lines: no decoder's own log.
        EXPECT_EQ(Count(r.err, "\n"), Count(r.err, "delegate: ") + 1 + logged) << r.err;
        EXPECT_FALSE(juce::File(juce::String(out)).exists());
    }
}

// A float file with a few samples that are not numbers renders as the same file with
// silence in their place: finite throughout and byte for byte the same.
TEST_F(ProgramInputFileTest, NonFiniteSamplesInTheFilePlayAsSilence)
{
    auto input = TestSupport::WhiteNoise(0.3, 44100, 11);
    auto zeroed = input;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int at : {0, 1, 99, 4096, 10000, 20000, 30000, 40000, 44000, 44099}) {
        input[static_cast<size_t>(at)] = nan;
        zeroed[static_cast<size_t>(at)] = 0.0f;
    }
    ASSERT_TRUE(LAFTest::WriteWav(Path("nan.wav"), {input}, 44100.0, 32));
    ASSERT_TRUE(LAFTest::WriteWav(Path("zeroed.wav"), {zeroed}, 44100.0, 32));
    const auto withNaN = Render(Path("nan.wav"), Path("nan.out.wav"));
    ASSERT_EQ(withNaN.code, 0) << withNaN.err;
    EXPECT_TRUE(withNaN.errorLines.empty()) << withNaN.err;
    ASSERT_EQ(Render(Path("zeroed.wav"), Path("zeroed.out.wav")).code, 0);

    const auto rendered = Rendered(Path("nan.out.wav"));
    ASSERT_EQ(rendered.size(), 44100u);
    for (float x : rendered)
        ASSERT_TRUE(std::isfinite(x));
    EXPECT_GT(TestSupport::Peak(rendered), 0.05);
    EXPECT_EQ(LAFTest::ReadBytes(Path("nan.out.wav")), LAFTest::ReadBytes(Path("zeroed.out.wav")));
}

} // namespace
