// Tracks, buses and the master that have nothing to play are left out of the studio's blocks.
// Two identical studios render side by side, one leaving idle nodes out and one running every
// node every block (the full path): whatever wakes a silent track (a clip reached in the
// middle of a block, arming, a send switched on) must sound from its first frame, and every
// block, meter and clip light must be the same to the bit on both.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/DawTestFiles.h"
#include "DAW/StudioGraph.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Denormals/ScopedNoDenormals.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace StudioTest;

constexpr int kBlock = 128;
constexpr int kClipFrames = 4000;
// Starts in the middle of the eighth block.
constexpr int kClipStart = 7 * kBlock + 52;

std::vector<float> Tone(double frequency, int frames)
{
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.4 * std::cos(2.0 * M_PI * frequency * i / 44100.0));
    return samples;
}

// The drum pads' preview: a tone while on, telling the studio when it starts.
class FakePreview final : public DawMultiTrax::DawTrack::DawTrackSource {
public:
    void Process(float* left, float* right, int frames, int) noexcept override
    {
        if (!on_)
            return;
        for (int i = 0; i < frames; ++i, ++frame_) {
            const auto v = static_cast<float>(0.2 * std::cos(2.0 * M_PI * 330.0 * frame_ / 44100.0));
            left[i] += v;
            right[i] += v;
        }
    }
    bool IsIdle() noexcept override { return !on_; }
    void WatchStarts(void (*started)() noexcept) override { started_ = started; }
    void Play(bool on)
    {
        on_ = on;
        if (on && started_ != nullptr)
            started_();
    }

private:
    bool on_ = false;
    int frame_ = 0;
    void (*started_)() noexcept = nullptr;
};

// One studio on its own rig (every section bypassed), the master effects off.
struct Studio {
    Studio(const std::filesystem::path& folder, const std::vector<TrackSpec>& tracks, bool skipsIdleNodes,
           Platform::UserDefaults& defaults)
    {
        dsp.SetSampleRate(44100.0f);
        dsp.DspSetMaxBufferSize(kBlock);
        for (int s = 1; s <= 6; ++s)
            dsp.Bypass(s, true);
        std::filesystem::create_directories(folder / "Audio");
        EXPECT_TRUE(DawTest::WriteWav(folder / "Audio" / "a.wav", {Tone(440.0, kClipFrames)}, 24));
        project = WriteProject(folder, ProjectXml(tracks, true));
        bridge = std::make_unique<DawMultiTrax>(true, defaults);
        bridge->SetTracksCount(8);
        bridge->SetBufferSamples(kBlock);
        bridge->SetDspEngine(&dsp);
        bridge->SetMonitorEnabledWhenArmed(true);
        bridge->SetPostMixerSource(&preview);
        EXPECT_TRUE(bridge->setCurrentProject(project.get()));
        for (int p : {5, 11, 17, 27})
            bridge->SetMasterParam(0, p, 0.0f);
        dynamic_cast<Vorn::DAW::StudioGraph&>(*bridge->Engine().getAudioGraph()).setSkipsIdleNodes(skipsIdleNodes);
    }
    ~Studio() { EXPECT_TRUE(bridge->setCurrentProject(nullptr)); }

    EngineTestHost host;
    DspEngine dsp{&host};
    FakePreview preview;
    std::unique_ptr<Vorn::DAW::Project> project;
    std::unique_ptr<DawMultiTrax> bridge;
    std::vector<float> left = std::vector<float>(kBlock), right = std::vector<float>(kBlock);
};

class StudioIdleTracks : public ::testing::Test {
protected:
    void Open(const std::vector<TrackSpec>& tracks)
    {
        skipping = std::make_unique<Studio>(folder / "skipping", tracks, true, *defaults);
        full = std::make_unique<Studio>(folder / "full", tracks, false, *defaults);
    }
    // Both studios, the same change.
    void Both(const std::function<void(DawMultiTrax&)>& change)
    {
        change(*skipping->bridge);
        change(*full->bridge);
    }
    // Renders `blocks` blocks of `frames` frames with the instrument at `level` on both and
    // expects them equal to the bit, meters and clip lights included (unless the skipping
    // studio's meters are left unread); the skipping studio's left output, in order.
    std::vector<float> Render(int blocks, float level = 0.0f, bool readSkippingMeters = true, int frames = kBlock)
    {
        std::vector<float> heard;
        for (int b = 0; b < blocks; ++b) {
            for (auto* studio : {skipping.get(), full.get()}) {
                std::vector<float> in(static_cast<std::size_t>(frames), level);
                studio->bridge->Process(in.data(), studio->left.data(), studio->right.data(), frames);
            }
            for (int i = 0; i < frames; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (skipping->left[at] != full->left[at] || skipping->right[at] != full->right[at]) {
                    ADD_FAILURE() << "block " << rendered << " frame " << i << ": " << skipping->left[at] << ", "
                                  << skipping->right[at] << " against the full path's " << full->left[at] << ", "
                                  << full->right[at];
                    return heard;
                }
            }
            for (int t = 0; t < 3; ++t) {
                if (!readSkippingMeters) {
                    full->bridge->Track(t).Level();
                    continue;
                }
                EXPECT_EQ(skipping->bridge->Track(t).Level(), full->bridge->Track(t).Level())
                    << "track " << t << " block " << rendered;
                EXPECT_EQ(skipping->bridge->Track(t).LevelClips(), full->bridge->Track(t).LevelClips());
            }
            heard.insert(heard.end(), skipping->left.begin(), skipping->left.begin() + frames);
            ++rendered;
        }
        return heard;
    }
    static int FirstSound(const std::vector<float>& samples)
    {
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != 0.0f)
                return static_cast<int>(i);
        return -1;
    }

    Platform::ScopedNoDenormals noDenormals;
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Studio> skipping, full;
    int rendered = 0;
};

std::vector<TrackSpec> ClipOnTrackOne(const std::string& trackOne = "fxButton=\"0\"")
{
    auto tracks = Tracks(3);
    tracks[0].attributes = "recButton=\"0\"";
    tracks[1] = {trackOne, ClipXml(1, "a.wav", kClipStart, kClipFrames)};
    return tracks;
}

TEST_F(StudioIdleTracks, ClipReachedInTheMiddleOfABlockSoundsFromItsFirstFrameAndFadesBackToRest)
{
    Open(ClipOnTrackOne());
    Both([](DawMultiTrax& bridge) { bridge.TransportPlay(); });
    // The clip, then the meter falling back to rest, then rest again.
    const auto heard = Render(kClipStart / kBlock + kClipFrames / kBlock + 2 * 344 * 10);
    EXPECT_EQ(FirstSound(heard), kClipStart);
    EXPECT_EQ(skipping->bridge->Track(1).Level(), 0.0f) << "the meter has fallen to rest";
}

TEST_F(StudioIdleTracks, ClipPlayedFromWhereThePlayHeadWasMovedWhileStopped)
{
    Open(ClipOnTrackOne());
    Render(20);
    // Stopped, the track rests; moved to just before the clip and played, it sounds on time.
    Both([](DawMultiTrax& bridge) {
        bridge.SetPosition(kClipStart - 300);
        bridge.TransportPlay();
    });
    EXPECT_EQ(FirstSound(Render(8)), 300);
}

TEST_F(StudioIdleTracks, ArmingAnIdleTrackHearsTheInstrumentFromTheNextBlock)
{
    auto tracks = Tracks(3);
    tracks[0].attributes = "recButton=\"0\"";
    Open(tracks);
    Render(30, 0.25f);
    Both([](DawMultiTrax& bridge) { bridge.Track(2).SetArm(true); });
    const auto heard = Render(30, 0.25f);
    EXPECT_EQ(FirstSound(heard), 0);
    // Disarmed, the track falls silent and its meter back to rest.
    Both([](DawMultiTrax& bridge) { bridge.Track(2).SetArm(false); });
    Render(344 * 10, 0.25f);
}

TEST_F(StudioIdleTracks, DrumPreviewStartedWhileStoppedSoundsFromItsFirstFrameEveryTime)
{
    // Stopped with the preview off, the drums rest and the studio stops asking them; a
    // preview started then, stopped, and started again once they rest again, sounds at once.
    Open(Tracks(3));
    Render(30, 0.25f);
    for (int round = 0; round < 2; ++round) {
        skipping->preview.Play(true);
        full->preview.Play(true);
        auto alone = Render(10);
        EXPECT_EQ(FirstSound(alone), 0) << "round " << round;
        skipping->preview.Play(false);
        full->preview.Play(false);
        Render(344 * 2, 0.25f);
    }
}

TEST_F(StudioIdleTracks, TracksRestingWhileStoppedWakeAfterBlocksOfAnotherLength)
{
    // Stopped with nothing armed, every track rests and the studio stops looking at them; a
    // shorter block, and then the usual length again, must not leave one asleep.
    auto tracks = Tracks(3);
    tracks[0].attributes = "recButton=\"0\"";
    Open(tracks);
    Render(30, 0.25f);
    Render(5, 0.25f, true, 64);
    Render(5, 0.25f);
    Both([](DawMultiTrax& bridge) { bridge.Track(1).SetArm(true); });
    EXPECT_EQ(FirstSound(Render(4, 0.25f, true, 64)), 0);
    Both([](DawMultiTrax& bridge) { bridge.Track(1).SetArm(false); });
    Render(30, 0.25f, true, 64);
    Both([](DawMultiTrax& bridge) { bridge.Track(2).SetArm(true); });
    EXPECT_EQ(FirstSound(Render(4, 0.25f)), 0);
}

TEST_F(StudioIdleTracks, MetersLeftUnreadRestAtZeroAndReadRightFromTheBlockAfterTheFirstRead)
{
    // The armed track plays the instrument; a view shows its meter only from the middle on.
    Open(Tracks(3));
    Render(600, 0.25f, false);
    EXPECT_GT(full->bridge->Track(0).Level(), 0.4f);
    EXPECT_EQ(skipping->bridge->Track(0).Level(), 0.0f) << "nobody read the meter: it stands at rest";
    Render(1, 0.25f, false);
    EXPECT_EQ(skipping->bridge->Track(0).Level(), full->bridge->Track(0).Level());
    Render(20, 0.25f);
}

TEST_F(StudioIdleTracks, SendSwitchedOnWhileTheMasterRestsReachesItsEffect)
{
    Open(ClipOnTrackOne());
    Render(10);
    // A reverb on the first send, fed from the track whose clip comes next.
    Both([](DawMultiTrax& bridge) {
        bridge.SetMasterParam(0, 5, 1.0f);
        bridge.Track(1).SetSend1(0.8f);
        bridge.TransportPlay();
    });
    const auto heard = Render(kClipFrames / kBlock + 400);
    EXPECT_EQ(FirstSound(heard), kClipStart);
    // Off again: the master goes back to rest once nothing more is queued for it.
    Both([](DawMultiTrax& bridge) { bridge.SetMasterParam(0, 5, 0.0f); });
    Render(50);
}

TEST_F(StudioIdleTracks, MixerChangesOnAnIdleTrackCarryOverToItsNextSound)
{
    // Fader, pan, EQ and mute moved while the track has nothing to play: the clip then starts
    // from where the ramps and the EQ would have come to.
    Open(ClipOnTrackOne());
    Render(3);
    Both([](DawMultiTrax& bridge) {
        auto& track = bridge.Track(1);
        track.SetVolume(0.4f);
        track.SetPan(0.2f);
        track.SetEqLow(0.8f);
        track.SetEqHi(0.1f);
        bridge.TransportPlay();
    });
    Render(2);
    Both([](DawMultiTrax& bridge) { bridge.Track(1).SetVolume(0.9f); });
    EXPECT_EQ(FirstSound(Render(kClipFrames / kBlock + 200)), kClipStart - 2 * kBlock);
}

TEST_F(StudioIdleTracks, FrozenTrackPlaysItsFrozenRenderWhenReached)
{
    auto tracks = Tracks(3);
    tracks[0].attributes = "recButton=\"0\"";
    tracks[1] = {"fxButton=\"1\"", "<AUDIOFREEZECLIP id=\"F1\" name=\"freeze\" audioFile=\"a.wav\" playStartSample=\"" +
                                       std::to_string(kClipStart) + "\" waveStartSample=\"0\" waveEndSample=\"" +
                                       std::to_string(kClipFrames) + "\" totalLength=\"" + std::to_string(kClipFrames) +
                                       "\" amplitude=\"1.0\" fadeInSample=\"0\"" + " fadeOutSample=\"" +
                                       std::to_string(kClipFrames) + "\"/>"};
    Open(tracks);
    Both([](DawMultiTrax& bridge) { bridge.TransportPlay(); });
    EXPECT_EQ(FirstSound(Render(kClipStart / kBlock + 10)), kClipStart);
}

} // namespace
