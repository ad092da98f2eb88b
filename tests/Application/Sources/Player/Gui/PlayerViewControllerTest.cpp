// The player panel on a song player that keeps what it is told and the real decode and copy
// tasks: the list of Documents, selecting and playing (directly, through a current copy, or
// by decoding), the speed, pitch and position cursors, delete and copy to a recorder track,
// and the folder check while the panel shows.

#include "Application/Sources/Player/Gui/PlayerPanelFixture.h"

#include "Application/Sources/Player/Gui/PlayerSongFolder.h"
#include "Application/Sources/Player/Import/AudioDecodeTask.h"
#include "Application/Sources/Player/Import/ToRecorderTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using PlayerTest::PanelFixture;

// Rows stand in the order the folder was read, which is not fixed, so the tests find a row by its
// title. Gives -1 when no row has that title.
int rowOf(const PanelFixture& bench, const std::string& title)
{
    const auto titles = bench.rowTitles();
    const auto at = std::find(titles.begin(), titles.end(), title);
    return at == titles.end() ? -1 : static_cast<int>(at - titles.begin());
}

// Takes its list by value, so the caller's order stays as it was.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Sets dates outright so that the tests can make a copy current or stale, or a folder changed,
// without waiting for real time to pass.
void setDate(const std::string& path, fs::file_time_type date) { fs::last_write_time(path, date); }

// Rows, paths and button tags have to share one index: the loop checks that row j shows path j,
// carries tag j and stands at j * 44, so the third row starts at 88. A row out of step would
// select or play another song than the one it names.
TEST(PlayerPanel, ListsTheSongsOfDocumentsInRowsAndSelectsTheFirstWithoutLoadingIt)
{
    PanelFixture bench;
    bench.writeWav("Riff.wav");
    bench.writeFile("Song.mp3");
    bench.writeFile("presets.xml");
    bench.writeFile("notes.XML");
    bench.writeFile(".hidden.wav");
    fs::create_directories(bench.documents / "Project");

    auto& panel = bench.open();
    EXPECT_EQ(sorted(bench.rowTitles()), (std::vector<std::string>{"Riff", "Song", "notes"}));
    ASSERT_EQ(panel.songListPaths().size(), 3u);
    for (std::size_t j = 0; j < panel.songRows().size(); ++j) {
        const auto& row = panel.songRows()[j];
        EXPECT_EQ(row->view()->frame(), Platform::UI::Rect(0, static_cast<float>(j) * PanelFixture::kRowHeight, 320,
                                                           PanelFixture::kRowHeight));
        EXPECT_EQ(row->songPlayButton->tag(), static_cast<int>(j));
        const fs::path path = panel.songListPaths()[j];
        EXPECT_EQ(path.parent_path(), bench.documents);
        EXPECT_EQ(path.stem().string(), row->songName->text());
    }
    EXPECT_EQ(panel.songsScroll->contentSize(), (Platform::UI::Size{320, 3 * PanelFixture::kRowHeight}));
    EXPECT_EQ(panel.songSelectedIndex(), 0);
    EXPECT_EQ(bench.litRow(), 0);
    EXPECT_FALSE(panel.songLoaded());
    EXPECT_TRUE(bench.songPlayer.loads.empty()) << "selecting does not load";
    // The player reports its position and its end through this delegate; later tests call it to
    // stand in for the player.
    EXPECT_EQ(bench.songPlayer.delegate(), &panel);

    // A touch on another row's radio moves the selection there, and only there.
    const int song = rowOf(bench, "Song");
    // Sends the control's event instead of calling the panel, so the wiring from the row's button
    // to the selection is tested too.
    panel.songRows()[static_cast<std::size_t>(song)]->songPlayButton->sendActionsForControlEvents(
        Platform::UI::kValueChanged);
    EXPECT_EQ(panel.songSelectedIndex(), song);
    EXPECT_EQ(bench.litRow(), song);
}

// The steps build on each other: the same MP3 is played with no copy, with a current copy, with a
// copy the player refuses and with a stale one. Its bytes are not audio, so what counts here is
// which path play takes, not the outcome of a decode.
TEST(PlayerPanel, PlaysAWavAtOnceAndAnotherSongThroughItsCurrentCopyOrByDecodingIt)
{
    PanelFixture bench;
    const auto wav = bench.writeWav("Riff.wav");
    const auto mp3 = bench.writeFile("Song.mp3");
    bench.songPlayer.duration = 59;
    auto& panel = bench.open();

    // The WAV: loaded and playing on the first press of play.
    panel.hitSong(rowOf(bench, "Riff"));
    // A touch first changes the switch and then sends its action; the tests keep that order by
    // setting the value before calling onPlay.
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_EQ(bench.songPlayer.loads, std::vector<std::string>{wav});
    EXPECT_TRUE(bench.songPlayer.play());
    EXPECT_TRUE(panel.songLoaded());
    EXPECT_EQ(panel.durationTime->text(), "00:59");
    EXPECT_TRUE(panel.voiceCancel->isEnabled());

    // The MP3 without a copy: a decode of it runs, nothing is loaded.
    bench.songPlayer.loads.clear();
    panel.hitSong(rowOf(bench, "Song"));
    panel.playButton->setValue(1);
    panel.onPlay();
    // Kept to be compared later: the same pointer after the next press shows that no second task
    // took its place.
    const auto* decode = dynamic_cast<const AudioDecodeTask*>(panel.task());
    ASSERT_NE(decode, nullptr);
    EXPECT_TRUE(bench.songPlayer.loads.empty());
    EXPECT_FALSE(panel.songLoaded());

    // A current copy plays in its place without decoding; one that will not play warns.
    const auto copy = PlayerSongFolder::ConvertedCopy(bench.converted, mp3).string();
    fs::create_directories(bench.converted);
    // A real WAV of a tenth of a second (4410 frames at 44.1 kHz), since it stands for finished
    // output of a decode.
    PlayerTest::writeCanonicalWav(copy, 1, 4410);
    // Writing gave the copy the present date; it becomes current by taking the song's date, so
    // this comes after the write.
    setDate(copy, fs::last_write_time(mp3));
    panel.hitSong(rowOf(bench, "Song"));
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_EQ(bench.songPlayer.loads, std::vector<std::string>{copy});
    EXPECT_TRUE(panel.songLoaded());
    EXPECT_EQ(panel.task(), decode) << "no new decode";

    // From here on the fake player turns this path down, though the copy's date is still current.
    bench.songPlayer.refused.insert(copy);
    panel.hitSong(rowOf(bench, "Song"));
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_FALSE(panel.songLoaded());
    ASSERT_FALSE(bench.alerts.shown.empty());
    EXPECT_EQ(bench.alerts.shown.back().title, PlayerViewController::kWarning);
    EXPECT_EQ(bench.alerts.shown.back().message, PlayerViewController::kCantPlay);

    // A newer song makes its copy stale: play decodes again.
    bench.alerts.shown.clear();
    // Ten seconds newer than its copy, so the two dates differ however coarsely the file system
    // keeps them.
    setDate(mp3, fs::last_write_time(copy) + std::chrono::seconds(10));
    panel.hitSong(rowOf(bench, "Song"));
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_NE(dynamic_cast<const AudioDecodeTask*>(panel.task()), nullptr);
    // The copy is still in the refused set, so trying to load it would have warned; silence shows
    // that the stale copy was passed over.
    EXPECT_TRUE(bench.alerts.shown.empty());
}

// The canceller works on what two channels share, so a mono song has nothing for it. The switch
// goes off when the song loads and comes back on the next selection, before the new song has
// loaded.
TEST(PlayerPanel, AMonoSongDisablesTheVoiceCancellerUntilAnotherRowIsSelected)
{
    PanelFixture bench;
    bench.writeWav("Mono.wav", 1);
    bench.writeWav("Stereo.wav", 2);
    auto& panel = bench.open();
    panel.hitSong(rowOf(bench, "Mono"));
    panel.playButton->setValue(1);
    panel.onPlay();
    ASSERT_TRUE(panel.songLoaded());
    EXPECT_FALSE(panel.voiceCancel->isEnabled());
    panel.hitSong(rowOf(bench, "Stereo"));
    EXPECT_TRUE(panel.voiceCancel->isEnabled());
    EXPECT_FALSE(bench.songPlayer.play()) << "a new selection stops play";
}

TEST(PlayerPanel, CursorsSetSpeedPitchAndPositionAndTheSwitchesReachThePlayer)
{
    PanelFixture bench;
    bench.writeWav("Riff.wav");
    // An hour, two minutes and five seconds, long enough for the time display to need its hours
    // field.
    bench.songPlayer.duration = 3725;
    auto& panel = bench.open();
    panel.playButton->setValue(1);
    panel.onPlay();
    ASSERT_TRUE(panel.songLoaded());

    struct Case {
        float cursor;
        float ratio;
        const char* label;
    };
    // The values go through float controls, hence a tolerance of a thousandth where the pure ratio
    // rules are held to 1e-12. Speed and pitch share one scale.
    for (const Case c : {Case{0, 0.5f, "0.5x"}, Case{0.2f, 0.7f, "0.7x"}, Case{0.5f, 1.0f, "1.0x"},
                         Case{0.75f, 1.5f, "1.5x"}, Case{1, 2.0f, "2.0x"}}) {
        panel.timeCursor->setValue(c.cursor);
        panel.onTimeTouched();
        EXPECT_NEAR(bench.songPlayer.timeRatio(), c.ratio, 1e-3) << c.cursor;
        EXPECT_EQ(panel.timeLabel->text(), c.label) << c.cursor;
        panel.pitchCursor->setValue(c.cursor);
        panel.onPitchTouched();
        EXPECT_NEAR(bench.songPlayer.pitchRatio(), c.ratio, 1e-3) << c.cursor;
    }

    // The cursor holds a fraction of the song: at 1 the time is the whole 3725 seconds.
    panel.positionCursor->setValue(1);
    panel.onPositionTouched();
    EXPECT_EQ(panel.positionTime->text(), "01:02:05");
    EXPECT_NEAR(bench.songPlayer.position(), 1.0f, 1e-3);
    // The player moving on moves the cursor and the time.
    bench.songPlayer.setPosition(0.5f);
    // Half of 3725 is 1862.5 seconds, that is 31 minutes and 2.5 seconds, shown cut to 31:02. The
    // hours field is gone again below an hour.
    bench.songPlayer.delegate()->playerPositionChanged();
    EXPECT_NEAR(panel.positionCursor->value(), 0.5f, 1e-2);
    EXPECT_EQ(panel.positionTime->text(), "31:02");

    // Marker A takes the position; loop and voice canceller follow their switches.
    panel.setAbutton->setValue(1);
    // The marker is set from where the player stands, which is the 0.5 of the step before.
    panel.onSetA();
    EXPECT_TRUE(bench.songPlayer.markerAset());
    EXPECT_FLOAT_EQ(bench.songPlayer.markerA(), 0.5f);
    panel.loopButton->setValue(1);
    panel.onLoop();
    EXPECT_TRUE(bench.songPlayer.loop());
    panel.voiceCancel->setValue(1);
    panel.onVoiceCancel();
    EXPECT_TRUE(bench.songPlayer.voiceCancelActive());
    panel.volumeCursor->setValue(0.25f);
    panel.onVolumeTouched();
    EXPECT_NEAR(bench.songPlayer.volume(), 0.25f, 1e-2);

    // The song ending turns the play switch off.
    bench.songPlayer.delegate()->playTransportStopped();
    EXPECT_EQ(panel.playButton->value(), 0.0f);
}

// A delete has to take the converted copy along, or it would stay behind in a folder the list does
// not show. The same test goes on with the emptied list to see what copying does then.
TEST(PlayerPanel, DeleteAsksThenRemovesTheSongAndItsCopyAndTheCopyHintComesWithNoSongLeft)
{
    PanelFixture bench;
    const auto mp3 = bench.writeFile("Song.mp3");
    const auto copy = PlayerSongFolder::ConvertedCopy(bench.converted, mp3);
    fs::create_directories(bench.converted);
    std::ofstream(copy) << "decoded";
    auto& panel = bench.open();
    ASSERT_EQ(panel.songRows().size(), 1u);

    // Answers are button indices in the order the alert lists them, so 0 is Cancel and 1 is
    // Delete.
    bench.alerts.answers = {0}; // Cancel
    panel.onDeleteSong();
    ASSERT_EQ(bench.alerts.shown.size(), 1u);
    EXPECT_EQ(bench.alerts.shown[0], (Platform::Alert{"", "Delete song ?", {"Cancel", "Delete"}}));
    EXPECT_TRUE(fs::exists(mp3));

    bench.alerts.answers = {1}; // Delete
    panel.onDeleteSong();
    EXPECT_FALSE(fs::exists(mp3));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(panel.songRows().empty());
    EXPECT_EQ(bench.songPlayer.loads.back(), "") << "the player lets the song go";
    // The index reads 0 even with no rows left, so it does not prove that there is a song; code
    // that uses it has to look at the list as well.
    EXPECT_EQ(panel.songSelectedIndex(), 0);

    // Clears the two delete questions so that the next alert is the first in the list.
    bench.alerts.shown.clear();
    panel.onToRec();
    ASSERT_EQ(bench.alerts.shown.size(), 1u);
    EXPECT_EQ(bench.alerts.shown[0].message, PlayerViewController::kNoSongToCopy);
    EXPECT_EQ(panel.task(), nullptr);
}

// The button index doubles as the track number counted from zero: answer 2 is "Track 3" and
// reaches the recorder as track 2.
TEST(PlayerPanel, CopyToRecorderHandsTheSelectedSongToTheChosenTrack)
{
    PanelFixture bench;
    bench.writeWav("Riff.wav");
    auto& panel = bench.open();
    bench.alerts.answers = {2}; // Track 3
    panel.onToRec();
    ASSERT_NE(dynamic_cast<const ToRecorderTask*>(panel.task()), nullptr);
    // The task exists as soon as onToRec returns, but the song reaches the recorder later, so the
    // bench has to run until it does. The assert also guards the access to the first entry below.
    ASSERT_TRUE(bench.RunUntil([&] { return !bench.recorder.puts.empty(); }));
    EXPECT_EQ(bench.recorder.puts[0].track, 2);
}

TEST(PlayerPanel, WhileShownTheFooterStandsAtTheBottomAndTheFolderIsCheckedEveryFiveSeconds)
{
    // The first two heights are phone pages, 600 is the tablet's popover. The footer is 32 high,
    // so its top stands at 448, 536 and 568.
    for (const float height : {480.0f, 568.0f, 600.0f}) {
        PanelFixture bench(height == 600.0f);
        auto& panel = bench.open();
        EXPECT_TRUE(panel.songRows().empty());
        EXPECT_FALSE(panel.isFolderCheckRunning());

        panel.playerVisible(true, height);
        EXPECT_EQ(panel.footerView->frame(), Platform::UI::Rect(0, height - 32, 320, 32)) << height;
        EXPECT_TRUE(panel.isFolderCheckRunning());

        // A song arriving is listed at the next check, not before.
        bench.writeWav("New.wav");
        // Moves the folder's date on by a second: a file written right after the panel listed the
        // folder could leave a date that looks unchanged.
        setDate(bench.documents.string(), fs::file_time_type::clock::now() + std::chrono::seconds(1));
        // Just short of the five seconds; the 0.2 that follows brings the time to 5.1, past the
        // check.
        bench.clock.advance(4.9);
        EXPECT_TRUE(panel.songRows().empty());
        bench.clock.advance(0.2);
        EXPECT_EQ(bench.rowTitles(), std::vector<std::string>{"New"});

        panel.playerVisible(false, height);
        EXPECT_FALSE(panel.isFolderCheckRunning());
        bench.writeWav("Later.wav");
        // Two seconds here, so that this date also differs from the one set for the first song.
        setDate(bench.documents.string(), fs::file_time_type::clock::now() + std::chrono::seconds(2));
        // Long enough for two checks had they gone on, so the unchanged row count is not a matter
        // of timing.
        bench.clock.advance(10);
        EXPECT_EQ(panel.songRows().size(), 1u) << "no check while hidden";
    }
}

// Names that are not UTF-8 are listed as they are; a song deleted behind the list plays
// nothing, makes no copy and leaves the list at the next check.
TEST(PlayerPanel, OddNamesAreListedAndASongGoneWhileListedPlaysNothing)
{
    PanelFixture bench;
    // The bytes FF and FE occur nowhere in valid UTF-8, so any conversion of the name on its way
    // to the row would change or lose it.
    bench.writeWav("\xff\xfe Riff.wav");
    const auto gone = bench.writeWav("Gone.wav");
    auto& panel = bench.open();
    ASSERT_EQ(panel.songRows().size(), 2u);
    EXPECT_NE(rowOf(bench, "\xff\xfe Riff"), -1);

    // Removed behind the panel's back: its row stays, and play has to cope with a path that leads
    // nowhere.
    fs::remove(gone);
    panel.hitSong(rowOf(bench, "Gone"));
    panel.playButton->setValue(1);
    panel.onPlay();
    EXPECT_FALSE(panel.songLoaded());
    EXPECT_TRUE(bench.songPlayer.loads.empty());
    // Either state will do, a folder never made or one without files; what matters is that no copy
    // was begun for the missing song.
    EXPECT_TRUE(!fs::exists(bench.converted) || fs::is_empty(bench.converted));

    // Showing the panel is enough to bring the list up to date: the clock is not advanced here.
    panel.playerVisible(true, 480);
    EXPECT_EQ(bench.rowTitles(), std::vector<std::string>{"\xff\xfe Riff"});
}

// Before the recorder shows its projects the panel lets the song go; the popover showing
// again selects the first row.
TEST(PlayerPanel, UnselectingLetsTheSongGoAndShowingThePopoverSelectsTheFirstRowAgain)
{
    PanelFixture bench(true);
    bench.writeWav("Riff.wav");
    auto& panel = bench.open();
    panel.playButton->setValue(1);
    panel.onPlay();
    ASSERT_TRUE(bench.songPlayer.play());

    // Unlike a delete, which leaves the index at 0, this sets it to -1, so no row is lit although
    // the list still has its song.
    panel.unselectSong();
    EXPECT_EQ(panel.songSelectedIndex(), -1);
    EXPECT_EQ(bench.litRow(), -1);
    EXPECT_FALSE(panel.songLoaded());
    EXPECT_FALSE(bench.songPlayer.hasSong());
    EXPECT_EQ(panel.playButton->value(), 0.0f);
    panel.onPlay();
    EXPECT_FALSE(bench.songPlayer.hasSong()) << "play does nothing without a selection";

    // Selects as opening does, which lights the first row without starting it.
    panel.viewInPopoverDidShow();
    EXPECT_EQ(panel.songSelectedIndex(), 0);
    EXPECT_EQ(bench.litRow(), 0);
    EXPECT_EQ(panel.popoverContentSize(), (Platform::UI::Size{320, 600}));
}

} // namespace
