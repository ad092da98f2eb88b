// Copying a song to a recorder track: the chunked copy and its voice canceller, the track
// question, decoding first when the player cannot play the song, and cancelling.

#include "Application/Sources/Player/Import/RenderVoiceCanceller.h"
#include "Application/Sources/Player/Import/ToRecorderTask.h"

#include "Application/Sources/Player/Import/ImportTaskFakes.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/PhoneAudioDecoder/ImportFixtures.h"
#include "Support/Measure.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Counts its calls instead of setting flags, so that a copy reporting its end twice would show.
struct CopyRecorder : RenderVoiceCancellerDelegate {
    std::vector<float> progress;
    int done = 0, failed = 0;
    void renderVoiceCancellerDone() override { ++done; }
    void renderVoiceCancellerFailed() override { ++failed; }
    void renderVoiceCancellerProgress(float fraction) override { progress.push_back(fraction); }
};

// The sample data of a WAV file, after its 44-byte header.
std::string DataOf(const fs::path& path) { return ImportTest::ReadBytes(path).substr(44); }

// Adds b onto a copy of a. The loop runs over the length of a, so b has to be at least as long.
std::vector<float> Mixed(std::vector<float> a, const std::vector<float>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] += b[i];
    return a;
}

} // namespace

// 250000 frames make two full chunks and one of 45200. The fractions are the frames done so far:
// 102400 / 250000 = 0.4096, 204800 / 250000 = 0.8192, then 1.
TEST(RenderVoiceCanceller, CopiesInChunksOf102400FramesReportingTheFraction)
{
    ImportTest::ImportBench bench;
    const auto song = bench.folder / "song.wav";
    const auto noise = TestSupport::WhiteNoise(0.5, 250000);
    ASSERT_TRUE(ImportTest::WriteWav(song, {noise, TestSupport::WhiteNoise(0.5, 250000, 9)}));
    RenderVoiceCanceller copier;
    CopyRecorder heard;
    copier.setDelegate(&heard);
    const auto copy = bench.folder / "copy.wav";
    ASSERT_TRUE(copier.copyFrom(song.string(), copy.string(), false));
    // The copy moves on with the bench's clock; this much time is enough for all three chunks.
    bench.clock.advance(0.035);
    EXPECT_EQ(heard.progress, (std::vector<float>{0.4096f, 0.8192f, 1.0f}));
    EXPECT_EQ(heard.done, 1);
    // With the canceller off the copy is the same file, header included.
    EXPECT_EQ(ImportTest::ReadBytes(copy), ImportTest::ReadBytes(song));
}

// The 1 kHz tone is on both channels and the 300 Hz tone on the left alone, so after cancelling
// the first has to be nearly gone and the second still there. A mono song has no sides to compare
// and is copied unchanged even with the canceller on.
TEST(RenderVoiceCanceller, TheCancellerTakesTheCentreOfStereoSongsOnly)
{
    ImportTest::ImportBench bench;
    const auto centre = TestSupport::Sine(1000.0, 0.4, 44100);
    const auto side = TestSupport::Sine(300.0, 0.2, 44100); // left only
    struct Case {
        const char* name;
        std::vector<std::vector<float>> channels;
        double centreDb; // the 1 kHz tone's change on the left
    };
    const Case cases[] = {
        {"mono.wav", {centre}, 0.0},
        {"stereo.wav", {Mixed(centre, side), centre}, -40.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto song = bench.folder / c.name;
        ASSERT_TRUE(ImportTest::WriteWav(song, c.channels));
        RenderVoiceCanceller copier;
        CopyRecorder heard;
        copier.setDelegate(&heard);
        const auto copy = bench.folder / (std::string("copy-") + c.name);
        ASSERT_TRUE(copier.copyFrom(song.string(), copy.string(), true));
        bench.clock.advance(0.02);
        ASSERT_EQ(heard.done, 1);
        const auto out = ImportTest::ReadWav(copy);
        // Leaves out the first 4410 samples, a tenth of a second, so that the start of the
        // processing does not count. The half second measured holds whole cycles of both tones,
        // 500 and 150, which keeps one from leaking into the other's reading.
        const std::span<const float> tail(out.left.data() + 4410, 22050);
        const double change = TestSupport::ToDb(TestSupport::AmplitudeAt(tail, 1000.0) / 0.4);
        if (c.channels.size() == 1) {
            EXPECT_EQ(ImportTest::ReadBytes(copy), ImportTest::ReadBytes(song));
        } else {
            EXPECT_LT(change, c.centreDb);
            // What is only on one side stays.
            EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(tail, 300.0) / 0.2), 0.0, 1.0);
        }
    }
}

// The first run goes from MP3 to converted copy to recorder file; the second starts at the
// converted copy.
TEST(ToRecorderTask, AnMp3IsDecodedOnceThenCopiedToTheChosenTrack)
{
    ImportTest::ImportBench bench;
    const auto song = bench.documents / "Song.mp3";
    const auto tone = TestSupport::Sine(441.0, 0.4, 44100);
    ASSERT_TRUE(ImportTest::WriteCompressed(song, LAF::FFmpegFileEncoder::Format::Mp3, 44100, {tone, tone}));
    const fs::path converted = fs::path(bench.player.converted) / "Song.mp3.wav";
    const fs::path forRecorder = fs::path(bench.player.converted) / "Song.mp3.wav.torec.wav";

    // Makes a new task for each run, so what the second run knows of the first can come from the
    // files alone.
    auto copyOnce = [&] {
        bench.alerts.answers = {2}; // "Track 3"
        ToRecorderTask task(bench.context, bench.player, bench.recorder, bench.temporary.string(), song.string(),
                            false);
        task.run();
        EXPECT_TRUE(bench.RunUntil([&] { return !task.progressOpened(); }));
    };
    copyOnce();
    ASSERT_EQ(bench.recorder.puts.size(), 1u);
    const auto& put = bench.recorder.puts[0];
    EXPECT_EQ(put.path, forRecorder.string());
    // The recorder gets a file made for it and marked as temporary, not the converted copy, which
    // has to stay for the player.
    EXPECT_TRUE(put.temporary);
    EXPECT_EQ(put.track, 2);
    EXPECT_EQ(put.bytes.substr(44), DataOf(converted));
    EXPECT_TRUE(NXFileManager::fileExistsAtPathAndHaveSameModificationDateOf(converted.string(), song.string()));
    EXPECT_EQ(bench.alerts.shown.at(0).title, "Copy Song to Recorder");
    // Eight tracks and Cancel, which makes 8 the index of Cancel.
    EXPECT_EQ(bench.alerts.shown.at(0).buttons.size(), 9u);
    // Decoding and copying are two steps but stop the player once between them and let it go on
    // once.
    EXPECT_EQ(bench.Stops(), 1);
    EXPECT_EQ(bench.Plays(), 1);

    // A current converted copy is copied as it is: another song under that copy's name
    // and date shows that no decode ran.
    const auto other = TestSupport::WhiteNoise(0.2, 1000);
    ASSERT_TRUE(ImportTest::WriteWav(converted, {other, other}));
    // Has to come after the overwrite, which gave the file a new date and so made it stale.
    NXFileManager::copyFileModificationDateFrom(song.string(), converted.string());
    copyOnce();
    ASSERT_EQ(bench.recorder.puts.size(), 2u);
    // These are the bytes of the noise put in its place; a decode would have written the tone over
    // them.
    EXPECT_EQ(bench.recorder.puts[1].bytes, ImportTest::ReadBytes(converted));
    EXPECT_EQ(bench.alerts.shown.size(), 2u); // the two track choices, nothing else
}

// Track 1 already holds audio, so choosing it brings a second question. The answers are used up in
// order: {0, 1} picks the first track and then Yes, while {8} cancels at the first question and
// never sees the second.
TEST(ToRecorderTask, ATrackWithAudioIsReplacedOnlyWhenThePlayerSaysYes)
{
    struct Case {
        std::deque<int> answers;
        bool copied;
    };
    const Case cases[] = {
        {{0, 1}, true},  // track 1, yes
        {{0, 0}, false}, // track 1, no
        {{8}, false},    // cancel
    };
    for (const auto& c : cases) {
        ImportTest::ImportBench bench;
        const auto song = bench.documents / "take.wav";
        const auto noise = TestSupport::WhiteNoise(0.2, 5000);
        ASSERT_TRUE(ImportTest::WriteWav(song, {noise}));
        bench.recorder.hasData[0] = true;
        bench.alerts.answers = c.answers;
        ToRecorderTask task(bench.context, bench.player, bench.recorder, bench.temporary.string(), song.string(),
                            false);
        task.run();
        bench.RunUntil([&] { return !task.progressOpened(); });
        EXPECT_EQ(bench.recorder.puts.size(), c.copied ? 1u : 0u);
        if (c.answers.size() == 2) {
            EXPECT_EQ(bench.alerts.shown.at(1).message,
                      "Audio on the selected track will be replaced and cannot be undone, continue?");
            EXPECT_EQ(bench.alerts.shown.at(1).buttons, (std::vector<std::string>{"No", "Yes"}));
        }
        // The player is stopped only when the copy goes ahead, so a declined question does not
        // interrupt the song. Equal counts show that a stopped player is also started again.
        EXPECT_EQ(bench.Stops(), c.copied ? 1 : 0);
        EXPECT_EQ(bench.Plays(), bench.Stops());
    }
}

TEST(ToRecorderTask, CancellingTheCopyDeletesThePartialFileWithoutAnAlert)
{
    ImportTest::ImportBench bench;
    const auto song = bench.documents / "long.wav";
    const auto noise = TestSupport::WhiteNoise(0.2, 400000);
    ASSERT_TRUE(ImportTest::WriteWav(song, {noise, noise}));
    bench.alerts.answers = {4};
    ToRecorderTask task(bench.context, bench.player, bench.recorder, bench.temporary.string(), song.string(), false);
    task.run();
    // 400000 frames are three full chunks and a rest of 92800. Stopping after one leaves a file
    // that is begun but not finished.
    bench.clock.advance(0.015); // one chunk of four
    // Without this the check after the cancel would also pass if no file had ever been made.
    ASSERT_TRUE(fs::exists(task.finalPath()));
    bench.view->pressCancel();
    EXPECT_FALSE(fs::exists(task.finalPath()));
    EXPECT_FALSE(task.progressOpened());
    // Gives a step still waiting on the clock the chance to run; it must not write on, raise an
    // alert or hand the file over.
    bench.clock.advance(1.0);
    EXPECT_EQ(bench.alerts.shown.size(), 1u); // the track choice only
    EXPECT_TRUE(bench.recorder.puts.empty());
}
