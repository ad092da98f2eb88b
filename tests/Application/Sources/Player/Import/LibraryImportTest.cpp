// Importing songs from the music library folder: the meter's thirds, the WAV files in the
// songs folder and their names, and a cancelled picker.

#include "Application/Sources/Player/Import/AVImporterTask.h"

#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "MTK/PhoneAudioDecoder/ImportFixtures.h"
#include "Platform/Defaults/UserDefaults.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Format = LAF::FFmpegFileEncoder::Format;

namespace {

// Picks the items whose titles it is given, in the library's order; or cancels.
struct FakePicker : MusicLibraryPicker {
    std::vector<std::string> titles;
    bool cancel = false;
    std::vector<MusicLibraryItem> offered;
    int shows = 0;
    // Answers before it returns, through exactly one of the two callbacks.
    void show(const std::vector<MusicLibraryItem>& items, std::function<void(std::vector<MusicLibraryItem>)> picked,
              std::function<void()> cancelled) override
    {
        ++shows;
        offered = items;
        if (cancel) {
            cancelled();
            return;
        }
        // Walking the items instead of the titles keeps the library's order; a title that matches
        // no item is dropped silently.
        std::vector<MusicLibraryItem> chosen;
        for (const auto& item : items)
            if (std::find(titles.begin(), titles.end(), item.title) != titles.end())
                chosen.push_back(item);
        picked(chosen);
    }
    void dismiss() override {}
};

class LibraryImport : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(musicFolder_); }
    void Song(const std::string& name, const std::string& title, int channels = 2, int rate = 44100)
    {
        // rate / 2 frames last half a second at any rate: 11025 frames at 22050 Hz, which should
        // come out as about 22050 frames at 44100 Hz.
        const auto tone = TestSupport::Sine(441.0, 0.3, rate / 2, static_cast<double>(rate));
        const auto path = musicFolder_ / name;
        fs::create_directories(path.parent_path());
        // The title goes only into compressed files; for a .wav name it is ignored. A failed
        // ASSERT here leaves this helper but not the calling test.
        if (name.ends_with(".wav"))
            ASSERT_TRUE(
                ImportTest::WriteWav(path, std::vector<std::vector<float>>(static_cast<std::size_t>(channels), tone)));
        else
            ASSERT_TRUE(ImportTest::WriteCompressed(
                path, Format::Mp3, rate, std::vector<std::vector<float>>(static_cast<std::size_t>(channels), tone),
                title));
    }
    void Import()
    {
        task_.run();
        // The result is dropped, so an import that doesn't finish shows up in the caller's
        // expectations. importsDone keeps its count: once it is above zero, this wait returns
        // without advancing the clock.
        bench_.RunUntil([&] { return bench_.player.importsDone > 0; });
    }

    // The order of these members matters: the folder path comes from the bench, the library from
    // that path, and the task from all of them. The task is also destroyed first, while what it
    // was given still exists.
    ImportTest::ImportBench bench_;
    fs::path musicFolder_ = bench_.folder / "Music";
    MusicLibrary library_{musicFolder_.string()};
    FakePicker picker_;
    AVImporterTask task_{bench_.context, bench_.player, library_, picker_, bench_.temporary.string()};
};

} // namespace

TEST_F(LibraryImport, ThreeSongsFillTheMeterInThirdsAndLandAsWavFiles)
{
    // The three songs differ on purpose: a stereo source at half the output rate, a mono one in a
    // subfolder, and a WAV file without a title, which is picked by its file name "three".
    Song("one.mp3", "First", 2, 22050);
    Song("album/two.mp3", "Second", 1);
    Song("three.wav", "");
    picker_.titles = {"First", "Second", "three"};
    Import();

    EXPECT_EQ(ImportTest::ImportBench::FilesIn(bench_.documents),
              (std::vector<std::string>{"First.wav", "Second.wav", "three.wav"}));
    for (const auto& [name, channels] :
         {std::pair{"First.wav", 2}, std::pair{"Second.wav", 1}, std::pair{"three.wav", 2}}) {
        const auto wav = ImportTest::ReadWav(bench_.documents / name);
        EXPECT_TRUE(wav.canonical) << name;
        EXPECT_EQ(wav.rate, 44100) << name;
        EXPECT_EQ(wav.channels, channels) << name;
        // Half a second is 22050 frames; a margin is needed because MP3 coding can add padding to
        // the audio.
        EXPECT_NEAR(static_cast<double>(wav.left.size()), 22050.0, 2304.0) << name;
    }
    // 0, 1/9 as the first import starts, 2/9 when its file is written, on towards 1/3 while
    // it converts, 1/3 when it is done and at once 4/9 as the second starts; 1 at the end.
    std::vector<float> meter; // each setting once, however often it was repeated
    for (const float value : bench_.view->progress)
        if (meter.empty() || std::abs(value - meter.back()) > 1e-6f)
            meter.push_back(value);
    ASSERT_GE(meter.size(), 6u) << testing::PrintToString(meter);
    EXPECT_FLOAT_EQ(meter[0], 0.0f);
    EXPECT_FLOAT_EQ(meter[1], 1.0f / 9.0f);
    EXPECT_FLOAT_EQ(meter[2], 2.0f / 9.0f);
    // Steps over however many values the conversion reported between 2/9 and 1/3. With none, i
    // stays 3, so meter[3] must be 1/3 and meter[4] must be 4/9.
    std::size_t i = 3;
    for (; i < meter.size() && meter[i] < 1.0f / 3.0f - 1e-6f; ++i)
        EXPECT_GT(meter[i], 2.0f / 9.0f);
    // Stops the test before the next two reads could run past the end.
    ASSERT_LT(i + 1, meter.size());
    EXPECT_NEAR(meter[i], 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(meter[i + 1], 4.0f / 9.0f);
    EXPECT_FLOAT_EQ(meter.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(meter.begin(), meter.end())) << testing::PrintToString(meter);

    EXPECT_FALSE(task_.progressOpened());
    // Once for the whole import, not once per song.
    EXPECT_EQ(bench_.player.refreshes, 1);
    EXPECT_EQ(bench_.player.resets, 1);
    EXPECT_TRUE(fs::is_empty(bench_.temporary));
}

TEST_F(LibraryImport, TitlesBecomeFreeNamesAndNoFileIsReplaced)
{
    // The first two titles both come down to "Intro", which the user's file already holds, so they
    // get the numbers 2 and 3. ".." gives no usable name, and the song takes "c" from its file.
    Song("a.mp3", "Live/Intro");
    Song("b.mp3", "Intro");
    Song("c.mp3", "..");
    ImportTest::WriteBytes(bench_.documents / "Intro.wav", "the user's own Intro");
    picker_.titles = {"Live/Intro", "Intro", ".."};
    Import();
    // FilesIn sorts by character, and a space comes before a dot, so "Intro 2.wav" precedes
    // "Intro.wav".
    EXPECT_EQ(ImportTest::ImportBench::FilesIn(bench_.documents),
              (std::vector<std::string>{"Intro 2.wav", "Intro 3.wav", "Intro.wav", "c.wav"}));
    EXPECT_EQ(ImportTest::ReadBytes(bench_.documents / "Intro.wav"), "the user's own Intro");
}

TEST_F(LibraryImport, ACancelledPickerOrAMissingSongChangesNothingOfTheUsers)
{
    Song("a.mp3", "A");
    Song("b.mp3", "B");
    picker_.cancel = true;
    Import();
    EXPECT_TRUE(ImportTest::ImportBench::FilesIn(bench_.documents).empty());
    // Playback isn't interrupted when nothing was picked.
    EXPECT_EQ(bench_.Stops(), 0);
    EXPECT_TRUE(bench_.alerts.shown.empty());

    // A song gone between listing and import: those before it stay, the task stops.
    picker_.cancel = false;
    picker_.titles = {"A", "B"};
    // Without this reset, a count left by the first import would end the wait below at once.
    bench_.player.importsDone = 0;
    struct Vanishing : FakePicker {
        fs::path gone;
        void show(const std::vector<MusicLibraryItem>& items, std::function<void(std::vector<MusicLibraryItem>)> picked,
                  std::function<void()>) override
        {
            // The items were listed while the file still existed, so the task is handed a song
            // whose file is gone.
            fs::remove(gone);
            picked(items);
        }
    } vanishing;
    vanishing.gone = musicFolder_ / "b.mp3";
    // A new task is needed because task_ is bound to picker_ from its construction.
    AVImporterTask task(bench_.context, bench_.player, library_, vanishing, bench_.temporary.string());
    task.run();
    bench_.RunUntil([&] { return bench_.player.importsDone > 0; });
    EXPECT_EQ(ImportTest::ImportBench::FilesIn(bench_.documents), std::vector<std::string>{"A.wav"});
    ASSERT_EQ(bench_.alerts.shown.size(), 1u);
    EXPECT_EQ(bench_.alerts.shown[0].title, "Library Import Failed");
    // The failed song must leave no partial file behind either.
    EXPECT_TRUE(fs::is_empty(bench_.temporary));
}

TEST(MusicLibrary, TheFolderComesFromTheSettingThenTheEnvironment)
{
    auto defaults = Platform::UserDefaults::InMemory();
    auto environment = [](const char* name) -> const char* {
        return std::string_view(name) == "HOME" ? "/home/player" : nullptr;
    };
    EXPECT_EQ(MusicLibrary::FolderFromSettings(*defaults, environment), "/home/player/Music");
    // Answers every other name, HOME included, with "/h", so the result shows that XDG_MUSIC_DIR
    // wins even when both are set.
    auto xdg = [](const char* name) -> const char* {
        return std::string_view(name) == "XDG_MUSIC_DIR" ? "/srv/songs" : "/h";
    };
    EXPECT_EQ(MusicLibrary::FolderFromSettings(*defaults, xdg), "/srv/songs");
    // The stored setting wins although the environment still names a folder.
    defaults->SetString("musicLibraryFolder", "/media/usb");
    EXPECT_EQ(MusicLibrary::FolderFromSettings(*defaults, xdg), "/media/usb");

    TestSupport::TempFolder folder;
    // Availability depends on the folder existing, not on songs in it: the second folder is empty
    // and still counts.
    EXPECT_FALSE(AVImporterTask::isAVImportAvailable(MusicLibrary((folder / "none").string())));
    EXPECT_TRUE(AVImporterTask::isAVImportAvailable(MusicLibrary(folder.Path().string())));
}
