// The player panel's add-song menu: the storage rule, the sources in the phone's alert and
// the tablet's sheet, File Sharing's explanation, the Wi-Fi import run as a task with the
// upload server, and cancelling a running task when the program goes to the background.

#include "Application/Sources/Player/Gui/PlayerPanelFixture.h"

#include "Application/Sources/Player/Gui/PlayerAddSong.h"
#include "Application/Sources/Player/Import/WebImportTask.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using PlayerTest::PanelFixture;

constexpr std::uint64_t kMiB = 1 << 20;

// Takes the place of the upload server and only records whether it runs. The flag lives outside,
// because the server itself is handed over to the import and the test keeps no pointer to it.
struct QuietServer : IWebImport {
    bool* running;
    explicit QuietServer(bool* r) : running(r) {}
    void setDelegate(WebImportDelegate*) override {}
    std::string webRoot() const override { return {}; }
    // The assignment also yields true, which reports a successful start.
    bool start() override { return *running = true; }
    void stop() override { *running = false; }
};

// A panel with its import sources connected, where a test chooses the idiom, the free storage and
// whether a music folder exists.
struct MenuBench : PanelFixture {
    explicit MenuBench(bool pad, std::uint64_t free, bool musicFolder) : PanelFixture(pad)
    {
        // The folder's existence alone decides whether the menu offers the music library; it stays
        // empty here.
        if (musicFolder)
            fs::create_directories(music.folder());
        open();
        PlayerImportSources sources;
        sources.freeBytes = [free] { return free; };
        sources.library = &music;
        sources.picker = &picker;
        sources.makeServer = [this] { return std::make_unique<QuietServer>(&serverRunning); };
        sources.webResources = (folder / "web").string();
        panel->setImportSources(std::move(sources));
    }
    void pressAddSong()
    {
        // onAddSong acts on the switch's current value, so it is set first. The fixture's layout
        // gives this switch no action, so the handler is called by hand.
        panel->addSongButton->setValue(1);
        panel->onAddSong();
    }

    // Satisfies the picker interface without ever choosing or cancelling anything.
    struct NoPicker : MusicLibraryPicker {
        void show(const std::vector<MusicLibraryItem>&, std::function<void(std::vector<MusicLibraryItem>)>,
                  std::function<void()>) override
        {
        }
        void dismiss() override {}
    } picker;
    MusicLibrary music{(folder / "Music").string()};
    bool serverRunning = false;
};

TEST(PlayerAddSongMenu, OffersTheSourcesFromTwentyMebibytesUpInTheIdiomsOrder)
{
    struct Case {
        bool tablet;
        std::uint64_t free;
        bool musicFolder;
        std::vector<std::string> buttons; // empty: the storage warning
    };
    // The limit is exact: one byte under 20 MiB still warns, 20 MiB itself opens the menu. The
    // phone's alert lists Cancel first and the tablet's sheet lists it last. Without a music
    // folder only that entry drops out.
    const Case cases[] = {
        {false, 19 * kMiB, true, {}},
        {false, 20 * kMiB, true, {"Cancel", "Wi-Fi", "File Sharing", "Music Library"}},
        {false, 20 * kMiB, false, {"Cancel", "Wi-Fi", "File Sharing"}},
        {true, 20 * kMiB - 1, true, {}},
        {true, 1024 * kMiB, true, {"Wi-Fi", "File Sharing", "Music Library", "Cancel"}},
    };
    for (const auto& c : cases) {
        // A fresh bench for each case, gone before the next begins, because the fixture installs
        // its layout loader globally.
        MenuBench bench(c.tablet, c.free, c.musicFolder);
        bench.pressAddSong();
        ASSERT_EQ(bench.alerts.shown.size(), 1u) << c.free;
        const auto& alert = bench.alerts.shown[0];
        if (c.buttons.empty()) {
            EXPECT_EQ(alert.message, PlayerAddSong::kLowStorage) << c.free;
            EXPECT_EQ(bench.panel->addSongButton->value(), 1.0f) << "the switch keeps its state";
        } else {
            EXPECT_EQ(alert.title, "Import");
            EXPECT_EQ(alert.buttons, c.buttons) << c.tablet;
        }
    }
}

TEST(PlayerAddSongMenu, EachSourceDoesItsOwnAndCancelResetsTheSwitch)
{
    {
        MenuBench bench(false, 100 * kMiB, false);
        // Answers are button indexes, so their meaning depends on the idiom's order: on the phone
        // 0 is Cancel and 1 is Wi-Fi, on the tablet 1 is File Sharing.
        bench.alerts.answers = {0}; // Cancel
        bench.pressAddSong();
        EXPECT_EQ(bench.panel->addSongButton->value(), 0.0f);
        EXPECT_EQ(bench.panel->task(), nullptr);
    }
    {
        MenuBench bench(true, 100 * kMiB, false);
        bench.alerts.answers = {1}; // File Sharing
        bench.pressAddSong();
        // The menu itself and then the explanation it leads to.
        ASSERT_EQ(bench.alerts.shown.size(), 2u);
        EXPECT_EQ(bench.alerts.shown[1].title, "File Sharing");
        EXPECT_EQ(bench.alerts.shown[1].message, PlayerAddSong::FileSharingText(bench.documents));
        EXPECT_EQ(bench.panel->addSongButton->value(), 0.0f);
    }
    {
        MenuBench bench(false, 100 * kMiB, false);
        // Wi-Fi runs the upload server until the program goes to the background.
        bench.alerts.answers = {1};
        bench.pressAddSong();
        // The task's type shows which source was started, and the flag shows that its server
        // really runs.
        EXPECT_NE(dynamic_cast<const WebImportTask*>(bench.panel->task()), nullptr);
        EXPECT_TRUE(bench.serverRunning);
        // Stopping has to end the server as well as reset the switch.
        bench.panel->forceStopAddSong();
        EXPECT_FALSE(bench.serverRunning);
        EXPECT_EQ(bench.panel->addSongButton->value(), 0.0f);
    }
    {
        // Turning the switch off only resets it.
        MenuBench bench(false, 100 * kMiB, false);
        bench.panel->addSongButton->setValue(0);
        bench.panel->onAddSong();
        // With the switch at 0 not even the menu may appear, despite ample storage.
        EXPECT_TRUE(bench.alerts.shown.empty());
    }
}

} // namespace
