// The tools panel's demo songs with the program's own demo player on files in a test home:
// the nine choices and their stored key, a looping song, the automatic demo in turn, a
// restart on a new choice, the conversion of an M4A (made by the converter itself) into the
// private folder, and sources that are missing or damaged.

#include "ToolsPanelScreen.h"

#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverter.h"
#include "Platform/Defaults/UserDefaults.h"

#include <fstream>

namespace {

using ToolsTest::Screen;
namespace fs = std::filesystem;

// Song k lasts k seconds, so the player's duration (whole seconds) tells which one it holds.
constexpr uint32_t kFramesPerSong = 44100;

// Returns void because ASSERT_TRUE needs it; a failed write leaves only this helper, and the
// calling test runs on.
void writeSongs(const Screen& screen, std::initializer_list<int> songs)
{
    for (const int song : songs)
        ASSERT_TRUE(ToolsTest::writeSong(screen.resources() / ("demo" + std::to_string(song) + ".wav"),
                                         kFramesPerSong * static_cast<uint32_t>(song)));
}

// The song the demo player holds, 0 for none.
int heldSong(const Screen& screen)
{
    if (!screen.demoPlayer.hasSong())
        return 0;
    // The duration is already in whole seconds, so a song of 3.5 s reads as 3 and not 4.
    return static_cast<int>(std::lround(screen.demoPlayer.secondsDuration()));
}

// Records failure as well as success, so that a loop waiting on it can end early either way.
struct ConversionWatch final : AudioFileConverterDelegate {
    void decodeProgress(float) override {}
    void decodeDone() override { done = true; }
    void decodeFailedWithError(const std::string&) override { failed = true; }
    bool done = false, failed = false;
};

// Steps the clock until the panel's conversion has finished (at most ten seconds).
void runConversion(Screen& screen)
{
    for (int step = 0; step < 600 && screen.tools->isConverting(); ++step)
        screen.host.advance(1.0 / 60.0);
    screen.host.advance(0);
}

TEST(ToolsDemoSongs, TheChoiceStepsThroughNineAndIsKept)
{
    Screen screen;
    auto& tools = screen.open();
    // Ten steps for nine choices show the wrap: step 9 returns to 0 and step 10 gives 1. Index 8
    // is the automatic demo, which has its own images.
    for (int step = 1; step <= 10; ++step) {
        screen.touch(tools.demoChange);
        const int expected = step % 9;
        SCOPED_TRACE(expected);
        EXPECT_EQ(tools.currentDemoIndex(), expected);
        EXPECT_EQ(screen.engine.defaults->IntegerForKey("demoIndex"), expected);
        const auto [normal, highlighted] = ToolsViewController::demoImageNames(expected);
        EXPECT_EQ(normal, expected == 8 ? "AutoDemoOff.png" : "Demo" + std::to_string(expected + 1) + "Off.png");
        EXPECT_EQ(highlighted, expected == 8 ? "AutoDemoOn.png" : "Demo" + std::to_string(expected + 1) + "On.png");
        const auto shown = tools.demoChange->imageForState(Platform::UI::kStateNormal);
        // Checked first because two images that were both not found could compare equal below.
        EXPECT_FALSE(shown.isNull()) << normal << " was found";
        EXPECT_EQ(shown.body(), UXImagesPool::shared().imageNamed(normal).body());
    }
}

TEST(ToolsDemoSongs, AStoredChoiceOutsideTheNineReadsAsTheFirstSong)
{
    // 8 is the last valid choice; -1 and 9 lie just outside on either side. The value is stored
    // before open(), and a new Screen keeps the cases apart.
    for (const auto& [stored, read] :
         {std::pair{5, 5}, std::pair{8, 8}, std::pair{-1, 0}, std::pair{9, 0}, std::pair{1000, 0}}) {
        SCOPED_TRACE(stored);
        Screen screen;
        screen.engine.defaults->SetInteger("demoIndex", stored);
        EXPECT_EQ(screen.open().currentDemoIndex(), read);
    }
}

TEST(ToolsDemoSongs, ASongLoopsAndPlayAndStopTellTheMultitrackEngine)
{
    Screen screen;
    writeSongs(screen, {1, 2});
    auto& tools = screen.open();
    // The song player is set looping and playing so that starting the demo has something to stop.
    screen.songPlayer.setLoop(true);
    ASSERT_TRUE(screen.songPlayer.load((screen.resources() / "demo2.wav").c_str()));
    screen.songPlayer.setPlay(true);

    // Remembers how many engine calls were made so far, so that callsFrom returns only those
    // caused by the touch, in order.
    std::size_t before = screen.engine.calls.size();
    screen.touch(tools.demoPlay);
    EXPECT_TRUE(screen.demoPlayer.play());
    EXPECT_TRUE(screen.demoPlayer.loop());
    EXPECT_EQ(heldSong(screen), 1);
    EXPECT_FALSE(screen.songPlayer.play()) << "the song player stops for the demo";
    EXPECT_EQ(screen.callsFrom(before),
              (std::vector<std::string>{"SetMonitorEnabledWhenArmed 1", "SetDemoPlayerIsPlaying 1"}));
    // The end of a looping song changes nothing.
    tools.playTransportStopped();
    // One second is well past the gap the automatic demo waits, and song 2 exists, so a wrong move
    // to the next song would show.
    screen.host.advance(1);
    EXPECT_EQ(heldSong(screen), 1);

    before = screen.engine.calls.size();
    screen.touch(tools.demoPlay);
    EXPECT_FALSE(screen.demoPlayer.play());
    EXPECT_EQ(screen.callsFrom(before),
              (std::vector<std::string>{"applyMonitorArmChanges", "SetDemoPlayerIsPlaying 0"}));
}

TEST(ToolsDemoSongs, TheAutomaticDemoPlaysEachSongOnceAndTheNextOneAFifthOfASecondLater)
{
    Screen screen;
    writeSongs(screen, {1, 2, 3, 4, 5, 6, 7, 8});
    screen.engine.defaults->SetInteger("demoIndex", 8);
    auto& tools = screen.open();
    screen.touch(tools.demoPlay);
    EXPECT_EQ(heldSong(screen), 1);
    // Without looping each song can come to its end, which is what leads on to the next one.
    EXPECT_FALSE(screen.demoPlayer.loop());
    // Runs past song 8 to show that the sequence starts over at 1 and goes on from there.
    for (const int next : {2, 3, 4, 5, 6, 7, 8, 1, 2}) {
        SCOPED_TRACE(next);
        tools.playTransportStopped();
        // Brackets the gap from both sides: 0.19 s after the end the old song is still held, and
        // at 0.21 s the next one must be playing.
        screen.host.advance(ToolsViewController::kAutoDemoGapSeconds - 0.01);
        EXPECT_NE(heldSong(screen), next) << "not before 0.2 s";
        screen.host.advance(0.02);
        EXPECT_EQ(heldSong(screen), next);
        EXPECT_TRUE(screen.demoPlayer.play());
    }
    // Stopped in the gap: the next song does not start.
    tools.playTransportStopped();
    // Touching the switch during the gap has to cancel the pending start; the second that follows
    // would otherwise be ample for it.
    screen.touch(tools.demoPlay);
    screen.host.advance(1);
    EXPECT_FALSE(screen.demoPlayer.play());
}

TEST(ToolsDemoSongs, SteppingWhilePlayingRestartsWithTheNewChoice)
{
    Screen screen;
    writeSongs(screen, {1, 2, 3, 4, 5, 6, 7, 8});
    // Indices count from 0 and songs from 1, so index 6 plays song 7. The three steps below then
    // pass through 7, 8 and back to 0.
    screen.engine.defaults->SetInteger("demoIndex", 6);
    auto& tools = screen.open();
    screen.touch(tools.demoPlay);
    EXPECT_EQ(heldSong(screen), 7);
    screen.touch(tools.demoChange);
    EXPECT_EQ(heldSong(screen), 8);
    EXPECT_TRUE(screen.demoPlayer.play());
    screen.touch(tools.demoChange); // the automatic demo starts from song 1, once
    EXPECT_EQ(heldSong(screen), 1);
    EXPECT_FALSE(screen.demoPlayer.loop());
    screen.touch(tools.demoChange); // past the automatic demo: song 1 again, looping
    EXPECT_EQ(heldSong(screen), 1);
    EXPECT_TRUE(screen.demoPlayer.loop());
    EXPECT_TRUE(screen.demoPlayer.play());
}

TEST(ToolsDemoSongs, AnM4aSongIsConvertedIntoThePrivateFolderOnceThenPlays)
{
    Screen screen;
    // The M4A is made by the converter itself, from a song of 3.5 s.
    const fs::path source = screen.home / "source.wav";
    // 7 * 44100 / 2 is 154350 frames, or 3.5 s. The half second leaves room for a slight change of
    // length in the conversion while the duration still reads 3.
    ASSERT_TRUE(ToolsTest::writeSong(source, 7 * kFramesPerSong / 2));
    fs::create_directories(screen.home / "tmp");
    {
        // The converter holds a plain pointer to the watch, so the watch is declared first and
        // outlives it. The block ends both before the panel starts a conversion of its own.
        ConversionWatch watch;
        AudioFileConverter maker((screen.home / "tmp").string());
        maker.setDelegate(&watch);
        ASSERT_TRUE(maker.convertFile(source.string(), (screen.resources() / "demo3.m4a").string()));
        for (int step = 0; step < 600 && !watch.done && !watch.failed; ++step)
            screen.host.advance(1.0 / 60.0);
        ASSERT_TRUE(watch.done);
    }
    // Index 2 selects song 3, for which only the M4A exists in the resources.
    screen.engine.defaults->SetInteger("demoIndex", 2);
    auto& tools = screen.open();
    screen.touch(tools.demoPlay);
    EXPECT_TRUE(tools.isConverting());
    EXPECT_FALSE(screen.demoPlayer.play()) << "nothing plays before the song is ready";
    EXPECT_FALSE(tools.demoDecodeProgress->isHidden());
    EXPECT_FALSE(tools.demoDecodeLabel->isHidden());
    // The clock has not moved since the touch, so the conversion has been started but has made no
    // progress yet.
    EXPECT_EQ(tools.demoDecodeProgress->progress(), 0.0f);

    runConversion(screen);
    const fs::path converted = screen.engine.home.Private() / "demoSongs" / "demo3.wav";
    EXPECT_TRUE(fs::is_regular_file(converted));
    EXPECT_TRUE(screen.demoPlayer.play());
    // The length shows that the player loaded a real 3.5 s song, since other content would hardly
    // come to 3 seconds.
    EXPECT_EQ(heldSong(screen), 3) << "the converted song, not a raw read";
    EXPECT_TRUE(tools.demoDecodeProgress->isHidden());
    EXPECT_TRUE(tools.demoDecodeLabel->isHidden());

    // The next time it plays from the private folder at once.
    screen.touch(tools.demoPlay);
    // The first touch stopped the song and this one starts it again. No clock step follows, so a
    // new conversion would still be running at the next check.
    screen.touch(tools.demoPlay);
    EXPECT_FALSE(tools.isConverting());
    EXPECT_TRUE(screen.demoPlayer.play());
}

TEST(ToolsDemoSongs, AMissingDamagedOrMisnamedSongPlaysNothingAndBreaksNothing)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, std::string>> files; // in the resources
    } cases[] = {
        {"no source at all", {}},
        {"a damaged M4A", {{"demo1.m4a", std::string("ftypM4A ") + std::string(2000, 'x')}}},
        {"a WAV name on another kind of file", {{"demo1.wav", "this is not a song, whatever its name says"}}},
        {"an MP3 name on nothing playable", {{"demo1.mp3", "ID3 and nothing else"}}},
    };
    // With no stored choice the panel is on the first song, so each case plants its file under the
    // name demo1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the panel looks for it.
        for (const auto& [name, bytes] : c.files)
            std::ofstream(screen.resources() / name, std::ios::binary) << bytes;
        auto& tools = screen.open();
        screen.touch(tools.demoPlay);
        // Returns without waiting when no conversion was started, as in the case with no source.
        runConversion(screen);
        EXPECT_FALSE(screen.demoPlayer.play());
        EXPECT_FALSE(tools.isConverting());
        EXPECT_TRUE(tools.demoDecodeProgress->isHidden()) << "a failed conversion only hides the progress";
        EXPECT_TRUE(tools.demoDecodeLabel->isHidden());
        // The switch stays on although nothing plays, so the step below is made in the playing
        // state and tries to start song 2, which has no file.
        EXPECT_EQ(tools.demoPlay->value(), 1.0f) << "the switch keeps its state";
        // A file left here by a failed conversion could be taken for a finished song the next
        // time, since converted songs are played from this folder.
        EXPECT_FALSE(fs::exists(screen.engine.home.Private() / "demoSongs" / "demo1.wav"));
        // Stepping and playing again still work.
        screen.touch(tools.demoChange);
        runConversion(screen);
        EXPECT_FALSE(screen.demoPlayer.play());
    }
}

} // namespace
