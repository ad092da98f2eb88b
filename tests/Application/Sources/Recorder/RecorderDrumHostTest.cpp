// The recorder as the drum machine's host, on a scripted studio: what each of the drum
// machine's calls does to the transport, the loop, the tempo, the drums channel and the
// project name.

#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Platform/Defaults/UserDefaults.h"
#include "RecorderFixture.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using RecorderTest::RecorderScreen;

// The two steps run in order on one RecorderScreen, so check sees what script left in the studio
// and the recorder. The name becomes the test's suffix, so it must be unique and hold only
// characters GoogleTest accepts there, which excludes spaces.
struct HostCase {
    const char* name;
    std::function<void(RecorderScreen&)> script;
    std::function<void(RecorderScreen&)> check;
};

class RecorderDrumHostCall : public ::testing::TestWithParam<HostCase> {};

// Every case gets a fresh phone-sized recorder, so no case depends on the transport, loop or mixer
// state another one left.
TEST_P(RecorderDrumHostCall, ActsOnTheRecorderAndTheStudio)
{
    RecorderScreen r(false);
    // Named before the script runs, because the render case expects this name as its file prefix
    // and again in the label once the render ends.
    r.studio.documentName = "Song 3";
    GetParam().script(r);
    GetParam().check(r);
}

// Goes through the DrumEngineDelegate interface, the way a drum machine would reach the recorder.
// The calls here pass a null machine, so these callbacks have to work without reading their
// sender.
DrumEngineDelegate& host(RecorderScreen& r) { return r.recorder->drumHost(); }

INSTANTIATE_TEST_SUITE_P(
    Calls, RecorderDrumHostCall,
    ::testing::Values(
        HostCase{"PlayStartsAStoppedTransportOnly",
                 [](RecorderScreen& r) {
                     // The second call finds the transport already playing and must not reach the
                     // studio: the check counts exactly one TransportPlay.
                     host(r).onDrumEngineTransportPlay(nullptr);
                     host(r).onDrumEngineTransportPlay(nullptr);
                 },
                 [](RecorderScreen& r) {
                     EXPECT_TRUE(r.studio.playing);
                     EXPECT_EQ(r.studio.callsStarting("TransportPlay").size(), 1u);
                     EXPECT_TRUE(host(r).onDrumEngineTransportIsPlaying(nullptr));
                 }},
        HostCase{"StopStopsAPlayingTransportOnly",
                 [](RecorderScreen& r) {
                     // The sequence is stop, play, stop, stop. The first and the last stop arrive
                     // at a stopped transport; if a stop acted as a toggle, either of them could
                     // start it, which the check would see as a playing studio or an extra
                     // TransportPlay.
                     host(r).onDrumEngineTransportStop(nullptr);
                     host(r).onDrumEngineTransportPlay(nullptr);
                     host(r).onDrumEngineTransportStop(nullptr);
                     host(r).onDrumEngineTransportStop(nullptr);
                 },
                 [](RecorderScreen& r) {
                     EXPECT_FALSE(r.studio.playing);
                     EXPECT_EQ(r.studio.callsStarting("TransportPlay").size(), 1u);
                     EXPECT_FALSE(host(r).onDrumEngineTransportIsPlaying(nullptr));
                 }},
        HostCase{"SetHeadMovesThePosition",
                 [](RecorderScreen& r) { host(r).onDrumEngineTransportSetHead(nullptr, 88200); },
                 [](RecorderScreen& r) { EXPECT_EQ(r.studio.position, 88200); }},
        HostCase{"ALoopSetStoresTheFramesAndTheSwitchButLeavesThePosition",
                 [](RecorderScreen& r) {
                     // A position that matches neither end of the loop, so a jump to the loop's
                     // start at 44100 would show in the check.
                     r.studio.position = 1234;
                     host(r).onDrumEngineLoopSetActive(nullptr, true, 44100, 132300);
                 },
                 [](RecorderScreen& r) {
                     // The loop is held in three places that must agree: the recorder's own
                     // frames, its loop button and the studio.
                     EXPECT_EQ(r.recorder->loopStart(), 44100);
                     EXPECT_EQ(r.recorder->loopEnd(), 132300);
                     EXPECT_EQ(r.recorder->mpLoopButton->value(), 1.0f);
                     EXPECT_TRUE(r.studio.loopActive);
                     EXPECT_EQ(r.studio.loopStart, 44100);
                     EXPECT_EQ(r.studio.loopEnd, 132300);
                     EXPECT_EQ(r.studio.position, 1234);
                     EXPECT_FALSE(r.recorder->recordButton->isEnabled()) << "no recording while looping";
                     bool active = false;
                     int in = 0, out = 0;
                     // Each result pointer may be null on its own. The first call leaves out the
                     // end, the second asks for nothing else, and both must fill in just what they
                     // were given.
                     host(r).onDrumEngineLoopGetActive(nullptr, &active, &in, nullptr);
                     host(r).onDrumEngineLoopGetActive(nullptr, nullptr, nullptr, &out);
                     EXPECT_TRUE(active);
                     EXPECT_EQ(in, 44100);
                     EXPECT_EQ(out, 132300);
                 }},
        HostCase{"TheLevelGoesThroughTheDrumCurve", [](RecorderScreen& r) { r.studio.drums.level = 1.0f; },
                 [](RecorderScreen& r) { EXPECT_FLOAT_EQ(host(r).onDrumEngineGetLevel(nullptr), 0.8f); }},
        HostCase{"TheMixReachesTheDrumsChannel",
                 [](RecorderScreen& r) {
                     // The three levels differ, so a send that lands on the other send or on the
                     // volume would be noticed.
                     host(r).onDrumEngineSetVolume(nullptr, 0.4f);
                     host(r).onDrumEngineSetSend1(nullptr, 0.3f);
                     host(r).onDrumEngineSetSend2(nullptr, 0.2f);
                     host(r).onDrumEngineSetSolo(nullptr, true);
                     host(r).onDrumEngineSetMute(nullptr, true);
                 },
                 [](RecorderScreen& r) {
                     EXPECT_FLOAT_EQ(r.studio.drums.volume, 0.4f);
                     EXPECT_FLOAT_EQ(host(r).onDrumEngineGetVolume(nullptr), 0.4f);
                     EXPECT_FLOAT_EQ(host(r).onDrumEngineGetSend1(nullptr), 0.3f);
                     EXPECT_FLOAT_EQ(host(r).onDrumEngineGetSend2(nullptr), 0.2f);
                     EXPECT_TRUE(host(r).onDrumEngineGetSolo(nullptr));
                     EXPECT_TRUE(host(r).onDrumEngineGetMute(nullptr));
                 }},
        HostCase{"FourTapsHalfASecondApartSet120Bpm",
                 [](RecorderScreen& r) {
                     // The tempo starts away from 120, so the result can come only from the taps.
                     r.engine.scriptBpm(90.0f);
                     for (int tap = 0; tap < 4; ++tap) {
                         // Four taps give three gaps of 0.5 s, and 60 / 0.5 is 120 beats per
                         // minute. The advance after the last tap adds no further gap.
                         host(r).onDrumEngineBpmTapTempo(nullptr);
                         r.host.advance(0.5);
                     }
                 },
                 [](RecorderScreen&) { EXPECT_NEAR(IStudioTransport::shared().getBpm(), 120.0f, 0.01f); }},
        HostCase{"RecordingIsTheRecordSwitch", [](RecorderScreen& r) { r.recorder->recordButton->setValue(1); },
                 [](RecorderScreen& r) { EXPECT_TRUE(host(r).onDrumEngineIsRecording(nullptr)); }},
        HostCase{"RendersAreNamedAfterTheProjectAndShowTheirProgressInItsPlace",
                 [](RecorderScreen& r) {
                     host(r).onDrumMachineEngineStartsRender(nullptr);
                     host(r).onDrumMachineEngineRenderProgress(nullptr, 0.5f);
                 },
                 [](RecorderScreen& r) {
                     // The prefix must come from the project and not from the label, which at this
                     // moment shows the progress text.
                     EXPECT_EQ(host(r).onDrumEngineRenderFilePrefix(nullptr), "Song 3");
                     EXPECT_EQ(r.recorder->documentNameLabel->text(), "Processing 50%");
                     EXPECT_FALSE(r.recorder->playButton->isEnabled());
                     // The render ends inside the check, so one case sees both states: play
                     // disabled under the progress text, then play enabled with the project name
                     // back in the label.
                     host(r).onDrumMachineEngineEndsRender(nullptr);
                     EXPECT_EQ(r.recorder->documentNameLabel->text(), "Song 3");
                     EXPECT_TRUE(r.recorder->playButton->isEnabled());
                 }},
        HostCase{"SoundsLoadedOpensTheLastProjectThenTellsTheMainScreen",
                 [](RecorderScreen& r) {
                     r.engine.userDefaults().SetString(RecorderViewController::kLastDocumentKey, "Song 7");
                     // The scripted studio is told which project it can open; the name matches the
                     // one stored as the last document.
                     r.studio.openable = {"Song 7"};
                     bool told = false;
                     // The callback compares the studio's document at the moment it is called, so
                     // it yields true only if the project was opened first. It writes to a local
                     // of this script, which is why the result is expected here and not in the
                     // check.
                     r.recorder->drumHost().setOnProjectOpened([&] { told = r.studio.documentName == "Song 7"; });
                     host(r).onDrumEngineSoundsLoaded(nullptr);
                     EXPECT_TRUE(told);
                 },
                 [](RecorderScreen& r) {
                     EXPECT_EQ(r.studio.callsStarting("DocumentOpen"),
                               (std::vector<std::string>{"DocumentOpen Song 7"}));
                 }}),
    [](const auto& generated) { return std::string(generated.param.name); });

TEST(RecorderDrumHost, ANewDrumTempoGoesToTheFacadeAndTheLabel)
{
    RecorderScreen r(false);
    TestSupport::TempFolder folder;
    // The settings live in memory and the machine's folders lie in a temporary folder, so nothing
    // is shared with other tests. Both are declared before the machine and so outlive it.
    auto defaults = Platform::UserDefaults::InMemory();
    DrumMachine machine({folder / "caches", folder / "documents", folder / "resources"}, *defaults);
    machine.setBpm(97.0f);
    // The machine was given no link to this recorder, so its tempo travels only through this
    // explicit call.
    r.recorder->drumHost().onDrumEngineBpmUpdated(&machine);
    // The first comparison ties the facade to the machine, the second to the number itself, so the
    // two cannot agree on a wrong tempo unnoticed.
    EXPECT_FLOAT_EQ(IStudioTransport::shared().getBpm(), machine.currentBpm());
    EXPECT_EQ(IStudioTransport::shared().getBpm(), 97.0f);
}

} // namespace
