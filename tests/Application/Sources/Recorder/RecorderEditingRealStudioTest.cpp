// The recorder's bounce to track 1 and paste on the real studio, rendered by the bounce
// thread: what track 1 holds afterwards (the tracks summed, the drums left out), what every
// other track and mixer and the undo history are left with, that a render lost before its
// end changes nothing, and what a pasted stereo 48 kHz file becomes.

#include "Application/Sources/Daw/RecorderMultiTrax.h"
#include "Application/Sources/Daw/StudioRenderFixture.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Drawing/ImageStore.h"
#include "Platform/UI/Drawing/ResourceRoots.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Support/Measure.h"
#include "Support/Signals.h"
#include "Support/UI/FakeAppEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

using namespace StudioTest;
namespace fs = std::filesystem;
namespace Ids = Vorn::DAW::ProjectIds;

// The faders ramp in over the render's first frames: the clips start later.
constexpr int kToneStart = 10000, kToneLength = 30000, kLowStart = 20000, kLowLength = 40000;

// Records each request to lock or unlock the interface. A paste makes two, true and then false, so
// the paste tests use a second entry as their sign that the work has ended, whether it succeeded
// or not.
struct InterfaceLock final : RecorderHost {
    void disableGuiForBounce(bool disable) override { locks.push_back(disable); }
    std::vector<bool> locks;
};

// A drum song that would add a quarter of full scale to every frame it is heard in.
struct LoudDrums final : DawMultiTrax::DawTrack::DawTrackSource {
    // Adds to what is already in the buffers and does not overwrite it. A leak into a render would
    // therefore lift tones and silence alike by 0.25, far beyond the tolerance of the comparisons.
    void Process(float* left, float* right, int frames, int) noexcept override
    {
        for (int i = 0; i < frames; ++i) {
            left[i] += 0.25f;
            right[i] += 0.25f;
        }
    }
};

// Lists only the folder's own entries, without descending. Tests take one listing before an action
// and one after it, and the difference is what the action created.
std::set<fs::path> filesIn(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.insert(entry.path());
    return files;
}

class RecorderEditingOnTheStudio : public StudioRenders {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the clip files and the project opened below rely on
        // it. The layout loader is in place before the recorder is built.
        StudioRenders::SetUp();
        Platform::UI::LayoutLoader::install(&loader);
        // The peaks add up to at most 0.4 + 0.2 = 0.6, and about 0.42 after the centred pan, so
        // the sum stays well below full scale and cannot clip.
        tone = TestSupport::Sine(1000.0, 0.4, kToneLength);
        low = TestSupport::Sine(220.0, 0.2, kLowLength);
        WriteClipFile("tone.wav", tone);
        WriteClipFile("low.wav", low);
        WriteClipFile("erased.wav", TestSupport::Sine(330.0, 0.3, 5000));
        auto tracks = Tracks(8);
        // Track 1 is armed and empty.
        tracks[1] = {"fxButton=\"0\"", ClipXml(1, "tone.wav", kToneStart, kToneLength)};
        tracks[2] = {"fxButton=\"0\"", ClipXml(2, "low.wav", kLowStart, kLowLength)};
        // Sits on track 5, as the indices count from zero. The bounce tests erase it, which gives
        // the undo history an entry.
        tracks[4] = {"fxButton=\"0\"", ClipXml(3, "erased.wav", 0, 5000)};
        Open(tracks);
        bridge->SetDrumsSource(&loudDrums);
        studio = std::make_unique<RecorderMultiTrax>(*bridge);
        engine.recorderStudio = studio.get();
        engine.alertsTarget = &alerts;
        recorder = std::make_shared<RecorderViewController>(RecorderViewController::Setup{true, false, &lock});
        recorder->progressViewController = std::make_shared<UserInterfaceTaskViewController>();
        recorder->resetMultiTraxEvents();
        // The pasteboard is shared by the whole process, so it is emptied before and after each
        // test; otherwise a paste could pick up another test's audio.
        Platform::UI::Pasteboard::general().clear();
    }
    void TearDown() override
    {
        // Released in the reverse of the order they were built: the recorder before the studio it
        // works on, and the studio before the base fixture closes the bridge beneath it.
        recorder.reset();
        studio.reset();
        Platform::UI::Pasteboard::general().clear();
        std::error_code ignored;
        fs::remove_all(engine.home.Private(), ignored);
        // The loader is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes.
        Platform::UI::LayoutLoader::install(nullptr);
        StudioRenders::TearDown();
    }
    // Keeps the loop running until the task closes its progress view, and returns false after 60
    // seconds. A view that never opened would satisfy it at once, so callers first assert that
    // progress is open.
    bool runUntilTaskEnds()
    {
        return loop.RunUntil([&] { return recorder->uiTask() && !recorder->uiTask()->progressOpened(); },
                             std::chrono::seconds(60));
    }
    // The sum of the clips at frame i, through unity faders and the centred pan.
    float expected(std::size_t i) const
    {
        // The tone covers frames 10000 to 39999 and the low clip 20000 to 59999. At frame 25000,
        // for example, the sum is tone[15000] + low[5000]; outside both clips it is zero. The
        // factor sqrt(0.5) is the centred pan's gain of about -3 dB.
        float sum = i >= kToneStart && i < kToneStart + tone.size() ? tone[i - kToneStart] : 0.0f;
        if (i >= kLowStart && i < kLowStart + low.size())
            sum += low[i - kLowStart];
        return sum * std::sqrt(0.5f);
    }
    bool undoable() { return bridge->Engine().getProject()->getUndoManager()->canUndo(); }

    // Declaration order matters here: the loader takes the address of the images, and the alerts
    // take a reference to the sink, so each must follow what it uses.
    Platform::UI::ImageStore images{Platform::UI::imageFolders({}), true};
    Platform::UI::LayoutLoader loader{Platform::UI::layoutFolders({}), &images, true};
    TestSupport::UI::FakeAppEngine engine;
    Platform::HeadlessAlertSink sink;
    UXDeferredAlert alerts{sink};
    InterfaceLock lock;
    LoudDrums loudDrums;
    std::vector<float> tone, low;
    std::unique_ptr<RecorderMultiTrax> studio;
    std::shared_ptr<RecorderViewController> recorder;
};

TEST_F(RecorderEditingOnTheStudio, BounceToTrackOneLeavesOnlyTheSumOfTheTracksWithoutTheDrums)
{
    // Serves two ends: it leaves an undo entry for the bounce to clear, and it removes the one
    // clip that expected() does not account for.
    studio->EraseAudio(4);
    ASSERT_TRUE(undoable());
    // Track 6 has no clip, so these settings cannot alter the sum. They are there to show that the
    // bounce puts the fader and pan of every track back to their defaults.
    studio->SetVolume(5, 0.2f);
    studio->SetPan(5, 0.1f);
    bridge->Drums().SetMute(true); // the player's own mute
    const auto before = filesIn(Audio());

    recorder->continueBounceStart();
    ASSERT_TRUE(recorder->uiTask()->progressOpened());
    ASSERT_TRUE(runUntilTaskEnds());
    EXPECT_TRUE(sink.Shown().empty());

    // Track 1's only clip is the render, a new file of the project.
    auto& first = bridge->Track(0);
    EXPECT_EQ(first.node->getItem().getNode().getNumChildren(), 1);
    std::vector<fs::path> added;
    for (const auto& file : filesIn(Audio()))
        if (!before.count(file) && file.extension() == ".wav")
            added.push_back(file);
    ASSERT_EQ(added.size(), 1u);
    const auto render = ReadStereo(added[0]);
    EXPECT_EQ(render.bits, 16);
    ASSERT_GE(render.left.size(), static_cast<std::size_t>(kLowStart + kLowLength));
    // Runs 1000 frames past the end of the last clip, where expected() gives zero, so a late or
    // stretched render fails as well.
    for (std::size_t i = 0; i < kLowStart + kLowLength + 1000; ++i)
        ASSERT_TRUE(WithinHundredthDbOr16Bit(render.left[i], expected(i))) << "frame " << i;
    // The drum song would have lifted the tail: it stays silent.
    const std::span<const float> tail(render.left.data() + kLowStart + kLowLength + 100, 10000);
    // The limit is one step of a 16-bit sample, while drums in the render would add 0.25 before
    // any gain.
    EXPECT_LT(TestSupport::Peak(tail), 1.0 / 32768);

    for (int t = 1; t < 8; ++t)
        EXPECT_FALSE(studio->TrackHasData(t)) << "track " << t + 1;
    for (int t = 0; t < 8; ++t) {
        EXPECT_NEAR(studio->Volume(t), 0.7273f, 1e-4f) << "track " << t + 1;
        EXPECT_FLOAT_EQ(studio->Pan(t), 0.5f) << "track " << t + 1;
    }
    EXPECT_TRUE(bridge->Drums().IsMute()) << "the drums keep the mute they had";
    EXPECT_FALSE(undoable());
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
}

TEST_F(RecorderEditingOnTheStudio, ARenderFileDeletedBeforeItsEndChangesNothing)
{
    // Leaves an undo entry that has to survive the failed bounce, in contrast to a successful one,
    // which clears the history.
    studio->EraseAudio(4);
    studio->SetVolume(2, 0.3f);
    recorder->continueBounceStart();
    ASSERT_TRUE(recorder->uiTask()->progressOpened());
    // Takes the file away while the progress view is still open, so the task meets the loss only
    // when it comes to finish.
    fs::remove(recorder->uiTask()->bouncingPath());
    ASSERT_TRUE(runUntilTaskEnds());
    // The alert is shown after the progress view has closed, so the loop needs to run a little
    // longer before the message can be read.
    ASSERT_TRUE(loop.RunUntil([&] { return !sink.Shown().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(sink.Shown()[0].message, "Error starting track bounce. Disk full or other error.");
    EXPECT_TRUE(studio->TrackHasData(1));
    EXPECT_TRUE(studio->TrackHasData(2));
    EXPECT_FALSE(studio->TrackHasData(0));
    EXPECT_FLOAT_EQ(studio->Volume(2), 0.3f);
    EXPECT_TRUE(undoable()) << "the history stays";
    EXPECT_TRUE(InRealTime());
    EXPECT_TRUE(studio->DocumentSave());
}

// A stereo file at 48 kHz: a 1 kHz tone at 0.5 on the left and 0.25 on the right.
bool writeStereo48k(const fs::path& path, int frames)
{
    const juce::File file(path.string());
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.get(), 48000.0, 2, 16, {}, 0));
    if (writer == nullptr)
        return false;
    // A JUCE writer takes over the stream only when it is created. Up to the null check the
    // unique_ptr still owns it and frees it on failure; from here on, keeping it would delete the
    // stream twice.
    stream.release();
    const auto left = TestSupport::Sine(1000.0, 0.5, frames, 48000.0);
    const auto right = TestSupport::Sine(1000.0, 0.25, frames, 48000.0);
    const float* channels[] = {left.data(), right.data(), nullptr};
    // The writer is destroyed on return, which completes the WAV header, so the file is ready for
    // reading only once this function has returned.
    return writer->writeFromFloatArrays(channels, 2, frames);
}

TEST_F(RecorderEditingOnTheStudio, APastedStereo48kFileBecomesTheTracksOnlyMonoTakeAtTheChannelsMean)
{
    NXFileManager files{engine.home};
    UXAudioPasteboard pasteboard{files};
    const auto source = folder / "stereo48k.wav";
    ASSERT_TRUE(writeStereo48k(source, 48000));
    ASSERT_TRUE(pasteboard.copyAudioFile(source.string()));
    const auto before = filesIn(Audio());

    // Calls the paste itself, past the question that hitPaste may ask first.
    recorder->doPaste();
    ASSERT_TRUE(loop.RunUntil([&] { return lock.locks.size() == 2; }, std::chrono::seconds(30)));
    EXPECT_EQ(lock.locks, (std::vector<bool>{true, false}));

    EXPECT_EQ(bridge->Track(0).node->getItem().getNode().getNumChildren(), 1);
    std::vector<fs::path> added;
    for (const auto& file : filesIn(Audio()))
        if (!before.count(file))
            added.push_back(file);
    ASSERT_EQ(added.size(), 1u);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(juce::File(added[0].string())));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->numChannels, 1u);
    EXPECT_EQ(reader->bitsPerSample, 16u);
    EXPECT_EQ(reader->sampleRate, 44100.0);
    // 48000 frames at 48 kHz last one second, which is 44100 frames at the new rate. The margin of
    // 64 frames allows for the resampler's edges.
    EXPECT_NEAR(static_cast<double>(reader->lengthInSamples), 44100.0, 64.0) << "one second";
    juce::AudioBuffer<float> take(1, static_cast<int>(reader->lengthInSamples));
    reader->read(&take, 0, take.getNumSamples(), 0, true, false);
    // Skips the first 2000 frames, where the resampler may still be settling. The window ends at
    // frame 34768, well inside the take of about 44100.
    const std::span<const float> steady(take.getReadPointer(0) + 2000, 32768);
    EXPECT_NEAR(TestSupport::DominantFrequencyHz(steady, 500.0, 2000.0), 1000.0, 1.0);
    // The mean of the channels is (0.5 + 0.25) / 2 = 0.375. Keeping only the left would read about
    // 2.5 dB higher and adding the two about 6 dB higher, both far outside the 0.1 dB allowed.
    EXPECT_NEAR(TestSupport::ToDb(TestSupport::AmplitudeAt(steady, 1000.0)), TestSupport::ToDb(0.375), 0.1);
}

TEST_F(RecorderEditingOnTheStudio, ATruncatedPasteboardFileChangesNothing)
{
    NXFileManager files{engine.home};
    UXAudioPasteboard pasteboard{files};
    const auto source = folder / "stereo48k.wav";
    ASSERT_TRUE(writeStereo48k(source, 48000));
    // The header still promises 48000 frames while only about half of them are left, so the file
    // opens as audio but cannot be read to its end.
    fs::resize_file(source, fs::file_size(source) / 2);
    ASSERT_TRUE(pasteboard.copyAudioFile(source.string()));
    const auto before = filesIn(Audio());

    recorder->doPaste();
    ASSERT_TRUE(loop.RunUntil([&] { return lock.locks.size() == 2; }, std::chrono::seconds(30)));
    // The listings must be equal: a half-converted take may not stay behind in the project's audio
    // folder.
    EXPECT_EQ(filesIn(Audio()), before);
    EXPECT_FALSE(studio->TrackHasData(0));
}

} // namespace
