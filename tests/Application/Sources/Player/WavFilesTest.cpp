/*
 * Builds WAV files byte by byte in a temporary folder and checks two readers, gpoAudioFile and
 * gpoPodAudioSource, against them, then checks the sample conversion in gpoInterleaver on its own.
 * The first test goes the other way: gpoAudioFile writes a file, whose raw header is inspected
 * before a second gpoAudioFile reads it back. Most samples come from MarkedSamples, and Marker
 * gives the value belonging to a frame and channel, so a value read also proves which frame it
 * came from. Success is 1 and refusal is 0 in both readers.
 */
#include "Application/Sources/Player/gpoAudioBuffer.h"
#include "Application/Sources/Player/gpoAudioFile.h"
#include "Application/Sources/Player/gpoInterleaver.h"
#include "Application/Sources/Player/gpoPodAudioSource.h"
#include "Support/TempFolder.h"
#include "WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace PlayerTest;

namespace {

class WavFiles : public ::testing::Test {
protected:
    // Calls that leave the name out share song.wav, so a loop over cases goes through one path
    // again and again. Objects opened on an earlier case must be gone before the next call.
    std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "song.wav")
    {
        const auto path = folder_ / name;
        WriteFile(path, bytes);
        return path.string();
    }
    TestSupport::TempFolder folder_;
};

// A mono file gets the plain 44-byte header, and its samples come back within one 16-bit step.
TEST_F(WavFiles, AWrittenMonoFileHasTheCanonicalHeaderAndReadsBack)
{
    const std::string path = (folder_ / "out.wav").string();
    gpoAudioBuffer block;
    block.AllocateAndUse(1000, 1);
    for (int i = 0; i < 1000; ++i)
        block.data[0][i] = std::sin(static_cast<float>(i) * 0.01f) * 0.5f;
    {
        // The inner scope destroys the writer before the file is read, so the bytes checked below
        // are the ones it leaves behind when it is done.
        gpoAudioFile file;
        ASSERT_EQ(file.OpenWrite(path.c_str(), 1), 1);
        ASSERT_EQ(file.Write(block), 1);
    }
    const auto bytes = ReadFile(path);
    // 44 header bytes plus 1000 frames of one 2-byte sample make 2044. The RIFF size at offset 4
    // leaves out its own tag and size field, hence 2036.
    ASSERT_EQ(bytes.size(), 2044u);
    EXPECT_EQ(Le(bytes, 4, 4), 2036u);
    EXPECT_EQ(Le(bytes, 22, 2), 1u);
    EXPECT_EQ(Le(bytes, 24, 4), 44100u);
    // Bytes per second are 44100 frames times 2 bytes, and the block size at offset 32 is 2
    // because there is one channel.
    EXPECT_EQ(Le(bytes, 28, 4), 88200u);
    EXPECT_EQ(Le(bytes, 32, 2), 2u);
    EXPECT_EQ(Le(bytes, 40, 4), 2000u);

    gpoAudioFile reader;
    uint32_t frames = 0;
    int channels = 0;
    ASSERT_EQ(reader.OpenRead(path.c_str(), &frames, &channels), 1);
    EXPECT_EQ(frames, 1000u);
    EXPECT_EQ(channels, 1);
    gpoAudioBuffer back;
    back.AllocateAndUse(1000, 1);
    ASSERT_EQ(reader.Read(back), 1);
    // A 16-bit sample can't hold the float exactly, so a difference of up to one step is allowed.
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(back.data[0][i], block.data[0][i], 1.0 / 32767) << i;
}

// A read is all or nothing: it either fills the block's frame count or returns 0, changes no
// sample and does not move on in the file.
TEST_F(WavFiles, AReadLongerThanWhatRemainsFailsAndLeavesTheBlock)
{
    const std::string path = Write(WavFile({}, MarkedSamples(199, 1)));
    gpoAudioFile reader;
    ASSERT_EQ(reader.OpenRead(path.c_str()), 1);
    gpoAudioBuffer block;
    block.AllocateAndUse(100, 1);
    ASSERT_EQ(reader.Read(block), 1);
    // Overwrites a sample that was read, so that a failed read writing even its first frame would
    // show.
    block.data[0][0] = 0.25f;
    EXPECT_EQ(reader.Read(block), 0);
    EXPECT_EQ(block.data[0][0], 0.25f);
    // After 100 of 199 frames, 99 remain, so this request fits exactly. It can succeed only if the
    // failed read consumed nothing.
    block.frames = 99;
    EXPECT_EQ(reader.Read(block), 1);
    // Index 98 of the second block is file frame 100 + 98 = 198, the last one.
    EXPECT_NEAR(block.data[0][98], Marker(198, 0) / 32767.0, 1e-6);
}

// What the player reads directly and what it leaves to the decoder; both readers agree.
TEST_F(WavFiles, OnlySixteenBitPcmAtTheSystemRateWithAtMostOneExtraChunkIsAccepted)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*shape)(WavShape&);
        uint64_t frames;
        uint64_t expected; // 0: refused
    };
    // A declared data size is cut down to what is there. The 10 s header claims 441000 frames, but
    // the file has 44100 and that is the length reported. 2001 bytes hold 1000 whole 2-byte
    // frames, and the odd byte is dropped.
    const Case cases[] = {
        {"mono", [](WavShape&) {}, 1000, 1000},
        {"stereo", [](WavShape& s) { s.channels = 2; }, 1000, 1000},
        {"a LIST chunk", [](WavShape& s) { s.chunksBeforeData = {"LIST"}; }, 1000, 1000},
        {"two LIST chunks",
         [](WavShape& s) {
             s.chunksBeforeData = {"LIST", "LIST"};
         },
         1000, 0},
        {"8 bits", [](WavShape& s) { s.bits = 8; }, 1000, 0},
        {"24 bits", [](WavShape& s) { s.bits = 24; }, 1000, 0},
        {"float samples", [](WavShape& s) { s.format = 3; }, 1000, 0},
        {"0 channels", [](WavShape& s) { s.channels = 0; }, 1000, 0},
        {"3 channels", [](WavShape& s) { s.channels = 3; }, 1000, 0},
        {"48 kHz", [](WavShape& s) { s.rate = 48000; }, 1000, 0},
        {"0 frames", [](WavShape&) {}, 0, 0},
        {"a header claiming 10 s", [](WavShape& s) { s.declaredDataBytes = 2 * 441000; }, 44100, 44100},
        {"an odd byte of data", [](WavShape& s) { s.declaredDataBytes = 2001; }, 1000, 1000},
    };
    for (const auto& c : cases) {
        WavShape shape;
        c.shape(shape);
        // With 0 channels the samples are still made for one, so the refusal comes from the header
        // and not from a file without data.
        const std::string path = Write(WavFile(shape, MarkedSamples(c.frames, std::max(shape.channels, 1))));
        gpoPodAudioSource source;
        gpoAudioFile file;
        // Starts at 0, so the comparison with expected also covers refused files, which must not
        // report a length.
        uint32_t frames = 0;
        EXPECT_EQ(source.Open(path.c_str()), c.expected ? 1 : 0) << c.what;
        EXPECT_EQ(file.OpenRead(path.c_str(), &frames), c.expected ? 1 : 0) << c.what;
        EXPECT_EQ(static_cast<uint64_t>(source.GetFramesDuration()), c.expected) << c.what;
        EXPECT_EQ(frames, c.expected) << c.what;
    }
}

TEST_F(WavFiles, DamagedHeadersAreRefused)
{
    auto bytes = WavFile({}, MarkedSamples(100, 1));
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    // 40 bytes end inside the 44-byte header, just before the data size.
    cases.emplace_back("shorter than a header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    auto noRiff = bytes;
    noRiff[0] = 'X';
    cases.emplace_back("no RIFF", noRiff);
    WavShape withList;
    withList.chunksBeforeData = {"LIST"};
    auto farChunk = WavFile(withList, MarkedSamples(100, 1));
    // After the 12-byte RIFF header and a 24-byte fmt chunk, the LIST tag stands at 36 and its
    // little-endian size at 40 to 43. Filling the low three bytes makes the size at least
    // 16777215, far more than the file has.
    farChunk[40] = 0xff;
    farChunk[41] = 0xff;
    farChunk[42] = 0xff;
    cases.emplace_back("a chunk running past the file", farChunk);
    for (const auto& [what, file] : cases) {
        const std::string path = Write(file);
        gpoPodAudioSource source;
        gpoAudioFile reader;
        EXPECT_EQ(source.Open(path.c_str()), 0) << what;
        EXPECT_EQ(reader.OpenRead(path.c_str()), 0) << what;
    }
    gpoPodAudioSource missing;
    EXPECT_EQ(missing.Open((folder_ / "none.wav").c_str()), 0);
}

TEST_F(WavFiles, AMappedSourceReadsItsFramesAndSilenceBeyondThem)
{
    WavShape claimsTenSeconds;
    claimsTenSeconds.declaredDataBytes = 2 * 441000;
    const std::string path = Write(WavFile(claimsTenSeconds, MarkedSamples(44100, 1)));
    gpoPodAudioSource source;
    ASSERT_EQ(source.Open(path.c_str()), 1);
    gpoAudioBuffer block;
    block.AllocateAndUse(256, 2);
    // The block starts at frame 44000, so its first 100 frames exist and the other 156 lie past
    // the data, though still inside the length the header claims.
    block.position = 44100 - 100;
    ASSERT_EQ(source.CopyAudio(block), 1);
    for (int i = 0; i < 256; ++i) {
        const double expected = i < 100 ? Marker(44000 + static_cast<uint64_t>(i), 0) / 32767.0 : 0.0;
        ASSERT_NEAR(block.data[0][i], expected, 1e-6) << i;
        ASSERT_EQ(block.data[1][i], block.data[0][i]) << i; // mono reaches both channels
    }
    // Frame 441000 is where even the claimed length ends. The call still returns 1 and overwrites
    // the samples of the previous call with silence.
    block.position = 10 * 44100;
    EXPECT_EQ(source.CopyAudio(block), 1);
    EXPECT_EQ(block.data[0][0], 0.0f);
}

TEST(Interleaver, ConvertsSixteenBitSamplesAtFullScale)
{
    gpoInterleaver interleaver;
    interleaver.SetBitsPerSample(16);
    interleaver.Allocate(4, 2);
    gpoAudioBuffer block;
    block.AllocateAndUse(4, 2);
    const float left[] = {1.0f, -1.0f, 2.0f, 0.99999f}, right[] = {-2.0f, 0.5f, -0.00001f, 0.0f};
    std::copy(std::begin(left), std::end(left), block.data[0]);
    std::copy(std::begin(right), std::end(right), block.data[1]);
    interleaver.Interleave(block);
    const auto* samples = reinterpret_cast<const int16_t*>(interleaver.GetInterleavedBuffer());
    // Left and right alternate. Values are limited to -1..1, scaled by 32767 and cut toward zero:
    // 2.0 gives 32767, 0.5 gives 16383.5 and so 16383, and -0.00001 gives 0 rather than -1.
    const int16_t expected[] = {32767, -32767, -32767, 16383, 32767, 0, 32766, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(samples[i], expected[i]) << i;

    // -32768 is never the result of the clamped conversion above but can stand in a file. Divided
    // by 32767 it is about -1.00003, so code after Deinterleave has to accept values slightly
    // below -1. The mono block takes the left sample; a mix with 32767 would be near 0.
    const int16_t lowest[] = {-32768, 32767};
    interleaver.Allocate(1, 2);
    interleaver.FillInterleaved(lowest, 1);
    gpoAudioBuffer mono;
    mono.AllocateAndUse(1, 1);
    interleaver.Deinterleave(mono);
    EXPECT_LT(mono.data[0][0], -1.0f);
    EXPECT_GT(mono.data[0][0], -1.0001f);
}

} // namespace
