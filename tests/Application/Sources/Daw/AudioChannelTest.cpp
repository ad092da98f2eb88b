// The audio track's node on its own, with a fake bridge (the rig halves the signal, the demo
// song is a constant) and a real transport: what each setting of the
// track makes of a constant instrument input, the ramps, the clip and frozen sources, the
// two layouts, and silent blocks, which skip the arithmetic on zeros but nothing audible.

#include "Application/Sources/Catalogue/EngineParameterMapper.h"
#include "Application/Sources/Daw/MasterFx/OctoTrack/OctoWrapper.h"
#include "Application/Sources/Daw/MasterFx/QuattroTrack/QuattroWrapper.h"
#include "Application/Sources/Daw/Nodes/AudioChannel.h"
#include "Application/Sources/Daw/FakeChannelHost.h"
#include "Application/Sources/Daw/MixerRows.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "DAW/Transport.h"
#include "Dorvek/FX/TWMO/MasterEq/TWMO_MasterEq_Stereo.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;

// The node is prepared for this block size and rendered with it, so a ramp over one block lasts 64
// frames.
constexpr int kFrames = 64;
constexpr float kInput = 0.5f;
// The gain of each side at centre pan, about 0.7071, against 1 for the side panned to fully. The
// input of 0.5 therefore comes out at about 0.3536 on both sides.
const float kCentre = std::sqrt(0.5f);

// The tolerance of a level within 0.01 dB (the unity fader position is 0.0007 dB high).
float HundredthDb(float expected) { return std::abs(expected) * 0.00116f + 1e-6f; }

// Channels 0 and 1 carry the track's left and right, and the tests read the second send on 4 and
// 5. At() takes the last frame by default, where a ramp over the block is nearly finished.
struct Block {
    juce::AudioBuffer<float> buffer{6, kFrames};
    float At(int channel, int frame = kFrames - 1) const { return buffer.getSample(channel, frame); }
};

// Holds one track with what its node needs: a project on disk, a rig wrapper for the chosen
// layout, the fake bridge and a transport. A test sets properties and clips first, and the first
// Render() or Channel() then builds the node. Later changes through Set() reach a node that is
// already running.
class ChannelFixture {
public:
    explicit ChannelFixture(bool tablet, const std::string& version = "1.0.1")
    {
        project = std::make_unique<Project>(juce::File((folder / "Song.daw").string()), ".daw");
        // The setup passes no undo manager here or below, so none of it enters the undo history.
        // Only the edit test records something that can be undone.
        project->getProjectRoot().setProperty(Ids::projectVersion, juce::String(version), nullptr);
        // AddClip() writes its WAV files here, so the folder has to exist before the first clip.
        std::filesystem::create_directories(folder / "Audio");
        track = project->createNewItem(Ids::PROCESSOR, "Channel");
        auto& node = track.getNode();
        // The starting point of each test: armed, monitored even during playback, fx off, pan at
        // centre, the fader at unity and the equaliser knobs in the middle. Mute, solo and the
        // sends are left unset, so a test names just what it changes.
        for (const auto& [name, value] :
             std::initializer_list<std::pair<juce::Identifier, juce::var>>{{Ids::filterId, 9},
                                                                           {Ids::numChannels, 2},
                                                                           {Ids::channelType, 9},
                                                                           {Ids::volumeFader, 0.7273},
                                                                           {Ids::panSlider, 0.5},
                                                                           {Ids::recButton, 1},
                                                                           {Ids::monitorButton, 1},
                                                                           {Ids::monitorDuringPlayback, 1},
                                                                           {Ids::fxButton, 0},
                                                                           {Ids::eqLowKnob, 0.5},
                                                                           {Ids::eqMidKnob, 0.5},
                                                                           {Ids::eqHiKnob, 0.5}})
            node.setProperty(name, value, nullptr);
        project->getMainGroup().addChild(track, 0, false);
        // The layout follows from the wrapper: the Octo one stands for the tablet and the Quattro
        // one for the phone. The bridge is built on the wrapper, so this choice comes before it.
        if (tablet)
            wrapper = std::make_unique<OctoTrack::OctoWrapper>(Project::Item{}, *defaults);
        else
            wrapper = std::make_unique<QuattroTrack::QuattroWrapper>(Project::Item{});
        bridge = std::make_unique<FakeChannelHost>(*wrapper);
    }

    // Made once the track's properties and clips are in place.
    AudioChannel& Channel()
    {
        // Building on first use lets a test finish the track beforehand. Each later call returns
        // the same node, which keeps its ramps and filter state from block to block.
        if (!channel) {
            channel = std::make_unique<AudioChannel>(9, track, nullptr);
            channel->setTransport(&transport);
            channel->prepareToPlay(44100.0, kFrames);
            channel->setMultiTrax(bridge.get());
        }
        return *channel;
    }
    void Set(const juce::Identifier& name, const juce::var& value)
    {
        track.getNode().setProperty(name, value, nullptr);
    }
    // A clip of constant level at the given start, as an AUDIOCLIP or AUDIOFREEZECLIP child.
    void AddClip(const juce::Identifier& type, const std::string& file, float level, const std::string& start)
    {
        // 4,096 frames last for 64 blocks, far more than the tests with constant clips render.
        AddClip(type, file, std::vector<float>(4096, level), start);
    }
    // A clip of the whole take at the given start, without fades.
    void AddClip(const juce::Identifier& type, const std::string& file, const std::vector<float>& take,
                 const std::string& start)
    {
        ASSERT_TRUE(DawTest::WriteWav(folder / "Audio" / file, {take}, 24));
        const auto length = static_cast<juce::int64>(take.size());
        auto clip = project->createNewItem(type, file);
        // The fade-in ends at offset 0 and the fade-out begins at the clip's full length, so
        // neither shapes the sound. The start is stored as text, which lets a test pass a
        // fractional position such as "10.7".
        for (const auto& [name, value] :
             std::initializer_list<std::pair<juce::Identifier, juce::var>>{{Ids::clipId, ++clips},
                                                                           {Ids::audioFile, juce::String(file)},
                                                                           {Ids::playStartSample, juce::String(start)},
                                                                           {Ids::waveStartSample, 0},
                                                                           {Ids::waveEndSample, length},
                                                                           {Ids::totalLength, length},
                                                                           {Ids::amplitude, 1.0},
                                                                           {Ids::fadeInSample, 0},
                                                                           {Ids::fadeOutSample, length}})
            clip.getNode().setProperty(name, value, nullptr);
        // Index -1 appends, so the first clip added is child 0 of the track.
        track.addChild(clip, -1, false);
    }
    Block Render(float input = kInput)
    {
        Block block;
        // Only the first pair gets the input. The other four channels start at zero, so whatever a
        // send channel holds afterwards was written during the render.
        for (int c = 0; c < 6; ++c)
            for (int i = 0; i < kFrames; ++i)
                block.buffer.setSample(c, i, c < 2 ? input : 0.0f);
        juce::MidiBuffer midi;
        // The node renders before the transport moves on, so the first block after play() covers
        // timeline frames 0 to 63. Swapped, the clip tests would hear everything one block early.
        Channel().processBlock(block.buffer, midi);
        transport.processBlock(block.buffer, midi);
        return block;
    }
    // The second block: the fader has ramped up from silence in the first.
    Block Settled(float input = kInput)
    {
        Render(input);
        return Render(input);
    }

    // Members are destroyed in reverse order: the node goes first, then the transport, bridge,
    // wrapper and project, and the message loop last. Moving a declaration can leave one of them
    // using something already gone.
    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    std::unique_ptr<Project> project;
    Project::Item track;
    std::unique_ptr<MasterFxWrapper> wrapper;
    std::unique_ptr<FakeChannelHost> bridge;
    Vorn::DAW::Transport transport;
    std::unique_ptr<AudioChannel> channel;
    int clips = 0;
};

struct Case {
    const char* name;
    // Runs on a fresh fixture before its first render, so the node starts out with the setting and
    // only the opening ramp has to pass.
    std::function<void(ChannelFixture&)> setUp;
    float left, right; // at the end of the second block
};

TEST(AudioChannel, EachTrackSettingShapesTheArmedInputAsTheMixerPromises)
{
    // With monitoring during playback off, a rolling transport silences the input, so only the
    // punch window can open it. The two blocks rendered from 0, 1200 or 2200 span 128 frames, for
    // example 1200 to 1327, and stay on one side of the points at 1000 and 2000.
    const auto playRecordingWithPunch = [](ChannelFixture& f, int position) {
        f.Set(Ids::monitorDuringPlayback, 0);
        f.transport.setPunchEnabled(true);
        f.transport.setRightLocator(1000); // punch in
        f.transport.setLeftLocator(2000);  // punch out
        f.transport.setPositionInFrames(position);
        f.transport.play();
        f.transport.enableRecording(true);
    };
    // The rig halves the signal before the pan, so fx on gives 0.5 * 0.5 * 0.7071 = 0.1768. Where
    // the demo plays, its level stands alone: any input mixed in would raise the result.
    const Case cases[] = {
        {"centre pan, unity fader", [](ChannelFixture&) {}, kInput * kCentre, kInput * kCentre},
        {"pan hard left", [](ChannelFixture& f) { f.Set(Ids::panSlider, 0.0); }, kInput, 0.0f},
        {"pan hard right", [](ChannelFixture& f) { f.Set(Ids::panSlider, 1.0); }, 0.0f, kInput},
        {"muted", [](ChannelFixture& f) { f.Set(Ids::muteButton, 1); }, 0.0f, 0.0f},
        {"muted by another solo", [](ChannelFixture& f) { f.Set(Ids::mutedBySolo, 1); }, 0.0f, 0.0f},
        {"solo on a muted track",
         [](ChannelFixture& f) {
             // Both flags are set on the same track, and solo has to win over mute.
             f.Set(Ids::muteButton, 1);
             f.Set(Ids::soloButton, 1);
         },
         kInput * kCentre, kInput * kCentre},
        {"fx on runs the rig", [](ChannelFixture& f) { f.Set(Ids::fxButton, 1); }, 0.5f * kInput * kCentre,
         0.5f * kInput * kCentre},
        {"monitor off", [](ChannelFixture& f) { f.Set(Ids::monitorButton, 0); }, 0.0f, 0.0f},
        {"monitor off while the demo plays: the demo only",
         [](ChannelFixture& f) {
             f.Set(Ids::monitorButton, 0);
             f.bridge->demoPlaying = true;
         },
         FakeChannelHost::kDemo * kCentre, FakeChannelHost::kDemo * kCentre},
        {"monitor on while the demo plays: the demo only", [](ChannelFixture& f) { f.bridge->demoPlaying = true; },
         FakeChannelHost::kDemo * kCentre, FakeChannelHost::kDemo * kCentre},
        {"not armed", [](ChannelFixture& f) { f.Set(Ids::recButton, 0); }, 0.0f, 0.0f},
        {"no monitoring during playback, playing",
         [](ChannelFixture& f) {
             f.Set(Ids::monitorDuringPlayback, 0);
             f.transport.play();
         },
         0.0f, 0.0f},
        {"punch, before the punch-in", [&](ChannelFixture& f) { playRecordingWithPunch(f, 0); }, 0.0f, 0.0f},
        {"punch, inside the window", [&](ChannelFixture& f) { playRecordingWithPunch(f, 1200); }, kInput * kCentre,
         kInput * kCentre},
        {"punch, after the punch-out", [&](ChannelFixture& f) { playRecordingWithPunch(f, 2200); }, 0.0f, 0.0f},
    };
    for (bool tablet : {true, false})
        for (const auto& c : cases) {
            // A new fixture for each case keeps transport, bridge and ramps from carrying over
            // into the next.
            ChannelFixture f(tablet);
            c.setUp(f);
            const auto block = f.Settled();
            EXPECT_NEAR(block.At(0), c.left, HundredthDb(c.left)) << c.name << (tablet ? " tablet" : " phone");
            EXPECT_NEAR(block.At(1), c.right, HundredthDb(c.right)) << c.name << (tablet ? " tablet" : " phone");
        }
}

TEST(AudioChannel, ADemoSongStartedOrStoppedWhileArmedChangesWhatIsHeardFromTheFirstFrame)
{
    for (int monitor : {1, 0}) {
        ChannelFixture f(false);
        f.Set(Ids::monitorButton, monitor);
        // Two blocks get the opening ramp out of the way, so a change within the next block can
        // only come from the demo switch.
        f.Settled();
        f.bridge->demoPlaying = true;
        const auto demo = f.Render();
        f.bridge->demoPlaying = false;
        const auto input = f.Render();
        const float heardInput = monitor != 0 ? kInput * kCentre : 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < kFrames; ++i) {
                // Each frame is checked, the first included: the switch between input and demo
                // must be immediate, not a ramp like a fader move.
                ASSERT_NEAR(demo.At(c, i), FakeChannelHost::kDemo * kCentre, HundredthDb(FakeChannelHost::kDemo))
                    << "monitor " << monitor << " side " << c << " frame " << i;
                // The tolerance follows the full input, about 0.0006, even where silence is
                // expected.
                ASSERT_NEAR(input.At(c, i), heardInput, HundredthDb(kInput))
                    << "monitor " << monitor << " side " << c << " frame " << i;
            }
    }
}

TEST(AudioChannel, PanAndFaderChangesRampLinearlyOverOneBlock)
{
    ChannelFixture f(true);
    f.Set(Ids::panSlider, 0.0);
    f.Settled();
    f.Set(Ids::panSlider, 1.0);
    const auto pan = f.Render();
    for (int i = 0; i < kFrames; ++i) {
        // The ramp leaves from the old gain at frame 0 and stands at 63/64 on the last frame, so
        // the new gain is first complete in the next block. The gains move in a straight line, not
        // along the pan law: at frame 32 both sides are at 0.25, where a settled centre pan would
        // give 0.3536.
        const float t = static_cast<float>(i) / kFrames;
        ASSERT_NEAR(pan.At(0, i), kInput * (1.0f - t), HundredthDb(kInput)) << i;
        ASSERT_NEAR(pan.At(1, i), kInput * t, HundredthDb(kInput)) << i;
    }
    // One more block at the new pan gives the steady level from which the fader ramp starts.
    const float before = f.Render().At(1);
    ASSERT_NEAR(before, kInput, HundredthDb(kInput));
    f.Set(Ids::volumeFader, 0.3);
    const auto lower = f.Render();
    const float after = f.Render().At(1);
    // Makes sure the fader really lowered the level. With equal ends the ramp check below would
    // accept a flat line.
    ASSERT_LT(after, before * 0.5f);
    for (int i = 0; i < kFrames; ++i)
        ASSERT_NEAR(lower.At(1, i), before + (after - before) * static_cast<float>(i) / kFrames, 1e-5f) << i;
}

TEST(AudioChannel, ClipsFrozenRendersAndRecordingDecideWhatATrackPlays)
{
    struct ClipCase {
        const char* name;
        std::function<void(ChannelFixture&)> setUp;
        float expected; // left, at the end of the second block
    };
    // The dry clip is at 0.2 and the frozen one at 0.4, so the level tells which source played:
    // 0.1414 or 0.2828 after the centre pan.
    const ClipCase cases[] = {
        {"fx off plays the clips", [](ChannelFixture& f) { f.Set(Ids::fxButton, 0); }, 0.2f * kCentre},
        {"fx on plays the frozen render", [](ChannelFixture& f) { f.Set(Ids::fxButton, 1); }, 0.4f * kCentre},
        {"armed and recording without punch: the clips are silent",
         [](ChannelFixture& f) {
             f.Set(Ids::recButton, 1);
             f.Set(Ids::monitorButton, 0);
             f.transport.enableRecording(true);
         },
         0.0f},
        {"armed and not recording: the clips through the track",
         [](ChannelFixture& f) {
             f.Set(Ids::recButton, 1);
             f.Set(Ids::monitorButton, 0);
         },
         0.2f * kCentre},
    };
    for (const auto& c : cases) {
        ChannelFixture f(true);
        // Disarmed by default, so the clips are heard alone. The recording cases arm the track
        // again in their setUp.
        f.Set(Ids::recButton, 0);
        f.AddClip(Ids::AUDIOCLIP, "dry.wav", 0.2f, "0");
        f.AddClip(Ids::AUDIOFREEZECLIP, "Track9Freeze.wav", 0.4f, "0");
        c.setUp(f);
        // Builds the node with its clips in place before the transport starts.
        f.Channel();
        f.transport.play();
        // The input is silent, so anything heard comes from a clip. The second block reads
        // timeline frames 64 to 127, well inside both clips.
        EXPECT_NEAR(f.Settled(0.0f).At(0), c.expected, 1e-4f) << c.name;
    }

    ChannelFixture noFreeze(true);
    noFreeze.Set(Ids::recButton, 0);
    noFreeze.Set(Ids::fxButton, 1);
    // Only a dry clip is present. With fx on it must not stand in for the missing render, hence
    // the exact zero.
    noFreeze.AddClip(Ids::AUDIOCLIP, "dry.wav", 0.2f, "0");
    noFreeze.transport.play();
    EXPECT_EQ(noFreeze.Settled(0.0f).At(0), 0.0f) << "fx on without a frozen render is silent";
}

TEST(AudioChannel, AFirstVersionProjectPlaysFractionalPositionsTruncated)
{
    ChannelFixture f(true, "1.0.0");
    f.Set(Ids::recButton, 0);
    // The start 10.7 becomes frame 10: frame 9 is silent and frame 10 already has the full 0.1414.
    // Rounding to 11 would leave frame 10 silent and fail.
    f.AddClip(Ids::AUDIOCLIP, "dry.wav", 0.2f, "10.7");
    f.Render(0.0f); // the fader ramps up while stopped
    f.transport.play();
    const auto first = f.Render(0.0f);
    EXPECT_EQ(first.At(0, 9), 0.0f);
    EXPECT_NEAR(first.At(0, 10), 0.2f * kCentre, 1e-4f);
}

TEST(AudioChannel, ThePhoneLayoutHasNoChannelEqAndNoSecondSend)
{
    for (bool tablet : {true, false}) {
        ChannelFixture f(tablet);
        f.Set(Ids::auxFader2, 1.0);
        f.Set(Ids::eqLowKnob, 1.0); // the low band at full boost lifts a constant signal
        const auto block = f.Settled();
        if (tablet) {
            // The threshold is 0.5303, half as much again as the 0.3536 of a flat equaliser, so a
            // small level error cannot pass for the boost.
            EXPECT_GT(block.At(0), kInput * kCentre * 1.5f);
            EXPECT_GT(std::abs(block.At(4)), 0.1f);
        } else {
            // The same two properties are set on the phone track, yet the level stays that of a
            // flat equaliser and the second send is exactly zero.
            EXPECT_NEAR(block.At(0), kInput * kCentre, HundredthDb(kInput));
            EXPECT_EQ(block.At(4), 0.0f);
            EXPECT_EQ(block.At(5), 0.0f);
        }
    }
}

TEST(AudioChannel, ASettingMovedWhileTheTrackIsSilentHoldsFromTheNextSoundWithoutARamp)
{
    const struct {
        const char* name;
        juce::Identifier property;
        double value;
    } moves[] = {{"fader down", Ids::volumeFader, 0.3},
                 {"pan hard left", Ids::panSlider, 0.0},
                 {"first send up", Ids::auxFader1, 1.0},
                 {"second send up", Ids::auxFader2, 1.0}};
    for (bool tablet : {true, false})
        for (const auto& move : moves) {
            const std::string name = std::string(move.name) + (tablet ? " tablet" : " phone");
            ChannelFixture moved(tablet);
            moved.Settled();
            moved.Set(move.property, move.value);
            // One silent block after the move is enough for the new gains to take hold. If the
            // node skipped that update along with the arithmetic, the next sound would ramp from
            // the old setting.
            const auto silent = moved.Render(0.0f);
            for (int c = 0; c < 6; ++c)
                ASSERT_EQ(silent.buffer.getMagnitude(c, 0, kFrames), 0.0f) << name << " channel " << c;
            const auto sound = moved.Render();

            // The reference has the setting from the start, and its second block is past the
            // opening ramp. Comparing whole blocks on all six channels exposes a leftover ramp at
            // the first frames.
            ChannelFixture reference(tablet);
            reference.Set(move.property, move.value);
            const auto settled = reference.Settled();
            for (int c = 0; c < 6; ++c)
                for (int i = 0; i < kFrames; ++i)
                    ASSERT_NEAR(sound.At(c, i), settled.At(c, i), 1e-6f) << name << " channel " << c << " frame " << i;
        }
}

TEST(AudioChannel, TheChannelEqRingsOutAfterTheSoundStopsAsTheEqAloneMakesIt)
{
    ChannelFixture f(true);
    f.Set(Ids::eqLowKnob, 1.0);
    f.Set(Ids::eqMidKnob, 0.8);
    f.Channel();
    // Takes values from the same wrapper rows as the layout under test, so the standalone
    // equaliser gets DSP values rather than knob positions.
    const auto dsp = [&f](int row, float position) {
        return EngineParameterMapper::UIToDspValue(f.wrapper->ParamInfo(row), position);
    };
    Vorn::Dorvek::FX::TWMO::MasterEq::Stereo eq;
    eq.Initialize();
    eq.SetSampleRate(44100.0f);
    eq.SetMaxBufferSize(kFrames);
    eq.GainLow(dsp(MixerRows::kEqLow, 1.0f));
    eq.GainMid(dsp(MixerRows::kEqMid, 0.8f));
    eq.GainHi(dsp(MixerRows::kEqHigh, 0.5f));
    // The fader's own value is used instead of 1, because its small offset from unity would exceed
    // the relative tolerance of 1e-5 below.
    const float gain = dsp(MixerRows::kVolume, 0.7273f) * kCentre;

    // Four blocks of the constant input, then silence: the fader ramps up in the first.
    for (int b = 0; b < 8; ++b) {
        const float input = b < 4 ? kInput : 0.0f;
        std::vector<float> left(kFrames, input), right(kFrames, input);
        // Input and output point to the same buffers, so the equaliser works in place and left and
        // right hold its result afterwards.
        const float* in[2] = {left.data(), right.data()};
        float* out[2] = {left.data(), right.data()};
        eq.Process(in, out, kFrames);
        const auto block = f.Render(input);
        // The first block is processed by both sides, so their filter states stay in step, but not
        // compared, since the node's fader is still ramping.
        if (b == 0)
            continue;
        // Block 4 is the first with silent input. The reference must still be ringing there, or
        // the comparisons that follow would only match silence with silence.
        if (b == 4) {
            ASSERT_GT(std::abs(left[0]), 0.01f) << "the boosted bands ring after a step";
        }
        for (int i = 0; i < kFrames; ++i) {
            const float expected = left[static_cast<std::size_t>(i)] * gain;
            // The tail decays, so the tolerance shrinks with it down to a floor of 1e-9. A tail
            // cut short by the silent-block shortcut fails here.
            ASSERT_NEAR(block.At(0, i), expected, std::abs(expected) * 1e-5f + 1e-9f) << "block " << b << " " << i;
            ASSERT_NEAR(block.At(1, i), expected, std::abs(expected) * 1e-5f + 1e-9f) << "block " << b << " " << i;
        }
    }
    eq.Deinitialize();
}

// What a clip plays, as its item says: where it starts on the timeline, the span of the take
// it plays, its gain and where its fades end and begin (offsets from its start).
struct Span {
    juce::int64 playStart, waveStart, waveEnd, fadeIn, fadeOut;
    double amplitude;
};

// The gain a linear fade law gives the clip at timeline frame t: rising from 0 at the clip's
// start to its amplitude where the fade-in ends, falling from where the fade-out begins to 0
// at its end; nothing outside the clip.
double LawGain(const Span& span, juce::int64 t)
{
    // The length comes from the span of the take. With the start trimmed by 500 the clip runs from
    // 1140 to 1140 + 2000 - 500 = 2640, the same end as the untouched one.
    const auto start = span.playStart, end = span.playStart + span.waveEnd - span.waveStart;
    if (t < start || t >= end)
        return 0.0;
    double gain = span.amplitude;
    // A fade-in of 0 never enters this branch, so there is no division by zero. With 1,000 frames
    // from 640, frame 1140 has half the amplitude.
    if (t < start + span.fadeIn)
        gain *= static_cast<double>(t - start) / static_cast<double>(span.fadeIn);
    // When the fade-out starts at the clip's end, the range check above has already returned,
    // which also rules out a zero divisor. With the start at offset 1230 the fade covers 1870 to
    // 2640, and frame 2255 has 385 / 770 = 0.5.
    if (t >= start + span.fadeOut)
        gain *= static_cast<double>(end - t) / static_cast<double>(end - start - span.fadeOut);
    return gain;
}

TEST(AudioChannel, ClipEditsMadeWhilePlayingAreHeardFromTheNextBlockAsTheyShapeTheClip)
{
    // A rising take (every frame tells which one plays), the clip at frame 640 (block 10);
    // the edit lands after 4 blocks of playback. Block edges (64 frames) fall inside the
    // fades, so their ends must not be smoothed over a block.
    std::vector<float> take(2000);
    // The take rises by 0.0002 a frame, about 0.00014 after the pan and 0.00007 at half gain. That
    // stays above the tolerance of 2e-5, so playing one frame early or late fails.
    for (std::size_t i = 0; i < take.size(); ++i)
        take[i] = 0.1f + 0.4f * static_cast<float>(i) / 2000.0f;
    // The untouched clip has to stay first: it supplies the track gain for the others and is the
    // expected result of the undone move.
    const struct {
        const char* name;
        Span span;
        bool undone = false; // the edit, then an undo of it
    } edits[] = {
        // play start, wave start and end, fade-in end, fade-out start, amplitude
        {"untouched", {640, 0, 2000, 0, 2000, 1.0}, false},
        {"moved 300 frames later", {940, 0, 2000, 0, 2000, 1.0}, false},
        {"start trimmed by 500", {1140, 500, 2000, 0, 1500, 1.0}, false},
        {"end trimmed by 500", {640, 0, 1500, 0, 1500, 1.0}, false},
        {"fade-in over 1,000 frames", {640, 0, 2000, 1000, 2000, 1.0}, false},
        {"fade-out over the last 770 frames", {640, 0, 2000, 0, 1230, 1.0}, false},
        {"gain halved", {640, 0, 2000, 0, 2000, 0.5}, false},
        {"moved, then the move undone", {940, 0, 2000, 0, 2000, 1.0}, true},
    };
    // 50 blocks make 3,200 frames, past the latest clip end at 940 + 2000 = 2940, so the silence
    // after the clip is checked too.
    constexpr int kBlocks = 50;
    float trackGain = 0.0f; // the fader and the centre pan, as the untouched clip shows it
    for (const auto& edit : edits) {
        ChannelFixture f(false);
        f.Set(Ids::recButton, 0);
        f.AddClip(Ids::AUDIOCLIP, "rising.wav", take, "640");
        f.Render(0.0f); // the fader ramps up while stopped
        f.transport.play();
        std::vector<float> heard;
        for (int b = 0; b < kBlocks; ++b) {
            // The edit lands at timeline frame 256, before the clip begins at 640, so the whole
            // edited clip can be compared.
            if (b == 4) {
                auto clip = f.track.getChild(0).getNode();
                auto* undo = f.project->getUndoManager();
                // Opens a transaction so that the property changes below belong together and a
                // single undo takes them all back.
                f.project->newTransaction("Edit Clip");
                const auto& s = edit.span;
                const auto end = s.playStart + s.waveEnd - s.waveStart;
                for (const auto& [name, value] :
                     std::initializer_list<std::pair<juce::Identifier, juce::var>>{{Ids::playStartSample, s.playStart},
                                                                                   {Ids::playEndSample, end},
                                                                                   {Ids::waveStartSample, s.waveStart},
                                                                                   {Ids::waveEndSample, s.waveEnd},
                                                                                   {Ids::fadeInSample, s.fadeIn},
                                                                                   {Ids::fadeOutSample, s.fadeOut},
                                                                                   {Ids::amplitude, s.amplitude}})
                    clip.setProperty(name, value, undo);
                if (edit.undone)
                    undo->undo();
            }
            const auto block = f.Render(0.0f);
            // Playback starts at frame 0 and the blocks are joined in order, so the index into
            // heard is the timeline frame.
            heard.insert(heard.end(), block.buffer.getReadPointer(0), block.buffer.getReadPointer(0) + kFrames);
        }
        // Zero means not measured yet. The first frame of the untouched clip, 640, plays take[0],
        // so the ratio is the gain of fader and pan.
        if (trackGain == 0.0f) {
            trackGain = heard[640] / take[0];
            EXPECT_NEAR(trackGain, kCentre, HundredthDb(kCentre));
        }
        const Span played = edit.undone ? edits[0].span : edit.span;
        for (int t = 0; t < kBlocks * kFrames; ++t) {
            const double gain = LawGain(played, t);
            // Turns a timeline frame into a take frame: for the trimmed start, 1140 - 1140 + 500 =
            // 500. Before the clip the unsigned result can wrap, so it is used only where the gain
            // is above zero, which means inside the clip.
            const auto from = static_cast<std::size_t>(t - played.playStart + played.waveStart);
            const double expected = gain > 0.0 ? take[from] * gain * trackGain : 0.0;
            ASSERT_NEAR(heard[static_cast<std::size_t>(t)], expected, 2e-5) << edit.name << ", frame " << t;
        }
    }
}

} // namespace
