// Saving and loading the project file: what reaches the disk, what survives a failure and
// what a damaged or foreign file does to the open project.

#include "DAW/Project.h"

#include "DAW/DawTestFiles.h"
#include "DAW/FileSizeLimit.h"
#include "DAW/ProjectIds.h"
#include "DAW/ProjectXml.h"
#include "DAW/Utilities/PropertyValues.h"
#include "Platform/Alerts/AlertSink.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using Vorn::DAW::Project;
namespace ProjectXml = Vorn::DAW::ProjectXml;
namespace Ids = Vorn::DAW::ProjectIds;
namespace Values = Vorn::DAW::Utilities;

namespace {

// Gives each test its own temporary folder, so files left by one cannot be found by another. Names
// passed to File() are relative to that folder.
class ProjectFile : public ::testing::Test {
protected:
    juce::File File(const std::string& name) const { return juce::File((folder_ / name).string()); }

    // A project with a track holding one clip, saved at `name`.
    std::unique_ptr<Project> SavedProject(const std::string& name)
    {
        auto project = std::make_unique<Project>(File(name), ".daw");
        auto track = project->createNewItem(Ids::PROCESSOR, "Track 1");
        project->getMainGroup().addChild(track, 0, false);
        auto clip = project->createNewItem(Ids::AUDIOCLIP, "clip");
        track.addChild(clip, 0, false);
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // the project; a failed save is reported and the caller goes on.
        EXPECT_TRUE(project->save().wasOk());
        return project;
    }

    // Relies on the layout SavedProject builds: track at index 0 of the main group, clip at index
    // 0 of the track. A ValueTree is a handle to shared data, so setting a property on the result
    // changes the project itself.
    static juce::ValueTree FirstClip(Project& project)
    {
        return project.getMainGroup().getChild(0).getChild(0).getNode();
    }

    TestSupport::TempFolder folder_;
};

} // namespace

TEST_F(ProjectFile, SavingAgainWithoutChangesTouchesNothing)
{
    auto project = SavedProject("p.daw");
    const auto file = project->getFile();
    const auto bytes = file.loadFileAsString();
    // Backdated because a rewrite with the same bytes would pass the content check and, right
    // after the first save, might even carry the same time. The time is then read back from the
    // file, since a file system may round what it stores.
    file.setLastModificationTime(juce::Time(2001, 0, 1, 0, 0));
    const auto time = file.getLastModificationTime();

    EXPECT_TRUE(project->save().wasOk());
    EXPECT_EQ(file.loadFileAsString(), bytes);
    EXPECT_EQ(file.getLastModificationTime(), time);
    EXPECT_FALSE(project->hasChangedSinceSaved());
}

TEST_F(ProjectFile, WrittenValuesReadBackExactly)
{
    auto project = SavedProject("p.daw");
    auto clip = FirstClip(*project);
    // A cut position is a double; a locator past a million samples stays exact.
    clip.setProperty(Ids::playStartSample, 1234567.0, nullptr);
    // 5,000,000,001 does not fit in 32 bits, so a writer or reader going through int would be
    // caught.
    clip.setProperty(Ids::waveEndSample, juce::int64{5000000001}, nullptr);
    clip.setProperty(Ids::amplitude, 0.7273, nullptr);
    clip.setProperty(Ids::isSelected, true, nullptr);
    // An object held in memory has no text form to put in an attribute. The save has to leave this
    // property out and still succeed.
    clip.setProperty(Ids::midiSequence, juce::var(new juce::DynamicObject()), nullptr);
    // A name with characters XML escapes, and some XML cannot hold at all: a control
    // character, a lone surrogate, a code point beyond Unicode.
    clip.getParent().setProperty(Ids::channelName,
                                 "Bass & <Drums> \"1\"\tL\x01" + juce::String::charToString(0xD800) +
                                     juce::String::charToString(0x110000),
                                 nullptr);
    ASSERT_TRUE(project->save().wasOk());
    EXPECT_FALSE(DawTest::ReadText(File("p.daw").getFullPathName().toStdString()).find("midiSequence") !=
                 std::string::npos);

    // Constructing a project on an existing file loads it, so the values below come from disk and
    // not from the tree edited above.
    Project reopened(File("p.daw"), ".daw");
    const auto read = FirstClip(reopened);
    EXPECT_EQ(Values::readInt64(read[Ids::playStartSample]), 1234567);
    EXPECT_EQ(Values::readInt64(read[Ids::waveEndSample]), 5000000001);
    // Exact equality on purpose: the text written for a double must have enough digits to give the
    // same double back.
    EXPECT_EQ(Values::readDouble(read[Ids::amplitude]), 0.7273);
    EXPECT_TRUE(Values::readBool(read[Ids::isSelected]));
    EXPECT_FALSE(read.hasProperty(Ids::midiSequence));
    EXPECT_EQ(read[Ids::name].toString(), "clip");
    // The escaped characters and the tab survive. The three characters XML cannot hold vanish
    // without a replacement, which leaves the name ending in "L".
    EXPECT_EQ(reopened.getMainGroup().getChild(0).getNode()[Ids::channelName].toString(), "Bass & <Drums> \"1\"\tL");
    EXPECT_EQ(reopened.getDocumentTitle(), "DAW Project");
    // The title is copied into the root before saving.
    EXPECT_EQ(reopened.getProjectRoot()[Ids::name].toString(), "DAW Project");
}

TEST_F(ProjectFile, FailedSaveKeepsTheOldFileAndItsName)
{
    // Declared before the project, which is given a pointer to it, so that the sink is destroyed
    // after the project.
    Platform::HeadlessAlertSink alerts;
    auto project = SavedProject("p.daw");
    project->setAlertSink(&alerts);
    const auto original = project->getFile();
    const auto bytes = original.loadFileAsString();
    // Without a change the later save() would have nothing to write, and so could not fail.
    project->setTitle("Changed");

    // A directory already bearing the target's name makes the write fail for root as well.
    ASSERT_TRUE(File("taken.daw").createDirectory());
    auto result = project->saveAs(File("taken.daw"));
    EXPECT_TRUE(result.failed());
    EXPECT_EQ(result.getErrorMessage(), "Couldn't write to the target file!");
    EXPECT_EQ(project->getFile(), original);
    EXPECT_TRUE(project->hasChangedSinceSaved());

    {
        // The limit covers the whole process, so it is confined to this block; the alerts, the
        // checks and the final save need normal writing again. Sixteen bytes are too few for even
        // the root element of a project.
        DawTest::FileSizeLimit fullDisk(16);
        result = project->save();
    }
    EXPECT_EQ(result.getErrorMessage(), "Couldn't write to the target file!");
    EXPECT_EQ(original.loadFileAsString(), bytes);
    EXPECT_EQ(project->getFile(), original);
    // The two entries are p.daw and taken.daw. A third would be a partly written file that the
    // failed save left behind.
    EXPECT_EQ(juce::File(folder_.Path().string()).getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2)
        << "only the old file and the directory";

    const auto shown = alerts.Shown();
    // One alert per failed attempt. The second belongs to the full disk, and its text names the
    // project by its title as well as giving the reason.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].message.find("Couldn't write to the target file!"), std::string::npos);
    EXPECT_NE(shown[1].message.find("Changed"), std::string::npos);

    // Once the disk has room again the same project saves.
    EXPECT_TRUE(project->save().wasOk());
    // A second project reads the file afresh, which proves that the new title reached the disk.
    EXPECT_EQ(Project(original, ".daw").getDocumentTitle(), "Changed");
}

TEST_F(ProjectFile, ForeignOrDamagedFilesAreRefusedAndTheTreeKept)
{
    auto project = SavedProject("p.daw");
    // A deep copy is needed: a plain ValueTree would share the project's data and compare equal
    // whatever a load did to it.
    const auto tree = project->getProjectRoot().createCopy();
    // 100,000 elements opened inside one another and not closed. A parser that recursed without a
    // limit would exhaust the stack here, so a clean refusal is the result to check.
    std::string deep = "<DAWPROJECT>";
    for (int i = 0; i < 100000; ++i)
        deep += "<GROUP>";
    const std::pair<const char*, std::string> files[] = {
        {"other.xml", "<?xml version=\"1.0\"?><SONG><MAINGROUP/></SONG>"},
        {"broken.xml", "<DAWPROJECT><MAINGROUP>"},
        {"binary.xml", "\x01\x02 not xml"},
        {"empty.xml", ""},
        {"twice.xml", "<DAWPROJECT id=\"a\" id=\"b\"/>"},
        {"trailing.xml", "<DAWPROJECT/><DAWPROJECT/>"},
        {"deep.xml", deep},
    };
    for (const auto& [name, text] : files) {
        DawTest::WriteText(folder_ / name, text);
        const auto result = project->loadFrom(File(name));
        // Just the start of the message is fixed; what follows it may differ with the kind of
        // damage.
        EXPECT_TRUE(result.getErrorMessage().startsWith("it is no project file")) << name;
        EXPECT_TRUE(project->getProjectRoot().isEquivalentTo(tree)) << name;
        EXPECT_EQ(project->getFile(), File("p.daw"));
    }

    // What is no plain file, or too large for a project, is refused before a byte is read:
    // nothing blocks on a FIFO nor reads a device without end.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.daw").c_str(), 0644), 0);
    // The check has to look at what the link points to: the link is reported as a device.
    std::filesystem::create_symlink("/dev/zero", folder_ / "zero.daw");
    std::filesystem::create_directory(folder_ / "folder.daw");
    std::ofstream(folder_ / "huge.daw").close();
    // One byte over the limit, made by setting the length instead of writing 64 MB of data.
    std::filesystem::resize_file(folder_ / "huge.daw", ProjectXml::kLargestProjectBytes + 1);
    const std::pair<const char*, const char*> refused[] = {
        {"missing.daw", "No such file or directory"},
        {"fifo.daw", "it is a FIFO"},
        {"zero.daw", "it is a device"},
        {"folder.daw", "it is a directory"},
        {"huge.daw", "it is larger than 64 MB"},
    };
    for (const auto& [name, why] : refused) {
        EXPECT_EQ(project->loadFrom(File(name)).getErrorMessage(), why) << name;
        EXPECT_TRUE(project->getProjectRoot().isEquivalentTo(tree)) << name;
    }

    // Text, comments and processing instructions between elements are skipped.
    DawTest::WriteText(folder_ / "text.daw",
                       "<DAWPROJECT><?tool x?>text<!-- note --><MAINGROUP name=\"T\"/><![CDATA[<x>]]></DAWPROJECT>");
    // The project that refused all the files above still loads a good one. Its title comes from
    // the main group's name.
    ASSERT_TRUE(project->loadFrom(File("text.daw")).wasOk());
    EXPECT_EQ(project->getDocumentTitle(), "T");
    // The markup inside the CDATA section is text, so no x element appears beside the main group.
    EXPECT_EQ(project->getProjectRoot().getNumChildren(), 1);
}

TEST_F(ProjectFile, AnEmptyProjectGainsItsIdMainGroupAndTitle)
{
    DawTest::WriteText(folder_ / "empty.daw", "<DAWPROJECT/>");
    // Nothing exists at other.daw; the project starts out new, and the load below moves it to
    // empty.daw.
    Project project(File("other.daw"), ".daw");
    ASSERT_TRUE(project.loadFrom(File("empty.daw")).wasOk());

    const auto root = project.getProjectRoot();
    // Generated ids are seven characters long, the length of "M000001". The value is not fixed, so
    // the length is what can be checked.
    EXPECT_EQ(root[Ids::id].toString().length(), 7);
    ASSERT_GE(root.getNumChildren(), 1);
    EXPECT_TRUE(root.getChild(0).hasType(Ids::MAINGROUP));
    EXPECT_EQ(root.getChild(0)[Ids::id].toString().length(), 7);
    EXPECT_EQ(project.getDocumentTitle(), "DAW Project");
    EXPECT_EQ(project.getFile(), File("empty.daw"));
    // The id, main group and title added during loading do not count as an edit; otherwise merely
    // opening a file would call for a save.
    EXPECT_FALSE(project.hasChangedSinceSaved());
    // This is asked of the class, not of the project, so it outlives the project and is shared by
    // others.
    EXPECT_EQ(Project::getLastDocumentOpened(), File("empty.daw"));

    // Existing ids stay; the main group goes in front of whatever else is there.
    DawTest::WriteText(folder_ / "nomain.daw", "<DAWPROJECT id=\"abc\"><GROUP name=\"Core\"/></DAWPROJECT>");
    ASSERT_TRUE(project.loadFrom(File("nomain.daw")).wasOk());
    // An id is kept as found, even though "abc" does not have the generated length.
    EXPECT_EQ(project.getProjectRoot()[Ids::id].toString(), "abc");
    EXPECT_TRUE(project.getProjectRoot().getChild(0).hasType(Ids::MAINGROUP));
    EXPECT_TRUE(project.getProjectRoot().getChild(1).hasType(Ids::GROUP));
}

TEST_F(ProjectFile, UnknownElementsAndAttributesComeBackUnchanged)
{
    const char* text =
        "<DAWPROJECT id=\"R000001\" name=\"Song\" projectVersion=\"1.0.0\" futureFlag=\"x &amp; y\">"
        "<MAINGROUP id=\"M000001\" name=\"Song\">"
        "<GROUP id=\"G000001\" name=\"Playlist\" lastClipId=\"3\" loopEnd=\"705600\">"
        "<AUTOMATION id=\"A000001\" lane=\"volume\"><AUTOMATIONPOINT id=\"P000001\" at=\"1.5\" value=\"0.25\"/></AUTOMATION>"
        "</GROUP>"
        "<GROUP id=\"G000002\" name=\"Core\" sampleRate=\"44100\">"
        "<PROCESSOR id=\"T000001\" filterId=\"9\" channelType=\"9\" vendorBlob=\"base64:AAAA\">"
        "<AUDIOCLIP id=\"C000001\" clipId=\"3\" playStartSample=\"0.5\" waveEndSample=\"44100\"/>"
        "</PROCESSOR></GROUP>"
        "</MAINGROUP>"
        "<OTHER id=\"O000001\" note=\"&lt;kept&gt;\"/>"
        "</DAWPROJECT>";
    DawTest::WriteText(folder_ / "in.daw", text);
    // The constructor gives no result to check, so the file is loaded once more through loadFrom.
    Project project(File("in.daw"), ".daw");
    ASSERT_TRUE(project.loadFrom(File("in.daw")).wasOk());
    ASSERT_TRUE(project.saveAs(File("out.daw")).wasOk());

    const auto expected = juce::parseXML(juce::String(text));
    // Parsed trees are compared instead of text, so that line breaks and indentation chosen by the
    // writer make no difference.
    const auto saved = juce::parseXML(File("out.daw"));
    ASSERT_NE(saved, nullptr);
    // The false asks for attributes in the same order too. Values are compared as strings, so
    // "0.5" or "1.0.0" must come back spelled as they were.
    EXPECT_TRUE(saved->isEquivalentTo(expected.get(), false)) << saved->toString();
}
