// Receiving songs over Wi-Fi with a fake server: the meter of an upload, where uploads land,
// which names are refused or renamed, and a server that cannot start.

#include "Application/Sources/Player/Import/WebImportTask.h"

#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "MTK/PhoneAudioDecoder/ImportFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Takes the place of the network server. The test reaches the task through the delegate stored
// here, calling it as a real transfer would.
struct FakeServer : IWebImport {
    WebImportDelegate* delegate = nullptr;
    std::string root;
    bool starts = true;
    bool running = false;
    void setDelegate(WebImportDelegate* d) override { delegate = d; }
    std::string webRoot() const override { return root; }
    bool start() override
    {
        running = starts;
        // The address is reported from inside start(), so the delegate has to be set before that
        // call or the address is lost.
        if (running && delegate)
            delegate->visibleWebAddress("http://192.0.2.7:8080");
        return starts;
    }
    void stop() override { running = false; }
};

class WebImportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(uploads_);
        fs::create_directories(resources_);
        ImportTest::WriteBytes(resources_ / "indexHead.html", "<html>");
    }
    // The task gets a factory, not a server, so server_ stays null until the task calls it.
    std::unique_ptr<WebImportTask> Task()
    {
        return std::make_unique<WebImportTask>(
            bench_.context, bench_.player,
            [this]() -> std::unique_ptr<IWebImport> {
                auto server = std::make_unique<FakeServer>();
                server->root = (bench_.folder / "webroot").string();
                server->starts = serverStarts_;
                // Ownership goes to the task with the return; this plain pointer is good only
                // while the task keeps the server.
                server_ = server.get();
                return server;
            },
            resources_.string());
    }
    // The server stores an upload and reports it under the name the browser sent.
    void Upload(const std::string& name, const std::string& bytes)
    {
        // The counter gives each upload its own file, and the browser's name stays out of the
        // path. Two uploads of "Song.mp3" therefore don't overwrite each other here, and
        // "../x.wav" is passed on only as text.
        const auto stored = uploads_ / ("upload-" + std::to_string(++uploadCount_));
        ImportTest::WriteBytes(stored, bytes);
        server_->delegate->transferredSuccessful(stored.string(), name);
    }

    ImportTest::ImportBench bench_;
    fs::path uploads_ = bench_.folder / "uploads";
    fs::path resources_ = bench_.folder / "resources";
    FakeServer* server_ = nullptr;
    bool serverStarts_ = true;
    int uploadCount_ = 0;
};

} // namespace

TEST_F(WebImportFixture, AnUploadMovesTheMeterAndLandsInTheSongsFolder)
{
    auto task = Task();
    task->run();
    ASSERT_TRUE(task->progressOpened());
    EXPECT_EQ(bench_.view->auxText(), "http://192.0.2.7:8080");
    // The page files must be copied from the resources into the server's root.
    EXPECT_EQ(ImportTest::ReadBytes(bench_.folder / "webroot/indexHead.html"), "<html>");

    auto* delegate = server_->delegate;
    delegate->transferStarts();
    delegate->transferProgress(40.0f);
    delegate->transferEnds();
    Upload("song.mp3", "ID3 song");
    // Progress arrives in percent, so 40 becomes 0.4. The view keeps repeated settings, which is
    // why both zeros are expected.
    EXPECT_EQ(bench_.view->progress, (std::vector<float>{0.0f, 0.0f, 0.4f, 1.0f}));
    // The finished meter stays for a while: still shown after 0.9 seconds, hidden after 1.1.
    bench_.clock.advance(0.9);
    EXPECT_FALSE(bench_.view->meterHidden());
    bench_.clock.advance(0.2);
    EXPECT_TRUE(bench_.view->meterHidden());
    EXPECT_EQ(ImportTest::ReadBytes(bench_.documents / "song.mp3"), "ID3 song");
    // The next upload shows the meter again.
    delegate->transferStarts();
    EXPECT_FALSE(bench_.view->meterHidden());

    bench_.view->pressCancel();
    EXPECT_FALSE(server_ == nullptr);
    EXPECT_FALSE(task->progressOpened());
    EXPECT_EQ(bench_.player.resets, 1);
    EXPECT_EQ(bench_.player.refreshes, 1);
}

TEST_F(WebImportFixture, UploadsNeverReplaceAnythingAndOnlyAudioWithPlainNamesIsTaken)
{
    ImportTest::WriteBytes(bench_.documents / "Song.mp3", "the user's song");
    // A folder can hold a name too: "Set.wav" is taken although it isn't a file, so the upload
    // must become "Set 2.wav".
    fs::create_directories(bench_.documents / "Set.wav");
    auto task = Task();
    task->run();
    struct Case {
        const char* name;
        const char* landsAs; // null: refused
    };
    // The cases build on each other in this order: the first "Song.mp3" takes number 2, which
    // leaves 3 for the second. "Take.FLAC" shows that the ending is accepted in capitals and kept
    // as sent.
    const Case cases[] = {
        {"presets.xml", nullptr},
        {"../x.wav", nullptr},
        {".x.wav", nullptr},
        {"a\\b.wav", nullptr},
        {"", nullptr},
        {"Song.mp3", "Song 2.mp3"},
        {"Song.mp3", "Song 3.mp3"},
        {"Set.wav", "Set 2.wav"},
        {"Take.FLAC", "Take.FLAC"},
    };
    for (const auto& c : cases)
        Upload(c.name, std::string("upload of ") + c.name);
    // Starts with the user's own file, which must still be listed afterwards.
    std::vector<std::string> expected{"Song.mp3"};
    for (const auto& c : cases)
        if (c.landsAs)
            expected.push_back(c.landsAs);
    std::sort(expected.begin(), expected.end());
    // "Set 2.wav" is checked by its bytes below and so leaves both lists. Erasing at the found
    // position needs the name to be present, which the table ensures.
    expected.erase(std::find(expected.begin(), expected.end(), "Set 2.wav"));
    auto files = ImportTest::ImportBench::FilesIn(bench_.documents);
    files.erase(std::remove(files.begin(), files.end(), "Set 2.wav"), files.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(ImportTest::ReadBytes(bench_.documents / "Set 2.wav"), "upload of Set.wav");
    EXPECT_EQ(ImportTest::ReadBytes(bench_.documents / "Song.mp3"), "the user's song");
    EXPECT_TRUE(fs::is_directory(bench_.documents / "Set.wav"));
    // This is where "../x.wav" would land if it were joined to the songs folder.
    EXPECT_FALSE(fs::exists(bench_.folder / "x.wav"));
    EXPECT_TRUE(fs::is_empty(uploads_)); // refused uploads are dropped
}

TEST_F(WebImportFixture, AServerThatCannotStartSaysSo)
{
    // The factory reads this flag when it makes the server, so it must be set before the task
    // runs.
    serverStarts_ = false;
    auto task = Task();
    task->run();
    EXPECT_FALSE(task->progressOpened());
    ASSERT_EQ(bench_.alerts.shown.size(), 1u);
    EXPECT_EQ(bench_.alerts.shown[0].title, "Error");
    EXPECT_EQ(bench_.alerts.shown[0].message, "Could not start file receive. You need a wifi connection.");
    // A view that never opened leaves the engine alone, also when the task ends.
    task.reset();
    EXPECT_EQ(bench_.Stops(), 0);
    EXPECT_EQ(bench_.Plays(), 0);
}
