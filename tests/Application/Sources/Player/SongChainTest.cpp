#include "PlayerFixture.h"
#include "Support/AllocationCounter.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <filesystem>
#include <fstream>

using namespace PlayerTest;

namespace {

float Expected(uint64_t frame, int channel) { return static_cast<float>(Marker(frame, channel) / 32767.0); }

// The frame of the song each output frame holds, or -1 where it is silent or matches none.
std::vector<int64_t> SongFrames(const Stereo& out, uint64_t songFrames)
{
    std::vector<int64_t> frames(out.left.size(), -1);
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        // Markers repeat every 30,000 / gcd(7, 30000) frames; the test songs are shorter.
        for (uint64_t f = 0; f < songFrames; ++f)
            if (out.left[i] == Expected(f, 0) && out.right[i] == Expected(f, 1) && out.left[i] != 0.0f) {
                frames[i] = static_cast<int64_t>(f);
                break;
            }
    }
    return frames;
}

class SongChain : public PlayerFixture {};

TEST_F(SongChain, AtUnitRatiosTheSongComesOutTimesTheVolumeExactlyInAnyBlockSize)
{
    const uint64_t frames = 3 * 32768 + 1234;
    Load(Song(2, MarkedSamples(frames, 2)));
    for (int block : {256, 4096, 6000}) {
        player_.Stop();
        player_.SetPosition(0.0f);
        player_.SetVolume(0.5f);
        Start();
        const auto out = Render(static_cast<int>(frames), block);
        int wrong = 0;
        for (uint64_t f = 0; f < frames; ++f)
            wrong += out.left[f] != Expected(f, 0) * 0.5f || out.right[f] != Expected(f, 1) * 0.5f;
        EXPECT_EQ(wrong, 0) << "blocks of " << block;
    }
}

TEST_F(SongChain, AMonoSongReachesBothSidesAndOnlyTheLeftWithoutARightBlock)
{
    std::vector<int16_t> pcm(10000, 16384);
    Load(Song(1, pcm));
    Start();
    std::vector<float> left(512, 0.0f), right(512, 0.0f);
    player_.MixAudio(left.data(), right.data(), 256);
    player_.MixAudio(left.data() + 256, nullptr, 256);
    EXPECT_FLOAT_EQ(left[0], 16384 / 32767.0f);
    EXPECT_FLOAT_EQ(right[0], 16384 / 32767.0f);
    EXPECT_FLOAT_EQ(left[300], 16384 / 32767.0f);
    EXPECT_EQ(right[300], 0.0f);
}

TEST_F(SongChain, ABlockCrossingTheLoopEndIsFilledToItAndGoesOnFromTheLoopStart)
{
    Load(Song(2, MarkedSamples(4000, 2)));
    player_.SetLoopActive(0.25f, 0.5f); // frames 1,000 to 2,000
    EXPECT_TRUE(player_.IsLoopActive());
    player_.SetPosition(0.45f); // about 200 frames before the loop end
    const int before = 2000 - player_.GetFramePosition();
    ASSERT_NEAR(before, 200, 1);
    Start();
    const auto out = Render(1500, 256);
    const auto frames = SongFrames(out, 4000);
    for (int i = 0; i < 1500; ++i) {
        const int64_t expected = i < before ? 2000 - before + i : 1000 + (i - before) % 1000;
        ASSERT_EQ(frames[static_cast<std::size_t>(i)], expected) << i;
    }
}

TEST_F(SongChain, ALoopThatEndsOnABlockBoundaryWrapsWithoutASilentBlock)
{
    Load(Song(2, MarkedSamples(4096, 2)));
    player_.SetLoopActive(0.25f, 0.5f); // frames 1,024 to 2,048: whole blocks of 256
    player_.SetPosition(0.25f);
    Start();
    const auto frames = SongFrames(Render(3072, 256), 4096);
    for (int i = 0; i < 3072; ++i)
        ASSERT_EQ(frames[static_cast<std::size_t>(i)], 1024 + i % 1024) << i;
}

TEST_F(SongChain, ALoopStartingAtOrAfterItsEndIsNoLoop)
{
    Load(Song(2, MarkedSamples(4000, 2)));
    for (auto [start, end] : {std::pair{0.5f, 0.25f}, std::pair{0.5f, 0.5f}}) {
        player_.SetLoopActive(start, end);
        EXPECT_FALSE(player_.IsLoopActive());
        EXPECT_EQ(player_.GetLoopStart(), 0);
        EXPECT_EQ(player_.GetLoopEnd(), 4000);
    }
}

TEST_F(SongChain, WithoutALoopThePositionCountsOnInSilencePastTheEnd)
{
    Load(Song(2, MarkedSamples(1000, 2)));
    player_.SetPosition(0.9f);
    const int left = 1000 - player_.GetFramePosition();
    Start();
    const auto out = Render(512, 256);
    EXPECT_EQ(out.left[static_cast<std::size_t>(left - 1)], Expected(999, 0));
    for (int i = left; i < 512; ++i)
        ASSERT_EQ(out.left[static_cast<std::size_t>(i)], 0.0f) << i;
    EXPECT_GT(player_.GetPosition(), 1.0f);
    EXPECT_TRUE(player_.IsPlaying()); // the facade stops it
}

TEST_F(SongChain, DoublingTheSpeedHalfwayHalvesDurationLoopAndPosition)
{
    Load(Song(2, MarkedSamples(88200, 2)));
    player_.SetLoopActive(0.25f, 0.75f);
    player_.SetPosition(0.5f);
    Start();
    player_.SetTimeRatio(2.0f);
    Render(256);
    EXPECT_EQ(player_.GetFramesDuration(), 44100);
    EXPECT_EQ(player_.GetLoopStart(), 11025);
    EXPECT_EQ(player_.GetLoopEnd(), 33075);
    EXPECT_NEAR(player_.GetPosition(), 0.5f + 256.0f / 88200, 1e-4); // the block before the change played at 1.0
    EXPECT_EQ(player_.GetSecondsDuration(), 1.0f);
}

TEST_F(SongChain, PlayWhilePlayingRestartsAfterOneSilentBlock)
{
    Load(Song(2, MarkedSamples(10000, 2)));
    Start();
    Render(512);
    player_.Play();
    const auto out = Render(512);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(out.left[static_cast<std::size_t>(i)], 0.0f) << i;
    EXPECT_EQ(out.left[256], Expected(512, 0));
}

TEST_F(SongChain, AHeaderClaimingMoreThanTheFileHoldsPlaysWhatIsThere)
{
    WavShape claimsTenSeconds;
    claimsTenSeconds.channels = 2;
    claimsTenSeconds.declaredDataBytes = 4 * 441000;
    const auto path = folder_ / "short.wav";
    WriteFile(path, WavFile(claimsTenSeconds, MarkedSamples(44100, 2)));
    Load(path.string());
    EXPECT_EQ(player_.GetFramesDuration(), 44100);
    Start();
    const auto out = Render(2 * 44100, 512);
    EXPECT_EQ(out.left[44099], Expected(44099, 0));
    for (std::size_t i = 44100; i < out.left.size(); ++i)
        ASSERT_EQ(out.left[i], 0.0f) << i;
}

TEST_F(SongChain, DurationsAreWholeSeconds)
{
    const std::pair<uint64_t, float> cases[] = {{88199, 1.0f}, {88200, 2.0f}, {44099, 0.0f}};
    for (const auto& [frames, seconds] : cases) {
        sxi::OnePlayer player;
        ASSERT_EQ(player.SetSource(Song(1, MarkedSamples(frames, 1), "d.wav").c_str()), 1);
        EXPECT_EQ(player.GetSecondsDuration(), seconds) << frames;
    }
}

TEST_F(SongChain, AFileItCannotPlayLeavesAPlayerThatDoesNothing)
{
    sxi::OnePlayer player;
    EXPECT_EQ(player.SetSource((folder_ / "missing.wav").c_str()), 0);
    player.Play();
    player.SetPosition(0.5f);
    player.SetLoopActive(0.1f, 0.2f);
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    EXPECT_EQ(player.MixAudio(left.data(), right.data(), 256), 0);
    EXPECT_EQ(player.MixAudio(left.data(), right.data(), 256), 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetPosition(), 0.0f);
    EXPECT_EQ(player.GetChannels(), 0);
    EXPECT_EQ(TestSupport::Peak(left), 0.0);
}

// A slowed loop must keep sounding across its wrap: no run of silence anywhere after the
// stretcher has filled.
TEST_F(SongChain, ASlowedLoopHasNoSilentRunAtItsWrap)
{
    const auto tone = TestSupport::Sine(220.0, 0.5, 44100 * 2);
    Load(Song(2, ToPcm(tone, tone)));
    player_.SetLoopActive(0.25f, 0.5f);
    player_.SetPosition(0.25f);
    player_.SetTimeRatio(0.8f);
    Start();
    const int frames = 4 * 44100;
    const auto out = Render(frames, 128);
    const int primed = 44100 / 4;
    int longest = 0, run = 0;
    for (int i = primed; i < frames; ++i) {
        run = std::abs(out.left[static_cast<std::size_t>(i)]) < 1e-3f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 8);
    EXPECT_GT(player_.GetPosition(), 0.25f);
    EXPECT_LT(player_.GetPosition(), 0.5f);
}

// Slowed and transposed, a tone keeps its place: speed changes the time, pitch the note.
TEST_F(SongChain, SpeedAndPitchChangeIndependently)
{
    struct Case {
        float time, pitch;
        double frequency; // heard
    };
    const Case cases[] = {{1.0f, 1.5f, 660.0}, {0.75f, 1.0f, 440.0}, {0.75f, 1.5f, 660.0}};
    const auto tone = TestSupport::Sine(440.0, 0.5, 44100 * 3);
    const std::string path = Song(2, ToPcm(tone, tone), "tone.wav");
    for (const auto& c : cases) {
        sxi::OnePlayer player;
        ASSERT_EQ(player.SetSource(path.c_str()), 1);
        player.SetTimeRatio(c.time);
        player.SetPitchRatio(c.pitch);
        player.Play();
        std::vector<float> left(44100, 0.0f), right(44100, 0.0f);
        for (int at = 0; at < 44100; at += 128) {
            player.MixAudio(left.data() + at, right.data() + at, std::min(128, 44100 - at));
            if (at % 4096 == 0)
                player.IdleLoad();
        }
        const std::span<const float> settled(left.data() + 11025, 22050);
        EXPECT_NEAR(TestSupport::DominantFrequencyHz(settled, 200.0, 2000.0), c.frequency, c.frequency * 0.01)
            << c.time << " " << c.pitch;
        EXPECT_NEAR(TestSupport::ToDb(TestSupport::Rms(settled)), TestSupport::ToDb(0.5 / std::sqrt(2.0)), 1.0)
            << c.time << " " << c.pitch;
    }
}

TEST_F(SongChain, ASeekSevenMinutesIntoALongSongPlaysFromThere)
{
    // A sparse file of eight minutes; only the stretch around seven minutes holds samples.
    const uint64_t frames = 8ull * 60 * 44100, around = 7ull * 60 * 44100;
    const auto path = folder_ / "long.wav";
    {
        WavShape shape;
        shape.channels = 2;
        shape.declaredDataBytes = static_cast<int64_t>(frames * 4);
        WriteFile(path, WavFile(shape, {}));
        std::filesystem::resize_file(path, 44 + frames * 4);
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(44 + around * 4));
        for (uint64_t f = around; f < around + 44100; ++f)
            for (int c = 0; c < 2; ++c) {
                const auto s = static_cast<uint16_t>(Marker(f, c));
                const char bytes[2] = {static_cast<char>(s & 0xff), static_cast<char>(s >> 8)};
                file.write(bytes, 2);
            }
    }
    Load(path.string());
    player_.SetPosition(static_cast<float>((around + 101) / static_cast<double>(frames)));
    const auto start = static_cast<uint64_t>(player_.GetFramePosition());
    ASSERT_GT(start, around);
    ASSERT_LT(start, around + 1000);
    player_.IdleLoad(); // the block of the new place
    Start();
    const auto out = Render(8192, 256);
    int wrong = 0;
    for (uint64_t i = 0; i < 8192; ++i)
        wrong += out.left[i] != Expected(start + i, 0) || out.right[i] != Expected(start + i, 1);
    EXPECT_EQ(wrong, 0) << "from frame " << start;
}

TEST_F(SongChain, TheVoiceCancellerRemovesTheCentreAndKeepsTheSidesAndTheBass)
{
    struct Case {
        const char* what;
        double frequency, left, right;
        double leftChangeDb, rightAtLeastDb; // rightAtLeastDb: the right's level against the left's input
        double tolerance;
    };
    const Case cases[] = {
        {"centre 1 kHz", 1000, 0.5, 0.5, -40, -200, 0},
        {"left-only 3 kHz", 3000, 0.5, 0.0, 0, -6, 1},
        {"centre 100 Hz", 100, 0.5, 0.5, 0, -200, 1},
    };
    for (const auto& c : cases) {
        const auto left = TestSupport::Sine(c.frequency, c.left, 44100);
        const auto right = TestSupport::Sine(c.frequency, c.right, 44100);
        sxi::OnePlayer player;
        ASSERT_EQ(player.SetSource(Song(2, ToPcm(left, right), "vc.wav").c_str()), 1);
        player.SetVoiceCancelerOn(true);
        EXPECT_TRUE(player.GetVoiceCancelerOn());
        player.Play();
        std::vector<float> outL(32768, 0.0f), outR(32768, 0.0f);
        player.MixAudio(outL.data(), outR.data(), 0);
        for (int at = 0; at < 32768; at += 256)
            player.MixAudio(outL.data() + at, outR.data() + at, 256);
        const std::span<const float> settledL(outL.data() + 8192, 16384), settledR(outR.data() + 8192, 16384);
        const double inDb = TestSupport::ToDb(c.left / std::sqrt(2.0));
        const double changeDb = TestSupport::ToDb(TestSupport::Rms(settledL)) - inDb;
        if (c.leftChangeDb < 0)
            EXPECT_LT(changeDb, c.leftChangeDb) << c.what;
        else
            EXPECT_NEAR(changeDb, 0.0, c.tolerance) << c.what;
        EXPECT_GT(TestSupport::ToDb(TestSupport::Rms(settledR)) - inDb, c.rightAtLeastDb) << c.what;
    }
}

TEST_F(SongChain, AMonoSongIgnoresTheVoiceCanceller)
{
    Load(Song(1, MarkedSamples(4000, 1)));
    player_.SetVoiceCancelerOn(true);
    Start();
    const auto out = Render(2048);
    for (uint64_t f = 0; f < 2048; ++f)
        ASSERT_EQ(out.left[f], Expected(f, 0)) << f;
}

TEST_F(SongChain, PlayingSlowedAndTransposedAllocatesNothing)
{
    const auto tone = TestSupport::Sine(440.0, 0.5, 44100 * 2);
    Load(Song(2, ToPcm(tone, tone)));
    player_.SetTimeRatio(0.75f);
    player_.SetPitchRatio(1.5f);
    player_.SetVoiceCancelerOn(true);
    player_.SetLoopActive(0.1f, 0.3f);
    Start();
    std::vector<float> left(4096), right(4096);
    TestSupport::AllocationCounter count;
    for (int i = 0; i < 400; ++i)
        player_.MixAudio(left.data(), right.data(), i % 2 ? 128 : 4096);
    EXPECT_EQ(count.Allocations(), 0u);
}

} // namespace

// What the stretch adds to the song, measured as a player hears it over a second and a half
// once the stretch has settled: a sine and a sustained note with eight harmonics (the energy
// off the note's harmonics), slowed, sped up and transposed; and the transposed pitch.
//
// Synchronous overlap-add splices each grain at a whole-sample lag, so a tone whose period
// is not a whole number of samples (440 Hz: 100.23) steps its phase by up to pi/period at
// every splice, fifteen times a second: phase noise beside the tone, -41 to -53 dB for the
// sine, and h times the step on the h-th harmonic, -34 to -44 dB for the note. The pitch
// ratio resamples each 128-frame block to a whole number of frames (114 for +2 semitones,
// 128/114 against 2^(2/12)), half a cent sharp. The -60 dB a player would want needs splices
// at fractional lags read through an interpolator, and a resampler that carries its phase
// from block to block: beyond this stretcher. What it reaches is held here.
TEST_F(SongChain, TheStretchKeepsItsNoiseBesideASineOrASustainedNoteAndItsPitch)
{
    struct Case {
        const char* name;
        float time, pitch;
        double sineDb, noteDb; // the most each may reach
    };
    const Case cases[] = {{"0.8x", 0.8f, 1.0f, -43.0, -42.0},
                          {"1.25x", 1.25f, 1.0f, -40.0, -37.0},
                          {"+2 semitones", 1.0f, 1.122462f, -51.0, -33.0}};
    // A period of 100.23 samples: no splice falls on a whole number of them.
    constexpr double kHz = 440.0;
    const int frames = 44100 * 6;
    const auto sine = TestSupport::Sine(kHz, 0.5, frames);
    std::vector<float> note(static_cast<std::size_t>(frames), 0.0f);
    for (int h = 1; h <= 8; ++h) {
        const auto partial = TestSupport::Sine(kHz * h, 0.35 / h, frames, TestSupport::kSampleRate, 0.7 * h);
        for (std::size_t i = 0; i < note.size(); ++i)
            note[i] += partial[i];
    }
    const std::string sinePath = Song(2, ToPcm(sine, sine), "sine.wav");
    const std::string notePath = Song(2, ToPcm(note, note), "note.wav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double heard = kHz * c.pitch;
        double measured[2] = {};
        for (int signal = 0; signal < 2; ++signal) {
            sxi::OnePlayer player;
            ASSERT_EQ(player.SetSource((signal == 0 ? sinePath : notePath).c_str()), 1);
            player.SetTimeRatio(c.time);
            player.SetPitchRatio(c.pitch);
            player.Play();
            const int length = 44100 * 3;
            std::vector<float> left(static_cast<std::size_t>(length), 0.0f), right(left);
            for (int at = 0; at < length; at += 128) {
                player.MixAudio(left.data() + at, right.data() + at, std::min(128, length - at));
                if (at % 4096 == 0)
                    player.IdleLoad();
            }
            const std::span<const float> settled(left.data() + 22050, 65536);
            measured[signal] = signal == 0 ? TestSupport::ThdPlusNoiseDb(settled, heard)
                                           : TestSupport::AliasToSignalDb(settled, heard);
            if (signal == 0) {
                const double pitch = TestSupport::DominantFrequencyHz(settled, heard * 0.98, heard * 1.02);
                const double centsOff = 1200.0 * std::log2(pitch / heard);
                RecordProperty(std::string("cents_off_") + c.name, std::to_string(centsOff));
                EXPECT_NEAR(centsOff, 0.0, 0.6);
            }
        }
        RecordProperty(std::string("thdn_sine_db_") + c.name, std::to_string(measured[0]));
        RecordProperty(std::string("off_harmonics_note_db_") + c.name, std::to_string(measured[1]));
        EXPECT_LE(measured[0], c.sineDb) << "sine";
        EXPECT_LE(measured[1], c.noteDb) << "sustained note";
    }
}
