/*
 * Checks that AudioEAFReader turns files of several formats, rates and channel counts into stereo
 * at 44100 Hz, and that it refuses what it cannot read. Each test makes its files in a fresh
 * folder, opens one, sets the largest block with SetMaxFrames and then reads at chosen positions.
 * Tones are judged by frequency and level over a stretch away from the file's ends, while noise
 * and clicks show whether samples stay on their frames after a seek. Other tests patch headers or
 * swap names, so that the length and the sound must come from the data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "AudioFileFixtures.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

namespace {

using LAF::AudioEAFReader;

// Reads the whole file in one call, which is why SetMaxFrames is first raised to the full length.
// It leaves the reader at the end, so a later read at a lower position is a seek back. A failed
// read is recorded without stopping the test.
std::vector<float> ReadAll(AudioEAFReader& reader, std::vector<float>* right = nullptr)
{
    const auto n = reader.DurationFrames();
    std::vector<float> l(n), r(n);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(static_cast<int>(n));
    EXPECT_TRUE(reader.Read(channels, 0, n, false));
    if (right)
        *right = r;
    return l;
}

TEST(LAFReader, MonoFileAt48kHzReadsAsStereoAt44100)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("mono48.wav");
    ASSERT_TRUE(LAFTest::WriteWav(path, {TestSupport::Sine(1000.0, 0.5, 96000, 48000.0)}, 48000.0, 24));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    EXPECT_EQ(reader.FileSampleRate(), 48000);
    EXPECT_EQ(reader.NumChannels(), 2);
    // 96000 frames at 48000 Hz last two seconds, which is 88200 frames at 44100 Hz.
    EXPECT_EQ(reader.DurationFrames(), 88200u);
    std::vector<float> right;
    const auto left = ReadAll(reader, &right);
    EXPECT_EQ(left, right);
    // Skips half a second at each end, so that edge effects of the rate conversion do not enter
    // the measurement.
    const std::span<const float> middle(left.data() + 22050, 44100);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2);
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.1);
    // The start is aligned: no filter delay before the tone begins.
    EXPECT_NEAR(left[11], std::sin(2.0 * M_PI * 1000.0 * 11 / 44100.0) * 0.5, 0.02);
}

// The file is already at 44100 Hz, so no rate conversion blurs the comparison and the samples must
// match exactly. Noise makes a block read from a wrong position show up at once.
TEST(LAFReader, ReadsInPiecesGiveTheSameSamplesAsOneReadAndEarlierPositionsSeek)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("noise.wav");
    const auto noise = TestSupport::WhiteNoise(0.5, 20000, 7);
    ASSERT_TRUE(LAFTest::WriteWav(path, {noise, noise}, 44100.0, 24));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    const auto whole = ReadAll(reader);

    std::vector<float> l(1000), r(1000);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(1000);
    // The first three positions follow on from each other, 500 goes back into frames already read,
    // and 15000 jumps ahead over frames not yet reached in this round.
    for (unsigned long pos : {0ul, 1000ul, 2000ul, 500ul, 15000ul}) {
        // Counting starts after the buffers and SetMaxFrames have done their allocating, so it
        // covers the read alone, seeks included.
        TestSupport::AllocationCounter count;
        ASSERT_TRUE(reader.Read(channels, pos, 1000, false));
        EXPECT_EQ(count.Allocations(), 0u);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(l[static_cast<size_t>(i)], whole[pos + static_cast<size_t>(i)]) << pos;
    }
}

TEST(LAFReader, ConvertedFileReadsTheSameAfterASeekBack)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("tone22.wav");
    ASSERT_TRUE(LAFTest::WriteWav(path, {TestSupport::Sine(440.0, 0.5, 22050, 22050.0)}, 22050.0, 16));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str()));
    EXPECT_EQ(reader.DurationFrames(), 44100u);
    const auto whole = ReadAll(reader);
    std::vector<float> l(512), r(512);
    float* channels[2] = {l.data(), r.data()};
    reader.SetMaxFrames(512);
    // ReadAll has left the reader at frame 44100, so this position forces a seek back within a
    // converted file.
    ASSERT_TRUE(reader.Read(channels, 20000, 512, false));
    // A tolerance is used instead of equality because a conversion restarted for the seek need not
    // carry the same filter state as one run from the start.
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR(l[static_cast<size_t>(i)], whole[20000 + static_cast<size_t>(i)], 2e-3) << i;
}

TEST(LAFReader, TruncatedAndChannelLessFilesAreRefused)
{
    LAFTest::TempFolder folder;
    const auto good = folder.Path("good.wav");
    ASSERT_TRUE(LAFTest::WriteWav(good, {std::vector<float>(10000, 0.25f)}, 44100.0));
    auto bytes = LAFTest::ReadBytes(good);

    const auto truncated = folder.Path("truncated.wav");
    // The header still promises 10000 frames of two bytes each, but only about half of them
    // follow. The reader has to refuse this at Open and not deliver a shorter file.
    LAFTest::WriteBytes(truncated,
                        std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)));
    const auto noChannels = folder.Path("nochannels.wav");
    auto patched = bytes;
    LAFTest::ClaimWavChannels(patched, 0);
    LAFTest::WriteBytes(noChannels, patched);
    const auto garbage = folder.Path("garbage.wav");
    LAFTest::WriteBytes(garbage, std::vector<char>(4096, 'x'));

    // The last two names are never written, so they stand for missing files, one of them with an
    // extension that takes another format.
    for (const auto& path : {truncated, noChannels, garbage, folder.Path("missing.wav"), folder.Path("x.m4a")}) {
        AudioEAFReader reader;
        EXPECT_FALSE(reader.Open(path.c_str())) << path;
        // After a failed Open the reader has to stay harmless to use: no length, reads that return
        // false, and the same zero from the static length query.
        EXPECT_EQ(reader.DurationFrames(), 0u);
        float l[4], r[4];
        float* channels[2] = {l, r};
        EXPECT_FALSE(reader.Read(channels, 0, 4, false));
        EXPECT_EQ(AudioEAFReader::GetDurationFramesForPath(path.c_str()), 0u);
    }
    // The undamaged file opens, which shows that the refusals above come from the damage and not
    // from the way the file was made.
    AudioEAFReader reader;
    EXPECT_TRUE(reader.Open(good.c_str()));
    EXPECT_EQ(reader.DurationFrames(), 10000u);
}

} // namespace

namespace {

TEST(LAFReader, EveryJuceFormatReadsAsTheSameToneAt44100)
{
    LAFTest::TempFolder folder;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    struct Case {
        juce::AudioFormat* format;
        const char* name;
        double rate;
        double lengthTolerance;
    };
    // The FLAC file is at 32000 Hz, so its length passes through a rate conversion and may be one
    // frame off; the other two are at 44100 Hz and must match exactly.
    const Case cases[] = {
        {&aiff, "tone.aiff", 44100.0, 0.0}, {&flac, "tone.flac", 32000.0, 1.0}, {&ogg, "tone.ogg", 44100.0, 0.0}};
    for (const auto& c : cases) {
        const auto path = folder.Path(c.name);
        const int frames = static_cast<int>(c.rate);
        ASSERT_TRUE(LAFTest::WriteWith(*c.format, path, TestSupport::Sine(1000.0, 0.5, frames, c.rate), c.rate))
            << c.name;
        AudioEAFReader reader;
        ASSERT_TRUE(reader.Open(path.c_str())) << c.name;
        EXPECT_NEAR(static_cast<double>(reader.DurationFrames()), 44100.0, c.lengthTolerance) << c.name;
        const auto left = ReadAll(reader);
        const std::span<const float> middle(left.data() + 11025, 22050);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2) << c.name;
        // The tolerance also has to hold for Ogg Vorbis, which is lossy.
        EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.3) << c.name;
    }
}

} // namespace

namespace {

// Reads block by block, as the offline device does, until the reader's length (which a
// read that meets the real end shortens) is reached; the frames read.
std::vector<float> ReadToTheEnd(AudioEAFReader& reader)
{
    constexpr unsigned long kBlock = 4096;
    reader.SetMaxFrames(static_cast<int>(kBlock));
    std::vector<float> all, l(kBlock), r(kBlock);
    float* channels[2] = {l.data(), r.data()};
    // The length is asked for again on each pass because a read can shorten it. The cap of 44100 *
    // 60 frames, one minute, ends the loop even if a false length is never corrected.
    for (unsigned long pos = 0; pos < reader.DurationFrames() && pos < 44100 * 60; pos += kBlock) {
        const unsigned long n = std::min(kBlock, reader.DurationFrames() - pos);
        if (!reader.Read(channels, pos, n, false))
            break;
        // The length is taken again after the read, so frames past the real end are left out. With
        // 44100 real frames and a far larger claim, the block at 40960 asks for 4096 frames but
        // adds only 3140.
        all.insert(all.end(), l.begin(), l.begin() + static_cast<long>(std::min(n, reader.DurationFrames() - pos)));
    }
    return all;
}

// Files whose headers claim what their data does not hold, and files whose names say
// another format than their bytes: each reads what it really holds, or is refused with
// its reason.
TEST(LAFReader, FilesReadWhatTheyHoldWhateverTheHeaderOrTheNameSays)
{
    LAFTest::TempFolder folder;
    const auto tone = TestSupport::Sine(1000.0, 0.5, 44100);
    juce::FlacAudioFormat flacFormat;
    ASSERT_TRUE(LAFTest::WriteWith(flacFormat, folder.Path("tone.flac"), tone, 44100.0));
    ASSERT_TRUE(LAFTest::WriteWav(folder.Path("tone.wav"), {tone}, 44100.0, 16));
    const auto flac = LAFTest::ReadBytes(folder.Path("tone.flac"));
    const auto wav = LAFTest::ReadBytes(folder.Path("tone.wav"));
    auto eighteenDays = flac, streamed = wav, manyChannels = wav, junk = wav;
    // This makes 68,584,320,000 frames, just under the 2^36 = 68,719,476,736 that the field can
    // hold, so the claim is stored without being cut.
    LAFTest::ClaimFlacFrames(eighteenDays, 18ull * 24 * 3600 * 44100);
    LAFTest::MarkWavStreamed(streamed);
    LAFTest::ClaimWavChannels(manyChannels, 65535);
    // The claim is 2 GiB, a size with the top bit set, which turns negative if it is handled as a
    // signed 32-bit number.
    LAFTest::InsertWavJunkClaim(junk, 0x80000000u);
    // The playlist names the good tone.wav, so a decoder that followed it would find real audio.
    // The row expects the text itself to be refused.
    const std::string playlist =
        "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n" + folder.Path("tone.wav") + "\n#EXT-X-ENDLIST\n";
    ASSERT_TRUE(LAFTest::WriteWav(folder.Path("empty.wav"), {std::vector<float>()}, 44100.0, 16));

    const struct {
        const char* name;
        std::vector<char> bytes; // empty: the file is already there
        unsigned long frames;    // after reading to the end; 0 with the file refused or empty
        bool opens;
        const char* reason; // why it is refused
    } rows[] = {
        {"claims18days.flac", eighteenDays, 44100, true, ""},
        {"streamed.wav", streamed, 44100, true, ""},
        {"flacdata.wav", flac, 44100, true, ""},
        {"empty.wav", {}, 0, true, ""},
        {"junk2gb.wav", junk, 0, false, "no sample data inside the file (a chunk claims more than the file holds)"},
        {"channels65535.wav", manyChannels, 0, false, "the file claims more than 256 channels"},
        {"playlist.m4a", std::vector<char>(playlist.begin(), playlist.end()), 0, false,
         "not an audio file (WAV, AIFF, FLAC, Ogg Vorbis, MP3, M4A or AAC)"},
        {"folder.wav", {}, 0, false, "not a regular file"},
    };
    // This row needs a directory under an audio name; its bytes are empty, so the loop does not
    // try to write a file over it.
    juce::File(juce::String(folder.Path("folder.wav"))).createDirectory();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = folder.Path(row.name);
        if (!row.bytes.empty())
            LAFTest::WriteBytes(path, row.bytes);
        AudioEAFReader reader;
        ASSERT_EQ(reader.Open(path.c_str()), row.opens) << reader.LastError();
        // A successful Open must leave the error text empty, which the rows that open check with
        // their empty reason.
        EXPECT_EQ(reader.LastError(), row.reason);
        if (!row.opens)
            continue;
        const auto left = ReadToTheEnd(reader);
        EXPECT_EQ(reader.DurationFrames(), row.frames);
        // The check has to stop the test on a mismatch, since the span below reaches up to frame
        // 33075 of the vector.
        ASSERT_EQ(left.size(), row.frames);
        if (row.frames == 0)
            continue;
        const std::span<const float> middle(left.data() + 11025, 22050);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(middle, 900.0, 1100.0), 1000.0, 0.2);
        EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(middle, 1000.0) / 0.5), 0.0, 0.1);
    }
}

// An M4A file named ".wav" is read by what it is.
TEST(LAFReader, AnM4AFileNamedWavReadsAsM4A)
{
    LAFTest::TempFolder folder;
    const auto m4a = folder.Path("groove.wav");
    const auto tone = TestSupport::Sine(1000.0, 0.5, 44100);
    {
        LAF::AudioEAFWriter writer;
        writer.SetMaxFrames(44100);
        // The writer picks its format from the extension, so the file is written as .m4a first and
        // renamed afterwards.
        ASSERT_TRUE(writer.Open(folder.Path("groove.m4a").c_str()));
        float* channels[2] = {const_cast<float*>(tone.data()), const_cast<float*>(tone.data())};
        ASSERT_TRUE(writer.Write(channels, 44100));
        writer.Close();
    }
    ASSERT_TRUE(juce::File(juce::String(folder.Path("groove.m4a"))).moveFileTo(juce::File(juce::String(m4a))));
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(m4a.c_str())) << reader.LastError();
    const auto left = ReadToTheEnd(reader);
    ASSERT_EQ(left.size(), 44100u);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(std::span<const float>(left.data() + 11025, 22050), 900.0, 1100.0),
                1000.0, 0.5);
}

} // namespace

namespace {

// The frame of the loudest sample.
size_t LoudestAt(const std::vector<float>& x)
{
    // Compares absolute values, so a click that comes back inverted still counts. Among equals the
    // first wins, and an empty vector gives 0.
    return static_cast<size_t>(
        std::max_element(x.begin(), x.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }) - x.begin());
}

} // namespace

// An M4A made from clicks, the first on frame 0: the encoder's priming is dropped exactly as
// the file declares, on the first pass and on every pass after a seek back (a loop's repeat,
// a stretcher's second pass), so each click stays on its frame and the file keeps its length.
TEST(LAFReader, AnM4AClickAtFrameZeroStaysOnItsFrameOnEveryPass)
{
    LAFTest::TempFolder folder;
    const auto path = folder.Path("click.m4a");
    // That is 13353 frames: 13 AAC frames of 1024 make 13312 and leave 41, so the end of the file
    // needs trimming as well as its start.
    const unsigned long frames = 3 * 4410 + 123; // not a whole number of codec frames
    const unsigned long clicks[] = {0, 4410, 8820};
    std::vector<float> written(frames, 0.0f);
    for (unsigned long at : clicks)
        written[at] = 0.9f;
    {
        LAF::AudioEAFWriter writer;
        writer.SetMaxFrames(static_cast<int>(frames));
        ASSERT_TRUE(writer.Open(path.c_str()));
        float* channels[2] = {written.data(), written.data()};
        ASSERT_TRUE(writer.Write(channels, frames));
        ASSERT_TRUE(writer.Close());
    }
    AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(path.c_str())) << reader.LastError();
    EXPECT_EQ(reader.DurationFrames(), frames);
    // Whole reads from the start, then a read from the middle, then from the start again.
    const unsigned long starts[] = {0, 0, 4410, 0};
    // The second 0 comes when the reader stands at the end, so it is a seek back. The read from
    // 4410 begins right on a click, and the last 0 goes back again from there.
    for (unsigned long start : starts) {
        std::vector<float> l(frames - start), r(frames - start);
        float* channels[2] = {l.data(), r.data()};
        reader.SetMaxFrames(static_cast<int>(frames));
        ASSERT_TRUE(reader.Read(channels, start, frames - start, false));
        for (unsigned long at : clicks) {
            if (at < start)
                continue;
            // Each click alone in its own stretch of the file.
            const auto from = static_cast<long>(at - start) - (at == start ? 0 : 2000);
            // The window reaches 2000 frames to each side, less than the 4410 between clicks, so
            // it holds one click only. A click on the first frame of the read has nothing before
            // it, and its window starts there.
            const std::vector<float> around(l.begin() + std::max(0L, from),
                                            l.begin() + static_cast<long>(at - start) + 2000);
            // Turns the place in the window back into a frame of the file: from start 0, the click
            // at 4410 has its window at 2410, so the loudest sample must be at 2000.
            EXPECT_EQ(static_cast<long>(LoudestAt(around)) + std::max(0L, from) + static_cast<long>(start),
                      static_cast<long>(at))
                << "pass from " << start;
            // The codec is lossy and may flatten a single-sample click, so only a good part of the
            // written 0.9 is demanded.
            EXPECT_GT(std::fabs(l[at - start]), 0.5f) << "the click at " << at << ", pass from " << start;
        }
    }
    EXPECT_EQ(LAF::AudioEAFReader::GetDurationFramesForPath(path.c_str()), frames);
}

// A mono FLAC whose stream information claims more channels than its frames carry: the
// decoder hands over the frames as they are, and the reader takes them as they are, the
// mono samples on both sides, the same on every run, however many channels the header
// claimed (the converter set up from the header would read planes the frame does not have).
TEST(LAFReader, AFlacClaimingOtherChannelsThanItsFramesReadsItsFrames)
{
    LAFTest::TempFolder folder;
    const auto tone = TestSupport::Sine(1000.0, 0.5, 44100);
    juce::FlacAudioFormat flacFormat;
    ASSERT_TRUE(LAFTest::WriteWith(flacFormat, folder.Path("mono.flac"), tone, 44100.0));
    const auto mono = LAFTest::ReadBytes(folder.Path("mono.flac"));
    // One to eight are all the values the three-bit field can hold; 1 is the honest claim and
    // serves as the reference case.
    for (int claimed = 1; claimed <= 8; ++claimed) {
        SCOPED_TRACE(std::to_string(claimed) + " channels claimed");
        auto bytes = mono;
        LAFTest::ClaimFlacChannels(bytes, claimed);
        const auto path = folder.Path("claims" + std::to_string(claimed) + ".flac");
        LAFTest::WriteBytes(path, bytes);
        AudioEAFReader reader;
        ASSERT_TRUE(reader.Open(path.c_str())) << reader.LastError();
        std::vector<float> right;
        const auto left = ReadAll(reader, &right);
        ASSERT_EQ(left.size(), tone.size());
        float worst = 0.0f;
        for (size_t i = 0; i < tone.size(); ++i)
            worst = std::max({worst, std::fabs(left[i] - tone[i]), std::fabs(right[i] - tone[i])});
        // Allows two steps of 16-bit audio, since the tone was rounded to 16 bits when the file
        // was written.
        EXPECT_LT(worst, 2.0f / 32768.0f);
    }
}
