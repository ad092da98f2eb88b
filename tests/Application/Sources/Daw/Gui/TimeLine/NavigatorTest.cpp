#include "Application/Sources/Daw/Gui/TimeLine/NavigatorClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/NavigatorDrumClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineNavigatorController.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Containers/ScrollViewDelegate.h"
#include "StudioEngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace StudioScreenTest;
using Platform::UI::Rect;

// The whole project: 360 s at 44,100 Hz.
constexpr long kProjectEnd = 360L * 44100;

std::string ClipXml(const std::string& id, long start, long end, bool selected = false)
{
    return "<AUDIOCLIP id=\"" + id + "\" name=\"c\" clipId=\"1\" audioFile=\"a.wav\" playStartSample=\"" +
           std::to_string(start) + "\" playEndSample=\"" + std::to_string(end) + "\" isSelected=\"" +
           (selected ? "1" : "0") + "\"/>";
}

// The timeline the navigator maps: its scroll view, which tells the navigator of each scroll
// as the studio screen does.
class Timeline final : public TimeLineNavigatorDelegate, public Platform::UI::ScrollViewDelegate {
public:
    std::shared_ptr<Platform::UI::ScrollView> getManagedScrollView() override { return scroll; }
    void scrollViewDidScroll(Platform::UI::ScrollView&) override
    {
        if (navigator != nullptr)
            navigator->updateSelection();
    }
    std::shared_ptr<Platform::UI::ScrollView> scroll = Platform::UI::ScrollView::make({0, 0, 1000, 300});
    TimeLineNavigatorController* navigator = nullptr;
};

class Navigator : public StudioEngineFixture {
protected:
    // A phone's strip, 54 points: a 52-point container between the rules.
    void Show(const std::vector<std::string>& clips, bool drums)
    {
        Open(clips, drums);
        navigator = std::make_shared<TimeLineNavigatorController>(*manager, false, Rect{0, 0, 1000, 54});
        navigator->setDrumPatterns([this] { return patterns; });
        timeline->navigator = navigator.get();
        timeline->scroll->setDelegate(timeline);
        navigator->setDelegate(timeline.get());
        host.window().addSubview(navigator->view());
        navigator->createTracks();
    }
    NavigatorClip& Block(int row, std::size_t i)
    {
        return dynamic_cast<NavigatorClip&>(*navigator->tracks()[static_cast<std::size_t>(row)]->clips()[i]);
    }

    std::vector<NavigatorDrumPattern> patterns;
    std::shared_ptr<Timeline> timeline = std::make_shared<Timeline>();
    std::shared_ptr<TimeLineNavigatorController> navigator;
};

TEST_F(Navigator, RowsStartTenPointsApartAndSpreadOverTheStripOnARebuild)
{
    struct Case {
        bool drums;
        std::vector<float> before; // each row's y after createTracks
        float height;              // each row's height after rebuildTracks
    };
    for (const auto& c : {Case{false, {10, 20}, 26}, Case{true, {0, 10, 20}, 52.0f / 3}}) {
        Show({"", ""}, c.drums);
        ASSERT_EQ(navigator->tracks().size(), c.before.size()) << c.drums;
        EXPECT_EQ(dynamic_cast<NavigatorDrumsTrack*>(navigator->tracks()[0].get()) != nullptr, c.drums);
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            EXPECT_EQ(navigator->tracks()[i]->frame(), (Rect{0, c.before[i], 1000, 10})) << c.drums << i;
            // Under the rectangle, so that it always shows and takes the drag.
            EXPECT_EQ(navigator->tracks()[i]->superview(), navigator->containerView());
        }
        EXPECT_EQ(navigator->containerView()->subviews().back(), navigator->selectionView());
        navigator->rebuildTracks();
        for (std::size_t i = 0; i < c.before.size(); ++i)
            EXPECT_FLOAT_EQ(navigator->tracks()[i]->frame().origin.y, c.height * static_cast<float>(i));
        EXPECT_FLOAT_EQ(navigator->tracks().back()->frame().maxY(), 52);
    }
}

TEST_F(Navigator, WithoutAStudioThereAreNoRows)
{
    Show({""}, true);
    engine.studioEngineAnswer = nullptr;
    navigator->createTracks();
    EXPECT_TRUE(navigator->tracks().empty());
    navigator->rebuildTracks();
    navigator->updateTracks();
}

TEST_F(Navigator, DrumPatternsArePlacedByBeatsOverTheProjectsLength)
{
    // 360 s at 120 BPM: 720 beats across 1000 points.
    patterns = {{8, 4}, {12, 16}};
    Show({""}, true);
    navigator->rebuildTracks();
    navigator->updateTracks();
    const auto& drums = navigator->tracks()[0]->clips();
    ASSERT_EQ(drums.size(), 2u);
    EXPECT_NEAR(drums[0]->frame().origin.x, 8 * 1000.0f / 720, 1e-3);
    EXPECT_NEAR(drums[0]->frame().size.width, 4 * 1000.0f / 720, 1e-3);
    EXPECT_NEAR(drums[1]->frame().origin.x, 12 * 1000.0f / 720, 1e-3);
    EXPECT_FLOAT_EQ(drums[1]->frame().size.height, 26 - 1);
    // A new snapshot rebuilds the patterns rather than adding to them.
    patterns = {{0, 4}};
    navigator->createSnapshot();
    EXPECT_EQ(navigator->tracks()[0]->clips().size(), 1u);
}

TEST_F(Navigator, AProjectOfNoLengthPutsEveryBlockAtZero)
{
    patterns = {{8, 4}};
    Show({ClipXml("C1", 44100, 88200)}, true);
    studio.getTransport()->setProjectLength(0);
    manager->setProjectDuration(0);
    navigator->rebuildTracks();
    navigator->updateTracks();
    for (const auto& row : navigator->tracks())
        for (const auto& block : row->clips())
            EXPECT_EQ(block->frame().origin.x, 0) << block->className();
}

TEST_F(Navigator, ClipBlocksFollowTheirItems)
{
    Show({ClipXml("C1", 0, kProjectEnd) + ClipXml("C2", kProjectEnd / 4, kProjectEnd / 2, true)}, false);
    auto& row = *navigator->tracks()[0];
    ASSERT_EQ(row.clips().size(), 2u);
    // From the start to the project's end spans the row.
    EXPECT_EQ(Block(0, 0).frame(), (Rect{0, 0, 1000, 10}));
    EXPECT_EQ(Block(0, 1).frame(), (Rect{250, 0, 250, 10}));

    const auto colour = TimeLineLookAndFeel::getColorsForTrack(0)[0];
    EXPECT_EQ(Block(0, 0).backgroundColor(), colour.withAlpha(0.6f));
    EXPECT_EQ(Block(0, 0).borderWidth(), 0);
    EXPECT_EQ(Block(0, 1).backgroundColor(), colour.withAlpha(0.8f));
    EXPECT_EQ(Block(0, 1).borderWidth(), 1);
    EXPECT_EQ(Block(0, 1).borderColor(), TimeLineLookAndFeel::getBorderColorForTrack(0));

    // Selection, a move and a trim made in the tree show at once.
    auto first = Block(0, 0).itemWrapper().getItem().getNode();
    first.setProperty(Ids::isSelected, true, nullptr);
    EXPECT_EQ(Block(0, 0).backgroundColor(), colour.withAlpha(0.8f));
    first.setProperty(Ids::playStartSample, static_cast<double>(kProjectEnd / 2), nullptr);
    EXPECT_EQ(Block(0, 0).frame(), (Rect{500, 0, 500, 10}));

    // Removing a clip item removes exactly its block; a new one appears.
    auto track = Track(0).getNode();
    track.removeChild(track.getChildWithProperty("id", "C2"), nullptr);
    ASSERT_EQ(row.clips().size(), 1u);
    EXPECT_EQ(Block(0, 0).itemWrapper().getItem().getNode(), first);
    track.appendChild(juce::ValueTree::fromXml(ClipXml("C3", 0, kProjectEnd / 10)), nullptr);
    ASSERT_EQ(row.clips().size(), 2u);
    EXPECT_EQ(Block(0, 1).frame(), (Rect{0, 0, 100, 10}));

    // A rebuild never doubles them.
    row.createClips();
    EXPECT_EQ(row.clips().size(), 2u);
}

TEST_F(Navigator, TheRectangleShowsWhatTheTimelineShows)
{
    Show({"", ""}, false);
    timeline->scroll->setContentSize({10000, 600});
    timeline->scroll->setContentOffset({2000, 150});
    navigator->updateSelection();
    EXPECT_EQ(navigator->selectionView()->frame(), (Rect{200, 13, 100, 26}));

    // A timeline of no height leaves it where it is.
    timeline->scroll->setContentSize({10000, 0});
    navigator->updateSelection();
    EXPECT_EQ(navigator->selectionView()->frame(), (Rect{200, 13, 100, 26}));
}

TEST_F(Navigator, DraggingTheRectangleScrollsTheTimelineWithinItsContent)
{
    Show({"", ""}, false);
    timeline->scroll->setContentSize({10000, 600});
    timeline->scroll->setContentOffset({2000, 150});
    navigator->updateSelection();
    manager->setDisableAutoScroll(false);

    // 100 points right and 5 down in the strip: 1000 and about 58 in the timeline.
    host.drag({250, 20}, {350, 25});
    EXPECT_NEAR(timeline->scroll->contentOffset().x, 3000, 1);
    EXPECT_NEAR(timeline->scroll->contentOffset().y, 150 + 5 * 600 / 52.0f, 1);
    EXPECT_TRUE(manager->disableAutoScroll());

    // Far past the top left edge: it stops there and the timeline's offset is never negative.
    host.drag({350, 25}, {-900, -400});
    EXPECT_EQ(timeline->scroll->contentOffset(), (Platform::UI::Point{0, 0}));
    EXPECT_EQ(navigator->selectionView()->frame().origin, (Platform::UI::Point{0, 0}));

    // Past the bottom right: the rectangle's far edges on the container's.
    host.drag({50, 10}, {5000, 900});
    EXPECT_NEAR(timeline->scroll->contentOffset().x, 9000, 1);
    EXPECT_NEAR(timeline->scroll->contentOffset().y, 300, 1);
    EXPECT_NEAR(navigator->selectionView()->frame().maxX(), 1000, 0.5);
}

TEST_F(Navigator, TheTabletHidesTheRules)
{
    Open({""}, false);
    auto tablet = std::make_shared<TimeLineNavigatorController>(*manager, true, Rect{0, 0, 800, 40});
    tablet->view();
    EXPECT_TRUE(tablet->topLineView()->isHidden());
    EXPECT_TRUE(tablet->bottomLineView()->isHidden());
    EXPECT_EQ(tablet->containerView()->frame(), (Rect{0, 1, 800, 38}));
}

} // namespace
