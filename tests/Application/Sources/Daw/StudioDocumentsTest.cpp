// The studio's documents on disk: what opening a new name makes, which names are refused
// (and that nothing then appears outside the working folder), upgrades and repairs of older
// projects, audio no clip names set aside instead of deleted, a damaged project file left
// alone, saves that cannot write, and rename, duplicate and delete that touch only their
// own folder and never lose the old one.

#include "Application/Sources/Daw/DawMultiTrax.h"
#include "Application/Sources/Daw/Nodes/StudioChannel.h"
#include "Application/Sources/Daw/StudioTestProject.h"
#include "Application/Sources/Engine/EngineTestHost.h"
#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;
namespace fs = std::filesystem;

// Every file under a folder with its bytes, to show that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> files;
    // A missing root gives an empty map instead of the exception the directory iterator would
    // throw.
    if (!fs::exists(root))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto name = fs::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            // Folders are entered with a closing slash and no bytes, so an empty folder that
            // appears or vanishes also makes two snapshots differ. The iterator does not walk into
            // linked folders; such a link shows up as a folder entry alone.
            files[name + "/"] = {};
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // An output stream creates no folders, so the parents must exist before the file is opened.
    fs::create_directories(path.parent_path());
    // The stream is a temporary that is closed at the end of the statement, so the bytes are on
    // disk when the function returns. An existing file is replaced, not appended to.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds one clip element that plays a file from its first sample. Both ids come from the start,
// so clips in one project need different starts: Clip("take.wav", 500) has id C500 and clipId 501
// and plays from 500 to 600.
std::string Clip(const std::string& file, int start, int length = 100)
{
    return "<AUDIOCLIP id=\"C" + std::to_string(start) + "\" name=\"clip\" clipId=\"" + std::to_string(start + 1) +
           "\" audioFile=\"" + file + "\" playStartSample=\"" + std::to_string(start) + "\" playEndSample=\"" +
           std::to_string(start + length) + "\" waveStartSample=\"0\" waveEndSample=\"" + std::to_string(length) +
           "\" totalLength=\"" + std::to_string(length) + "\" amplitude=\"1.0\" fadeInSample=\"0\" fadeOutSample=\"" +
           std::to_string(length) + "\"/>";
}

// The bridge is declared last, so it is destroyed first, while the rig and the settings it was
// given still exist. The rig in turn follows the host it points to.
class StudioDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsp.SetSampleRate(44100.0f);
        bridge.SetTracksCount(8);
        bridge.SetDspEngine(&dsp);
        bridge.SetBufferSamples(128);
        bridge.SetWorkingFolder((working.string() + "/").c_str());
    }
    // Closes whatever a test left open while all members are still alive. The result is ignored,
    // because many tests have closed their document already.
    void TearDown() override { bridge.DocumentClose(); }

    // A hand-written project "Song" in the working folder, as a document folder holds it.
    void WriteSong(const std::string& name, const std::vector<StudioTest::TrackSpec>& tracks, bool drums = true)
    {
        // WriteProject names the file Song.daw whatever the folder is called, so it is renamed
        // after its folder, where opening looks for it. For "Song" itself the rename changes
        // nothing.
        StudioTest::WriteProject(working / name, StudioTest::ProjectXml(tracks, drums));
        fs::rename(working / name / "Song.daw", working / name / (name + ".daw"));
    }
    const juce::ValueTree& TrackTree(int track) { return bridge.Track(track).node->getItem().getNode(); }
    int MutedBySolo(int track) { return Values::readInt(bridge.Track(track).GetProperty(Ids::mutedBySolo)); }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    fs::path working = folder / "Documents";
    std::unique_ptr<Platform::UserDefaults> defaults = Platform::UserDefaults::InMemory();
    EngineTestHost host;
    DspEngine dsp{&host};
    DawMultiTrax bridge{true, *defaults};
};

TEST_F(StudioDocuments, OpeningANewNameCreatesTheFolderItsFilesAndBindsEveryChannel)
{
    for (const bool drums : {true, false}) {
        // The wish for drums is set before opening, since the open binds the channels.
        bridge.SetWantsDrumsChannel(drums);
        const std::string name = drums ? "Song" : "No Drums";
        ASSERT_TRUE(bridge.DocumentOpen(name.c_str())) << name;
        EXPECT_EQ(bridge.GetDocumentName(), juce::String(name));
        for (const auto* file : {".daw", "/Audio", "/tracks.xml", "/trackPreset0.xml"}) {
            // The entry ".daw" is a special case: the project file repeats the folder's name
            // inside it, as in Song/Song.daw. The other entries are simply appended to the
            // folder's path.
            const auto path = std::string(file) == ".daw" ? working / name / (name + ".daw") : working / (name + file);
            EXPECT_TRUE(fs::exists(path)) << path;
        }
        EXPECT_TRUE(fs::is_directory(working / name / "Audio"));
        // The count is 9 in both passes. Without drums their record still exists, only its node is
        // null.
        ASSERT_EQ(bridge.RecordsCount(), 9);
        for (int t = 0; t < 8; ++t)
            ASSERT_NE(bridge.Track(t).node, nullptr) << t;
        EXPECT_EQ(bridge.Drums().record->node != nullptr, drums) << name;
        EXPECT_TRUE(bridge.MasterFx().GetItem().isValid());
        EXPECT_EQ(bridge.GetArmedTrack(), 0);
        // The new project's defaults: unity fader, centre pan.
        EXPECT_FLOAT_EQ(bridge.Track(5).Volume(), 0.7273f);
        EXPECT_FLOAT_EQ(bridge.Track(5).Pan(), 0.5f);
        ASSERT_TRUE(bridge.DocumentClose());
    }
}

TEST_F(StudioDocuments, AnIllegalCharacterStaysInTheFolderNameAndLeavesTheProjectFile)
{
    ASSERT_TRUE(bridge.DocumentOpen("a:b?"));
    // The folder keeps the name as typed, while the project file loses the colon and the question
    // mark: "a:b?" gives ab.daw.
    EXPECT_TRUE(fs::exists(working / "a:b?" / "ab.daw"));
    ASSERT_TRUE(bridge.DocumentClose());
    // Opened again, it is the same document.
    ASSERT_TRUE(bridge.DocumentOpen("a:b?"));
    // A folder with "(2)" would mean that the second open had taken the name for a taken one and
    // made a new document.
    EXPECT_FALSE(fs::exists(working / "a:b?(2)"));
}

TEST_F(StudioDocuments, NamesThatAreNoPlainFileNameAreRefusedAndNothingAppearsOutside)
{
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    // The snapshot covers the parent of the working folder, so that a name like "../x" would be
    // caught making something beside it.
    const auto before = Snapshot(folder.Path());
    // The last name holds no path part, but dropping its question marks, as for "a:b?", would
    // leave the project file without a name.
    for (const char* name : {"", ".", "..", "x/y", "../x", "a\\b", "/abs", "???"}) {
        EXPECT_FALSE(bridge.DocumentOpen(name)) << name;
        EXPECT_FALSE(bridge.DocumentNew(name)) << name;
        EXPECT_FALSE(bridge.DocumentRename(name)) << name;
        EXPECT_FALSE(bridge.DocumentDuplicate(name)) << name;
        // The open document stays open.
        EXPECT_EQ(bridge.GetDocumentName(), "Song") << name;
    }
    EXPECT_FALSE(bridge.DocumentOpen(nullptr));
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

TEST_F(StudioDocuments, LinksLeadingOutOfTheDocumentsFolderAreRefusedAndNothingOutsideChanges)
{
    const auto outside = folder / "Elsewhere";
    // Each case builds a document "P" in a fresh working folder, with one link in it or in its
    // place that leads outside.
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"the document folder to a folder outside", [&] { fs::create_directory_symlink(outside, working / "P"); }},
        {"the document folder to a folder not made yet",
         [&] { fs::create_directory_symlink(outside / "new", working / "P"); }},
        {"the audio folder to a folder outside",
         [&] {
             WriteSong("P", StudioTest::Tracks(8));
             fs::remove_all(working / "P" / "Audio");
             fs::create_directory_symlink(outside, working / "P" / "Audio");
         }},
        {"the project file to a file outside",
         [&] {
             WriteSong("P", StudioTest::Tracks(8));
             fs::rename(working / "P" / "P.daw", outside / "P.daw");
             fs::create_symlink(outside / "P.daw", working / "P" / "P.daw");
         }},
        {"a preset through a relative link",
         [&] {
             WriteSong("P", StudioTest::Tracks(8));
             // A relative link is resolved from the folder it lies in: two steps up from
             // Documents/P is the temporary folder, and from there the path goes down into
             // Elsewhere.
             fs::create_symlink("../../Elsewhere/stray.wav", working / "P" / "tracks.xml");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the working folder deletes the links of the case before, not what they point
        // to. The outside folder is then emptied on its own.
        fs::remove_all(working);
        fs::remove_all(outside);
        fs::create_directories(working);
        fs::create_directories(outside);
        // The stray file is bait: opening sets aside audio that no clip names, so following the
        // linked audio folder would move this file.
        ASSERT_TRUE(DawTest::WriteWav(outside / "stray.wav", {std::vector<float>(50, 0.2f)}, 16));
        c.make();
        // Taken after the case is built, because one case itself moves the project file out of the
        // document.
        const auto before = Snapshot(outside);
        EXPECT_FALSE(bridge.DocumentOpen("P"));
        // In the second case the link points to nothing yet, so creating the document's folder
        // through it would make this one.
        EXPECT_FALSE(fs::exists(outside / "new"));
        EXPECT_EQ(Snapshot(outside), before);
        EXPECT_EQ(bridge.Engine().getProject(), nullptr);
    }

    // A link that stays inside the document is no harm.
    fs::remove_all(working);
    WriteSong("P", StudioTest::Tracks(8));
    fs::create_symlink("P.daw", working / "P" / "copy.daw");
    EXPECT_TRUE(bridge.DocumentOpen("P"));
}

TEST_F(StudioDocuments, AnOlderProjectOpensWithEightAudioTracksNumberedAboveEveryIdAndAnEmptyCoreIsFilled)
{
    WriteSong("Four", StudioTest::Tracks(4));
    ASSERT_TRUE(bridge.DocumentOpen("Four"));
    std::set<int> ids;
    for (int t = 0; t < 8; ++t) {
        ASSERT_NE(bridge.Track(t).node, nullptr) << t;
        ids.insert(bridge.Track(t).nodeUid);
        if (t >= 4) {
            // The four tracks in the file have the ids from kFirstTrack to kFirstTrack + 3, so an
            // added track must lie above the last of them.
            EXPECT_GT(bridge.Track(t).nodeUid, StudioTest::kFirstTrack + 3) << t;
            // The new tracks take their MIDI and audio from the graph's inputs as the others do.
            EXPECT_EQ(Values::readInt(TrackTree(t)[Ids::inputMIDIConnection]), 6) << t;
            EXPECT_EQ(Values::readInt(TrackTree(t)[Ids::outputConnection]), StudioTest::kMasterId) << t;
        }
    }
    // A set drops duplicates, so eight entries mean that no two tracks share an id.
    EXPECT_EQ(ids.size(), 8u);
    ASSERT_TRUE(bridge.DocumentClose());

    // This project has a Core group with a sample rate but no channels at all, so opening must
    // supply the tracks and the master item.
    fs::create_directories(working / "Empty" / "Audio");
    WriteFile(working / "Empty" / "Empty.daw",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DAWPROJECT id=\"P1\" name=\"Empty\" "
              "projectVersion=\"1.0.1\"><MAINGROUP id=\"M1\" name=\"Empty\"><GROUP id=\"G1\" name=\"Playlist\" "
              "projectLength=\"3600\"/><GROUP id=\"G2\" name=\"Core\" sampleRate=\"44100.0\"/></MAINGROUP>"
              "</DAWPROJECT>");
    ASSERT_TRUE(bridge.DocumentOpen("Empty"));
    for (int t = 0; t < 8; ++t)
        EXPECT_NE(bridge.Track(t).node, nullptr) << t;
    EXPECT_TRUE(bridge.MasterFx().GetItem().isValid());
}

TEST_F(StudioDocuments, AudioNoClipNamesIsSetAsideWithItsOverviewAndNeverOverAnotherFile)
{
    auto tracks = StudioTest::Tracks(8);
    // The only clip names used.wav, which leaves the other two files unclaimed. Used.wav differs
    // by case alone and still counts as another name.
    tracks[2].children = Clip("used.wav", 0);
    WriteSong("Song", tracks);
    const auto audio = working / "Song" / "Audio";
    for (const char* file : {"used.wav", "stray.wav", "Used.wav"})
        ASSERT_TRUE(DawTest::WriteWav(audio / file, {std::vector<float>(100, 0.1f)}, 16));
    // The overview shares the stem of stray.wav and has to go along with it.
    WriteFile(audio / "stray.peak", "overview");
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    EXPECT_TRUE(fs::exists(audio / "used.wav"));
    EXPECT_TRUE(fs::exists(audio / "Unused" / "stray.wav"));
    EXPECT_TRUE(fs::exists(audio / "Unused" / "stray.peak"));
    EXPECT_TRUE(fs::exists(audio / "Unused" / "Used.wav")); // names compare exactly
    EXPECT_FALSE(fs::exists(audio / "stray.wav"));
    ASSERT_TRUE(bridge.DocumentClose());

    // A second stray of the same name lands beside the first.
    const auto first = Snapshot(audio / "Unused");
    // This take is 50 samples long and the one set aside before has 100, so writing over the first
    // would change its bytes in the snapshot.
    ASSERT_TRUE(DawTest::WriteWav(audio / "stray.wav", {std::vector<float>(50, 0.2f)}, 16));
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    const auto after = Snapshot(audio / "Unused");
    // Every earlier entry must still be there unchanged. A missing one makes at() throw, which
    // fails the test as well.
    for (const auto& [name, bytes] : first)
        EXPECT_EQ(after.at(name), bytes) << name;
    EXPECT_TRUE(fs::exists(audio / "Unused" / "stray(2).wav"));
}

TEST_F(StudioDocuments, AProjectFileCutInHalfFailsToOpenAndChangesNothing)
{
    WriteSong("Song", StudioTest::Tracks(8));
    const auto file = working / "Song" / "Song.daw";
    std::string xml;
    {
        std::ifstream in(file, std::ios::binary);
        // The inner block closes the reader before the same file is written again.
        xml.assign(std::istreambuf_iterator<char>(in), {});
    }
    WriteFile(file, xml.substr(0, xml.size() / 2));
    // No clip names this take, so an open that went on to tidy the audio folder despite the
    // damaged project would move it and change the snapshot.
    ASSERT_TRUE(DawTest::WriteWav(working / "Song" / "Audio" / "take.wav", {std::vector<float>(100, 0.1f)}, 16));
    const auto before = Snapshot(working);
    EXPECT_FALSE(bridge.DocumentOpen("Song"));
    EXPECT_EQ(Snapshot(working), before);
    EXPECT_EQ(bridge.Engine().getProject(), nullptr);
}

TEST_F(StudioDocuments, ChannelCountsComeFromTheChannelKindNotFromTheFile)
{
    // Each count the file may claim, and the inputs the tracks and the drums then have.
    const std::vector<std::pair<std::string, int>> claims = {{"1000000000", 2}, {"10000000", 2}, {"3", 2},   {"1", 1},
                                                             {"0", 1},          {"-7", 1},       {"many", 1}};
    // The expected inputs are the claim kept within 1 and 2: 3 and 1000000000 give 2, while 0, -7
    // and a word give 1.
    for (const auto& [claim, inputs] : claims) {
        SCOPED_TRACE(claim);
        WriteSong("Wide", StudioTest::Tracks(8));
        const auto file = working / "Wide" / "Wide.daw";
        const std::string xml = DawTest::ReadText(file);
        // The replacement touches every channel count of 2 in the file, so the claim reaches the
        // drums as well as the tracks.
        WriteFile(file, juce::String(xml).replace("numChannels=\"2\"", "numChannels=\"" + claim + "\"").toStdString());
        ASSERT_TRUE(bridge.DocumentOpen("Wide"));
        for (int t = 0; t < 8; ++t)
            EXPECT_EQ(bridge.Track(t).node->getTotalNumInputChannels(), inputs) << t;
        EXPECT_EQ(bridge.Engine().getNodeByUid(StudioTest::kDrumsId)->getTotalNumInputChannels(), inputs);
        ASSERT_TRUE(bridge.DocumentClose());
        // The folder goes away so that the next claim starts from a newly written project and not
        // from what this pass left behind.
        fs::remove_all(working / "Wide");
    }
}

TEST_F(StudioDocuments, TracksBeyondWhatTheStudioOffersStayInTheFileWithoutAChannel)
{
    // With 400 tracks in the file, only eight may become channels, and the rest must survive
    // closing.
    WriteSong("Many", StudioTest::Tracks(400));
    ASSERT_TRUE(bridge.DocumentOpen("Many"));
    int channels = 0;
    // The engine's nodes are of several kinds, so the cast picks out the studio channels and type
    // 9 the audio tracks among them, the same type the file is searched for below.
    for (auto* node : bridge.Engine().getNodes())
        if (auto* channel = dynamic_cast<StudioChannel*>(node); channel != nullptr && channel->channelType() == 9)
            ++channels;
    EXPECT_EQ(channels, 8);
    EXPECT_EQ(bridge.DocumentNotice(),
              "the project has 400 audio tracks: the first 8 play, the rest stay in the file unplayed");
    ASSERT_TRUE(bridge.DocumentClose());
    // Every track is still in the file.
    const juce::String saved = DawTest::ReadText(working / "Many" / "Many.daw");
    int tracks = 0;
    // Each search starts one character after the last match, and indexOf gives -1 when none is
    // left, which ends the loop.
    for (int at = saved.indexOf("channelType=\"9\""); at >= 0; at = saved.indexOf(at + 1, "channelType=\"9\""))
        ++tracks;
    EXPECT_EQ(tracks, 400);
}

TEST_F(StudioDocuments, SavingWithNoTrackArmedKeepsTheRigAsTheUnarmedPreset)
{
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    // A new document has track 0 armed. Disarming it leaves no armed track, and the preset's file
    // name then carries -1 in place of a track number.
    bridge.Track(0).SetArm(false);
    ASSERT_TRUE(bridge.DocumentSave());
    EXPECT_TRUE(fs::exists(working / "Song" / "trackPreset-1.xml"));
}

TEST_F(StudioDocuments, ASaveThatCannotWriteAFileSaysSoAndLeavesWhatStandsThere)
{
    for (const char* blocked : {"Song.daw", "tracks.xml", "trackPreset0.xml"}) {
        ASSERT_TRUE(bridge.DocumentOpen("Song")) << blocked;
        // Changes the mixer, so that the save has something new to write.
        bridge.Track(3).SetVolume(0.2f);
        // A folder where the file goes: mode bits would not stop a test run as root.
        fs::remove(working / "Song" / blocked);
        // The inner folder makes the blocking one non-empty, so neither a plain remove nor a
        // rename over it can clear the way for the file.
        fs::create_directories(working / "Song" / blocked / "inside");
        EXPECT_FALSE(bridge.DocumentSave()) << blocked;
        EXPECT_TRUE(fs::exists(working / "Song" / blocked / "inside")) << blocked;
        // The way is cleared before closing, and the next pass opens the same document again.
        fs::remove_all(working / "Song" / blocked);
        ASSERT_TRUE(bridge.DocumentClose()) << blocked;
    }
}

TEST_F(StudioDocuments, RenameAndDuplicateOntoAnExistingNameChangeNothing)
{
    ASSERT_TRUE(bridge.DocumentOpen("B"));
    ASSERT_TRUE(bridge.DocumentOpen("A"));
    // Saving first brings the files up to date, so a difference in the snapshot could only come
    // from the refused calls.
    ASSERT_TRUE(bridge.DocumentSave());
    const auto before = Snapshot(working);
    EXPECT_FALSE(bridge.DocumentRename("B"));
    EXPECT_FALSE(bridge.DocumentDuplicate("B"));
    // The document's own name counts as taken too, so renaming to it is refused like any other
    // existing one.
    EXPECT_FALSE(bridge.DocumentRename("A"));
    EXPECT_EQ(Snapshot(working), before);
    EXPECT_EQ(bridge.GetDocumentName(), "A");
}

TEST_F(StudioDocuments, RenameMovesTheFolderAndItsProjectFileAndKeepsTheClips)
{
    auto tracks = StudioTest::Tracks(8);
    // The clip names take.wav, which keeps opening from setting the file aside as unused. Its 100
    // samples are also the length of the file written below.
    tracks[1].children = Clip("take.wav", 500);
    WriteSong("A", tracks);
    ASSERT_TRUE(DawTest::WriteWav(working / "A" / "Audio" / "take.wav", {std::vector<float>(100, 0.1f)}, 16));
    ASSERT_TRUE(bridge.DocumentOpen("A"));
    ASSERT_TRUE(bridge.DocumentRename("C"));
    EXPECT_EQ(bridge.GetDocumentName(), "C");
    EXPECT_FALSE(fs::exists(working / "A"));
    EXPECT_TRUE(fs::exists(working / "C" / "C.daw"));
    EXPECT_FALSE(fs::exists(working / "C" / "A.daw"));
    EXPECT_TRUE(fs::exists(working / "C" / "Audio" / "take.wav"));
    // The clip must still be on its track after the folder has moved under the open document.
    EXPECT_TRUE(bridge.TrackHasData(1));

    // A duplicate becomes the open document, while the one it was made from stays on disk.
    ASSERT_TRUE(bridge.DocumentDuplicate("D"));
    EXPECT_EQ(bridge.GetDocumentName(), "D");
    EXPECT_TRUE(fs::exists(working / "C" / "C.daw"));
    EXPECT_TRUE(fs::exists(working / "D" / "D.daw"));
    EXPECT_TRUE(fs::exists(working / "D" / "Audio" / "take.wav"));
    EXPECT_TRUE(bridge.TrackHasData(1));
}

TEST_F(StudioDocuments, ARenameWhoseProjectFileCannotMoveMovesTheFolderBack)
{
    ASSERT_TRUE(bridge.DocumentOpen("A"));
    // Opening and closing first makes a complete folder, into which the stray file can then be
    // put.
    ASSERT_TRUE(bridge.DocumentClose());
    // A stray file holds the project file's new name inside the folder.
    WriteFile(working / "A" / "C.daw", "stray");
    ASSERT_TRUE(bridge.DocumentOpen("A"));
    // Saved before the snapshot, so that the comparison shows only what the failed rename and
    // duplicate leave behind.
    ASSERT_TRUE(bridge.DocumentSave());
    const auto before = Snapshot(working);
    EXPECT_FALSE(bridge.DocumentRename("C"));
    // The copy would carry the stray C.daw along and meet the same clash. The equal snapshot also
    // shows that no half-made folder C remains.
    EXPECT_FALSE(bridge.DocumentDuplicate("C"));
    EXPECT_EQ(Snapshot(working), before);
    EXPECT_EQ(bridge.GetDocumentName(), "A");
}

TEST_F(StudioDocuments, DeleteRemovesOnlyItsOwnFolder)
{
    EXPECT_FALSE(bridge.DocumentDelete()); // no document
    ASSERT_TRUE(bridge.DocumentOpen("Keep"));
    ASSERT_TRUE(bridge.DocumentOpen("Gone"));
    // This file lies directly in the working folder, so it shows whether the delete reaches beyond
    // the document's own folder.
    WriteFile(working / "loose.txt", "kept");
    ASSERT_TRUE(bridge.DocumentDelete());
    EXPECT_FALSE(fs::exists(working / "Gone"));
    EXPECT_TRUE(fs::exists(working / "Keep" / "Keep.daw"));
    EXPECT_TRUE(fs::exists(working / "loose.txt"));
    EXPECT_EQ(bridge.GetDocumentName(), "");
    EXPECT_EQ(bridge.Engine().getProject(), nullptr);
    // After the first delete no document is open, so a second call must not fall on the one opened
    // earlier.
    EXPECT_FALSE(bridge.DocumentDelete());
    EXPECT_TRUE(fs::exists(working / "Keep"));
}

TEST_F(StudioDocuments, ANewDocumentOnATakenNameGetsTheNextFreeFolderAndThatName)
{
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    ASSERT_TRUE(bridge.DocumentClose());
    const auto before = Snapshot(working / "Song");
    ASSERT_TRUE(bridge.DocumentNew("Song"));
    // The document takes the name of the folder it got, and its project file follows that name
    // too.
    EXPECT_EQ(bridge.GetDocumentName(), "Song(2)");
    EXPECT_TRUE(fs::exists(working / "Song(2)" / "Song(2).daw"));
    EXPECT_EQ(Snapshot(working / "Song"), before);
    ASSERT_TRUE(bridge.DocumentClose());
    EXPECT_TRUE(bridge.DocumentOpen("Song(2)"));
}

TEST_F(StudioDocuments, OpeningGrowsTheProjectLengthToTheLongestClip)
{
    auto tracks = StudioTest::Tracks(8);
    // The clip claims 105840000 samples although its file has only 100, so the length comes from
    // the clip and not from the audio.
    tracks[4].children = Clip("long.wav", 0, 105840000);
    WriteSong("Long", tracks);
    ASSERT_TRUE(DawTest::WriteWav(working / "Long" / "Audio" / "long.wav", {std::vector<float>(100, 0.1f)}, 16));
    ASSERT_TRUE(bridge.DocumentOpen("Long"));
    const auto playlist = bridge.Engine().getProject()->getMainGroup().findItemWithName("Playlist").getNode();
    // 105840000 samples at 44100 Hz are 2400 seconds; ten times that and a minute more make 24060,
    // above the 3600 seconds a project may start with.
    EXPECT_EQ(Values::readInt(playlist[Ids::projectLength]), 24060);
}

TEST_F(StudioDocuments, TimesFarOutsideTheProjectAreKeptToItsRange)
{
    // Changes the first match only. If the text is not found, replace throws, so a misspelt
    // attribute stops the test instead of leaving the clip as it was.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    auto tracks = StudioTest::Tracks(8);
    // The value 9.2e18 just fits a signed 64-bit integer, so adding a length or scaling it could
    // overflow. The 1e300 on the next track does not fit at all.
    tracks[2].children = replaced(replaced(Clip("far.wav", 0), "playStartSample=\"0\"", "playStartSample=\"9.2e18\""),
                                  "playEndSample=\"100\"", "playEndSample=\"9.2e18\"");
    tracks[3].children = replaced(Clip("far.wav", 0), "playEndSample=\"100\"", "playEndSample=\"1e300\"");
    WriteSong("Far", tracks);
    ASSERT_TRUE(DawTest::WriteWav(working / "Far" / "Audio" / "far.wav", {std::vector<float>(100, 0.1f)}, 16));
    ASSERT_TRUE(bridge.DocumentOpen("Far"));
    EXPECT_EQ(bridge.MaxRecordFrames(), Values::kLongestProjectFrames);
    const auto playlist = bridge.Engine().getProject()->getMainGroup().findItemWithName("Playlist").getNode();
    // Ten times the longest clip in seconds and a minute more, as for any other project.
    EXPECT_EQ(Values::readInt(playlist[Ids::projectLength]), 10 * 6 * 3600 + 60);
}

TEST_F(StudioDocuments, ReplacingATracksAudioMovesTheFileInAndMakesItTheOnlyClip)
{
    auto tracks = StudioTest::Tracks(8);
    tracks[2].children = Clip("old.wav", 0) + Clip("old.wav", 1000);
    // Fader and pan start away from their defaults, so that the checks below can tell a reset from
    // values that were never touched.
    tracks[2].attributes = "volumeFader=\"0.2\" panSlider=\"0.1\"";
    WriteSong("Song", tracks);
    ASSERT_TRUE(DawTest::WriteWav(working / "Song" / "Audio" / "old.wav", {std::vector<float>(100, 0.1f)}, 16));
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    const auto import = folder / "import.wav";
    ASSERT_TRUE(DawTest::WriteWav(import, {std::vector<float>(700, 0.3f)}, 16));

    // A source that does not exist is refused, and the same track can still be replaced right
    // afterwards.
    EXPECT_FALSE(bridge.DocumentReplaceTrack(2, (folder / "missing.wav").string().c_str(), false));
    ASSERT_TRUE(bridge.DocumentReplaceTrack(2, import.string().c_str(), false));
    // The file is moved in, not copied, so the caller's file is gone after a success.
    EXPECT_FALSE(fs::exists(import));
    ASSERT_EQ(TrackTree(2).getNumChildren(), 1);
    const auto clip = TrackTree(2).getChild(0);
    // Inside the document the file is called Audio.wav, whatever name it had before, and the clip
    // covers all of its 700 samples.
    EXPECT_EQ(clip[Ids::audioFile].toString(), "Audio.wav");
    EXPECT_EQ(Values::readInt64(clip[Ids::playStartSample]), 0);
    EXPECT_EQ(Values::readInt64(clip[Ids::playEndSample]), 700);
    EXPECT_TRUE(fs::exists(working / "Song" / "Audio" / "Audio.wav"));
    EXPECT_TRUE(bridge.Track(2).WasEdited());
    EXPECT_FALSE(bridge.Track(2).IsFx());
    EXPECT_FLOAT_EQ(bridge.Track(2).Volume(), 0.7273f);
    EXPECT_FLOAT_EQ(bridge.Track(2).Pan(), 0.5f);
    // The old clips come back with one undo.
    bridge.Engine().getProject()->getUndoManager()->undo();
    // A single undo step has to remove the new clip and bring back both old ones.
    EXPECT_EQ(TrackTree(2).getNumChildren(), 2);
}

TEST_F(StudioDocuments, CleaningUpResetsEveryAudioTrackAndRemovesItsClips)
{
    auto tracks = StudioTest::Tracks(8);
    // Tracks 0 and 6 get clips starting at 0 and 600. No audio file is written for them, and the
    // document opens all the same.
    for (int t : {0, 6})
        tracks[static_cast<std::size_t>(t)].children = Clip("take.wav", 100 * t);
    WriteSong("Song", tracks);
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    bridge.Track(6).SetVolume(0.1f);
    bridge.Track(6).SetMute(true);
    // A solo also marks other tracks as muted by it, so the cleanup has to clear that mark on each
    // track and not only the solo.
    bridge.Track(3).SetSolo(true);
    bridge.Track(1).SetEqLow(0.9f);
    bridge.CleanupCurrentDocument();
    for (int t = 0; t < 8; ++t) {
        EXPECT_FALSE(bridge.TrackHasData(t)) << t;
        EXPECT_FLOAT_EQ(bridge.Track(t).Volume(), 0.7273f) << t;
        EXPECT_FALSE(bridge.Track(t).IsMute()) << t;
        EXPECT_FALSE(bridge.Track(t).IsSolo()) << t;
        EXPECT_EQ(MutedBySolo(t), 0) << t;
        EXPECT_FLOAT_EQ(bridge.Track(t).EqLow(), 0.5f) << t;
    }
}

TEST_F(StudioDocuments, ADamagedTrackPresetIsKeptWhenOpeningAndAMissingOneIsWritten)
{
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    ASSERT_TRUE(bridge.DocumentClose());
    // The preset breaks off inside its first tag. Opening must leave these bytes for the user and
    // not write a new preset over them.
    WriteFile(working / "Song" / "trackPreset0.xml", "<singlepr");
    ASSERT_TRUE(bridge.DocumentOpen("Song"));
    std::ifstream in(working / "Song" / "trackPreset0.xml", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<singlepr");
    bridge.Track(4).SetArm(true);
    // Track 4 has no preset file yet, so loading its preset is what writes one.
    bridge.LoadPresetXmlForTrack(4);
    EXPECT_TRUE(fs::exists(working / "Song" / "trackPreset4.xml"));
}

// The old recorder's folder: two clips on track 0 and its tracks.xml with the old mixer.
class OldRecorderFolder : public StudioDocuments {
protected:
    void WriteOldSong(const std::string& clipCount, bool firstClipFile)
    {
        const auto old = working / "Old";
        // The list has three header lines, the clip count, a dash and then one start per clip:
        // 1000 belongs to T0_C000.wav and 50000 to T0_C001.wav. The count is passed as text so
        // that a test can make it disagree with the lines that follow.
        WriteFile(old / "T0_clips.txt", "version\n0\n-\n" + clipCount + "\n-\n1000\n50000\n");
        if (firstClipFile) {
            ASSERT_TRUE(DawTest::WriteWav(old / "T0_C000.wav", {std::vector<float>(300, 0.1f)}, 16));
        }
        ASSERT_TRUE(DawTest::WriteWav(old / "T0_C001.wav", {std::vector<float>(400, 0.2f)}, 16));
        // A list whose first lines are not the old header is not read.
        WriteFile(old / "T1_clips.txt", "something\n0\n-\n1\n-\n0\n");
        ASSERT_TRUE(DawTest::WriteWav(old / "T1_C000.wav", {std::vector<float>(100, 0.1f)}, 16));
        // The name of row 1 is asked of the master effects, so the old text always carries the
        // element the reader looks for.
        const std::string fader = bridge.MasterFx().ParamName(1);
        // The text is kept in a member because a test compares the track presets with it byte for
        // byte.
        oldXml = "<tonewellmasterfx><version>1</version><track0><" + fader + ">0.3000</" + fader +
                 "></track0></tonewellmasterfx><multiTrack><armedTrack>2</armedTrack>"
                 "<track1><solo>1</solo><mute>0</mute></track1><track3><solo>0</solo><mute>1</mute></track3>"
                 "</multiTrack>";
        WriteFile(old / "tracks.xml", oldXml);
    }
    std::vector<std::pair<int64_t, std::string>> ClipsOfTrack(int track)
    {
        std::vector<std::pair<int64_t, std::string>> clips;
        for (const auto& child : TrackTree(track))
            if (child.hasType(Ids::AUDIOCLIP))
                clips.emplace_back(Values::readInt64(child[Ids::playStartSample]),
                                   child[Ids::audioFile].toString().toStdString());
        // Sorted by start, so that comparing does not depend on the order of the clips within the
        // track.
        std::sort(clips.begin(), clips.end());
        return clips;
    }
    std::string oldXml;
};

TEST_F(OldRecorderFolder, BecomesAProjectWithTheOldClipsRigAndMixer)
{
    WriteOldSong("2", true);
    ASSERT_TRUE(bridge.DocumentOpen("Old"));
    EXPECT_TRUE(fs::exists(working / "Old" / "Old.daw"));
    const std::vector<std::pair<int64_t, std::string>> expected{{1000, "T0_C000.wav"}, {50000, "T0_C001.wav"}};
    EXPECT_EQ(ClipsOfTrack(0), expected);
    EXPECT_TRUE(fs::exists(working / "Old" / "Audio" / "T0_C001.wav"));
    EXPECT_TRUE(ClipsOfTrack(1).empty());
    EXPECT_TRUE(bridge.Track(0).WasEdited());
    // The old folder has one text for the whole rig, and each of the eight tracks receives it
    // unchanged as its preset.
    for (int t = 0; t < 8; ++t) {
        std::ifstream in(working / "Old" / ("trackPreset" + std::to_string(t) + ".xml"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), oldXml) << t;
    }
    EXPECT_FLOAT_EQ(bridge.Track(0).Volume(), 0.3f);
    EXPECT_TRUE(bridge.Track(1).IsSolo());
    // The old text knows only that track 1 is solo. The mark on track 0 has to be worked out from
    // that, while track 1 itself stays unmarked.
    EXPECT_EQ(MutedBySolo(0), 1);
    EXPECT_EQ(MutedBySolo(1), 0);
    EXPECT_TRUE(bridge.Track(3).IsMute());
    EXPECT_EQ(bridge.GetArmedTrack(), 2);
    // The track that was armed, number 2, is the only one that plays through the effects.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(bridge.Track(t).IsFx(), t == 2) << t;
}

TEST_F(OldRecorderFolder, AMissingClipFileIsSkippedAndTheNextStillConverted)
{
    WriteOldSong("2", false);
    ASSERT_TRUE(bridge.DocumentOpen("Old"));
    // The second clip keeps its own start of 50000. Skipping the missing file must not let it
    // slide to the first clip's 1000.
    const std::vector<std::pair<int64_t, std::string>> expected{{50000, "T0_C001.wav"}};
    EXPECT_EQ(ClipsOfTrack(0), expected);
}

TEST_F(OldRecorderFolder, AHugeClipCountEndsWithTheListsLines)
{
    WriteOldSong("1000000000", true);
    ASSERT_TRUE(bridge.DocumentOpen("Old"));
    // The list claims a billion clips but has two start lines, so reading has to end with the
    // lines and not with the count.
    EXPECT_EQ(ClipsOfTrack(0).size(), 2u);
}

TEST_F(OldRecorderFolder, AClipFarInTheFutureStaysWhereItIsAndTheRestIsConverted)
{
    WriteOldSong("2", true);
    // The first start fits a 64-bit integer but lies far beyond a project's range, the second lies
    // before its beginning, and the third fits no integer type here.
    for (const char* start : {"9000000000000000000", "-5", "1e30"}) {
        SCOPED_TRACE(start);
        // Without its audio folder and project file this is an old recorder's folder again, so
        // each pass converts it anew. On the first pass there is nothing to remove, which is no
        // error.
        fs::remove_all(working / "Old" / "Audio");
        fs::remove(working / "Old" / "Old.daw");
        for (const char* name : {"T0_C000.wav", "T0_C001.wav"})
            if (!fs::exists(working / "Old" / name)) {
                // Puts back a clip file that the pass before took into the project; one that
                // stayed in place is kept as it is.
                ASSERT_TRUE(DawTest::WriteWav(working / "Old" / name, {std::vector<float>(300, 0.1f)}, 16));
            }
        WriteFile(working / "Old" / "T0_clips.txt", std::string("version\n0\n-\n2\n-\n") + start + "\n50000\n");
        ASSERT_TRUE(bridge.DocumentOpen("Old"));
        const std::vector<std::pair<int64_t, std::string>> expected{{50000, "T0_C001.wav"}};
        EXPECT_EQ(ClipsOfTrack(0), expected);
        EXPECT_TRUE(fs::exists(working / "Old" / "T0_C000.wav"));
        // The converted clip ends a few hundred samples after 50000, so a limit below 100000 shows
        // that the refused start did not stretch the project.
        EXPECT_LT(bridge.MaxRecordFrames(), 100000);
        ASSERT_TRUE(bridge.DocumentClose());
    }
}

} // namespace
