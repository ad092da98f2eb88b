// Arming on the real studio: the track it leaves, holding a take, is rendered through its
// rig on the bounce thread before the new track arms; a render that fails gives back the
// armed track, its fx flag, real-time rendering and the interface, so the next save writes.
// The project browser's mix of the project, rendered whole, cancelled or failing part way
// on a disk that takes no more, leaves the studio in real time too and an older mix whole.

#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "DAW/FileSizeLimit.h"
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
        browser_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(engine.home.Documents(), ignored);
        recorder.reset();
        studio.reset();
        StudioRenders::TearDown();
    }
    // A browser listing the project, which stands in the recorder's working folder, selected.
    std::shared_ptr<RecorderBrowser> openBrowser()
    {
        const auto documents = engine.home.Documents();
        std::filesystem::create_directories(documents);
        std::filesystem::create_directory_symlink(folder / "song", documents / "song");
        recorder->attachToMultitrax();
        browser_ = std::make_shared<RecorderBrowser>(recorder, false);
        browser_->view();
        browser_->selectCell(0);
        EXPECT_EQ(browser_->files(), std::vector<std::string>{"song"});
        return browser_;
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

private:
    std::shared_ptr<RecorderBrowser> browser_;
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
    auto browser = openBrowser();
    const auto mix = engine.home.Documents() / "song mix.wav";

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
}

TEST_F(RecorderOnTheStudio, AMixTheDiskStopsTakingMidRenderFailsAndLeavesTheOlderMixAndTheStudioInRealTime)
{
    auto browser = openBrowser();
    const auto mix = engine.home.Documents() / "song mix.wav";
    browser->doExportFileSharing();
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, std::chrono::seconds(60)));
    const auto older = ReadStereo(mix);
    ASSERT_GE(older.left.size(), 20000u);

    // Files stop growing past 16 kB, a fifth of the mix: the render's writes fail part way,
    // as on a full disk.
    sink.Clear();
    alerts.setAnswerPolicy([](const Platform::Alert&) { return std::optional<int>(1); });
    {
        const DawTest::FileSizeLimit full(16 * 1024);
        browser->doExportFileSharing();
        ASSERT_TRUE(loop.RunUntil([&] { return sink.Shown().size() >= 2; }, std::chrono::seconds(60)));
        loop.RunFor(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(sink.Shown().back().message, RecorderBrowser::kMixdownFailed);
    EXPECT_FALSE(browser->panelOpen());
    EXPECT_EQ(ReadStereo(mix).left, older.left) << "the older mix is whole";
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
    EXPECT_GT(LivePeak(), 0.01f) << "the live output sounds again";
}

} // namespace
