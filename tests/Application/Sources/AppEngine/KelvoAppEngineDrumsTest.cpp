// The drum machine inside the application engine: its song travels in presets, and a
// loaded song's tempo becomes the system tempo.

#include "AppEngineFixture.h"
#include "Application/Sources/DrumsMachine/Engine/DrumTestFiles.h"

#include <filesystem>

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

} // namespace
