// Decoding a song for the player into its converted copy.

#include "Application/Sources/Player/Import/AudioDecodeTask.h"

#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/PhoneAudioDecoder/ImportFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The date is what marks the copy as usable later: it has to equal the song's, or the next play
// would decode again. The header has to be the plain one, since the player reads no other.
TEST(AudioDecodeTask, ASongBecomesItsConvertedCopyDatedAsTheSongThenPlays)
{
    ImportTest::ImportBench bench;
    const auto song = bench.documents / "Song.mp3";
    const auto tone = TestSupport::Sine(441.0, 0.4, 30000);
    ASSERT_TRUE(ImportTest::WriteCompressed(song, LAF::FFmpegFileEncoder::Format::Mp3, 44100, {tone, tone}));
    AudioDecodeTask task(bench.context, bench.player, bench.temporary.string());
    task.runDecoding(song.string());
    EXPECT_TRUE(task.progressOpened());
    // The decode goes on after runDecoding returns; the player being told to play again marks its
    // end.
    EXPECT_TRUE(bench.RunUntil([&] { return bench.player.playedAgain > 0; }));
    const fs::path copy = fs::path(bench.player.converted) / "Song.mp3.wav";
    EXPECT_EQ(task.destinationPath(), copy.string());
    EXPECT_TRUE(NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(copy.string(), song.string()));
    EXPECT_TRUE(ImportTest::ReadWav(copy).canonical);
    EXPECT_FALSE(task.progressOpened());
    EXPECT_EQ(bench.view->progress.back(), 1.0f);
    EXPECT_EQ(bench.Plays(), 1);
}

// The name says MP3 but the content is text. The refusal comes within runDecoding, so nothing has
// to be run or waited for, and the checks cover what a failed start could leave behind: an open
// progress view, a stopped player, an alert, or a file in either folder.
TEST(AudioDecodeTask, ASongThatCannotBeDecodedShowsNothing)
{
    ImportTest::ImportBench bench;
    const auto song = bench.documents / "notes.mp3";
    ImportTest::WriteBytes(song, "not a song");
    AudioDecodeTask task(bench.context, bench.player, bench.temporary.string());
    task.runDecoding(song.string());
    EXPECT_FALSE(task.progressOpened());
    EXPECT_EQ(bench.Stops(), 0);
    EXPECT_TRUE(bench.alerts.shown.empty());
    EXPECT_TRUE(ImportTest::ImportBench::FilesIn(bench.player.converted).empty());
    EXPECT_TRUE(fs::is_empty(bench.temporary));
}
