// The drum machine inside the application engine: its song travels in presets, and a
// loaded song's tempo becomes the system tempo.

#include "AppEngineFixture.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/DrumsMachine/Engine/DrumTestFiles.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

const std::string kSong =
    "<drummachine><bpm>90.000000</bpm><style>3</style><snaps><element><file>G.m4a</file>"
    "<identifier>1</identifier></element></snaps><sequence><element><snapIdentifier>1</snapIdentifier>"
    "<hasCymbal>0</hasCymbal></element></sequence></drummachine>";

TEST_F(AppEngineTest, APresetsDrumSongIsKeptUntilTheLibraryIsThereAndThenSetsTheTempo)
{
    auto& e = Start();
    e.loadDrumsFromXml(kSong);
    EXPECT_EQ(e.saveDrumsAsXml(), kSong) << "a preset saved before the library loads keeps the song";
    EXPECT_FLOAT_EQ(e.getBpm(), 120.0f);

    const std::string groove = Path("G.m4a");
    ASSERT_TRUE(DrumTest::WriteMarked(groove, 4 * 29400));
    auto root = DrumMachineFile::MakeRoot();
    auto leaf = root->addSoundPath(groove, {"Style", "Sub", "G", "90", "1"}, displayRenamesRules());
    e.drumMachine()->setLibrary(root, {leaf});
    EXPECT_FLOAT_EQ(e.getBpm(), 90.0f); // the system follows the song's tempo
    EXPECT_EQ(e.saveDrumsAsXml(), kSong);
    ASSERT_EQ(e.drumMachine()->sequenceList().size(), 1u);
    EXPECT_EQ(e.drumMachine()->sequenceList()[0].snap->file(), leaf);
}

TEST_F(AppEngineTest, TheDrumMachineStartsAtTheStoredTempo)
{
    Defaults().SetFloat("bpm", 100.0f);
    auto& e = Start();
    EXPECT_FLOAT_EQ(e.drumMachine()->currentBpm(), 100.0f);
}

// A studio project with only the drums channel plays while a preset's song is recalled: the
// song is placed on the transport's timeline, so slot 2 starts at beat 8 whenever it came.
TEST_F(AppEngineTest, ASongRecalledWhileTheStudioPlaysPutsEachSlotAtItsBeat)
{
    std::filesystem::create_directories(files_.appCachesPath()); // where the renders go
    auto& e = Start();
    DawMultiTrax& studio = *e.multiTrax();
    const int block = studio.BufferSamples();
    ASSERT_GT(block, 0);
    // The project is unbound before it goes, even when an assertion ends the test early.
    struct Bound {
        DawMultiTrax& studio;
        std::unique_ptr<Vorn::DAW::Project> project;
        ~Bound() { studio.setCurrentProject(nullptr); }
    } bound{studio, StudioTest::WriteProject(folder_.Path("studio"), StudioTest::ProjectXml({}, true))};
    ASSERT_TRUE(studio.setCurrentProject(bound.project.get()));

    // An 8-beat silent groove, then an 8-beat kick: a step to a half, at 120 BPM.
    constexpr int kBeat = 22050;
    const std::string silent = Path("S.m4a");
    const std::string kick = Path("K.m4a");
    ASSERT_TRUE(LAFTest::WriteWav(
        silent, {std::vector<float>(std::size_t{8 * kBeat}), std::vector<float>(std::size_t{8 * kBeat})}, 44100.0, 32));
    const std::vector<float> step(std::size_t{8 * kBeat}, 0.5f);
    ASSERT_TRUE(LAFTest::WriteWav(kick, {step, step}, 44100.0, 32));
    auto root = DrumMachineFile::MakeRoot();
    auto first = root->addSoundPath(silent, {"Style", "Sub", "S", "120", "1"}, displayRenamesRules());
    auto second = root->addSoundPath(kick, {"Style", "Sub", "K", "120", "1"}, displayRenamesRules());
    e.drumMachine()->setLibrary(root, {first, second});

    std::vector<float> instrument(static_cast<size_t>(block)), left(instrument), right(instrument);
    std::vector<float> heard;
    const auto render = [&](int frames) {
        while (static_cast<int>(heard.size()) < frames) {
            std::fill(instrument.begin(), instrument.end(), 0.0f);
            studio.Process(instrument.data(), left.data(), right.data(), block);
            heard.insert(heard.end(), left.begin(), left.end());
        }
    };
    studio.TransportPlay();
    render(10 * block);
    e.loadDrumsFromXml("<drummachine><bpm>120.000000</bpm><style>3</style><snaps><element><file>S.m4a</file>"
                       "<identifier>1</identifier></element><element><file>K.m4a</file><identifier>2</identifier>"
                       "</element></snaps><sequence><element><snapIdentifier>1</snapIdentifier><hasCymbal>0"
                       "</hasCymbal></element><element><snapIdentifier>2</snapIdentifier><hasCymbal>0</hasCymbal>"
                       "</element></sequence></drummachine>");
    for (int i = 0; i < 3; ++i) {
        e.drumMachine()->waitForWorkQueue();
        loop.RunFor(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(e.drumMachine()->sequenceList().size(), 2u);
    render(9 * kBeat);
    studio.TransportStop();

    // The kick's slot starts on its exact frame: the part's fade-in rises from silence there,
    // so the first frame heard is the next one, at a tenth of the level it reaches ten frames
    // on. At their own tempo the grooves play their files as recorded, not through the stretcher.
    const auto sounding = std::find_if(heard.begin(), heard.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(sounding, heard.end());
    EXPECT_EQ(sounding - heard.begin(), 8 * kBeat + 1);
    EXPECT_FLOAT_EQ(*sounding, heard[static_cast<std::size_t>(8 * kBeat + 10)] * 0.1f);
}

} // namespace
