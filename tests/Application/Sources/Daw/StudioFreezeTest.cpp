// Freeze runs: each edited track is rendered through its own rig into its frozen clip, the
// render plays back exactly as the track played live, and a run (also one that fails)
// gives back the armed track, its rig and the interface. A failed run keeps every frozen
// clip and file as they were.

#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Support/Measure.h"
#include "Support/Signals.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Chain = Vorn::Dorvek::FX::TWMO::Engine;
using namespace StudioTest;

constexpr int kClipStart = 5000;
constexpr int kClipLength = 20000;
constexpr int kLateStart = 30000;
constexpr int kLateLength = 10000;
constexpr int kHighGainAmp = 10;
// 370 periods of the 1 kHz tone, so that the measurement leaks nothing into the harmonics.
constexpr std::size_t kWholeCycles = 441 * 37;

ino_t Inode(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Harmonics 2 to 5 of a 1 kHz tone against the tone itself.
double HarmonicRatio(std::span<const float> x)
{
    double harmonics = 0.0;
    for (int k = 2; k <= 5; ++k)
        harmonics += TestSupport::AmplitudeAt(x, 1000.0 * k);
    return harmonics / TestSupport::AmplitudeAt(x, 1000.0);
}

class StudioFreeze : public StudioRenders {
protected:
    // Track 0 armed on a clean rig; tracks 2 (a high-gain rig) and 3 (clean) edited, fx on.
    void SetUp() override
    {
        StudioRenders::SetUp();
        // A clean rig: every stomp and the amp switched off, as a stored preset keeps it.
        ASSERT_TRUE(dsp.CurrentPresetXmlLoad(RigText(), false));
        for (int section = Chain::kSectionStomp1; section <= Chain::kSectionAmp; ++section)
            dsp.DspSetParameter(section, dsp.DspGetBypassParameterForEffectInSection(section), 1.0f);
        dsp.ApplyPendingChanges();
        cleanRig = RigText();
        // A high-gain amp, switched on, its gain rows fully up.
        SelectWithDefaults(dsp, Chain::kSectionAmp, kHighGainAmp);
        dsp.DspSetParameter(Chain::kSectionAmp, dsp.DspGetBypassParameterForEffectInSection(Chain::kSectionAmp), 0.0f);
        for (int p = 0; p < dsp.DspGetParametersCount(Chain::kSectionAmp); ++p)
            if (const auto* row = dsp.GetParamDataForSection(Chain::kSectionAmp, p);
                row != nullptr && std::string(row->name).find("Gain") != std::string::npos)
                dsp.DspSetParameter(Chain::kSectionAmp, p, 1.0f);
        dsp.ApplyPendingChanges();
        highGainRig = RigText();
        ASSERT_TRUE(dsp.CurrentPresetXmlLoad(cleanRig, false));
        ASSERT_EQ(RigText(), cleanRig);

        tone = TestSupport::Sine(1000.0, 0.5, kClipLength);
        WriteClipFile("tone.wav", tone);
        WriteClipFile("late.wav", TestSupport::Sine(1000.0, 0.25, kLateLength));
        auto tracks = Tracks(8);
        tracks[2] = {"edited=\"1\"",
                     ClipXml(1, "late.wav", kLateStart, kLateLength) + ClipXml(2, "tone.wav", kClipStart, kClipLength)};
        tracks[3] = {"edited=\"1\"", ClipXml(3, "tone.wav", kClipStart, kClipLength)};
        const auto song = folder / "song";
        std::filesystem::create_directories(song);
        const std::pair<int, std::string> rigs[] = {{0, cleanRig}, {2, highGainRig}, {3, cleanRig}};
        for (const auto& [index, rig] : rigs)
            ASSERT_TRUE(
                juce::File((song / ("trackPreset" + std::to_string(index) + ".xml")).string()).replaceWithText(rig));
        Open(tracks);
    }
    std::string RigText()
    {
        CXText::Text text;
        dsp.CurrentPresetXmlSave(text);
        return text;
    }
    std::filesystem::path Frozen(int track) { return bridge->FreezeFile(track).getFullPathName().toStdString(); }
    juce::ValueTree Item(int track) { return bridge->Track(track).node->getItem().getNode(); }
    std::vector<juce::ValueTree> FrozenClips(int track)
    {
        std::vector<juce::ValueTree> clips;
        for (const auto& child : Item(track))
            if (child.hasType(Ids::AUDIOFREEZECLIP))
                clips.push_back(child);
        return clips;
    }
    bool Flag(int track, const juce::Identifier& name)
    {
        return static_cast<bool>(bridge->Track(track).GetProperty(name));
    }
    // What the studio plays from the start, live, for `frames` frames (left side).
    std::vector<float> Play(int frames)
    {
        LiveBlock(); // the faders ramp up
        bridge->SetPosition(0);
        bridge->TransportPlay();
        std::vector<float> out;
        while (static_cast<int>(out.size()) < frames) {
            const auto block = LiveBlock();
            out.insert(out.end(), block.begin(), block.end());
        }
        bridge->TransportStop();
        return out;
    }
    // Everything a run must give back.
    void ExpectRestored()
    {
        EXPECT_FALSE(bridge->IsFreezeRunning());
        EXPECT_EQ(bridge->GetArmedTrack(), 0);
        EXPECT_TRUE(Flag(0, Ids::fxButton));
        EXPECT_EQ(RigText(), cleanRig);
        ASSERT_FALSE(screen.calls.empty());
        EXPECT_FALSE(screen.calls.back());
        EXPECT_TRUE(InRealTime());
    }

    std::string cleanRig, highGainRig;
    std::vector<float> tone;
};

TEST_F(StudioFreeze, WithNoEditedTrackCoversTheInterfaceOnlyForAMoment)
{
    for (int t : {2, 3})
        bridge->Track(t).SetProperty(Ids::edited, false);
    bridge->FreezeEditedTracks();
    EXPECT_EQ(screen.calls, (std::vector<bool>{true, false}));
    ExpectRestored();
    EXPECT_FALSE(std::filesystem::exists(Frozen(2)));
}

TEST_F(StudioFreeze, RendersEachEditedTrackThroughItsOwnRigIntoItsFrozenClip)
{
    bridge->FreezeEditedTracks();
    EXPECT_TRUE(bridge->IsFreezeRunning());
    ASSERT_TRUE(RunUntilFrozen());
    EXPECT_EQ(screen.calls, (std::vector<bool>{true, false}));
    ExpectRestored();

    for (int t : {2, 3}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Frozen(t).filename(), "Track" + std::to_string(kFirstTrack + t) + "Freeze.wav");
        const auto clips = FrozenClips(t);
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(Item(t).getChild(0), clips.front());
        EXPECT_EQ(clips.front()[Ids::name].toString(), "AudioFreezeClip");
        EXPECT_EQ(Vorn::DAW::Utilities::readInt64(clips.front()[Ids::playStartSample]), kClipStart);
        EXPECT_FALSE(Flag(t, Ids::edited));
        EXPECT_FALSE(Flag(t, Ids::recButton));
        EXPECT_TRUE(Flag(t, Ids::fxButton));
    }
    // Track 2's render went through its high-gain rig, track 3's through the clean one.
    const auto high = ReadStereo(Frozen(2));
    const auto clean = ReadStereo(Frozen(3));
    EXPECT_EQ(high.bits, 16);
    EXPECT_EQ(high.channels, 2);
    // The render spans the earliest clip start to the latest end, and the tail.
    EXPECT_EQ(high.left.size(),
              static_cast<std::size_t>((kLateStart + kLateLength - kClipStart + kBounceTail) / 44096 * 44096));
    const double highRatio = HarmonicRatio({high.left.data() + 2000, kWholeCycles});
    const double cleanRatio = HarmonicRatio({clean.left.data() + 2000, kWholeCycles});
    EXPECT_GT(highRatio, 0.1);
    EXPECT_LT(cleanRatio, 0.001);

    // Track 3 frozen plays back sample for sample what it played live, armed, through its rig.
    bridge->Track(2).SetProperty(Ids::muteButton, true);
    bridge->Track(3).SetArm(true);
    const auto live = Play(kClipStart + kClipLength + 2000);
    bridge->Track(0).SetArm(true);
    const auto frozen = Play(kClipStart + kClipLength + 2000);
    float livePeak = 0.0f;
    for (std::size_t i = 0; i < live.size(); ++i) {
        livePeak = std::max(livePeak, std::abs(live[i]));
        ASSERT_TRUE(WithinHundredthDbOr16Bit(frozen[i], live[i])) << "frame " << i;
    }
    EXPECT_NEAR(livePeak, 0.5f * std::sqrt(0.5f), 1e-3f);
}

TEST_F(StudioFreeze, ASecondRunFreezesOnlyWhatWasEditedSinceAndMixdownsStillReachTheDelegate)
{
    bridge->FreezeEditedTracks();
    ASSERT_TRUE(RunUntilFrozen());
    const auto track2 = Inode(Frozen(2));
    const auto track3 = Inode(Frozen(3));
    ASSERT_NE(track2, 0u);

    bridge->Track(3).SetProperty(Ids::edited, true);
    bridge->FreezeEditedTracks();
    ASSERT_TRUE(RunUntilFrozen());
    EXPECT_EQ(screen.calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Inode(Frozen(2)), track2);
    EXPECT_NE(Inode(Frozen(3)), track3);
    EXPECT_EQ(FrozenClips(3).size(), 1u);
    ExpectRestored();

    const auto mix = folder / "mix.wav";
    ASSERT_TRUE(bridge->BounceTo(mix.c_str(), 2));
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::exists(mix));
}

TEST_F(StudioFreeze, ARunThatFailsKeepsTheFrozenClipsAndFilesAndStillRestoresEverything)
{
    bridge->FreezeEditedTracks();
    ASSERT_TRUE(RunUntilFrozen());
    const auto track2 = Inode(Frozen(2));
    const auto before = ReadStereo(Frozen(2)).left;
    screen.calls.clear();

    // The render of track 2 is aborted before its first block: the bounce thread renders
    // only while this thread pumps messages.
    for (int t : {2, 3})
        bridge->Track(t).SetProperty(Ids::edited, true);
    bridge->FreezeEditedTracks();
    ASSERT_TRUE(bridge->IsFreezeRunning());
    EXPECT_EQ(bridge->GetArmedTrack(), 2);
    bridge->BounceTracksAbort();
    ASSERT_TRUE(RunUntilFrozen());
    EXPECT_EQ(screen.calls, (std::vector<bool>{true, false}));
    ExpectRestored();
    for (int t : {2, 3}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(FrozenClips(t).size(), 1u);
        EXPECT_TRUE(Flag(t, Ids::edited));
        EXPECT_TRUE(Flag(t, Ids::fxButton));
    }
    EXPECT_EQ(Inode(Frozen(2)), track2);
    EXPECT_EQ(ReadStereo(Frozen(2)).left, before);

    // The next run tries both again.
    bridge->FreezeEditedTracks();
    ASSERT_TRUE(RunUntilFrozen());
    EXPECT_FALSE(Flag(2, Ids::edited));
    EXPECT_FALSE(Flag(3, Ids::edited));
    EXPECT_NE(Inode(Frozen(2)), track2);
}

} // namespace
