// Render passes: the grooves in use stretched to the tempo into the Caches folder on the
// work queue, reused while they exist, never left half-written; and the export of the song.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "Application/Sources/DrumsMachine/Engine/DrumGrooveLibrary.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachineStretch.h"
#include "DAW/FileSizeLimit.h"
#include "DrumMachineFixture.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/Nxux/NXXmlNode.h"

namespace {

namespace fs = std::filesystem;

// What the drum screen hears of a pass, as one line per notice.
struct Notices : DrumMachineDelegate {
    std::vector<std::string> heard;
    std::vector<float> progress;
    DrumMachine* machine = nullptr;
    int64_t songWhenStarting = -1;
    void onDrumMachineStartsRender(DrumMachine* m) override
    {
        heard.push_back("starts");
        songWhenStarting = m->drumMachineEngine()->GetTotalFramesDuration();
    }
    void onDrumMachineEndsRender(DrumMachine*) override { heard.push_back("ends"); }
    void onDrumMachineRenderProgress(DrumMachine*, float p) override { progress.push_back(p); }
    void onDrumMachineDoneRenderCheck(DrumMachine*) override { heard.push_back("done"); }
};

std::vector<std::string> CacheFiles(const fs::path& caches)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(caches))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RenderCache : public ::testing::Test, public DrumTest::MachineFixture {
protected:
    void SetUp() override
    {
        for (const char* name : {"A.m4a", "B.m4a", "C.m4a"})
            Groove("Rock", "RockA", name, 120, 2);
        machine->setSequenceActivationLock(true);
        Install();
        machine->delegate = &notices;
        for (const auto& groove : files)
            machine->sequenceAddFile(groove);
        machine->setSequenceActivationLock(false); // one pass, which makes nothing at their own tempo
        Settle();
        notices = {};
    }
    int64_t SongLength() { return machine->drumMachineEngine()->GetTotalFramesDuration(); }
    // The song of the three 2-beat grooves at bpm: the last slot starts on beat 4 and plays
    // its render file, two whole beats long to the frame, to its end; at the grooves' own
    // tempo there is no render file and the grooves play as recorded.
    void ExpectSongAt(float bpm)
    {
        const int beat = DrumMachineUtils::framesPerBeatForBpm(bpm);
        char name[32];
        std::snprintf(name, sizeof name, "%2.2f-C.wav", static_cast<double>(bpm));
        if (bpm == 120.0f)
            EXPECT_FALSE(fs::exists(Caches() / name));
        else
            EXPECT_EQ(DrumMachineEngine::GetFramesLength((Caches() / name).string()), 2 * beat) << name;
        EXPECT_EQ(SongLength(), 6 * beat) << bpm << " BPM";
    }

    Notices notices;
};

TEST_F(RenderCache, ANewTempoRendersEveryGrooveOnceAfterASecondOfQuiet)
{
    ExpectSongAt(120.0f);
    machine->setBpm(110.0f);
    clock().advance(0.6);
    machine->setBpm(100.0f); // still turning: the second starts again
    clock().advance(0.9);
    EXPECT_FALSE(machine->isMovingToEngine()) << "no pass while the tempo moves";
    EXPECT_TRUE(notices.heard.empty());
    clock().advance(0.2);
    Settle();

    EXPECT_EQ(notices.heard, (std::vector<std::string>{"starts", "ends", "done"}));
    EXPECT_EQ(notices.songWhenStarting, 0) << "the parts are cleared while the files are made";
    EXPECT_EQ(notices.progress, (std::vector<float>{0.0f, 1.0f / 3, 2.0f / 3, 1.0f, 1.0f}));
    for (const char* name : {"100.00-A.wav", "100.00-B.wav", "100.00-C.wav"}) {
        LAF::AudioEAFReader reader;
        ASSERT_TRUE(reader.Open((Caches() / name).string().c_str())) << name;
        EXPECT_EQ(reader.DurationFrames(), 2u * 26460) << name;
    }
    EXPECT_FALSE(machine->isMovingToEngine());
    ExpectSongAt(100.0f);

    // Back to 120: every file is there, the song is rebuilt at once and nothing is told.
    notices = {};
    machine->setBpm(120.0f);
    clock().advance(1.0);
    Settle();
    EXPECT_EQ(notices.heard, std::vector<std::string>{"done"});
    EXPECT_TRUE(notices.progress.empty());
    ExpectSongAt(120.0f);
}

TEST_F(RenderCache, LoadingADocumentStopsTheRunningPassAndRunsItsOwn)
{
    machine->setBpm(100.0f);
    clock().advance(1.0);
    // Wait until the pass has begun its first file.
    for (int i = 0; i < 500 && notices.progress.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        clock().runPending();
    }
    ASSERT_GE(notices.progress.size(), 2u);
    const std::string song = machine->saveAsXml();
    const std::string at90 = "<drummachine><bpm>90.000000</bpm>" + song.substr(song.find("<style>"));
    machine->loadFromXml(NXXmlNode::parseText(at90).get(), at90);
    // The stopped pass's stretch left nothing (the document's own pass is under way now).
    for (const auto& name : CacheFiles(Caches()))
        EXPECT_FALSE(name.find("100.00") != std::string::npos && name.find(".partial") != std::string::npos) << name;
    Settle();

    const auto names = CacheFiles(Caches());
    for (const auto& name : names)
        EXPECT_EQ(name.find(".partial"), std::string::npos) << name << " left behind";
    for (const char* name : {"90.00-A.wav", "90.00-B.wav", "90.00-C.wav"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    ExpectSongAt(90.0f);
    EXPECT_EQ(machine->renderedBpm(), 90.0f);
    // A stretch stopped partway leaves nothing: the next pass at 100 makes what is missing.
    machine->setBpm(100.0f);
    clock().advance(1.0);
    Settle();
    for (const char* name : {"100.00-A.wav", "100.00-B.wav", "100.00-C.wav"}) {
        LAF::AudioEAFReader reader;
        ASSERT_TRUE(reader.Open((Caches() / name).string().c_str())) << name;
        EXPECT_EQ(reader.DurationFrames(), 2u * 26460) << name;
    }
}

// At their own tempo the grooves go through no stretch and no 16-bit file: the song holds
// every mark of the files, down to the quietest (1/65,536), on its frame.
TEST_F(RenderCache, AtTheirOwnTempoTheGroovesPlayAsRecorded)
{
    EXPECT_TRUE(CacheFiles(Caches()).empty());
    auto& engine = *machine->drumMachineEngine();
    engine.SetBounceMode(true);
    constexpr int kPart = 2 * 22050;
    DrumTest::Block block(3 * kPart);
    engine.Process(block.channels, block.size(), 0);
    for (int i = 0; i < block.size(); ++i) {
        const int k = i % kPart;
        ASSERT_EQ(block.left[static_cast<size_t>(i)], DrumTest::Mark(k) * DrumTest::Edge(k, kPart)) << i;
    }
}

// A steady groove at 120 BPM played twice at 85 BPM: each slot lasts its two beats at 85,
// 62,258 frames, and the repeat follows without a silent frame (the stretch alone would end
// hundreds of frames early); only the edges' ten-frame fades dip at the join.
class StretchedSong : public ::testing::Test, public DrumTest::MachineFixture {};

TEST_F(StretchedSong, AGrooveAtAnotherTempoJoinsItsRepeatWithoutAGap)
{
    constexpr int kPart = 2 * 31129;
    const auto steady = Groove("Pop", "PopA", "S.m4a", 120, 2);
    const std::vector<float> level(2 * 22050, 0.5f);
    ASSERT_TRUE(LAFTest::WriteWav(steady->path(), {level, level}, 44100.0, 32));
    Install();
    machine->setSequenceActivationLock(true);
    machine->sequenceAddFile(steady);
    machine->sequenceAddFile(steady);
    machine->setSequenceActivationLock(false);
    Settle();
    machine->setBpm(85.0f);
    clock().advance(1.0);
    Settle();
    ASSERT_EQ(DrumMachineEngine::GetFramesLength((Caches() / "85.00-S.wav").string()), kPart);
    ASSERT_EQ(machine->drumMachineEngine()->GetTotalFramesDuration(), 2 * kPart);

    auto& engine = *machine->drumMachineEngine();
    engine.SetBounceMode(true);
    DrumTest::Block block(2 * kPart + 100);
    engine.Process(block.channels, block.size(), 0);
    const float stored = 16383.0f / 32768.0f; // 0.5 in the render file's 16 bits
    for (int i = 0; i < block.size(); ++i) {
        const int k = i % kPart;
        const float expected = i < 2 * kPart ? stored * DrumTest::Edge(k, kPart) : 0.0f;
        ASSERT_NEAR(block.left[static_cast<size_t>(i)], expected, 1e-6f) << i;
    }
}

TEST(DrumMachineSounds, TheShippedLibraryIsUnpackedAndScannedOnTheWorkQueue)
{
    struct Told : DrumMachineDelegate, DrumEngineDelegate {
        int screen = 0, studio = 0;
        void onDrumMachineSoundsLoaded(DrumMachine*) override { ++screen; }
        void onDrumEngineSoundsLoaded(DrumMachine*) override { ++studio; }
    } told;
    Platform::VirtualClock clock;
    TestSupport::TempFolder folder;
    auto defaults = Platform::UserDefaults::InMemory();
    DrumMachine machine({folder / "Caches", folder / "Documents", TONEWELL_SOURCE_RESOURCES}, *defaults);
    machine.delegate = &told;
    machine.engineDelegate = &told;
    machine.loadSounds();
    EXPECT_TRUE(machine.isMovingToEngine()); // no render pass before the library exists
    machine.sequenceToEngineExecuteWhenDone([] { FAIL() << "a pass ran before the library"; });
    machine.waitForWorkQueue();
    clock.runPending();
    EXPECT_TRUE(machine.areSoundsLoaded());
    EXPECT_EQ(told.screen, 1);
    EXPECT_EQ(told.studio, 1);
    EXPECT_FALSE(machine.isMovingToEngine());
    EXPECT_GT(machine.filesList().size(), 100u);
    EXPECT_TRUE(machine.filesRoot()->findFileByFileName("1Rock_RockA_2MainA_120_1.m4a"));
    EXPECT_TRUE(defaults->KeyExists(DrumGrooveLibrary::kDefaultsKey));
}

TEST(DrumStretch, AStretchThatDoesNotFinishLeavesNoFile)
{
    TestSupport::TempFolder folder;
    const std::string in = (folder / "in.wav").string(), out = (folder / "out.wav").string();
    ASSERT_TRUE(DrumTest::WriteMarked(in, 44100));
    DrumMachineStretch stretch;
    stretch.Cancel();
    const auto cancelled = stretch.SyncStretch(in, out, 1.2f);
    EXPECT_TRUE(cancelled.opened);
    EXPECT_FALSE(cancelled.finished);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder.Path()), fs::directory_iterator{}),
              std::vector<fs::path>{in});

    const auto missing = stretch.SyncStretch((folder / "none.wav").string(), out, 1.2f);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(fs::exists(out));

    const auto done = stretch.SyncStretch(in, out, 1.2f);
    EXPECT_TRUE(done.opened && done.finished);
    LAF::AudioEAFReader reader;
    ASSERT_TRUE(reader.Open(out.c_str()));
    EXPECT_EQ(reader.DurationFrames(), 52920u); // 1.2 × 44,100
    // Asked for a length, the stretch makes exactly that many frames.
    ASSERT_TRUE(stretch.SyncStretch(in, out, 1.2f, 52919).finished);
    EXPECT_EQ(DrumMachineEngine::GetFramesLength(out), 52919);
}

TEST_F(RenderCache, ExportsTakeTheFirstFreeNumberAndOverwriteNothing)
{
    const struct {
        int present;
        const char* expected;
    } cases[] = {{3, "Song_Drumtrack_004.wav"}, {100, "Song_Drumtrack_101.wav"}};
    for (const auto& c : cases) {
        fs::remove_all(Documents());
        fs::create_directories(Documents());
        for (int n = 1; n <= c.present; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, "Song_Drumtrack_%03d.wav", n);
            std::ofstream(Documents() / name) << "mine";
        }
        EXPECT_EQ(fs::path(machine->newPathForRender()).filename(), c.expected);
    }
    ASSERT_TRUE(machine->renderOnFile());
    LAF::AudioEAFReader reader;
    ASSERT_TRUE(reader.Open((Documents() / "Song_Drumtrack_101.wav").string().c_str()));
    EXPECT_EQ(reader.DurationFrames(), 133120u); // 3 × 2 × 22,050 frames in whole blocks of 1,024
    std::ifstream kept(Documents() / "Song_Drumtrack_100.wav");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");

    // A disk that fills up before the export is whole: the export says so and leaves no file.
    {
        DawTest::FileSizeLimit fullDisk(20000);
        EXPECT_FALSE(machine->renderOnFile());
    }
    EXPECT_FALSE(fs::exists(Documents() / "Song_Drumtrack_102.wav"));
    // A stretch that cannot be written whole leaves no render file either.
    const std::string groove = files.front()->path(), render = (Caches() / "90.00-A.wav").string();
    {
        DawTest::FileSizeLimit fullDisk(20000);
        EXPECT_FALSE(DrumMachineStretch().SyncStretch(groove, render, 120.0f / 90.0f).finished);
    }
    EXPECT_TRUE(CacheFiles(Caches()).empty());
}

} // namespace
