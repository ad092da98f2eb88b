// Walking and editing the project tree through item handles: searches, ids, clip numbers,
// change tracking and undo.

#include "DAW/Project.h"

#include "DAW/DawTestFiles.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using Vorn::DAW::Project;
namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

namespace {

// The layout of a new project: "Playlist" in front of "Core" in the main group.
const char* kNewProject = "<DAWPROJECT id=\"R000001\" name=\"Song\" projectVersion=\"1.0.1\">"
                          "<MAINGROUP id=\"M000001\" name=\"Song\">"
                          "<GROUP id=\"G000001\" name=\"Playlist\" lastClipId=\"41\" projectLength=\"3600\"/>"
                          "<GROUP id=\"G000002\" name=\"Core\" sampleRate=\"44100\">"
                          "<PROCESSOR id=\"T000001\" filterId=\"9\" channelType=\"9\"/>"
                          "</GROUP>"
                          "</MAINGROUP>"
                          "</DAWPROJECT>";

// Each test writes its own project text to disk and loads it through the real constructor, so
// parsing is exercised along with the calls under test.
class ProjectItems : public ::testing::Test {
protected:
    // Reuses the name p.daw on every call, so a second call in one test overwrites the first
    // project's file. Relative names in the tests resolve against folder_ because the project file
    // lies there.
    std::unique_ptr<Project> Open(const std::string& text)
    {
        const auto file = folder_ / "p.daw";
        DawTest::WriteText(file, text);
        return std::make_unique<Project>(juce::File(file.string()), ".daw");
    }

    // Outlives the projects, which are locals of the test bodies, so their files stay in place
    // while a project is alive.
    TestSupport::TempFolder folder_;
};

// JUCE delivers change messages asynchronously and may merge several into one, so a test can rely
// on the count being above zero but not on an exact number.
class ChangeCounter : public juce::ChangeListener {
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

} // namespace

TEST_F(ProjectItems, ClipNumbersContinueFromTheStoredOne)
{
    auto project = Open(kNewProject);
    EXPECT_EQ(project->getNextClipUID(), 42);
    auto playlist = project->getMainGroup().findItemWithName("Playlist");
    // The number handed out is written back to the tree, so the next call goes on from there: 41
    // is stored, 42 is returned and stored, then 43.
    EXPECT_EQ(Values::readInt(playlist.getNode()[Ids::lastClipId]), 42);
    EXPECT_EQ(project->getNextClipUID(), 43);

    // Stored as a double by an earlier save; an exhausted counter does not overflow.
    playlist.getNode().setProperty(Ids::lastClipId, "1.234567e6", nullptr);
    // The text has to be read as a number with an exponent, 1234567. Taking only its leading
    // digits would read 1 and hand out 2 again.
    EXPECT_EQ(project->getNextClipUID(), 1234568);
    playlist.getNode().setProperty(Ids::lastClipId, "2147483647", nullptr);
    // At the top of the int range the same number comes back, so clip numbers stop being unique
    // there.
    EXPECT_EQ(project->getNextClipUID(), 2147483647);
}

TEST_F(ProjectItems, SearchesTestTheItemThenChildrenFromTheLast)
{
    auto project = Open(kNewProject);
    auto main = project->getMainGroup();
    // A decoy named "Core" inside "Playlist": a first-to-last search would find it first.
    auto decoy = project->createNewItem(Ids::GROUP, "Core");
    main.findItemWithName("Playlist").addChild(decoy, 0, false);

    auto core = main.findItemWithName("Core");
    ASSERT_TRUE(core.isValid());
    // Both groups are named "Core", so only the id from the file tells the real one from the
    // decoy.
    EXPECT_EQ(core.getNode()[Ids::id].toString(), "G000002");
    EXPECT_EQ(core.getParent(), main);
    EXPECT_EQ(main.findItemWithName("Song"), main);
    // The main group is its own parent although the tree has a root above it. Code that climbs
    // with getParent must stop there, since waiting for an invalid item would loop forever.
    EXPECT_EQ(main.getParent(), main);
    EXPECT_FALSE(main.findItemWithName("Nothing").isValid());
    // Only groups are searched inside: a clip below a track is not found.
    core.getChild(0).addChild(project->createNewItem(Ids::AUDIOCLIP, "Deep"), 0, false);
    EXPECT_FALSE(main.findItemWithName("Deep").isValid());
    EXPECT_FALSE(main.getChild(5).isValid());
    EXPECT_FALSE(main.getChild(-1).isValid());
}

TEST_F(ProjectItems, InvalidItemsReadDefaultsAndWriteNothing)
{
    auto project = Open(kNewProject);
    // Has a project but an empty tree, so the calls below meet a missing node, not a missing
    // project.
    Project::Item none(project.get(), {});
    EXPECT_FALSE(none.findItemWithName("Core").isValid());
    EXPECT_FALSE(none.getParent().isValid());
    EXPECT_EQ(none.getNumChildren(), 0);
    EXPECT_EQ(none.getFile(), juce::File());
    none.getName() = "ignored";
    none.removeItemFromProject(true);
    none.addChild(project->createNewGroup(), 0, true);
    EXPECT_FALSE(project->getClipItemForTrack(none, 1).isValid());
    // The removal and the insertion above both asked for undo, so an empty undo history shows that
    // neither got as far as recording an action.
    EXPECT_FALSE(project->getUndoManager()->canUndo());
}

TEST_F(ProjectItems, NewItemsGetSevenLetterIdsAndCopiesKeepThem)
{
    auto project = Open(kNewProject);
    const std::regex idPattern("[A-Za-z0-9]{7}");
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const auto id = Project::createItemId().toStdString();
        EXPECT_TRUE(std::regex_match(id, idPattern)) << id;
        ids.insert(id);
    }
    // Tolerates up to nine repeats in 200, so the test asks for well-spread ids and not for a
    // guarantee of uniqueness.
    EXPECT_GT(ids.size(), 190u);

    auto group = project->createNewGroup();
    EXPECT_EQ(group.getNode()[Ids::name].toString(), "New Group");
    auto clip = project->createNewItem(Ids::AUDIOCLIP, "take");
    // Wraps a raw tree instead of going through createNewItem, so it starts with neither an id nor
    // a name for the copy to keep.
    auto bare = Project::Item(project.get(), juce::ValueTree(Ids::FILE));
    bare.getNode().setProperty(Ids::file, "Audio/take 1.wav", nullptr);
    group.addChild(clip, 0, false);
    group.addChild(bare, 1, false);

    const auto copy = group.createCopy();
    // ValueTree compares identity, not content, so inequality here means that the copy has nodes
    // of its own.
    EXPECT_NE(copy.getNode(), group.getNode());
    EXPECT_EQ(copy.getNode()[Ids::id], group.getNode()[Ids::id]);
    EXPECT_EQ(copy.getChild(0).getNode()[Ids::id], clip.getNode()[Ids::id]);
    EXPECT_EQ(copy.getChild(0).getNode()[Ids::name].toString(), "take");
    // Only missing ids are filled, and a file item takes its file's name.
    EXPECT_EQ(copy.getChild(1).getNode()[Ids::id].toString().length(), 7);
    EXPECT_EQ(copy.getChild(1).getNode()[Ids::name].toString(), "take 1.wav");
    EXPECT_EQ(copy.getChild(1).getFile(), project->getFile().getSiblingFile("Audio/take 1.wav"));
}

TEST_F(ProjectItems, FilesResolveBesideTheProject)
{
    auto project = Open(kNewProject);
    EXPECT_EQ(project->resolveFilename(""), juce::File());
    // An absolute path is kept as it is, while a relative one hangs off the project file's folder.
    EXPECT_EQ(project->resolveFilename("/srv/a.wav"), juce::File("/srv/a.wav"));
    EXPECT_EQ(project->resolveFilename("a.wav"), project->getFile().getSiblingFile("a.wav"));
    EXPECT_EQ(project->getAudioDir(), project->getFile().getSiblingFile("Audio"));
}

TEST_F(ProjectItems, ClipsAreFoundByNumberFromTheLast)
{
    auto project = Open(kNewProject);
    auto track = project->getMainGroup().findItemWithName("Core").getChild(0);
    auto first = project->createNewItem(Ids::AUDIOCLIP, "first");
    auto second = project->createNewItem(Ids::AUDIOCLIP, "second");
    auto frozen = project->createNewItem(Ids::AUDIOFREEZECLIP, "frozen");
    for (auto* clip : {&first, &second, &frozen}) {
        clip->getNode().setProperty(Ids::clipId, "7", nullptr);
        // Index -1 appends, so the track holds first, second, frozen in that order.
        track.addChild(*clip, -1, false);
    }
    // All three clips carry number 7. The frozen one is last but has another type and is passed
    // over, which leaves "second" as the last match.
    EXPECT_EQ(project->getClipItemForTrack(track, 7), second);
    EXPECT_FALSE(project->getClipItemForTrack(track, 8).isValid());
}

TEST_F(ProjectItems, SnappingNeedsARulerInThePlaylist)
{
    auto project = Open(kNewProject);
    EXPECT_FALSE(project->getSnapState());
    auto ruler = project->createNewItem(Ids::GROUP, "Ruler");
    project->getMainGroup().findItemWithName("Playlist").addChild(ruler, 0, false);
    EXPECT_FALSE(project->getSnapState());
    for (const char* on : {"1", "true"}) {
        ruler.getNode().setProperty(Ids::snapToGrid, on, nullptr);
        EXPECT_TRUE(project->getSnapState()) << on;
    }
    ruler.getNode().setProperty(Ids::snapToGrid, "0", nullptr);
    EXPECT_FALSE(project->getSnapState());
}

TEST_F(ProjectItems, AnyChangeMarksTheDocumentAndBroadcasts)
{
    // Declared before the project so that it is destroyed after it, since the project's change
    // messages are delivered through this loop.
    TestSupport::MessageLoop loop;
    auto project = Open(kNewProject);
    EXPECT_FALSE(project->hasChangedSinceSaved());
    ChangeCounter counter;
    project->addChangeListener(&counter);
    auto track = project->getMainGroup().findItemWithName("Core").getChild(0);

    // The order matters: the fourth edit removes the clip that the third one inserted. None of
    // them uses the undo manager, so marking the document cannot depend on undo.
    const std::function<void()> edits[] = {
        [&] { track.getNode().setProperty(Ids::volumeFader, 0.5, nullptr); },
        [&] { track.getName() = "Bass"; },
        [&] { track.addChild(project->createNewItem(Ids::AUDIOCLIP, "c"), 0, false); },
        [&] { track.getChild(0).removeItemFromProject(false); },
        [&] { project->getMainGroup().getNode().moveChild(0, 1, nullptr); },
    };
    for (const auto& edit : edits) {
        project->setChangedFlag(false);
        // Lets notifications still pending from loading or from the previous edit arrive before
        // the count is cleared; otherwise one of them could pass for this edit's.
        loop.RunFor(std::chrono::milliseconds(1));
        counter.count = 0;
        edit();
        // Checked before the loop runs again, so the flag must be set during the edit itself,
        // while the broadcast may come later.
        EXPECT_TRUE(project->hasChangedSinceSaved());
        EXPECT_TRUE(loop.RunUntil([&] { return counter.count > 0; }, std::chrono::seconds(2)));
    }
    // The counter is destroyed before the project, which would otherwise keep a pointer to a dead
    // listener.
    project->removeChangeListener(&counter);
}

TEST_F(ProjectItems, UndoingATransactionRestoresTheTree)
{
    auto project = Open(kNewProject);
    // A deep copy, because a plain handle would share the nodes and change along with the edits.
    const auto before = project->getProjectRoot().createCopy();
    auto core = project->getMainGroup().findItemWithName("Core");
    auto track = core.getChild(0);

    // Groups the undoable edits that follow, so the single undo below takes them all back.
    project->newTransaction("Edit");
    project->setTitle("Renamed");
    auto clip = project->createNewItem(Ids::AUDIOCLIP, "c");
    track.addChild(clip, 0, true);
    track.getNode().setProperty(Ids::panSlider, 0.25, project->getUndoManager());
    core.findItemWithName("Core").getNode().setProperty(Ids::sampleRate, 48000, project->getUndoManager());
    // Removes the track that was just edited, so undo has to put it back before reverting its pan
    // and its clip.
    track.removeItemFromProject(true);
    EXPECT_FALSE(project->getProjectRoot().isEquivalentTo(before));

    ASSERT_TRUE(project->getUndoManager()->undo());
    // The main group's title is not undoable; everything else is back.
    auto restored = project->getProjectRoot().createCopy();
    restored.getChildWithName(Ids::MAINGROUP).setProperty(Ids::name, "Song", nullptr);
    EXPECT_TRUE(restored.isEquivalentTo(before));
    EXPECT_FALSE(project->getUndoManager()->canUndo());
}

TEST_F(ProjectItems, AudioClipsTakeTheirFilesShape)
{
    auto project = Open(kNewProject);
    const auto wav = folder_ / "take.wav";
    ASSERT_TRUE(DawTest::WriteWav(wav, {std::vector<float>(1000, 0.1f), std::vector<float>(1000, 0.2f)}, 16));
    auto clip = project->createNewItem(Ids::AUDIOCLIP, "take");
    // The start is large on purpose for the exact checks below: the end is 2000000000 + 1000, and
    // a float could hold such positions only in steps of 128 samples.
    ASSERT_TRUE(project->initAudioClipItem(clip, juce::File(wav.string()), 2000000000));
    const auto& node = clip.getNode();
    EXPECT_EQ(node[Ids::audioFile].toString(), "take.wav");
    EXPECT_EQ(node[Ids::fullAudioFile].toString(), juce::String(wav.string()));
    const std::pair<juce::Identifier, juce::int64> expected[] = {
        {Ids::clipType, 0},
        {Ids::totalLength, 1000},
        {Ids::numAudioChannels, 2},
        {Ids::waveStartSample, 0},
        {Ids::waveEndSample, 1000},
        {Ids::playStartSample, 2000000000},
        {Ids::playEndSample, 2000001000},
        {Ids::fadeInSample, 0},
        {Ids::fadeOutSample, 1000},
        {Ids::amplitude, 1},
    };
    // The play positions count along the project, while the wave and fade positions count from the
    // clip's own start, hence 1000 beside 2000001000.
    for (const auto& [id, value] : expected)
        EXPECT_EQ(Values::readInt64(node[id]), value) << id.toString();

    DawTest::WriteText(folder_ / "notes.wav", "not audio");
    auto other = project->createNewItem(Ids::AUDIOCLIP, "other");
    EXPECT_FALSE(project->initAudioClipItem(other, juce::File((folder_ / "notes.wav").string()), 0));
    // A failed call still leaves the file name on the item but no length, so callers must check
    // the result before relying on the clip's shape.
    EXPECT_EQ(other.getNode()[Ids::audioFile].toString(), "notes.wav");
    EXPECT_FALSE(other.getNode().hasProperty(Ids::totalLength));
}

TEST_F(ProjectItems, TrackNumbersCountPerProject)
{
    auto project = Open(kNewProject);
    EXPECT_EQ(project->getNextTrackUID(), 1);
    EXPECT_EQ(project->getNextTrackUID(), 2);
    // A second project starts at 1 again while the first is still open, so track numbers identify
    // tracks only within one project.
    EXPECT_EQ(Open(kNewProject)->getNextTrackUID(), 1);
}
