// Arming on the real studio: the track it leaves, holding a take, is rendered through its
// rig on the bounce thread before the new track arms; a render that fails gives back the
// armed track, its fx flag, real-time rendering and the interface, so the next save writes.
// The project browser's mix of the project, rendered whole or cancelled, leaves the studio
// in real time too.

#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/Signals.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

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

TEST_F(RecorderOnTheStudio, TheBrowsersMixHoldsTheTakeAndACancelledOneLeavesTheOlderMixAndTheNextSaveWrites)
{
    // The project stands in the recorder's working folder, as the browser lists it.
    const auto documents = engine.home.Documents();
    std::filesystem::create_directories(documents);
    std::filesystem::create_directory_symlink(folder / "song", documents / "song");
    recorder->attachToMultitrax();
    auto browser = std::make_shared<RecorderBrowser>(recorder, false);
    browser->view();
    browser->selectCell(0);
    ASSERT_EQ(browser->files(), std::vector<std::string>{"song"});
    const auto mix = documents / "song mix.wav";

    browser->doExportFileSharing();
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(sink.Shown()[0].message, RecorderBrowser::kFileSharingDone);
    const auto rendered = ReadStereo(mix);
    ASSERT_GE(rendered.left.size(), 20000u);
    EXPECT_NEAR(*std::max_element(rendered.left.begin(), rendered.left.end()), 0.5f * std::sqrt(0.5f), 0.02f);
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());

    // A second, quieter mix over the first, cancelled at once (the bounce thread renders only
    // while this thread pumps messages): the first stays whole and nothing is said.
    studio->SetVolume(0, 0.3f);
    sink.Clear();
    alerts.setAnswerPolicy([](const Platform::Alert&) { return std::optional<int>(1); });
    browser->doExportFileSharing();
    ASSERT_TRUE(loop.RunUntil([&] { return browser->panelOpen(); }, std::chrono::seconds(5)));
    browser->onCancelProgressOperation();
    loop.RunFor(std::chrono::milliseconds(500));
    EXPECT_EQ(sink.Shown().size(), 1u) << "the replace question only";
    EXPECT_EQ(ReadStereo(mix).left, rendered.left);
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
    EXPECT_GT(LivePeak(), 0.01f) << "the live output sounds again, through the lowered fader";
    browser.reset();
    std::error_code ignored;
    std::filesystem::remove_all(documents, ignored);
}

} // namespace
