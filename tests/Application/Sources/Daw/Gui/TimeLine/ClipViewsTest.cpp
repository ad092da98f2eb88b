// The studio's lanes and clip views on a real project in a headless window: where clips lie,
// which items get views, the waveform pieces, the touches and the fade handles.

#include "Application/Sources/Daw/Gui/TimeLine/ClipLayer.h"
#include "ClipsFixture.h"

#include "DAW/Engine.h"
#include "DAW/Nodes/DawNode.h"
#include "DAW/Nodes/NodesFactory.h"
#include "DAW/Transport.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"

#include <gtest/gtest.h>

namespace {

using namespace ClipsTest;

// Drives the lane and its clip views from two sides: by writing properties into the project's
// value tree, and by sending touches through the headless window. Results are read back as frames,
// waveform pieces, borders and the owner's log of calls. At 882 samples a point, 44100 samples are
// 50 points, and the expected coordinates follow from that. A frame that depends on a changed
// property is read after the window has been laid out again. Tests that need an engine lend the
// fixture a local one through studioEngineAnswer and set the pointer back to null before that
// engine is destroyed.
class Lane : public ClipsFixture {
protected:
    // Throws when the lane has no clip view. The reference is good only while the lane keeps that
    // view, so it has to be fetched again after another Open.
    AudioClip& First() { return *lane->clips().at(0); }
};

TEST_F(Lane, ClipsLieByTheirSamplesAndOnlyAudioClipsGetViews)
{
    // The freeze clip lies between the two audio clips in the tree, so a count of two also shows
    // that it does not stop the later clip from getting its view.
    Open(WholeTake(44100, 88200) + Clip("playStartSample=\"0\" playEndSample=\"44100\"", "AUDIOFREEZECLIP") +
         WholeTake(176400, 220500));
    ASSERT_EQ(lane->clips().size(), 2u);
    const float x0 = manager->getXBySample(44100), x1 = manager->getXBySample(88200);
    EXPECT_EQ(First().frame(), Rect(x0, 0, x1 - x0, 79));
    // The same frame in plain numbers: 44100 / 882 = 50 and 88200 / 882 = 100. The height is the
    // lane's 80 less the one-point separator.
    EXPECT_EQ(First().frame(), Rect(50, 0, 50, 79));
    EXPECT_EQ(lane->clips()[1]->frame().origin.x, 200);
    EXPECT_EQ(lane->lineView()->frame(), Rect(0, 79, 1000, 1));
    EXPECT_EQ(lane->lineView()->backgroundColor(), TimeLineTrack::separatorColor());

    // The separator stays along the bottom edge of a taller lane.
    lane->setFrame({0, kLaneTop, 1000, 120});
    EXPECT_EQ(lane->lineView()->frame(), Rect(0, 119, 1000, 1));
}

// Edits the track's node directly, with no call to the lane in between, so the views can follow
// only by listening to the tree.
TEST_F(Lane, ClipItemsComingAndGoingAddAndRemoveExactlyTheirViews)
{
    Open(WholeTake(0, 44100) + WholeTake(88200, 132300));
    auto track = Track();
    // A selected clip arriving (a move, a paste) is selected at once.
    auto arriving = juce::ValueTree(Ids::AUDIOCLIP);
    arriving.setProperty(Ids::playStartSample, 441000, nullptr);
    arriving.setProperty(Ids::playEndSample, 485100, nullptr);
    // Set before the node joins the track, so the selection arrives as part of the new child and
    // not as a later property change.
    arriving.setProperty(Ids::isSelected, true, nullptr);
    track.getNode().appendChild(arriving, nullptr);
    ASSERT_EQ(lane->clips().size(), 3u);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"select"});
    EXPECT_EQ(lane->clips()[2]->frame().origin.x, 500);
    EXPECT_EQ(lane->clips()[2]->border().width, 2);
    EXPECT_EQ(lane->clips()[2]->border().colour, lane->selectedBorderColor);

    // The middle one goes: the other two stay, in their places.
    const auto first = lane->clips()[0], last = lane->clips()[2];
    track.getNode().removeChild(1, nullptr);
    ASSERT_EQ(lane->clips().size(), 2u);
    EXPECT_EQ(lane->clips()[0], first);
    EXPECT_EQ(lane->clips()[1], last);
    EXPECT_EQ(first->superview(), lane);
    // A child that is no audio clip changes nothing.
    track.getNode().appendChild(juce::ValueTree(Ids::AUDIOFREEZECLIP), nullptr);
    EXPECT_EQ(lane->clips().size(), 2u);
}

// The clip's start at 88200 gives x = 100. Its end lies 50 points before that, and the width
// becomes 0 instead of -50. The zero take length is the other risk, since a division by it would
// give infinite or undefined coordinates, hence the isfinite checks.
TEST_F(Lane, ABadClipIsDrawnInsideItsBoundsWithFiniteFrames)
{
    // Bounds reversed, fades beyond the clip, no take length.
    Open(Clip("audioFile=\"missing.wav\" playStartSample=\"88200\" playEndSample=\"44100\" waveStartSample=\"500\""
              " waveEndSample=\"100\" totalLength=\"0\" fadeInSample=\"99999999\" fadeOutSample=\"-5\""));
    const auto& clip = First();
    EXPECT_EQ(clip.frame(), Rect(100, 0, 0, 79));
    const auto& layer = *clip.clipLayer();
    const std::vector<Platform::UI::View::Ptr> pieces{layer.fadeIn(), layer.fadeOut(), layer.topLeftHandle(),
                                                      layer.topRightHandle(), clip.wavesDisplay()};
    for (const auto& view : pieces) {
        const auto f = view->frame();
        EXPECT_TRUE(std::isfinite(f.origin.x) && std::isfinite(f.size.width));
    }
    EXPECT_EQ(layer.fadeIn()->frame().size.width, 0);
}

// The step is about a tenth of the take in whole points, and at least one point. A take of 1005
// points gives steps of 100: ten reach 1000, and an eleventh covers the last 5. Five points give
// five pieces of 1, and half a point still gets one piece.
TEST_F(Lane, PiecesCoverTheWholeTakeInAboutTenSteps)
{
    struct Case {
        float takePoints;
        std::size_t pieces;
        float width;
    };
    for (const auto& c : {Case{5, 5, 1}, Case{1005, 11, 100}, Case{0.5f, 1, 1}}) {
        const auto samples = static_cast<long>(c.takePoints * kSamplesPerPoint);
        Open(WholeTake(0, samples));
        const auto& pieces = First().pieces();
        ASSERT_EQ(pieces.size(), c.pieces) << c.takePoints;
        // The last piece keeps the full step width even where it runs past the take: the eleventh
        // starts at 1000 and is 100 wide, though the take ends at 1005.
        EXPECT_FLOAT_EQ(pieces.back()->frame().size.width, c.width) << c.takePoints;
        EXPECT_FLOAT_EQ(pieces.back()->frame().origin.x, c.width * static_cast<float>(c.pieces - 1)) << c.takePoints;
        // Open puts a new lane into the same window, so the old one is taken out before the next
        // case.
        lane->removeFromSuperview();
    }
}

// The start of the clip and the start within the take both move by 44100 samples. The clip's left
// edge goes from 50 to 100, so the waveform inside it has to shift 50 points to the left for its
// position in the lane to stay equal.
TEST_F(Lane, TrimmingTheStartLeavesTheWaveformWhereItWas)
{
    Open(WholeTake(44100, 441000));
    auto clip = Track().getChild(0);
    // Adds the waveform's offset in the clip to the clip's own x, which gives its position in the
    // lane. It fetches the views at each call, so it can be used before and after the edit.
    const auto waveX = [this] { return First().frame().origin.x + First().wavesDisplay()->frame().origin.x; };
    const float before = waveX();
    clip.getNode().setProperty(Ids::waveStartSample, 44100, nullptr);
    clip.getNode().setProperty(Ids::playStartSample, 88200, nullptr);
    host.window().layoutIfNeeded();
    EXPECT_EQ(First().frame().origin.x, 100);
    EXPECT_FLOAT_EQ(waveX(), before);
}

TEST_F(Lane, APinchStretchesThePiecesAndRebuildsThemOnlyAtANewWidth)
{
    Open(WholeTake(0, 441000));
    // A copy of the list, so it still holds the old pieces after a rebuild. Comparing the lists
    // compares pointers: equal means the very same pieces.
    const auto built = First().pieces();
    lane->pinchGestureStarted();
    lane->pinchGestureFinished(); // same width: the same pieces
    EXPECT_EQ(First().pieces(), built);

    lane->pinchGestureStarted();
    SetBarWidth(200);
    lane->updateClipsPositions();
    host.window().layoutIfNeeded();
    // Stretched while the gesture runs: twice as wide, not yet rebuilt.
    EXPECT_EQ(First().pieces(), built);
    // The 500-point take is cut into pieces of 50, so the second starts at 50 and is drawn at 100
    // while stretched. The unresized frame keeps the place it was built at, and the stretch is
    // measured from that.
    EXPECT_FLOAT_EQ(built[1]->frame().origin.x, 2 * built[1]->unresized.origin.x);
    lane->pinchGestureFinished();
    ASSERT_NE(First().pieces(), built);
    // The take is now 1000 points long, and a tenth of it is 100. Without a rebuild the list would
    // still equal the old one, which the assert above rules out.
    EXPECT_FLOAT_EQ(First().pieces()[1]->frame().size.width, 100);
    EXPECT_EQ(First().pieces()[0]->alpha(), 1); // the model value; shown fading in over 0.3 s
}

// The owner writes the selected flag when asked, and that is what turns the first tap into a
// selected clip for the second. The second tap asks for the selection again before it asks for the
// menu.
TEST_F(Lane, TapsSelectFirstAndAskForTheMenuSecond)
{
    Open(WholeTake(44100, 441000));
    auto& clip = First();
    EXPECT_EQ(clip.border().width, 1);
    EXPECT_EQ(clip.border().colour, lane->clipsColors[0]);
    host.tap(InWindow(clip, {40, 30}));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"select"});
    EXPECT_EQ(clip.border().width, 2);
    host.tap(InWindow(clip, {60, 20}));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"select", "select", "menu"}));
    // The menu point is in the clip's own coordinates: the touch was sent at (110, 120) in the
    // window, and the clip starts at (50, 100).
    EXPECT_EQ(owner.menuAt, Point(60, 20));
}

TEST_F(Lane, ALongPressSelects)
{
    Open(WholeTake(44100, 441000));
    host.press(InWindow(First(), {40, 30}));
    // The finger stays down for a full second, so the selection checked next comes from the hold
    // and not from the release, which is sent only at the end.
    host.advance(1.0);
    EXPECT_FALSE(owner.calls.empty());
    EXPECT_EQ(owner.calls.front(), "select");
    host.release(InWindow(First(), {40, 30}));
}

TEST_F(Lane, OnlyASelectedClipIsDragged)
{
    Open(WholeTake(44100, 441000));
    auto& clip = First();
    host.drag(InWindow(clip, {100, 40}), InWindow(clip, {200, 40}));
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "drag"), 0);
    // Written straight into the node, so that the second drag differs from the first in the flag
    // alone.
    Track().getChild(0).getNode().setProperty(Ids::isSelected, true, nullptr);
    owner.calls.clear();
    host.drag(InWindow(clip, {100, 40}), InWindow(clip, {200, 40}));
    // More than two calls means that the owner hears of the movement as it goes on, not just of
    // its start and end.
    EXPECT_GT(std::count(owner.calls.begin(), owner.calls.end(), "drag"), 2);

    // With the timeline's own scrolling, never with a pinch or a handle's pan.
    auto scroller = Platform::UI::ScrollView::make({0, 0, 100, 100});
    // This recognizer and the handle's pan are of the same class and differ only in the view they
    // are attached to, so the answer has to come from that view.
    auto scrollPan = std::make_shared<Platform::UI::PanGestureRecognizer>();
    scroller->addGestureRecognizer(scrollPan);
    auto handlePan = std::make_shared<Platform::UI::PanGestureRecognizer>();
    clip.clipLayer()->leftHandle()->addGestureRecognizer(handlePan);
    EXPECT_TRUE(AudioClip::recognizesSimultaneouslyWith(*scrollPan));
    EXPECT_FALSE(AudioClip::recognizesSimultaneouslyWith(*handlePan));
    EXPECT_FALSE(AudioClip::recognizesSimultaneouslyWith(Platform::UI::PinchGestureRecognizer()));
}

// The audio track's node, recording the clip edits it is told of.
class RecordingNode final : public Vorn::DAW::Nodes::DawNode {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the node.
    RecordingNode(unsigned int uid, const Vorn::DAW::Project::Item& item, std::vector<int>& edits)
        : DawNode(uid, item), edits_(edits)
    {
    }
    const juce::String getName() const override { return "Recording"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    void modifyEvent(const Vorn::DAW::Project::Item& clip, int clipId) override
    {
        // The id is passed beside the item, and both have to name the same clip.
        EXPECT_EQ(static_cast<int>(clip.getNode()[Ids::clipId]), clipId);
        edits_.push_back(clipId);
    }

private:
    std::vector<int>& edits_;
};

// Supplies the recording node for the first audio track alone and returns null for any other item.
// The list of edits lives here, so it can be read without reaching into the node.
class RecordingTrackFactory final : public Vorn::DAW::Nodes::NodesFactory {
public:
    std::unique_ptr<Vorn::DAW::Nodes::DawNode> createExternalNode(const Vorn::DAW::Project::Item& item,
                                                                  juce::AudioPluginInstance*) override
    {
        if (static_cast<int>(item.getNode()[Ids::filterId]) != StudioTest::kFirstTrack)
            return nullptr;
        return std::make_unique<RecordingNode>(static_cast<unsigned int>(StudioTest::kFirstTrack), item, edits);
    }
    std::vector<int> edits;
};

TEST_F(Lane, EveryChangeOfTheClipsSpanReachesTheTracksNode)
{
    Open(WholeTake(44100, 441000));
    // Declared before the engine and so destroyed after it: the nodes the engine holds write into
    // this factory's list.
    RecordingTrackFactory factory;
    Vorn::DAW::Engine studio;
    studio.initEngine();
    studio.setNodesFactory(&factory);
    studio.setProject(project.get());
    // Proves that the factory's node stands for the track. Otherwise an empty list of edits could
    // not be told from a lane that reports nothing.
    ASSERT_NE(dynamic_cast<RecordingNode*>(studio.getNodeByUid(StudioTest::kFirstTrack)), nullptr);
    engine.studioEngineAnswer = &studio;
    auto clip = Track().getChild(0).getNode();
    // The value 88200 differs from what each of the six properties holds: 44100 and 441000 for the
    // play range, 0 and 396900 for the wave range and for the fades. That matters because a value
    // tree sends no notice when a property is set to the value it already has.
    for (const auto* id : {&Ids::playStartSample, &Ids::playEndSample, &Ids::waveStartSample, &Ids::waveEndSample,
                           &Ids::fadeInSample, &Ids::fadeOutSample})
        clip.setProperty(*id, 88200, nullptr);
    clip.setProperty(Ids::name, "renamed", nullptr); // not part of what plays
    // Six entries of clip id 3, one for each property in the loop. The renaming must not add a
    // seventh.
    EXPECT_EQ(factory.edits, std::vector<int>(6, 3));
    engine.studioEngineAnswer = nullptr;
}

class Fades : public Lane {
protected:
    // A selected 10-second clip (500 points) from 1 s, fades at 2 s and 8 s of it.
    void SetUp() override
    {
        // Fades count in samples from the clip's start: 88200 is 100 points in, and 352800 is 400
        // points in, where the fade-out begins.
        Open(WholeTake(44100, 485100, "isSelected=\"1\"", 88200, 352800));
        layer = First().clipLayer();
    }
    Vorn::DAW::Project::Item ClipItem() { return Track().getChild(0); }
    // Computed from the handle's present frame, so the point follows the handle when a fade
    // changes.
    Point TopLeft() const { return InWindow(*lane->clips()[0], {layer->topLeftHandle()->frame().midX(), 10}); }
    Point TopRight() const { return InWindow(*lane->clips()[0], {layer->topRightHandle()->frame().midX(), 10}); }
    std::shared_ptr<ClipLayer> layer;
};

TEST_F(Fades, HandlesShowOnlyOnASelectedClipWideEnough)
{
    EXPECT_FALSE(layer->topLeftHandle()->isHidden());
    EXPECT_FALSE(layer->verticalFadeIn()->isHidden());
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 100);
    // The fade-in handle starts at its fade's end, while the fade-out handle ends where its fade
    // starts. Both therefore lie between the fades.
    EXPECT_EQ(layer->topRightHandle()->frame().maxX(), 400);
    EXPECT_EQ(layer->rightHandle()->frame().maxX(), 500);
    ClipItem().getNode().setProperty(Ids::isSelected, false, nullptr);
    EXPECT_TRUE(layer->topLeftHandle()->isHidden());
    EXPECT_TRUE(layer->leftHandle()->isHidden());
    EXPECT_FALSE(layer->fadeIn()->isHidden());
    // Selected but 40 points wide.
    ClipItem().getNode().setProperty(Ids::isSelected, true, nullptr);
    ClipItem().getNode().setProperty(Ids::playEndSample, 44100 + 40 * 882, nullptr);
    host.window().layoutIfNeeded();
    EXPECT_TRUE(layer->rightHandle()->isHidden());
}

TEST_F(Fades, AClipWithoutFadesShowsNoShade)
{
    ClipItem().getNode().setProperty(Ids::fadeInSample, 0, nullptr);
    // A fade-out equal to the clip's length, 441000 samples, starts at the very end and so has no
    // width. Zero would mean a fade over the whole clip.
    ClipItem().getNode().setProperty(Ids::fadeOutSample, 441000, nullptr);
    host.window().layoutIfNeeded();
    EXPECT_EQ(layer->fadeIn()->frame().size.width, 0);
    EXPECT_EQ(layer->fadeOut()->frame().size.width, 0);
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 0);
    EXPECT_EQ(layer->topRightHandle()->frame().maxX(), 500);
}

TEST_F(Fades, DraggingAFadeStopsAtTheOtherAndWritesOneUndoableEdit)
{
    auto* undo = project->getUndoManager();
    undo->clearUndoHistory();
    // Fade-in dragged far right: stops where the fade-out handle begins (370).
    host.drag(TopLeft(), {TopLeft().x + 400, TopLeft().y});
    EXPECT_FALSE(layer->draggingHandles());
    // The handle is 30 points wide, so its centre is 15 from its left edge. The fade-out handle
    // spans 370 to 400; the centre stops at 370 and the left edge at 355, which is the fade
    // written below.
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x + 15, 370);
    const auto fadeIn = static_cast<double>(ClipItem().getNode()[Ids::fadeInSample]);
    EXPECT_NEAR(fadeIn, 355 * 882, 1);
    EXPECT_TRUE(static_cast<bool>(Track().getNode()[Ids::edited]));
    EXPECT_EQ(undo->getUndoDescription(), "Fade Clip");
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "drag"), 0); // the clip stays put

    // One undo restores both values and moves the handle back.
    ASSERT_TRUE(undo->undo());
    EXPECT_EQ(static_cast<int>(ClipItem().getNode()[Ids::fadeInSample]), 88200);
    EXPECT_FALSE(Track().getNode().hasProperty(Ids::edited) && static_cast<bool>(Track().getNode()[Ids::edited]));
    host.window().layoutIfNeeded();
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 100);

    // Fade-out dragged far left: its centre stops at the fade-in handle's right edge (130).
    host.drag(TopRight(), {TopRight().x - 400, TopRight().y});
    EXPECT_EQ(layer->topRightHandle()->frame().origin.x, 115);
    // The centre stops at 130, so the handle spans 115 to 145. The fade-out is read from its right
    // edge, hence 145 points.
    EXPECT_NEAR(static_cast<double>(ClipItem().getNode()[Ids::fadeOutSample]), 145 * 882, 1);
}

TEST_F(Fades, TheFadeOutHandleOverTheFadeInHandleStartsNoDrag)
{
    // Both fades end at 3 s: the fade-out handle's centre (135) lies over the fade-in handle.
    ClipItem().getNode().setProperty(Ids::fadeInSample, 132300, nullptr);
    ClipItem().getNode().setProperty(Ids::fadeOutSample, 132300, nullptr);
    host.window().layoutIfNeeded();
    project->getUndoManager()->clearUndoHistory();
    // The fade-out handle spans 120 to 150 and the fade-in handle 150 to 180, so this touch at 123
    // falls on the fade-out handle alone.
    const Point touch = InWindow(First(), {layer->topRightHandle()->frame().origin.x + 3, 10});
    host.drag(touch, {touch.x + 200, touch.y});
    EXPECT_EQ(static_cast<int>(ClipItem().getNode()[Ids::fadeOutSample]), 132300);
    EXPECT_FALSE(project->getUndoManager()->canUndo());
    EXPECT_FALSE(layer->draggingHandles());
}

TEST_F(Fades, ACancelledDragPutsTheHandleBackAndWritesNothing)
{
    project->getUndoManager()->clearUndoHistory();
    host.press(TopLeft());
    for (int i = 1; i <= 5; ++i) {
        host.advance(0.02);
        // The handle's centre is read anew at each step, so once the handle follows the finger,
        // the offset adds to the way already covered.
        host.move({TopLeft().x + 10.0f * static_cast<float>(i), TopLeft().y});
    }
    host.cancel();
    EXPECT_FALSE(layer->draggingHandles());
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 100);
    EXPECT_EQ(static_cast<int>(ClipItem().getNode()[Ids::fadeInSample]), 88200);
    EXPECT_FALSE(project->getUndoManager()->canUndo());
}

TEST_F(Fades, ADragWhileTheTransportPlaysDoesNothing)
{
    Vorn::DAW::Engine studio;
    studio.initEngine();
    // Playing before the drag begins, so the refusal is tested from the first touch.
    studio.getTransport()->play();
    engine.studioEngineAnswer = &studio;
    project->getUndoManager()->clearUndoHistory();
    host.drag(TopLeft(), {TopLeft().x + 100, TopLeft().y});
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 100);
    EXPECT_EQ(static_cast<int>(ClipItem().getNode()[Ids::fadeInSample]), 88200);
    EXPECT_FALSE(project->getUndoManager()->canUndo());
    engine.studioEngineAnswer = nullptr;
}

TEST_F(Fades, EachHandlesShapeSitsInItsOuterCorner)
{
    struct Case {
        const std::shared_ptr<ClipHandle>& handle;
        Point origin;
    };
    // Offsets are measured inside the handle's own square: x is 6 for the two on the right and y
    // is 6 for the two at the bottom, which pushes the shape towards the clip's corner.
    for (const auto& c : {Case{layer->topLeftHandle(), {0, 0}}, Case{layer->topRightHandle(), {6, 0}},
                          Case{layer->leftHandle(), {0, 6}}, Case{layer->rightHandle(), {6, 6}}}) {
        EXPECT_EQ(c.handle->frame().size.width, ClipHandle::kSize);
        EXPECT_EQ(c.handle->shapeOrigin(), c.origin) << c.handle->handleType();
    }
    // The bottom handles keep to the clip's bottom corners, whatever its height.
    EXPECT_EQ(layer->leftHandle()->frame().maxY(), 79);
    EXPECT_EQ(layer->rightHandle()->frame().maxX(), 500);
}

TEST_F(Fades, AFadeChangedElsewhereMovesTheHandles)
{
    // No touch is involved: 44100 samples are 50 points, and both the handle and the shade have to
    // take that from the tree.
    ClipItem().getNode().setProperty(Ids::fadeInSample, 44100, nullptr);
    host.window().layoutIfNeeded();
    EXPECT_EQ(layer->topLeftHandle()->frame().origin.x, 50);
    EXPECT_EQ(layer->fadeIn()->frame().size.width, 50);
}

} // namespace
