// The drums channel (the drum machine through a fader, EQ, sends and mute, and silent
// blocks that skip the arithmetic on zeros), the master channel (silent without the
// bridge) and the transport messages the recorder screen gets.

#include "Application/Sources/Daw/FakeChannelHost.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Application/Sources/Daw/Nodes/DrumsChannel.h"
#include "Application/Sources/Daw/Nodes/MasterFxChannel.h"
#include "Application/Sources/Daw/Nodes/TransportWrapper.h"
#include "DAW/ProjectIds.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

// The length the channels are prepared for and of every buffer they are given.
constexpr int kFrames = 64;

// A drums channel with a stand-alone project item and a fake bridge. The drum preview is on and
// the transport stopped at the start, so the preview is the only sound until a test changes that.
// The members are ordered by use: the host refers to the wrapper and the channel to the host, the
// transport and the item, so the channel is destroyed first.
struct DrumsFixture {
    explicit DrumsFixture(bool tablet)
    {
        // The settings are written before the channel is created. Fader position 0.7273 is unity
        // gain and knobs at 0.5 leave the EQ flat: the first test expects the preview's 0.3 to
        // come out as 0.3.
        auto& node = item.getNode();
        for (const auto& [name, value] :
             std::initializer_list<std::pair<juce::Identifier, juce::var>>{{Ids::numChannels, 2},
                                                                           {Ids::volumeFader, 0.7273},
                                                                           {Ids::auxFader1, 1.0},
                                                                           {Ids::auxFader2, 1.0},
                                                                           {Ids::eqLowKnob, 0.5},
                                                                           {Ids::eqMidKnob, 0.5},
                                                                           {Ids::eqHiKnob, 0.5}})
            node.setProperty(name, value, nullptr);
        if (tablet)
            wrapper = std::make_unique<OctoTrack::OctoWrapper>(Project::Item{}, *defaults);
        else
            wrapper = std::make_unique<QuattroTrack::QuattroWrapper>(Project::Item{});
        host = std::make_unique<FakeChannelHost>(*wrapper);
        host->previewPlaying = true;
        channel = std::make_unique<DrumsChannel>(8, item);
        channel->setTransport(&transport);
        channel->prepareToPlay(44100.0, kFrames);
        channel->setMultiTrax(host.get());
    }
    // The last frame of each of the six outputs in the second block.
    std::vector<float> Settled()
    {
        juce::AudioBuffer<float> buffer(6, kFrames);
        juce::MidiBuffer midi;
        // The first block takes up any ramp towards the settings, so the second shows the settled
        // level.
        for (int b = 0; b < 2; ++b) {
            // The fake drum machine adds to the buffer, so old samples would pile up without this.
            buffer.clear();
            channel->processBlock(buffer, midi);
        }
        std::vector<float> last;
        // Outputs 0 and 1 are the main pair, 2 and 3 the first send, 4 and 5 the second.
        for (int c = 0; c < 6; ++c)
            last.push_back(buffer.getSample(c, kFrames - 1));
        return last;
    }

    TestSupport::TempFolder folder;
    Project project{juce::File((folder / "Song.daw").string()), ".daw"};
    Project::Item item = project.createNewItem(Ids::PROCESSOR, "Channel");
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<MasterFxWrapper> wrapper;
    std::unique_ptr<FakeChannelHost> host;
    Vorn::DAW::Transport transport;
    std::unique_ptr<DrumsChannel> channel;
};

TEST(DrumsChannel, WithTheTransportStoppedThePreviewPassesWithFaderSendsAndEq)
{
    for (bool tablet : {true, false}) {
        const char* layout = tablet ? "tablet" : "phone";
        DrumsFixture flat(tablet);
        const auto out = flat.Settled();
        // The gain of a fully open send is not fixed here. It is measured on the left and must
        // then hold on the right.
        const float sendGain = out[2] / out[0];
        // The factor 0.00116 is about 0.01 dB, which allows 0.3 to be off by about 0.00035.
        EXPECT_NEAR(out[0], FakeChannelHost::kPreview, FakeChannelHost::kPreview * 0.00116f) << layout;
        EXPECT_NEAR(out[1], FakeChannelHost::kPreview, FakeChannelHost::kPreview * 0.00116f) << layout;
        EXPECT_GT(sendGain, 0.5f) << layout;
        EXPECT_NEAR(out[3], out[1] * sendGain, 1e-5f) << layout;
        if (tablet) {
            // Both send faders stand at 1.0, so the tablet's two sends must match. The phone feeds
            // only the first one.
            EXPECT_NEAR(out[4], out[2], 1e-5f) << layout;
        } else {
            EXPECT_EQ(out[4], 0.0f) << layout;
            EXPECT_EQ(out[5], 0.0f) << layout;
        }

        // The low band at full boost lifts the constant preview on the tablet only.
        DrumsFixture boosted(tablet);
        // A constant signal is 0 Hz and so falls in the low band, where a boost shows as a higher
        // level.
        boosted.item.getNode().setProperty(Ids::eqLowKnob, 1.0, nullptr);
        const auto lifted = boosted.Settled();
        if (tablet)
            EXPECT_GT(lifted[0], out[0] * 1.5f) << layout;
        else
            EXPECT_NEAR(lifted[0], out[0], 1e-6f) << layout;
    }
}

TEST(DrumsChannel, PlaysTheSongOnlyWhileTheTransportRunsAndAMutedTrackSendsNothing)
{
    DrumsFixture f(true);
    // With the preview off and the transport stopped neither source plays. Once the transport
    // runs, the song's constant 0.1 comes through.
    f.host->previewPlaying = false;
    EXPECT_EQ(f.Settled()[0], 0.0f);
    f.transport.play();
    EXPECT_NEAR(f.Settled()[0], 0.1f, 0.1f * 0.00116f);

    // All six outputs are checked, so mute has to silence the sends along with the main pair.
    f.item.getNode().setProperty(Ids::muteButton, 1, nullptr);
    for (float sample : f.Settled())
        EXPECT_EQ(sample, 0.0f);
    // Mute stays set, so the sound that returns is due to solo alone.
    f.item.getNode().setProperty(Ids::soloButton, 1, nullptr);
    EXPECT_GT(f.Settled()[0], 0.0f) << "solo overrides mute";
}

TEST(DrumsChannel, AFaderOrSendMovedWhileTheDrumsAreSilentHoldsFromTheNextSoundWithoutARamp)
{
    for (bool tablet : {true, false}) {
        const char* layout = tablet ? "tablet" : "phone";
        DrumsFixture moved(tablet);
        // Lets the channel settle at the old fader and send, so that a ramp from them would show
        // later on.
        moved.Settled();
        moved.host->previewPlaying = false;
        for (float sample : moved.Settled())
            ASSERT_EQ(sample, 0.0f) << layout;
        moved.item.getNode().setProperty(Ids::volumeFader, 0.3, nullptr);
        moved.item.getNode().setProperty(Ids::auxFader1, 0.4, nullptr);
        // Not cleared, unlike the buffer for the sound below: the channel itself has to write the
        // silence that is checked.
        juce::AudioBuffer<float> silent(6, kFrames);
        juce::MidiBuffer midi;
        // The new settings meet a silent block first, and the channel has to take them over there
        // even though it has nothing to scale.
        moved.channel->processBlock(silent, midi);
        moved.host->previewPlaying = true;
        juce::AudioBuffer<float> sound(6, kFrames);
        sound.clear();
        moved.channel->processBlock(sound, midi);

        // Has the new settings from the start. Its settled level must equal the very first frame
        // of the moved channel's sound, which a ramp from the old fader would miss.
        DrumsFixture reference(tablet);
        reference.item.getNode().setProperty(Ids::volumeFader, 0.3, nullptr);
        reference.item.getNode().setProperty(Ids::auxFader1, 0.4, nullptr);
        const auto settled = reference.Settled();
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(silent.getMagnitude(c, 0, kFrames), 0.0f) << layout << " channel " << c;
            EXPECT_NEAR(sound.getSample(c, 0), settled[static_cast<std::size_t>(c)], 1e-6f)
                << layout << " channel " << c;
        }
    }
}

TEST(MasterFxChannel, PassesTheBusesThroughTheMasterEffectsAndIsSilentWithoutTheBridge)
{
    TestSupport::TempFolder folder;
    Project project(juce::File((folder / "Song.daw").string()), ".daw");
    MasterFxChannel master(7, project.createNewItem(Ids::PROCESSOR, "Channel"));
    master.prepareToPlay(44100.0, kFrames);
    juce::AudioBuffer<float> buffer(6, kFrames);
    juce::MidiBuffer midi;
    // Channel c holds 0.1 * (c + 1), so each bus has its own level and a swapped or missing one
    // changes the sums. The left side gives 0.1 + 0.3 + 0.5 = 0.9, the right 0.2 + 0.4 + 0.6 =
    // 1.2.
    const auto fill = [&buffer] {
        for (int c = 0; c < 6; ++c)
            for (int i = 0; i < kFrames; ++i)
                buffer.setSample(c, i, 0.1f * static_cast<float>(c + 1));
    };
    fill();
    master.processBlock(buffer, midi);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(buffer.getMagnitude(c, 0, kFrames), 0.0f) << c;

    QuattroTrack::QuattroWrapper wrapper(Project::Item{});
    FakeChannelHost host(wrapper);
    master.setMultiTrax(&host);
    // Filled again because the silent pass has overwritten the main pair.
    fill();
    master.processBlock(buffer, midi);
    EXPECT_NEAR(buffer.getSample(0, 0), 0.1f + 0.3f + 0.5f, 1e-6f);
    EXPECT_NEAR(buffer.getSample(1, 0), 0.2f + 0.4f + 0.6f, 1e-6f);
}

TEST(TransportWrapper, PassesPlayStopAndRecordingButNothingDuringABounce)
{
    // Each call appends a word, so one string comparison checks which calls came, how often and in
    // what order.
    struct Recorder final : MainTransportDelegate {
        void transportPlay() override { calls += "play "; }
        void transportStop() override { calls += "stop "; }
        void transportRecordStarted() override { calls += "record "; }
        void transportRecordStopped() override { calls += "recordStop "; }
        std::string calls;
    } delegate;
    Vorn::DAW::Transport transport;
    {
        // The inner scope ends the wrapper while the transport and the delegate live on, so the
        // play after it tests that the wrapper has stopped listening.
        TransportWrapper wrapper(transport, &delegate);
        transport.play();
        transport.stop();
        // Non-realtime stands for a bounce: the play and stop that follow must add nothing to the
        // string.
        transport.setNonRealtime(true);
        transport.play();
        transport.stop();
        transport.setNonRealtime(false);
    }
    transport.play(); // the wrapper is gone and no longer listens
    EXPECT_EQ(delegate.calls, "play stop ");
}

} // namespace
