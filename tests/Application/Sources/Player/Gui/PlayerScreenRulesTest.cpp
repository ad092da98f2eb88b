// The player screen's rules apart from its views: the speed and pitch cursors, the times it
// shows, which files of Documents it lists, when a decoded copy may be played instead and
// what the add-song button offers.

#include "Application/Sources/Player/Gui/PlayerAddSong.h"
#include "Application/Sources/Player/Gui/PlayerRatios.h"
#include "Application/Sources/Player/Gui/PlayerSongFolder.h"
#include "Application/Sources/Player/Gui/PlayerTimeText.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

// The table fits two straight lines that meet at the middle: up to 0.5 the ratio is the position
// plus 0.5 (0.2 gives 0.7), from there on it is twice the position (0.75 gives 1.5). Both lines
// give 1.0 at 0.5, so the middle of the cursor is normal speed.
TEST(PlayerRatios, CursorPositionsGiveRatiosAndTheInversePlacesTheCursor)
{
    const struct {
        double position, ratio;
        const char* label;
    } cases[] = {
        {0.0, 0.5, "0.5x"}, {0.2, 0.7, "0.7x"}, {0.5, 1.0, "1.0x"}, {0.75, 1.5, "1.5x"}, {1.0, 2.0, "2.0x"},
    };
    for (const auto& c : cases) {
        const double ratio = PlayerRatios::RatioOfCursor(c.position);
        EXPECT_NEAR(ratio, c.ratio, 1e-12) << c.position;
        EXPECT_EQ(PlayerRatios::SpeedLabel(ratio), c.label) << c.position;
        EXPECT_NEAR(PlayerRatios::CursorOfRatio(c.ratio), c.position, 1e-12) << c.ratio;
    }
    // Ratios the cursor cannot show stay at its ends.
    EXPECT_EQ(PlayerRatios::CursorOfRatio(0.25), 0.0);
    // NaN fails every comparison, so a plain clamp could let it through to the cursor; it has to
    // land on a real position.
    EXPECT_EQ(PlayerRatios::CursorOfRatio(std::nan("")), 0.0);
    EXPECT_EQ(PlayerRatios::CursorOfRatio(4.0), 1.0);
}

TEST(PlayerTimeText, MinutesBelowAnHourHoursFromThereAndNoTime)
{
    // Seconds are cut, not rounded: 59.99 still reads 00:59. The hours field appears from 3600 on,
    // and 3725 splits into 3600 + 2 * 60 + 5. A negative or non-finite time gets dashes rather
    // than digits.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00:00"},
        {59.0, "00:59"},
        {59.99, "00:59"},
        {3599.0, "59:59"},
        {3600.0, "01:00:00"},
        {3725.0, "01:02:05"},
        {-1.0, "--:--"},
        {std::numeric_limits<double>::quiet_NaN(), "--:--"},
        {std::numeric_limits<double>::infinity(), "--:--"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerTimeText::Of(c.seconds), c.text) << c.seconds;
}

TEST(PlayerSongFolder, ListsVisibleFilesButNotFoldersOrXmlDocuments)
{
    TestSupport::TempFolder documents;
    // "notes.XML" is listed because the xml rule heeds case, and "Take" because a song needs no
    // extension.
    for (const char* name : {"Song.mp3", "presets.xml", "notes.XML", ".hidden.wav", "Take", "Mix.final.wav"})
        std::ofstream(documents / name) << "x";
    // Named like a song, so that the listing has to look at what the entry is and not at its name.
    fs::create_directory(documents / "Project.wav");

    std::vector<std::string> titles;
    for (const auto& path : PlayerSongFolder::ListSongs(documents.Path())) {
        EXPECT_EQ(fs::path(path).parent_path(), documents.Path());
        titles.push_back(PlayerSongFolder::RowTitle(path));
    }
    // A folder is read in no fixed order. Sorting by byte puts capitals first, hence "notes" at
    // the end; "Mix.final" shows that a title loses its last extension and nothing more.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Mix.final", "Song", "Take", "notes"}));
    EXPECT_TRUE(PlayerSongFolder::ListSongs(documents / "missing").empty());
}

// Being current is a matter of dates alone: the files hold a few letters and no audio, and still
// count as song and copy.
TEST(PlayerSongFolder, ACopyIsCurrentWhileItsDateIsTheSongsAndGoesWithTheSong)
{
    TestSupport::TempFolder home;
    fs::create_directory(home / "converted");
    const std::string song = (home / "Song.mp3").string();
    const fs::path copy = home / "converted/Song.mp3.wav";
    // The copy keeps the song's whole name and adds .wav, so Song.mp3 and Song.wav would not share
    // one copy.
    EXPECT_EQ(PlayerSongFolder::ConvertedCopy(home / "converted", song), copy);

    std::ofstream(song) << "mp3";
    EXPECT_FALSE(PlayerSongFolder::HasCurrentCopy(home / "converted", song)) << "no copy yet";
    std::ofstream(copy) << "wav";
    // Has to follow the write, which sets a date of its own.
    fs::last_write_time(copy, fs::last_write_time(song));
    EXPECT_TRUE(PlayerSongFolder::HasCurrentCopy(home / "converted", song));
    fs::last_write_time(song, fs::last_write_time(song) + std::chrono::seconds(5));
    EXPECT_FALSE(PlayerSongFolder::HasCurrentCopy(home / "converted", song)) << "a newer song";

    PlayerSongFolder::DeleteSong(home / "converted", song);
    EXPECT_FALSE(fs::exists(song));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(PlayerSongFolder::HasCurrentCopy(home / "converted", song)) << "a song gone while listed";
    PlayerSongFolder::DeleteSong(home / "converted", song); // already gone: silent
}

TEST(PlayerAddSong, BelowTwentyMegabytesFreeNothingIsOffered)
{
    constexpr std::uint64_t kMiB = std::uint64_t(1) << 20;
    using Buttons = std::vector<std::string>;
    // Free space counts in whole megabytes: one byte under 20 MiB is 19 and refuses, exactly 20
    // MiB offers the menu. With low storage the music folder makes no difference, and the button
    // list stays empty.
    const struct {
        std::uint64_t freeBytes;
        bool musicFolder;
        bool lowStorage;
        Buttons buttons;
    } cases[] = {
        {0, true, true, {}},
        {20 * kMiB - 1, true, true, {}}, // 19 MB, truncated
        {20 * kMiB, false, false, {"Wi-Fi", "File Sharing", "Cancel"}},
        {20 * kMiB, true, false, {"Wi-Fi", "File Sharing", "Music Library", "Cancel"}},
    };
    for (const auto& c : cases) {
        const auto menu = PlayerAddSong::MenuFor(c.freeBytes, c.musicFolder);
        EXPECT_EQ(menu.lowStorage, c.lowStorage) << c.freeBytes;
        EXPECT_EQ(menu.buttons, c.buttons) << c.freeBytes;
    }
    TestSupport::TempFolder documents;
    EXPECT_GT(PlayerAddSong::FreeBytes(documents.Path()), 0u);
    // Zero falls below the limit above, so a folder that cannot be measured leads to the
    // low-storage answer instead of an import.
    EXPECT_EQ(PlayerAddSong::FreeBytes(documents / "missing"), 0u) << "unmeasurable reads as full";
    EXPECT_EQ(PlayerAddSong::FileSharingText("/home/me/Documents"),
              "To add songs, copy audio files into the Documents folder: /home/me/Documents.");
}
