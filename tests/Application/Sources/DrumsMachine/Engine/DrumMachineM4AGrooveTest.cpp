// The grooves the program ships are AAC in M4A: a groove whose first hit lies on its frame 0
// plays that hit on the first frame of every slot it fills, at its own tempo and stretched
// to another, on the live path (streams) and in a bounce (straight from the files). The
// decoder's priming must come off exactly once, on every pass over the file: a repeat reads
// the file again from its start, and so does the stretcher.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "DrumMachineFixture.h"
#include "MTK/LAF/LAF_AudioEAFWriter.h"

namespace {

constexpr int kHz = 44100;

// Two beats at 120 BPM with a kick on each beat: a 150 Hz tone from its peak, dying away in
// tens of milliseconds, so its first frame is its loudest.
bool WriteKickGroove(const std::string& path)
{
    const int frames = 2 * DrumMachineUtils::framesPerBeatForBpm(120.0f);
    std::vector<float> groove(static_cast<size_t>(frames), 0.0f);
    for (int beat = 0; beat < 2; ++beat)
        for (int i = 0; i < 4410; ++i) {
            const double t = static_cast<double>(i) / kHz;
            groove[static_cast<size_t>(beat * frames / 2 + i)] =
                static_cast<float>(0.8 * std::cos(2.0 * std::numbers::pi * 150.0 * t) * std::exp(-t / 0.03));
        }
    LAF::AudioEAFWriter writer;
    writer.SetMaxFrames(frames);
    float* channels[2] = {groove.data(), groove.data()};
    return writer.Open(path.c_str()) && writer.Write(channels, static_cast<unsigned long>(frames)) && writer.Close();
}

// The first frame at or after from where the sound reaches a fifth of the kick's peak.
int OnsetAfter(const std::vector<float>& x, int from)
{
    for (int i = std::max(from, 0); i < static_cast<int>(x.size()); ++i)
        if (std::fabs(x[static_cast<size_t>(i)]) > 0.16f)
            return i;
    return -1;
}

class M4AGroove : public ::testing::Test, public DrumTest::MachineFixture {
protected:
    void SetUp() override
    {
        const auto kick = Groove("Rock", "RockA", "K.m4a", 120, 2);
        ASSERT_TRUE(WriteKickGroove(kick->path()));
        Install();
        machine->setSequenceActivationLock(true);
        for (int slot = 0; slot < 3; ++slot)
            machine->sequenceAddFile(kick);
        machine->setSequenceActivationLock(false);
        Settle();
    }

    // The song, on the live path in blocks as the render thread asks for them (the feeder
    // given time to keep up), or in one bounce read.
    std::vector<float> Render(bool bounce)
    {
        auto& engine = *machine->drumMachineEngine();
        const int length = static_cast<int>(engine.GetTotalFramesDuration());
        DrumTest::Block song(length);
        engine.SetBounceMode(bounce);
        if (bounce) {
            engine.Process(song.channels, length, 0);
        } else {
            for (int at = 0; at < length; at += 128) {
                float* channels[2] = {song.channels[0] + at, song.channels[1] + at};
                engine.Process(channels, std::min(128, length - at), at);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        engine.SetBounceMode(false);
        return song.left;
    }

    // Each slot's first hit lies on its first frame, but for the slot's ten-frame fade-in.
    void ExpectHitsOnTheirFrames(float bpm)
    {
        const int slot = 2 * DrumMachineUtils::framesPerBeatForBpm(bpm);
        ASSERT_EQ(machine->drumMachineEngine()->GetTotalFramesDuration(), 3 * slot);
        for (bool bounce : {true, false}) {
            const auto song = Render(bounce);
            for (int s = 0; s < 3; ++s) {
                const int onset = OnsetAfter(song, s * slot);
                EXPECT_GE(onset, s * slot) << (bounce ? "bounce" : "live") << ", slot " << s;
                EXPECT_LE(onset, s * slot + 3) << (bounce ? "bounce" : "live") << ", slot " << s;
            }
        }
    }
};

TEST_F(M4AGroove, EverySlotsFirstHitLiesOnItsFirstFrameAtTheGroovesOwnTempo) { ExpectHitsOnTheirFrames(120.0f); }

TEST_F(M4AGroove, EverySlotsFirstHitLiesOnItsFirstFrameStretchedToAnotherTempo)
{
    for (float bpm : {100.0f, 140.0f}) {
        SCOPED_TRACE(bpm);
        machine->setBpm(bpm);
        clock().advance(1.0);
        Settle();
        ExpectHitsOnTheirFrames(bpm);
    }
}

} // namespace
