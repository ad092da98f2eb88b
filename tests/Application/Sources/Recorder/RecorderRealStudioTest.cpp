// Arming on the real studio: the track it leaves, holding a take, is rendered through its
// rig on the bounce thread before the new track arms; a render that fails gives back the
// armed track, its fx flag, real-time rendering and the interface, so the next save writes.

#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/Signals.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace StudioTest;

struct InterfaceLock final : RecorderHost {
    void disableGuiForBounce(bool disable) override { locks.push_back(disable); }
    std::vector<bool> locks;
};

class RecorderOnTheStudio : public StudioRenders {
protected:
    void SetUp() override
    {
        StudioRenders::SetUp();
        WriteClipFile("take.wav", TestSupport::Sine(1000.0, 0.5, 20000));
        auto tracks = Tracks(8);
        tracks[0] = {"", ClipXml(1, "take.wav", 0, 20000)}; // armed, with a take
        Open(tracks);
        studio = std::make_unique<RecorderMultiTrax>(*bridge);
        engine.recorderStudio = studio.get();
        engine.alertsTarget = &alerts;
        recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{true, false, &lock});
        recorder->resetMultiTraxEvents();
    }
    void TearDown() override
    {
        recorder.reset();
        studio.reset();
        StudioRenders::TearDown();
    }
    void arm(int track)
    {
        auto control = std::make_shared<UXButton>();
        control->setTag(track);
        recorder->trackRecArmHit(control.get());
    }

    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    InterfaceLock lock;
    std::unique_ptr<RecorderMultiTrax> studio;
    std::shared_ptr<RecorderViewController> recorder;
};

TEST_F(RecorderOnTheStudio, TheTrackItLeavesIsFrozenBeforeTheNewTrackArms)
{
    ASSERT_TRUE(studio->TrackHasData(0));
    arm(3);
    EXPECT_EQ(lock.locks, (std::vector<bool>{true}));
    ASSERT_TRUE(loop.RunUntil([&] { return studio->GetArmedTrack() == 3; }, std::chrono::seconds(60)));
    EXPECT_EQ(lock.locks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(studio->IsFreezed(0)) << "it plays its render";
    EXPECT_TRUE(bridge->FreezeFile(0).existsAsFile());
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
    EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(RecorderOnTheStudio, AFailedFreezeRestoresTheRecorderAndTheNextSaveWrites)
{
    // The render cannot write its file: a folder stands where it goes.
    const auto frozen = std::filesystem::path(bridge->FreezeFile(0).getFullPathName().toStdString());
    std::filesystem::create_directories(frozen);
    arm(3);
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(sink.Shown()[0].message, "Track freeze failed.");
    EXPECT_EQ(studio->GetArmedTrack(), 0);
    EXPECT_TRUE(studio->IsFx(0)) << "its fx flag as it was";
    EXPECT_EQ(lock.locks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
    EXPECT_TRUE(std::filesystem::is_directory(frozen));
}

} // namespace
