// The views' adapters on a real project: the tree's notices through item adapters, the
// undo manager's through change adapters, and neither outliving what it watches (run under
// AddressSanitizer in both orders of destruction).

#include "Application/Sources/Daw/Gui/TimeLine/ChangeWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"

#include "DAW/ProjectIds.h"
#include "Support/MessageLoop.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vorn::DAW::Project;
namespace Ids = Vorn::DAW::ProjectIds;
using namespace std::chrono_literals;

// Two audio tracks with one clip each.
const char* kTwoTracks = "<DAWPROJECT id=\"R000001\" name=\"Song\" projectVersion=\"1.0.1\">"
                         "<MAINGROUP id=\"M000001\" name=\"Song\">"
                         "<GROUP id=\"G000001\" name=\"Playlist\" lastClipId=\"2\" projectLength=\"3600\"/>"
                         "<GROUP id=\"G000002\" name=\"Core\" sampleRate=\"44100\">"
                         "<PROCESSOR id=\"T000001\" name=\"Track 1\" filterId=\"9\" channelType=\"9\">"
                         "<AUDIOCLIP id=\"C000001\" name=\"a\" clipId=\"1\" playStartSample=\"0\"/>"
                         "</PROCESSOR>"
                         "<PROCESSOR id=\"T000002\" name=\"Track 2\" filterId=\"10\" channelType=\"9\">"
                         "<AUDIOCLIP id=\"C000002\" name=\"b\" clipId=\"2\" playStartSample=\"0\"/>"
                         "</PROCESSOR>"
                         "</GROUP>"
                         "</MAINGROUP>"
                         "</DAWPROJECT>";

class RecordingItemDelegate final : public ProjectItemDelegate {
public:
    void itemPropertyChanged(const juce::Identifier& property) override
    {
        calls.push_back("property " + property.toString().toStdString());
    }
    void itemChildAdded(juce::ValueTree& child) override { calls.push_back("added " + name(child)); }
    void itemChildRemoved(juce::ValueTree& child) override { calls.push_back("removed " + name(child)); }
    std::vector<std::string> calls;

private:
    static std::string name(const juce::ValueTree& tree) { return tree[Ids::name].toString().toStdString(); }
};

class CountingChangeDelegate final : public ChangeListenerDelegate {
public:
    void changeListenerCallback(juce::ChangeBroadcaster& source) override
    {
        ++count;
        last = &source;
    }
    int count = 0;
    juce::ChangeBroadcaster* last = nullptr;
};

class ProjectAdapters : public ::testing::Test {
protected:
    ProjectAdapters()
    {
        const auto file = folder / "song.daw";
        std::ofstream(file) << kTwoTracks;
        project = std::make_unique<Project>(juce::File(file.string()), ".daw");
    }

    Project::Item Core() { return project->getMainGroup().findItemWithName("Core"); }
    Project::Item Track(int i) { return Core().getChild(i); }
    Project::Item Clip(int track) { return Track(track).getChild(0); }
    // Lets every queued change message arrive.
    void Pump() { loop.RunFor(20ms); }

    TestSupport::MessageLoop loop;
    TestSupport::TempFolder folder;
    std::unique_ptr<Project> project;
};

TEST_F(ProjectAdapters, AClipsChangeReachesTheClipAndItsTrackButNotTheOtherTrack)
{
    RecordingItemDelegate clip, clipAgain, track, otherTrack;
    ItemWrapper clipAdapter(Clip(0), &clip), secondOnClip(Clip(0), &clipAgain), trackAdapter(Track(0), &track),
        otherAdapter(Track(1), &otherTrack);

    // Through another handle of the same node, with the undo manager as an edit does it.
    project->newTransaction("Move Clip");
    Clip(0).getNode().setProperty(Ids::playStartSample, 44100, project->getUndoManager());
    const std::vector<std::string> moved{"property playStartSample"};
    EXPECT_EQ(clip.calls, moved);
    EXPECT_EQ(clipAgain.calls, moved);
    EXPECT_EQ(track.calls, moved);
    EXPECT_TRUE(otherTrack.calls.empty());

    // The adapter's own handle reads and writes the shared node.
    EXPECT_EQ(static_cast<int>(clipAdapter.getItem().getNode()[Ids::playStartSample]), 44100);
    EXPECT_EQ(clipAdapter.getItem(), Clip(0));

    project->getUndoManager()->undo();
    EXPECT_EQ(track.calls, (std::vector<std::string>{"property playStartSample", "property playStartSample"}));
}

TEST_F(ProjectAdapters, ARemovedChildIsToldToItsFormerAncestorsNotToItself)
{
    RecordingItemDelegate clip, track, main, otherTrack;
    ItemWrapper clipAdapter(Clip(0), &clip), trackAdapter(Track(0), &track),
        mainAdapter(project->getMainGroup(), &main), otherAdapter(Track(1), &otherTrack);

    Clip(0).removeItemFromProject(true);
    EXPECT_EQ(track.calls, std::vector<std::string>{"removed a"});
    EXPECT_EQ(main.calls, std::vector<std::string>{"removed a"});
    EXPECT_TRUE(clip.calls.empty());
    EXPECT_TRUE(otherTrack.calls.empty());

    // The adapter keeps its item: the removed clip still reads.
    EXPECT_EQ(clipAdapter.getItem().getNode()[Ids::name].toString(), "a");

    project->getUndoManager()->undo();
    EXPECT_EQ(track.calls, (std::vector<std::string>{"removed a", "added a"}));
    EXPECT_EQ(main.calls, (std::vector<std::string>{"removed a", "added a"}));
}

TEST_F(ProjectAdapters, AfterItsAdapterGoesADelegateHearsNothingAndTheItemStays)
{
    RecordingItemDelegate track, survivor;
    auto adapter = std::make_unique<ItemWrapper>(Track(0), &track);
    ItemWrapper other(Track(0), &survivor);
    adapter.reset();
    Clip(0).getNode().setProperty(Ids::isSelected, true, nullptr);
    Track(0).addChild(project->createNewItem(Ids::AUDIOCLIP, "c"), -1, false);
    EXPECT_TRUE(track.calls.empty());
    EXPECT_EQ(survivor.calls, (std::vector<std::string>{"property isSelected", "added c"}));
    EXPECT_EQ(Track(0).getNumChildren(), 2);

    // A cleared delegate hears nothing either.
    other.setDelegate(nullptr);
    Clip(0).getNode().setProperty(Ids::isSelected, false, nullptr);
    EXPECT_EQ(survivor.calls.size(), 2u);
}

TEST_F(ProjectAdapters, AViewMayReleaseAdaptersWhileItIsBeingTold)
{
    // A lane that rebuilds its clip views on a notice releases the adapters of the clips,
    // and a clip view may be released by its own notice.
    struct Releasing final : ProjectItemDelegate {
        void itemPropertyChanged(const juce::Identifier&) override
        {
            ++told;
            release.clear();
        }
        std::vector<std::unique_ptr<ItemWrapper>> release;
        int told = 0;
    };
    Releasing clipView, lane;
    auto clipAdapter = std::make_unique<ItemWrapper>(Clip(0), &clipView);
    clipView.release.push_back(std::move(clipAdapter));
    lane.release.push_back(std::make_unique<ItemWrapper>(Clip(0), nullptr));
    lane.release.push_back(std::make_unique<ItemWrapper>(Clip(0), nullptr));
    ItemWrapper laneAdapter(Track(0), &lane);

    Clip(0).getNode().setProperty(Ids::isSelected, true, nullptr);
    EXPECT_EQ(clipView.told, 1);
    EXPECT_EQ(lane.told, 1);
    EXPECT_TRUE(clipView.release.empty());
    EXPECT_TRUE(lane.release.empty());
    Clip(0).getNode().setProperty(Ids::isSelected, false, nullptr);
    EXPECT_EQ(clipView.told, 1);
    EXPECT_EQ(lane.told, 2);
}

TEST_F(ProjectAdapters, AnItemAdapterMayOutliveItsProject)
{
    RecordingItemDelegate track;
    ItemWrapper adapter(Track(0), &track);
    project.reset();
    // The node outlives the document; the adapter lets go of it cleanly when destroyed.
    EXPECT_EQ(adapter.getItem().getNode()[Ids::name].toString(), "Track 1");
    adapter.getItem().getNode().setProperty(Ids::muteButton, true, nullptr);
    EXPECT_EQ(track.calls, std::vector<std::string>{"property muteButton"});
}

TEST_F(ProjectAdapters, ChangesOfOneStepReachAChangeAdapterAsOneCall)
{
    CountingChangeDelegate bar;
    auto* undo = project->getUndoManager();
    ChangeWrapper adapter(*project, *undo, &bar);
    for (int i = 0; i < 3; ++i) {
        project->newTransaction("Move Clip");
        Clip(i % 2).getNode().setProperty(Ids::playStartSample, 1000 * (i + 1), undo);
    }
    EXPECT_EQ(bar.count, 0); // delivered on the message loop, not at once
    ASSERT_TRUE(loop.RunUntil([&] { return bar.count > 0; }, 2s));
    Pump();
    EXPECT_EQ(bar.count, 1);
    EXPECT_EQ(bar.last, undo);
    EXPECT_TRUE(adapter.isWatching());
}

TEST_F(ProjectAdapters, NoChangeReachesADestroyedChangeAdapterWhicheverGoesFirst)
{
    CountingChangeDelegate bar;
    auto* undo = project->getUndoManager();

    // The adapter goes first, with a change already queued and more to come.
    auto adapter = std::make_unique<ChangeWrapper>(*project, *undo, &bar);
    project->newTransaction("Move Clip");
    Clip(0).getNode().setProperty(Ids::playStartSample, 5, undo);
    adapter.reset();
    project->newTransaction("Move Clip");
    Clip(0).getNode().setProperty(Ids::playStartSample, 6, undo);
    undo->undo();
    Pump();
    EXPECT_EQ(bar.count, 0);

    // The project goes first: the adapter knows, and touches nothing of it when it goes.
    adapter = std::make_unique<ChangeWrapper>(*project, *undo, &bar);
    project->newTransaction("Move Clip");
    Clip(0).getNode().setProperty(Ids::playStartSample, 7, undo);
    project.reset();
    EXPECT_FALSE(adapter->isWatching());
    Pump();
    adapter.reset();
    EXPECT_EQ(bar.count, 0);
}

TEST_F(ProjectAdapters, ATransportBarRebuildReplacesItsAdapterOnTheSameUndoManager)
{
    // As the bar does: clear the old delegate, release the old adapter, drop every listener
    // of the undo manager, clear its history, watch again.
    CountingChangeDelegate bar;
    auto* undo = project->getUndoManager();
    auto adapter = std::make_unique<ChangeWrapper>(*project, *undo, &bar);
    adapter->setDelegate(nullptr);
    adapter.reset();
    undo->removeAllChangeListeners();
    undo->clearUndoHistory();
    adapter = std::make_unique<ChangeWrapper>(*project, *undo, &bar);
    Pump();
    const int before = bar.count;
    project->newTransaction("Delete Clip");
    Clip(1).removeItemFromProject(true);
    ASSERT_TRUE(loop.RunUntil([&] { return bar.count > before; }, 2s));
    EXPECT_TRUE(undo->canUndo());
}

} // namespace
