// Converting songs: formats chosen by the destination's extension, rates and channels, the
// steps and what the delegate hears, and what an abort or a damaged song leaves behind.

#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"

#include "MTK/LAF/LAF_DecodedFile.h"
#include "MTK/PhoneAudioDecoder/ImportFixtures.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/Measure.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
using Format = LAF::FFmpegFileEncoder::Format;

namespace {

// Keeps the percentages in order and counts the endings, so a test can tell one ending from two.
// Assigning a fresh Recorder clears the record without changing its address, so the pointer given
// to the converter stays good between cases.
struct Recorder : AudioFileConverterDelegate {
    std::vector<float> progress;
    int done = 0;
    std::vector<std::string> failures;
    void decodeProgress(float percent) override { progress.push_back(percent); }
    void decodeDone() override { ++done; }
    void decodeFailedWithError(const std::string& message) override { failures.push_back(message); }
    bool Finished() const { return done > 0 || !failures.empty(); }
};

// Member order matters: temporary_ is built from folder_, and converter_ from temporary_.
// Destruction runs in reverse, so the converter goes before the delegate it points to, the folder
// and the clock.
class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory has to exist before TemporaryIsEmpty is asked, because fs::is_empty throws
        // on a missing path. The permissions are replaced, not added to, which leaves access to
        // the owner alone.
        fs::create_directories(temporary_);
        fs::permissions(temporary_, fs::perms::owner_all, fs::perm_options::replace);
        converter_.setDelegate(&heard_);
    }
    // Ticks until the conversion reports its end (at most a minute of ticks).
    int RunToEnd()
    {
        // Time is virtual, 1/60 second a tick, so 3600 ticks make the minute. Reaching that limit
        // is no failure in itself; the caller must check heard_ to notice a conversion that never
        // ended.
        int ticks = 0;
        while (!heard_.Finished() && ticks < 3600) {
            clock_.advance(1.0 / 60.0);
            ++ticks;
        }
        return ticks;
    }
    bool TemporaryIsEmpty() const { return fs::is_empty(temporary_); }

    Platform::VirtualClock clock_;
    TestSupport::TempFolder folder_;
    fs::path temporary_ = folder_ / "private-tmp";
    Recorder heard_;
    AudioFileConverter converter_{temporary_.string()};
};

} // namespace

TEST_F(Converter, TheDestinationsExtensionChoosesTheFormat)
{
    const auto song = folder_ / "song.wav";
    ASSERT_TRUE(
        ImportTest::WriteWav(song, {TestSupport::Sine(441.0, 0.5, 44100), TestSupport::Sine(441.0, 0.5, 44100)}));
    struct Case {
        const char* destination;
        const char* magic; // the container's mark, at byte `at`; null: refused
        std::size_t at;
    };
    // The upper-case WAV shows that the extension's case does not matter. An MP4 file opens with a
    // four-byte box size, so its "ftyp" mark is at byte 4. An unsupported extension and a missing
    // one are both refused.
    const Case cases[] = {
        {"x.WAV", "RIFF", 0},  {"x.m4a", "ftyp", 4}, {"x.mp3", "ID3", 0}, // real MP3, not AAC under an MP3 name
        {"x.aif", nullptr, 0}, {"x", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        heard_ = Recorder();
        const auto destination = folder_ / c.destination;
        const bool started = converter_.convertFile(song.string(), destination.string());
        EXPECT_EQ(started, c.magic != nullptr);
        if (!started) {
            // A refusal reaches the delegate before convertFile returns, with no tick needed, and
            // creates nothing at the destination.
            EXPECT_EQ(heard_.failures, std::vector<std::string>{"could not start decoder"});
            EXPECT_FALSE(fs::exists(destination));
            continue;
        }
        RunToEnd();
        ASSERT_EQ(heard_.done, 1);
        EXPECT_EQ(ImportTest::ReadBytes(destination).substr(c.at, std::string(c.magic).size()), c.magic);
        // Whatever the container, it decodes to the song's tone at its length.
        std::string error;
        auto decoded = LAF::OpenDecodedFile(destination.string(), error);
        ASSERT_NE(decoded, nullptr) << error;
        EXPECT_EQ(decoded->Rate(), 44100);
        EXPECT_EQ(decoded->Channels(), 2);
        EXPECT_NEAR(static_cast<double>(decoded->Frames()), 44100.0,
                    2.0 * 1152.0); // within the codecs' delay and padding
        std::vector<float> left(44100), right(44100);
        const int read = decoded->Read(left.data(), right.data(), 44100);
        // The tone is measured over frames 4096 to 20480, away from the codec's start, and this
        // many frames read cover that window.
        ASSERT_GT(read, 40000);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(std::span<const float>(left.data() + 4096, 16384), 300.0, 600.0),
                    441.0, 1.0);
    }
    EXPECT_TRUE(TemporaryIsEmpty());
}

TEST_F(Converter, AMonoMp3At22050HzBecomesA44100HzMonoWavOfTwiceTheFrames)
{
    const auto song = folder_ / "voice.mp3";
    // One second of tone at 22050 Hz must become 44100 frames and still measure 441 Hz. Samples
    // merely relabelled as 44100 Hz would give half the frames and a tone of 882 Hz.
    ASSERT_TRUE(ImportTest::WriteCompressed(song, Format::Mp3, 22050, {TestSupport::Sine(441.0, 0.5, 22050, 22050.0)}));
    const auto destination = folder_ / "voice.wav";
    ASSERT_TRUE(converter_.convertFile(song.string(), destination.string()));
    RunToEnd();
    ASSERT_EQ(heard_.done, 1) << (heard_.failures.empty() ? "" : heard_.failures[0]);
    const auto wav = ImportTest::ReadWav(destination);
    EXPECT_TRUE(wav.canonical);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.dataBytes + 44, wav.fileBytes);
    EXPECT_NEAR(static_cast<double>(wav.left.size()), 44100.0, 2.0 * 1152.0); // within the codec's delay
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(std::span<const float>(wav.left.data() + 4096, 16384), 300.0, 600.0),
                441.0, 1.0);
}

TEST_F(Converter, StepsReachAHundredWithTheLastBufferAndEndOnTheNextTick)
{
    // 20000 frames make three buffers: 8192 is 40.96 percent, 16384 is 81.92, and the last 3616
    // reach 100. A song of no frames reports no percentage, just its end.
    struct Case {
        int frames;
        std::vector<float> progress;
    };
    // A stereo buffer holds 8192 frames.
    const Case cases[] = {
        {20000, {40.96f, 81.92f, 100.0f}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        heard_ = Recorder();
        const auto song = folder_ / "song.wav";
        const auto signal = TestSupport::WhiteNoise(0.3, c.frames);
        ASSERT_TRUE(ImportTest::WriteWav(song, {signal, signal}));
        const auto destination = folder_ / "out.wav";
        ASSERT_TRUE(converter_.convertFile(song.string(), destination.string()));
        // One buffer is converted a tick and the ending takes one more, so 20000 frames take 3 + 1
        // = 4 ticks and an empty song takes one.
        EXPECT_EQ(RunToEnd(), static_cast<int>(c.progress.size()) + 1);
        ASSERT_EQ(heard_.done, 1);
        ASSERT_EQ(heard_.progress.size(), c.progress.size());
        for (std::size_t i = 0; i < c.progress.size(); ++i)
            EXPECT_NEAR(heard_.progress[i], c.progress[i], 1e-3f) << i;
        const auto wav = ImportTest::ReadWav(destination);
        EXPECT_TRUE(wav.canonical);
        // Two channels of 16 bits make 4 bytes a frame: 80044 bytes for 20000 frames, and the bare
        // 44-byte header for none.
        EXPECT_EQ(wav.fileBytes, 44u + 4u * static_cast<std::size_t>(c.frames));
    }
}

TEST_F(Converter, AnOlderDestinationStaysUntilTheNewOneIsCompleteAndAnAbortKeepsIt)
{
    const auto song = folder_ / "song.wav";
    // 50000 frames fill six buffers and part of a seventh, so the two ticks before the abort leave
    // the conversion well short of its end.
    const auto signal = TestSupport::WhiteNoise(0.3, 50000);
    ASSERT_TRUE(ImportTest::WriteWav(song, {signal, signal}));
    const auto destination = folder_ / "out.wav";
    ImportTest::WriteBytes(destination, "the user's older file");

    ASSERT_TRUE(converter_.convertFile(song.string(), destination.string()));
    clock_.advance(2.0 / 60.0);
    EXPECT_EQ(ImportTest::ReadBytes(destination), "the user's older file");
    converter_.abort();
    // A second is far more than the eight ticks this song needs, so a step that outlived the abort
    // would have replaced the file by now.
    clock_.advance(1.0);
    EXPECT_EQ(ImportTest::ReadBytes(destination), "the user's older file");
    EXPECT_TRUE(TemporaryIsEmpty());
    EXPECT_FALSE(heard_.Finished()); // an abort tells nothing

    ASSERT_TRUE(converter_.convertFile(song.string(), destination.string()));
    RunToEnd();
    EXPECT_EQ(heard_.done, 1);
    // The same converter works again after the abort and delivers every frame. The folder then
    // holds three entries: song.wav, out.wav and private-tmp.
    EXPECT_EQ(ImportTest::ReadWav(destination).left.size(), 50000u);
    // Nothing but the destination is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 3);
    EXPECT_TRUE(TemporaryIsEmpty());
}

TEST_F(Converter, ADamagedSongFailsWithAMessage)
{
    const auto song = folder_ / "song.m4a";
    const auto signal = TestSupport::Sine(441.0, 0.5, 88200);
    ASSERT_TRUE(ImportTest::WriteCompressed(song, Format::M4aAac, 44100, {signal, signal}));
    const std::string whole = ImportTest::ReadBytes(song);
    const auto destination = folder_ / "out.wav";
    // Each cut is made from the bytes kept in memory, so it starts from the whole song and not
    // from the cut before.
    for (const std::size_t keep : {whole.size() / 2, std::size_t{100}, std::size_t{0}}) {
        SCOPED_TRACE(keep);
        heard_ = Recorder();
        ImportTest::WriteBytes(song, whole.substr(0, keep));
        if (converter_.convertFile(song.string(), destination.string()))
            RunToEnd();
        // Either it does not start, or it fails on the way; a short read that ends where the
        // data ends is a complete, shorter song.
        EXPECT_TRUE(heard_.Finished());
        if (heard_.done == 0) {
            EXPECT_FALSE(heard_.failures.empty());
        }
        EXPECT_TRUE(TemporaryIsEmpty());
    }
}

// An imported M4A song loses the encoder's priming and nothing else: a click on its frame 0
// is on frame 0 of the WAV the import makes, which holds the song's frames exactly.
TEST_F(Converter, AnM4ASongsClickAtFrameZeroIsOnFrameZeroOfTheImportAndTheLengthIsExact)
{
    // 44421 frames do not fill a whole number of AAC's 1024-frame packets, so the last one is
    // padded, and the exact length check fails if that padding is kept.
    constexpr int kFrames = 44100 + 321;
    std::vector<float> clicks(kFrames, 0.0f);
    clicks[0] = clicks[22050] = 0.9f;
    const auto song = folder_ / "clicks.m4a";
    ASSERT_TRUE(ImportTest::WriteCompressed(song, Format::M4aAac, 44100, {clicks, clicks}));
    const auto destination = folder_ / "clicks.wav";
    ASSERT_TRUE(converter_.convertFile(song.string(), destination.string()));
    RunToEnd();
    ASSERT_EQ(heard_.done, 1) << (heard_.failures.empty() ? "" : heard_.failures[0]);
    const auto wav = ImportTest::ReadWav(destination);
    ASSERT_EQ(wav.left.size(), static_cast<std::size_t>(kFrames));
    // The search starts at the expected frame and moves just to a strictly louder one, within 1000
    // frames either side and never below frame 0. A leftover delay shorter than that shows as
    // another position.
    for (int at : {0, 22050}) {
        int loudest = at;
        for (int i = std::max(0, at - 1000); i < at + 1000; ++i)
            if (std::fabs(wav.left[static_cast<std::size_t>(i)]) >
                std::fabs(wav.left[static_cast<std::size_t>(loudest)]))
                loudest = i;
        EXPECT_EQ(loudest, at);
        EXPECT_GT(wav.left[static_cast<std::size_t>(at)], 0.5f) << at;
    }
}
