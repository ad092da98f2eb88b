// The timeline's clip edits on a project tree: cuts with their fades, takes punched over
// existing clips, moves and copies between tracks, and undo of a whole recorded take.

#include "DAW/Actions/CutClipAction.h"
#include "DAW/Actions/MoveClipAction.h"
#include "DAW/Actions/PunchClipActions.h"
#include "DAW/ProjectIds.h"
#include "DAW/Utilities/PropertyValues.h"

#include "DAW/DawTestFiles.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

namespace Ids = Vorn::DAW::ProjectIds;
using Vorn::DAW::Project;
using Vorn::DAW::Utilities::readInt;
using Vorn::DAW::Utilities::readInt64;

// A small project on disk with two empty tracks, loaded anew for each Studio, so tests and cases
// share no clips, ids or undo history.
struct Studio {
    Studio()
    {
        // The counter lastClipId starts at 40, so the first clip added gets the id 41 and the next
        // one 42. Expected ids in the tests depend on this number.
        DawTest::WriteText(folder / "p.daw", "<DAWPROJECT id=\"P1\"><MAINGROUP id=\"M1\" name=\"p\">"
                                             "<GROUP id=\"G1\" name=\"Playlist\" lastClipId=\"40\"/>"
                                             "<GROUP id=\"G2\" name=\"Core\">"
                                             "<PROCESSOR id=\"T1\" name=\"Track 1\" filterId=\"9\" channelType=\"9\"/>"
                                             "<PROCESSOR id=\"T2\" name=\"Track 2\" filterId=\"10\" channelType=\"9\"/>"
                                             "</GROUP></MAINGROUP></DAWPROJECT>");
        project = std::make_unique<Project>(juce::File((folder / "p.daw").string()), ".daw");
    }

    // The index is the position inside the "Core" group: 0 is T1 and 1 is T2.
    Project::Item Track(int index) { return project->getMainGroup().findItemWithName("Core").getChild(index); }

    Project::Item AddClip(Project::Item track, std::int64_t start, std::int64_t length, std::int64_t fadeIn = 0)
    {
        auto clip = project->createNewItem(Ids::AUDIOCLIP, "AudioClip");
        // The properties are written with no undo manager, so building the clip leaves no steps in
        // the history that a later undo could take back.
        auto& node = clip.getNode();
        node.setProperty(Ids::clipType, 0, nullptr);
        node.setProperty(Ids::playStartSample, juce::int64{start}, nullptr);
        node.setProperty(Ids::playEndSample, juce::int64{start + length}, nullptr);
        node.setProperty(Ids::waveStartSample, juce::int64{0}, nullptr);
        node.setProperty(Ids::waveEndSample, juce::int64{length}, nullptr);
        node.setProperty(Ids::totalLength, juce::int64{length}, nullptr);
        node.setProperty(Ids::fadeInSample, juce::int64{fadeIn}, nullptr);
        // Fade points count from the clip's own start. A fade-out that begins at the full length
        // is no fade-out, just as a fade-in that ends at 0 is none.
        node.setProperty(Ids::fadeOutSample, juce::int64{length}, nullptr);
        node.setProperty(Ids::clipId, project->getNextClipUID(), nullptr);
        track.addChild(clip, 0, false);
        return clip;
    }

    juce::File Take(std::int64_t length)
    {
        // The length is part of the file name, so two takes of the same length in one Studio share
        // a file. Their content is the same: one channel at a constant 0.1.
        const auto path = folder / ("take" + std::to_string(length) + ".wav");
        DawTest::WriteWav(path, {std::vector<float>(static_cast<std::size_t>(length), 0.1f)}, 16);
        return juce::File(path.string());
    }

    // Each clip as (start, end, wave start, fade-in, fade-out), sorted by start.
    using Span = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    std::vector<Span> Spans(Project::Item track)
    {
        std::vector<Span> spans;
        for (int i = 0; i < track.getNumChildren(); ++i) {
            const juce::ValueTree n = track.getChild(i).getNode();
            spans.emplace_back(readInt64(n[Ids::playStartSample]), readInt64(n[Ids::playEndSample]),
                               readInt64(n[Ids::waveStartSample]), readInt64(n[Ids::fadeInSample]),
                               readInt64(n[Ids::fadeOutSample]));
        }
        // Children lie in the order of insertion, not of time: a cut puts the new piece ahead of
        // the old one. Sorting makes the result independent of that.
        std::sort(spans.begin(), spans.end());
        return spans;
    }

    // Declared before the project so that it is destroyed after it, and the project's file
    // outlives the project object.
    TestSupport::TempFolder folder;
    std::unique_ptr<Project> project;
};

TEST(ClipActions, CuttingAClipSplitsItsWaveAndShortensAFadeInThatRanPastTheCut)
{
    Studio studio;
    auto track = studio.Track(0);
    auto clip = studio.AddClip(track, 0, 100000, 60000);
    const bool updateBefore = Vorn::DAW::Utilities::readBool(clip.getNode()[Ids::updateAction]);
    Vorn::DAW::Actions::CutClipAction(clip, 50000).perform();

    ASSERT_EQ(track.getNumChildren(), 2);
    const juce::ValueTree right = track.getChild(0).getNode();
    const juce::ValueTree left = track.getChild(1).getNode();
    // Two ValueTrees are equal when they refer to the same node. The left piece is so the original
    // clip, shortened in place, and the right one is the new clip.
    EXPECT_EQ(left, clip.getNode());
    // (start, end, wave start, wave end, fade-in, fade-out)
    const auto piece = [](const juce::ValueTree& n) {
        return std::vector<std::int64_t>{readInt64(n[Ids::playStartSample]), readInt64(n[Ids::playEndSample]),
                                         readInt64(n[Ids::waveStartSample]), readInt64(n[Ids::waveEndSample]),
                                         readInt64(n[Ids::fadeInSample]),    readInt64(n[Ids::fadeOutSample])};
    };
    // The fade-in of 60000 would outlast the left piece, which is 50000 long. It is brought down
    // to 5900, not simply to the length of the piece.
    EXPECT_EQ(piece(left), (std::vector<std::int64_t>{0, 50000, 0, 50000, 5900, 50000}));
    // The right piece goes on in the wave where the left one stops, at 50000, and has no fade-in.
    // Its fade-out point is counted from its own start and equals its length.
    EXPECT_EQ(piece(right), (std::vector<std::int64_t>{50000, 100000, 50000, 100000, 0, 50000}));
    EXPECT_EQ(readInt(right[Ids::clipId]), 42);
    // The property is a toggle that flips with each change, so it is compared with its earlier
    // value and not with true.
    EXPECT_NE(Vorn::DAW::Utilities::readBool(clip.getNode()[Ids::updateAction]), updateBefore);
}

TEST(ClipActions, ATakePunchedInDeletesWhatItCoversAndCutsWhatItOverlaps)
{
    using Span = Studio::Span;
    // In the third case the take lies from 5000 to 15000. The first clip then ends at 5000. The
    // second, from 12000 to 22000, starts at 15000 and so 3000 into its wave, with 7000 left. In
    // the fourth the take ends at 9000, where the last clip starts: touching is not overlapping,
    // and that clip stays whole.
    const struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, std::int64_t>> clips; // start, length
        std::int64_t takeStart, takeLength;
        std::vector<Span> expected;
    } cases[] = {
        {"inside one clip: three clips",
         {{0, 30000}},
         10000,
         10000,
         {{0, 10000, 0, 0, 10000}, {10000, 20000, 0, 0, 10000}, {20000, 30000, 20000, 0, 10000}}},
        {"exactly over a clip: the clip goes", {{0, 10000}}, 0, 10000, {{0, 10000, 0, 0, 10000}}},
        {"over the tail of one and the head of the next",
         {{0, 10000}, {12000, 10000}},
         5000,
         10000,
         {{0, 5000, 0, 0, 5000}, {5000, 15000, 0, 0, 10000}, {15000, 22000, 3000, 0, 7000}}},
        {"over two whole clips and beside a third",
         {{1000, 1000}, {3000, 1000}, {9000, 1000}},
         0,
         9000,
         {{0, 9000, 0, 0, 9000}, {9000, 10000, 0, 0, 1000}}},
    };
    for (const auto& c : cases) {
        Studio studio;
        auto track = studio.Track(0);
        for (const auto& [start, length] : c.clips)
            studio.AddClip(track, start, length);
        Vorn::DAW::Actions::PunchClipActionFromFile(studio.Take(c.takeLength), track, c.takeStart, 120.0).perform();
        EXPECT_EQ(studio.Spans(track), c.expected) << c.name;
    }
}

TEST(ClipActions, UndoingARecordedTakeRestoresEveryClipButNotTheIdCounter)
{
    Studio studio;
    auto track = studio.Track(0);
    auto cut = studio.AddClip(track, 0, 30000, 2000);
    studio.AddClip(track, 40000, 5000);
    const auto before = studio.Spans(track);
    const bool updateBefore = Vorn::DAW::Utilities::readBool(cut.getNode()[Ids::updateAction]);
    const auto playlist = studio.project->getMainGroup().findItemWithName("Playlist");

    // Opens the transaction that the punch's changes are gathered in, so that one undo takes them
    // back together.
    studio.project->newTransaction("Clip Record");
    // The take lies from 25000 to 45000: it cuts the end off the first clip and covers the second,
    // from 40000 to 45000, entirely. The undo has to reverse a trim, a deletion and an insertion.
    Vorn::DAW::Actions::PunchClipActionFromFile(studio.Take(20000), track, 25000, 120.0).perform();
    // Without this check a punch that changed nothing would pass the comparison after the undo.
    ASSERT_NE(studio.Spans(track), before);
    const int lastId = readInt(playlist.getNode()[Ids::lastClipId]);
    EXPECT_EQ(studio.project->getUndoManager()->getUndoDescription(), "Clip Record");
    ASSERT_TRUE(studio.project->getUndoManager()->undo());

    EXPECT_EQ(studio.Spans(track), before);
    // The views' refresh toggle and the id counter move on.
    EXPECT_NE(Vorn::DAW::Utilities::readBool(cut.getNode()[Ids::updateAction]), updateBefore);
    // The counter stays where the take left it, so ids that were given to undone clips are not
    // handed out again.
    EXPECT_EQ(readInt(playlist.getNode()[Ids::lastClipId]), lastId);
    EXPECT_FALSE(Vorn::DAW::Utilities::readBool(track.getNode()[Ids::edited]));
}

TEST(ClipActions, MovingOrCopyingAClipToAnotherTrack)
{
    const auto startsOf = [](Project::Item track) {
        std::vector<std::int64_t> starts;
        for (int i = 0; i < track.getNumChildren(); ++i)
            starts.push_back(readInt64(track.getChild(i).getNode()[Ids::playStartSample]));
        std::sort(starts.begin(), starts.end());
        return starts;
    };

    Studio copying;
    auto from = copying.Track(0), to = copying.Track(1);
    auto clip = copying.AddClip(from, 1000, 500);
    // The two flags are copy and punch. The position is cut down to whole samples, so 7777.9
    // becomes 7777, and the length of 500 puts the end at 8277.
    Vorn::DAW::Actions::MoveClipAction(to, clip, 7777.9, true, true).perform();
    EXPECT_EQ(startsOf(from), (std::vector<std::int64_t>{1000}));
    EXPECT_FALSE(from.getNode().hasProperty(Ids::edited));
    EXPECT_EQ(readInt64(to.getChild(0).getNode()[Ids::playStartSample]), 7777);
    EXPECT_EQ(readInt64(to.getChild(0).getNode()[Ids::playEndSample]), 8277);
    // The copy needs an id of its own, as both clips now exist side by side in the project.
    EXPECT_NE(readInt(to.getChild(0).getNode()[Ids::clipId]), readInt(clip.getNode()[Ids::clipId]));
    EXPECT_TRUE(Vorn::DAW::Utilities::readBool(to.getNode()[Ids::edited]));

    // A move with punch leaves the source and trims what lies under the clip's new place.
    Studio moving;
    auto source = moving.Track(0), target = moving.Track(1);
    auto moved = moving.AddClip(source, 0, 1000);
    moving.AddClip(target, 0, 10000);
    // The moved clip takes the target from 4000 to 5000. The clip that filled 0 to 10000 is left
    // as two pieces, 0 to 4000 and 5000 to 10000, hence the three starts below.
    Vorn::DAW::Actions::MoveClipAction(target, moved, 4000, false, true).perform();
    EXPECT_EQ(source.getNumChildren(), 0);
    // The source counts as edited because it lost a clip, while the copy above left its source
    // without even the property.
    EXPECT_TRUE(Vorn::DAW::Utilities::readBool(source.getNode()[Ids::edited]));
    EXPECT_EQ(startsOf(target), (std::vector<std::int64_t>{0, 4000, 5000}));
}

} // namespace
