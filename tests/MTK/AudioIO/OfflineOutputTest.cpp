// The offline device's output file: its WAV header, the paths it refuses, links, a full
// disk, and the temporaries of runs that were killed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include "../LAF/AudioFileFixtures.h"
#include "MTK/AudioIO/OfflineAudioIO.h"
#include "MTK/AudioIO/OfflineOutputFile.h"
#include "RecordingDelegate.h"
#include "Support/Signals.h"

namespace {

namespace fs = std::filesystem;
using AudioIOTest::RecordingDelegate;

// Reads a little-endian value. The step through uint8_t matters where char is signed: 44100 is
// stored as 44 AC 00 00, and a sign-extended AC would set all the higher bits.
uint32_t U32(const std::vector<char>& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
// It goes through U32, so four bytes must exist at the position even though two are used. Within
// these headers more data follows, so that holds.
uint32_t U16(const std::vector<char>& b, size_t at) { return U32(b, at) & 0xFFFFu; }
std::string Tag(const std::vector<char>& b, size_t at) { return std::string(b.data() + at, 4); }

// Sorted because a directory iterator gives its entries in no fixed order, and the lists are
// compared as a whole.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class OfflineOutput : public ::testing::Test {
protected:
    AudioIOConfig Config(const std::string& in, const std::string& out, int bits = 32)
    {
        AudioIOConfig config;
        config.kind = AudioIOConfig::Kind::Offline;
        config.bufferFrames = 256;
        config.offline.inputPath = in;
        config.offline.outputPath = out;
        config.offline.bitsPerSample = bits;
        return config;
    }
    // A run to its end: true when it wrote its file.
    bool Render(OfflineAudioIO& device)
    {
        device.setDelegate(&delegate_);
        device.SetBufferFrames(256);
        device.Unmute();
        // The chain stops at a failed Play, so a refused device is not waited for.
        return device.Play() && device.WaitUntilFinished(20000) && device.Succeeded();
    }
    std::string Input(int frames = 1000)
    {
        const auto in = folder_.Path("in.wav");
        // The file is made once for each test, so a later call with another frame count gets the
        // first file back. The check is EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        if (!fs::exists(in)) {
            EXPECT_TRUE(LAFTest::WriteWav(in, {TestSupport::WhiteNoise(0.5, frames, 5)}, 44100.0, 32));
        }
        return in;
    }

    juce::ScopedJuceInitialiser_GUI juce_;
    LAFTest::TempFolder folder_;
    RecordingDelegate delegate_;
};

TEST_F(OfflineOutput, TheHeaderIsTheStandardOneForEachSampleFormat)
{
    struct Case {
        int bits;
        uint32_t fmtSize, format;
        bool fact;
    };
    constexpr uint32_t kFrames = 1001; // odd, so the 16-bit data needs no pad but the sizes differ
    // Format 1 is integer PCM and 3 is IEEE float. The float header has a two-byte extension size,
    // making the format chunk 18 bytes instead of 16, and a fact chunk with the frame count.
    for (const Case c : {Case{16, 16, 1, false}, Case{24, 16, 1, false}, Case{32, 18, 3, true}}) {
        SCOPED_TRACE(c.bits);
        const auto in = folder_.Path("in" + std::to_string(c.bits) + ".wav"),
                   out = folder_.Path("out" + std::to_string(c.bits) + ".wav");
        const auto noise = TestSupport::WhiteNoise(0.5, kFrames, 7);
        ASSERT_TRUE(LAFTest::WriteWav(in, {noise}, 44100.0, 32));
        OfflineAudioIO device(1, 2, Config(in, out, c.bits));
        ASSERT_TRUE(Render(device)) << device.Failure();

        const auto b = LAFTest::ReadBytes(out);
        const uint32_t blockAlign = 2 * static_cast<uint32_t>(c.bits) / 8;
        // The RIFF header takes 12 bytes, the format chunk's own header 8, and a fact chunk 12.
        // The data chunk thus starts at byte 36 for the integer formats and at byte 50 for float.
        const size_t data = 12 + 8 + c.fmtSize + (c.fact ? 12 : 0);
        ASSERT_GE(b.size(), data + 8);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(U32(b, 16), c.fmtSize);
        EXPECT_EQ(U16(b, 20), c.format);
        EXPECT_EQ(U16(b, 22), 2u);
        EXPECT_EQ(U32(b, 24), 44100u);
        EXPECT_EQ(U32(b, 28), 44100u * blockAlign);
        EXPECT_EQ(U16(b, 32), blockAlign);
        EXPECT_EQ(U16(b, 34), static_cast<uint32_t>(c.bits));
        if (c.fact) {
            EXPECT_EQ(U16(b, 36), 0u); // cbSize
            EXPECT_EQ(Tag(b, 38), "fact");
            EXPECT_EQ(U32(b, 42), 4u);
            EXPECT_EQ(U32(b, 46), kFrames);
        }
        EXPECT_EQ(Tag(b, data), "data");
        EXPECT_EQ(U32(b, data + 4), kFrames * blockAlign);
        // Nothing may follow the audio. Stereo frames of 4, 6 or 8 bytes keep the data length even
        // at 1001 frames, so no pad byte is due.
        EXPECT_EQ(b.size(), data + 8 + kFrames * blockAlign);

        // And a reader takes it back: the pass-through render is the input, within the
        // integer formats' rounding.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader(
            wav.createReaderFor(new juce::FileInputStream(juce::File(out)), true));
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->bitsPerSample, static_cast<unsigned>(c.bits));
        EXPECT_EQ(reader->usesFloatingPointData, c.bits == 32);
        ASSERT_EQ(reader->lengthInSamples, kFrames);
        std::vector<float> left(kFrames), right(kFrames);
        float* channels[2] = {left.data(), right.data()};
        ASSERT_TRUE(reader->read(channels, 2, 0, static_cast<int>(kFrames)));
        // One step of the integer format is allowed, 1/32767 for 16 bits. Float gets no tolerance
        // at all and must match exactly.
        const float step = c.bits == 32 ? 0.0f : 1.0f / static_cast<float>((1 << (c.bits - 1)) - 1);
        for (size_t i = 0; i < kFrames; ++i)
            ASSERT_NEAR(left[i], noise[i], step) << i;
    }
}

TEST_F(OfflineOutput, PathsItMustNotWriteOverAreRefusedWhenTheDeviceOpens)
{
    const auto in = Input();
    // A hard link is the same file under an unrelated name, so comparing paths cannot find it; the
    // files themselves must be compared.
    ASSERT_EQ(::link(in.c_str(), folder_.Path("hard.wav").c_str()), 0);
    fs::create_directory(folder_.Path("empty folder"));
    ASSERT_EQ(::mkfifo(folder_.Path("fifo").c_str(), 0644), 0);
    // The link names itself, so following it never reaches a file.
    fs::create_symlink("loop.wav", folder_.Path("loop.wav"));
    struct Case {
        std::string out;
        const char* says;
    };
    const std::vector<Case> cases = {
        {folder_.Path("no such folder/out.wav"), "does not exist"},
        {folder_.Path("in.wav/out.wav"), "is not a folder"},
        {folder_.Path("empty folder"), "it is a directory"},
        {"/dev/null", "it is a device"},
        {folder_.Path("fifo"), "it is a FIFO"},
        {in, "it is the input file"},
        {folder_.Path("./in.wav"), "it is the input file"},
        {folder_.Path("hard.wav"), "it is the input file"},
        {folder_.Path("loop.wav"), "a loop"},
    };
    // Taken after the setup and compared after all cases, so a refused run that left a temporary
    // file or an output behind would show.
    const auto before = FolderNames(folder_.Path(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        OfflineAudioIO device(1, 2, Config(in, c.out));
        device.setDelegate(&delegate_);
        EXPECT_FALSE(device.Play());
        EXPECT_NE(device.GetLastError().find(c.says), std::string::npos) << device.GetLastError();
        // The static check must give the same reason as the device, which allows a path to be
        // tested without opening one.
        EXPECT_NE(OfflineOutputFile::RefusalReason(c.out, in).find(c.says), std::string::npos);
    }
    EXPECT_EQ(FolderNames(folder_.Path("")), before);
    EXPECT_TRUE(fs::is_directory(folder_.Path("empty folder")));
    EXPECT_TRUE(fs::is_fifo(folder_.Path("fifo")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(OfflineOutput, AFolderWithoutWritePermissionIsRefused)
{
    // Root may write to the folder whatever its mode says, so the refusal could not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "mode bits do not stop root";
    const auto in = Input();
    fs::create_directory(folder_.Path("locked"));
    // Read and execute still let the folder be listed and entered; only creating a file in it
    // fails.
    fs::permissions(folder_.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string reason = OfflineOutputFile::RefusalReason(folder_.Path("locked/out.wav"), in);
    // Permissions are restored before the result is checked, so a failure leaves no locked folder
    // behind.
    fs::permissions(folder_.Path("locked"), fs::perms::owner_all);
    EXPECT_NE(reason.find("Permission denied"), std::string::npos) << reason;
}

TEST_F(OfflineOutput, ALinkKeepsPointingAtItsTargetWhichTheRenderReplaces)
{
    const auto in = Input();
    struct Case {
        const char* what;
        // The setup is a function so that it runs when its turn comes: both cases create out.wav,
        // and the earlier link has to be removed first.
        std::function<std::string()> make; // makes out.wav, returns where the audio must land
    };
    const std::vector<Case> cases = {
        {"a link to an older render",
         [&] {
             fs::create_directory(folder_.Path("takes"));
             LAFTest::WriteBytes(folder_.Path("takes/old.wav"), {'o', 'l', 'd'});
             fs::create_symlink("takes/old.wav", folder_.Path("out.wav"));
             return folder_.Path("takes/old.wav");
         }},
        {"a link to a file not written yet",
         [&] {
             fs::create_symlink(folder_.Path("later.wav"), folder_.Path("out.wav"));
             return folder_.Path("later.wav");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Removing a symbolic link takes away the link and not its target. In the first round
        // there is nothing to remove.
        fs::remove(folder_.Path("out.wav"), ignored);
        const std::string target = c.make();
        OfflineAudioIO device(1, 2, Config(in, folder_.Path("out.wav")));
        ASSERT_TRUE(Render(device)) << device.Failure();
        EXPECT_TRUE(fs::is_symlink(folder_.Path("out.wav")));
        // 1000 stereo float frames are 8000 bytes without the header, so a larger file holds the
        // whole render and not the three bytes of the older one.
        EXPECT_GT(fs::file_size(target), 8000u);
        // The folder searched is the target's own, which in the first case is not the one that
        // holds the link. Owner 0 means that the name is not that of a temporary.
        for (const auto& name : FolderNames(fs::path(target).parent_path().string()))
            EXPECT_EQ(OfflineOutputFile::TemporaryOwner(name), 0) << name;
    }
}

TEST_F(OfflineOutput, AFullDiskFailsTheRunWithItsReasonAndLeavesTheOldFile)
{
    // One second is needed here: as stereo float it makes 352800 bytes, so a fault at 100000 falls
    // within the audio. The default 1000 frames would end long before it.
    const auto in = Input(44100);
    const auto out = folder_.Path("out.wav");
    LAFTest::WriteBytes(out, {'k', 'e', 'e', 'p'});
    for (const uint64_t fullAt : {uint64_t{0}, uint64_t{100000}}) { // at the header, in the middle of the audio
        SCOPED_TRACE(fullAt);
        OfflineAudioIO device(1, 2, Config(in, out));
        // The hook gets the offset of a write and returns an error number, or 0 to let the write
        // go on. With a limit of 0 the first write already fails.
        device.SetOutputWriteFault([fullAt](uint64_t offset) { return offset >= fullAt ? ENOSPC : 0; });
        EXPECT_FALSE(Render(device));
        EXPECT_NE(device.Failure().find(std::strerror(ENOSPC)), std::string::npos) << device.Failure();
        EXPECT_EQ(LAFTest::ReadBytes(out), (std::vector<char>{'k', 'e', 'e', 'p'}));
        // The exact listing shows that the failed run took its temporary file away with it.
        EXPECT_EQ(FolderNames(folder_.Path("")), (std::vector<std::string>{"in.wav", "out.wav"}));
    }
}

TEST_F(OfflineOutput, OnlyTemporariesOfRunsThatAreGoneAreRemoved)
{
    const std::string mine = std::to_string(::getpid());
    struct Case {
        std::string name;
        pid_t owner; // what the name says
        bool removed;
    };
    // Process id 999999999 is beyond any system's limit, so it never runs.
    const std::vector<Case> cases = {
        {".out.wav.tonewell-999999999-a1B2c3.tmp", 999999999, true},
        {".a b.wav.tonewell-999999999-zzzzzz.tmp", 999999999, true},
        {".out.wav.tonewell-" + mine + "-a1B2c3.tmp", ::getpid(), false},
        {"out.wav.tonewell-999999999-a1B2c3.tmp", 0, false}, // not hidden: the user's
        {".out.wav.tonewell-999999999-a1B2c.tmp", 0, false},
        {".out.wav.tonewell--a1B2c3.tmp", 0, false},
        {".out.wav.tonewell-12x-a1B2c3.tmp", 0, false},
        {".out.wav.other-999999999-a1B2c3.tmp", 0, false},
        {"out_temp123.wav", 0, false},
    };
    for (const auto& c : cases) {
        // Ownership is read from the name alone, before the file exists. Names outside the pattern
        // give 0.
        EXPECT_EQ(OfflineOutputFile::TemporaryOwner(c.name), c.owner) << c.name;
        LAFTest::WriteBytes(folder_.Path(c.name), {'x'});
    }
    // Called once with all the files in place, so a pattern that matches too much would delete a
    // neighbour and fail below.
    OfflineOutputFile::RemoveStaleTemporaries(folder_.Path(""));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder_.Path(c.name)), !c.removed) << c.name;
}

} // namespace
