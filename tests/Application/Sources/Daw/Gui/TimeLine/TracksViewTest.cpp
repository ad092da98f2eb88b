// The studio's tracks view on a real project: where the lanes lie, selecting, moving and
// trimming clips, the edit menu and its undo steps, and the recording rectangle.

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Platform/UI/Modals/MenuController.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "TracksFixture.h"

#include <cmath>
#include <set>

namespace {

using namespace TracksTest;

// Records the main screen calls the edit menu makes.
class RecordingMain final : public IMainViewController {
public:
    // No screen stands behind this double, so it has no view to give; the tests look only at the
    // recorded calls.
    std::shared_ptr<Platform::UI::View> view() override { return nullptr; }
    void recorderHitPaste() override { calls.emplace_back("hitPaste"); }
    void drumsOnEraseCommandSent() override { calls.emplace_back("erase"); }
    std::vector<std::string> calls;
};

// Collects where the audio clips of a track start, in timeline samples. The result is a set, so
// the order of the child nodes doesn't matter, but two clips with the same start count as one. A
// clip without the property counts as 0, since an empty juce::var converts to 0.
std::set<long> Starts(const juce::ValueTree& track)
{
    std::set<long> starts;
    for (const auto& child : track)
        if (child.hasType(Ids::AUDIOCLIP))
            starts.insert(static_cast<long>(static_cast<juce::int64>(child[Ids::playStartSample])));
    return starts;
}

// Gives the first audio clip in child order, or an invalid tree when the track has none;
// properties read from an invalid tree are empty.
juce::ValueTree FirstClip(const juce::ValueTree& track) { return track.getChildWithName(Ids::AUDIOCLIP); }

class Tracks : public TracksFixture {};

// Rows count from 1 for the audio lanes, with row 0 kept for the drum lane even when there is
// none. Lane and ClipOn take such a row, while TrackNode takes an index from 0, so row 1 shows the
// clips of TrackNode(0).
TEST_F(Tracks, AudioLanesLieOneRowBelowTheTopAndRowsFollowY)
{
    Open({"", "", ""}, false);
    ASSERT_EQ(controller->audioLanes().size(), 3u);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(Lane(row).frame(), Rect(0, kTrackHeight * static_cast<float>(row), 1000, kTrackHeight)) << row;
    // Three lanes and the empty row 0 give 4 x 70 = 280 points.
    EXPECT_EQ(controller->getTotalTracksHeight(), 4 * kTrackHeight);
    struct Case {
        float y;
        int row;
    };
    // The row is y divided by the lane height, rounded down and kept within the audio rows: 69.9
    // falls on row 0 and is raised to 1, 279 / 70 gives 3, and 5000 is lowered to 3.
    for (const auto& c :
         {Case{-50, 1}, Case{0, 1}, Case{69.9f, 1}, Case{70, 1}, Case{140, 2}, Case{279, 3}, Case{5000, 3}})
        EXPECT_EQ(controller->getTrackByY(c.y), c.row) << c.y;
    // Without a drum lane nothing lies on row 0 until a lane is chosen.
    EXPECT_EQ(controller->getSelectedTrack(), -1);
    // The armed row doesn't wait for a selection: it is already 1 while the selected row is still
    // -1.
    EXPECT_EQ(controller->getArmedTrack(), 1);

    // A new height moves every lane and keeps the selected row.
    controller->selectTrack(3);
    // Positions are worked out again from the new height: row 2 lies at 2 x 58 = 116 and the band
    // on row 3 at 3 x 58 = 174.
    controller->setTracksHeight(58);
    EXPECT_EQ(Lane(2).frame().origin.y, 116);
    EXPECT_EQ(controller->getSelectedTrack(), 3);
    EXPECT_EQ(controller->selectedTrackLayer()->frame(), Rect(0, 174, 1000, 58));
}

// A device whose idiom is not known gets the pad's 70 points. The second field of the device makes
// the difference between 58 and 65 on a phone.
TEST_F(Tracks, TheLaneHeightFollowsTheDevice)
{
    using Idiom = Platform::DeviceIdiom;
    struct Case {
        TimeLineDevice device;
        float height;
    };
    for (const auto& c : {Case{{Idiom::Pad, false}, 70}, Case{{std::nullopt, false}, 70},
                          Case{{Idiom::Phone, false}, 58}, Case{{Idiom::Phone, true}, 65}})
        EXPECT_EQ(TimeLineTracksViewController::preferredTrackHeight(c.device), c.height);
}

// Selection is kept in the project tree as isSelected, yet it must be written without the undo
// manager, or each tap on a clip would become a step for the user to undo.
TEST_F(Tracks, SelectingAClipDeselectsTheOtherAndMovesTheBandWithoutUndo)
{
    Open({ClipXml("a.wav", 0, 44100), ClipXml("b.wav", 88200, 44100) + ClipXml("c.wav", 176400, 44100)});
    Select(ClipOn(1));
    Select(ClipOn(2, 1));
    EXPECT_FALSE(static_cast<bool>(ClipOn(1).clipItem().getNode()[Ids::isSelected]));
    EXPECT_TRUE(static_cast<bool>(ClipOn(2, 1).clipItem().getNode()[Ids::isSelected]));
    EXPECT_EQ(controller->selectedClip(), &ClipOn(2, 1));
    const auto& band = *controller->selectedTrackLayer();
    EXPECT_FALSE(band.isHidden());
    EXPECT_EQ(band.frame(), Rect(0, 140, 1000, 70));
    EXPECT_EQ(band.backgroundColor(), Platform::UI::Color::rgba(1.0f, 0.9529f, 0.1020f, 0.25f));
    EXPECT_EQ(controller->getSelectedTrack(), 2);
    EXPECT_EQ(project->getLastSelectedClip(), ClipOn(2, 1).clipItem().getNode());
    EXPECT_TRUE(manager->disableAutoScroll());
    // One notice for each of the two selections; dropping the first clip on the way to the second
    // sends none of its own.
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "trackSelectionChanged"), 2);
    EXPECT_FALSE(Undo().canUndo());

    controller->deselectAllClips();
    EXPECT_EQ(controller->selectedClip(), nullptr);
    EXPECT_FALSE(static_cast<bool>(ClipOn(2, 1).clipItem().getNode()[Ids::isSelected]));
}

// The dragged clip changes its track node as well as its start, and both changes have to come back
// with a single undo.
TEST_F(Tracks, MovingAClipIsOneUndoStepOntoTheAudioRowUnderTheFinger)
{
    Open({ClipXml("a.wav", 44100, 132300), "", ""});
    const auto before = TreeText();
    // The clip is 132,300 / 882 = 150 points wide, so x = 75 grabs its middle, well away from the
    // trim handles at its edges.
    Select(ClipOn(1));
    // 100 points right and two rows down: 88,200 samples later, on track 2.
    const auto from = InWindow(ClipOn(1), {75, 20});
    Pan(from, {from.x + 100, from.y + 2 * kTrackHeight});
    EXPECT_EQ(TransactionName(), "Move Clip");
    EXPECT_EQ(Starts(TrackNode(0)), std::set<long>{});
    EXPECT_EQ(Starts(TrackNode(2)), std::set<long>{132300});
    Undo().undo();
    EXPECT_EQ(TreeText(), before);

    // Far left and below the last lane: sample 0 on the last track.
    Select(ClipOn(1));
    // The clip is back at 50 points, so 400 points left would put it before the timeline's start,
    // and y = 900 lies below row 3. Both are pulled back to the nearest allowed place instead of
    // the move being refused.
    const auto again = InWindow(ClipOn(1), {75, 20});
    Pan(again, {again.x - 400, 900});
    EXPECT_EQ(Starts(TrackNode(2)), std::set<long>{0});
}

TEST_F(Tracks, AMoveSnapsToTheGridAndIsRefusedWhilePlayingOrScrolling)
{
    Open({ClipXml("a.wav", 44100, 132300)});
    manager->setGridActive(true);
    Select(ClipOn(1));
    const auto from = InWindow(ClipOn(1), {75, 20});
    Pan(from, {from.x + 33, from.y});
    // A snapped start is one that snapping leaves where it is. The second check shows that the
    // grid did move it: 33 points alone would have given 44,100 + 29,106 = 73,206.
    const long start = *Starts(TrackNode(0)).begin();
    EXPECT_EQ(manager->getSnappedSample(static_cast<float>(start)), static_cast<float>(start));
    EXPECT_NE(start, 44100 + 33 * 882);

    // Dropping the earlier move from the history lets canUndo below speak for the two refused
    // drags alone.
    Undo().clearUndoHistory();
    const auto before = TreeText();
    fake.scrollTracking = true;
    Select(ClipOn(1));
    Pan(InWindow(ClipOn(1), {75, 20}), {700, 300});
    // Tracking ends before playback starts, so each drag is refused for one reason only and
    // neither check can hide a failure of the other.
    fake.scrollTracking = false;
    Transport().play();
    Pan(InWindow(ClipOn(1), {75, 20}), {700, 300});
    Transport().stop();
    EXPECT_EQ(TreeText(), before);
    EXPECT_FALSE(Undo().canUndo());
}

// A 7,000-sample clip at 2,000 playing its take from sample 2,000; the take has 9,500.
class Trims : public TracksFixture {
protected:
    // At the usual 882 samples a point the 7,000-sample clip would be about 8 points wide, too
    // narrow to take hold of one edge; at 20 it is 350 points. The width is set in the constructor
    // so that it holds before a project is opened.
    Trims() { SetBarWidth(4410); } // 20 samples a point

    // Fades are given in samples from the clip's start. The layout pass has to come after the
    // selection, because Handle reads the places of the handles from the views.
    void OpenClip(long fadeIn, long fadeOut)
    {
        Open({ClipXml("a.wav", 2000, 7000, 2000, 9500, fadeIn, fadeOut)});
        Select(ClipOn(1));
        host.window().layoutIfNeeded();
    }
    // Gives the middle of a trim handle in window coordinates, which is what Pan takes. The handle
    // moves with its edge, so ask again after each trim.
    Point Handle(bool left)
    {
        const auto& layer = *ClipOn(1).clipLayer();
        const auto& handle = left ? layer.leftHandle() : layer.rightHandle();
        return handle->convertPointTo({handle->bounds().midX(), handle->bounds().midY()}, nullptr);
    }
};

// Each drag asks for more than the clip allows, 500 points being 10,000 samples, so the results
// show the limits and not the distance. Timeline and take bounds move together, and fades count
// from the clip's start, so moving the start also shifts them.
TEST_F(Trims, EdgesStopAtTheShortestClipAndTheTakesEndsAndTheFadesStayInside)
{
    struct Case {
        bool left;
        float points;
        long fadeIn, fadeOut;
        long playStart, playEnd, waveStart, waveEnd, fadeInAfter, fadeOutAfter;
    };
    // In the first row the start stops at 9,000 - 6,615 = 2,385, and the fade-out at 6,000 loses
    // the 385 samples cut away: 5,615. In the last row the end moves 385 back; the fade-in is
    // lowered from 6,800 to the length 6,615, and the fade-out, 6,900 - 385 = 6,515, is raised to
    // meet it.
    const Case cases[] = {
        // The start right: the clip keeps 6,615 samples; the fade-out keeps its place.
        {true, 500, 0, 6000, 2385, 9000, 2385, 9000, 0, 5615},
        // The start left: it stops at the take's first sample.
        {true, -500, 0, 6000, 0, 9000, 0, 9000, 0, 8000},
        // The end right: it stops at the take's last sample; the fade-out follows the end.
        {false, 300, 0, 6000, 2000, 9500, 2000, 9500, 0, 6500},
        {false, -500, 0, 6000, 2000, 8615, 2000, 8615, 0, 5615},
        // A start trimmed past the fade-out's start: the fade-out starts at the fade-in's end.
        {true, 500, 0, 200, 2385, 9000, 2385, 9000, 0, 0},
        // A clip shortened below its fade-in keeps both fades inside itself.
        {false, -500, 6800, 6900, 2000, 8615, 2000, 8615, 6615, 6615},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.points << " fades " << c.fadeIn);
        OpenClip(c.fadeIn, c.fadeOut);
        const auto before = TreeText();
        // The handle is looked up after OpenClip, since each case builds the clip anew.
        const auto from = Handle(c.left);
        Pan(from, {from.x + c.points, from.y});
        EXPECT_EQ(TransactionName(), "Resize Clip");
        const auto clip = FirstClip(TrackNode(0));
        const auto get = [&clip](const juce::Identifier& id) {
            return static_cast<long>(static_cast<juce::int64>(clip[id]));
        };
        EXPECT_EQ(get(Ids::playStartSample), c.playStart);
        EXPECT_EQ(get(Ids::playEndSample), c.playEnd);
        EXPECT_EQ(get(Ids::waveStartSample), c.waveStart);
        EXPECT_EQ(get(Ids::waveEndSample), c.waveEnd);
        EXPECT_EQ(get(Ids::fadeInSample), c.fadeInAfter);
        EXPECT_EQ(get(Ids::fadeOutSample), c.fadeOutAfter);
        // A drag reports many positions on its way, but a single undo has to bring back bounds and
        // fades together.
        Undo().undo();
        EXPECT_EQ(TreeText(), before);
    }
}

// The finger moves only downwards, so any change of the start comes from snapping and not from the
// distance dragged. The fade-out at 7,000 lies at the clip's end and so takes no part.
TEST_F(Trims, WithTheGridOnTheEdgeJumpsToTheGridAsTheTrimBegins)
{
    OpenClip(0, 7000);
    manager->setGridActive(true);
    const auto from = Handle(true);
    Pan(from, {from.x, from.y + 10});
    const auto start = static_cast<float>(static_cast<juce::int64>(FirstClip(TrackNode(0))[Ids::playStartSample]));
    EXPECT_EQ(start, manager->getSnappedSample(2000));
    EXPECT_NE(start, 2000);
}

TEST_F(Trims, TheTrimmedClipIsLaidOverItsNeighbours)
{
    // The first clip ends at 9,000 and its neighbour covers 9,200 to 12,200. The drag asks for
    // 6,000 more samples but the take ends at 9,500, so the trimmed clip covers just the
    // neighbour's first 300.
    Open({ClipXml("a.wav", 2000, 7000, 2000, 9500) + ClipXml("b.wav", 9200, 3000)});
    Select(ClipOn(1));
    host.window().layoutIfNeeded();
    const auto from = Handle(false);
    Pan(from, {from.x + 300, from.y});
    // The neighbour now starts where the trimmed clip ends.
    EXPECT_EQ(Starts(TrackNode(0)), (std::set<long>{2000, 9500}));
}

class Menu : public TracksFixture {
protected:
    // The general pasteboard is shared by the whole process, so audio left there by an earlier
    // test would make Paste appear where it shouldn't.
    Menu() { Platform::UI::Pasteboard::general().clear(); }
    void OpenTwoTracks()
    {
        // Row 1 holds clips at 0 to 44,100 and 220,500 to 242,550, row 2 one at 80,000 to 140,000.
        // The tests below rely on the gap in row 1 spanning the clip on row 2.
        Open({ClipXml("a.wav", 0, 44100) + ClipXml("d.wav", 220500, 22050), ClipXml("b.wav", 80000, 60000)});
        controller->setMainViewController(&main);
    }
    void PutAudioOnThePasteboard()
    {
        // The three bytes are no real audio: what counts here is the type they are filed under, as
        // the paste is handed on and not decoded.
        Platform::UI::Pasteboard::general().setItems({{{Platform::UI::Pasteboard::kGenericAudioType, {1, 2, 3}}}});
    }
    // Selects the empty place of a lane, as a tap there does.
    void SelectLane(int row)
    {
        // The clip has to be let go first, since with a clip selected the menu would offer the
        // clip's items instead of those of the lane.
        controller->deselectAllClips();
        controller->selectTrack(row);
    }
    RecordingMain main;
};

TEST_F(Menu, ItemsFollowTheSelectionTheTransportAndTheClipboards)
{
    OpenTwoTracks();
    // Paste is missing here because it needs an empty place. Of these items only Split goes away
    // during playback.
    const std::vector<std::string> clipItems{
        "menuCut:", "menuCopy:", "menuCopyTrack:", "menuDelete:", "menuNorm:", "menuSplit:", "menuDeleteTrack:"};
    struct Case {
        const char* state;
        std::function<void()> setUp;
        std::vector<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {"clip selected", [&] { Select(ClipOn(1)); }, clipItems},
        {"clip selected, playing",
         [&] {
             Select(ClipOn(1));
             Transport().play();
         },
         {"menuCut:", "menuCopy:", "menuCopyTrack:", "menuDelete:", "menuNorm:", "menuDeleteTrack:"}},
        {"empty lane, clipboard full",
         [&] {
             Select(ClipOn(1));
             controller->menuCopy();
             SelectLane(2);
         },
         {"menuPaste:", "menuDeleteTrack:"}},
        {"empty lane, clipboard full, playing",
         [&] {
             Select(ClipOn(1));
             controller->menuCopy();
             SelectLane(2);
             Transport().play();
         },
         {"menuDeleteTrack:"}},
        {"empty lane, pasteboard audio",
         [&] {
             SelectLane(1);
             PutAudioOnThePasteboard();
         },
         {"menuPaste:", "menuDeleteTrack:"}},
        {"nothing to paste", [&] { SelectLane(2); }, {"menuDeleteTrack:"}},
    };
    // The last five are the system's own edit selectors. They are asked as well, so that the test
    // fails if a standard item slips into the menu beside the studio's.
    const std::vector<std::string> all{
        "menuCut:",   "menuCopy:", "menuCopyTrack:", "menuPaste:", "menuDelete:", "menuNorm:", "menuDeleteTrack:",
        "menuSplit:", "cut:",      "copy:",          "paste:",     "select:",     "selectAll:"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case starts from a newly opened project and an empty pasteboard. The last case
        // depends on it: it follows two that filled the studio's clipboard and one that filled the
        // pasteboard, and still expects nothing to paste.
        Open({ClipXml("a.wav", 0, 44100) + ClipXml("d.wav", 220500, 22050), ClipXml("b.wav", 80000, 60000)});
        Platform::UI::Pasteboard::general().clear();
        c.setUp();
        std::set<std::string> allowed;
        for (const auto& selector : all)
            if (controller->canPerformAction(selector))
                allowed.insert(selector);
        EXPECT_EQ(allowed, std::set<std::string>(c.allowed.begin(), c.allowed.end()));
        // Two cases leave the transport running, which would take Paste or Split away from the
        // next one.
        Transport().stop();
    }
}

// The first tap only selects; the menu comes with a tap on a clip that is already selected. The
// half second between them keeps the taps apart.
TEST_F(Menu, TappingTheSelectedClipShowsItsItemsAndAChosenItemActs)
{
    OpenTwoTracks();
    auto& menu = Platform::UI::MenuController::shared();
    const auto at = InWindow(ClipOn(1), {20, 30});
    host.tap(at);
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_TRUE(static_cast<bool>(ClipOn(1).clipItem().getNode()[Ids::isSelected]));
    host.advance(0.5);
    host.tap(at);
    ASSERT_TRUE(menu.isMenuVisible());
    std::vector<std::string> titles;
    for (const auto& item : menu.visibleItems())
        titles.push_back(item.title);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Cut", "Copy", "Copy Track", "Delete", "Delete Track", "Norm.", "Split"}));
    menu.performItem({"Delete", "menuDelete:"});
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(TransactionName(), "Delete Clip");
    EXPECT_EQ(Starts(TrackNode(0)), std::set<long>{220500});

    // Not while the transport plays.
    Select(ClipOn(1));
    // canPerformAction still allows most clip items during playback, but the popover itself stays
    // closed, so the two checks are separate.
    Transport().play();
    controller->displayActionsPopover({10, 10});
    EXPECT_FALSE(menu.isMenuVisible());
    Transport().stop();
}

TEST_F(Menu, CopyThenPasteLaysTheClipAtThePlayCursorAndCopyTrackKeepsPositions)
{
    OpenTwoTracks();
    const auto before = TreeText();
    // Audio is put there beforehand so that the check after menuCopy means something: copying a
    // clip empties the pasteboard, leaving the clip as the only thing to paste.
    PutAudioOnThePasteboard();
    Select(ClipOn(1));
    controller->menuCopy();
    EXPECT_TRUE(Platform::UI::Pasteboard::general().items().empty());
    EXPECT_FALSE(Undo().canUndo());
    SelectLane(2);
    // The copy will cover 88,200 to 132,300 inside the clip at 80,000 to 140,000, leaving a piece
    // on each side of it: hence three starts.
    Transport().setPositionInFrames(88200);
    controller->menuPaste();
    EXPECT_EQ(TransactionName(), "Paste Clip");
    // The copy replaced the middle of the clip beneath it.
    EXPECT_EQ(Starts(TrackNode(1)), (std::set<long>{80000, 88200, 132300}));
    Undo().undo();
    EXPECT_EQ(TreeText(), before);

    Select(ClipOn(1));
    // A copied track ignores the play cursor, still at 88,200: its clips return at 0 and 220,500.
    // They fit around the clip at 80,000, so nothing is cut this time.
    controller->menuCopyTrack();
    EXPECT_TRUE(controller->didCopyTrack());
    SelectLane(2);
    controller->menuPaste();
    EXPECT_EQ(Starts(TrackNode(1)), (std::set<long>{0, 80000, 220500}));
    Undo().undo();
    EXPECT_EQ(TreeText(), before);
}

// A cut has to end the copy-track mode as well as replace the clipboard. If the mode stayed on,
// the paste would put clips back at their old places instead of at 300,000.
TEST_F(Menu, CutAfterCopyTrackPastesTheCutClipAtTheCursor)
{
    OpenTwoTracks();
    const auto before = TreeText();
    Select(ClipOn(1));
    controller->menuCopyTrack();
    PutAudioOnThePasteboard();
    Select(ClipOn(1));
    controller->menuCut();
    EXPECT_EQ(TransactionName(), "Cut Clip");
    EXPECT_TRUE(Platform::UI::Pasteboard::general().items().empty());
    EXPECT_EQ(Starts(TrackNode(0)), std::set<long>{220500});
    Undo().undo();
    EXPECT_EQ(TreeText(), before);
    // Undo and redo change only the project; the clipboard still holds the cut clip for the paste
    // below.
    Undo().redo();

    SelectLane(1);
    Transport().setPositionInFrames(300000);
    controller->menuPaste();
    EXPECT_EQ(Starts(TrackNode(0)), (std::set<long>{220500, 300000}));
}

// The first paste finds both clipboards empty. The second passes the pasteboard's audio on to the
// main screen, so the controller itself edits nothing and leaves no empty undo step.
TEST_F(Menu, PasteboardAudioIsTheRecordersPasteAndNothingToPasteOpensNoTransaction)
{
    OpenTwoTracks();
    SelectLane(2);
    controller->menuPaste();
    EXPECT_FALSE(Undo().canUndo());
    PutAudioOnThePasteboard();
    controller->menuPaste();
    EXPECT_EQ(main.calls, std::vector<std::string>{"hitPaste"});
    EXPECT_FALSE(Undo().canUndo());
}

TEST_F(Menu, SplitCutsOnlyInsideTheClip)
{
    OpenTwoTracks();
    Select(ClipOn(1));
    // The clip covers 0 to 44,100, and a cut at either edge would leave a piece of no length, so
    // it is refused before a transaction opens.
    for (int edge : {0, 44100}) {
        Transport().setPositionInFrames(edge);
        controller->menuSplit();
        EXPECT_FALSE(Undo().canUndo()) << edge;
    }
    const auto before = TreeText();
    Transport().setPositionInFrames(22050);
    controller->menuSplit();
    EXPECT_EQ(TransactionName(), "Split Clip");
    EXPECT_EQ(Starts(TrackNode(0)), (std::set<long>{0, 22050, 220500}));
    Undo().undo();
    EXPECT_EQ(TreeText(), before);
}

TEST_F(Menu, DeleteAndDeleteTrackAreOneUndoStepEach)
{
    OpenTwoTracks();
    const auto before = TreeText();
    Select(ClipOn(1));
    controller->menuDelete();
    EXPECT_EQ(TransactionName(), "Delete Clip");
    EXPECT_EQ(Starts(TrackNode(0)), std::set<long>{220500});
    Undo().undo();
    EXPECT_EQ(TreeText(), before);

    SelectLane(1);
    // The track is emptied and marked as edited, but its node stays, so the lane remains. As this
    // is an audio lane, the drum erase call must not reach the main screen.
    controller->menuDeleteTrack();
    EXPECT_EQ(TransactionName(), "Delete All Clips");
    EXPECT_EQ(TrackNode(0).getNumChildren(), 0);
    EXPECT_TRUE(static_cast<bool>(TrackNode(0)[Ids::edited]));
    Undo().undo();
    EXPECT_EQ(TreeText(), before);
    EXPECT_TRUE(main.calls.empty());
}

// The take peaks at about 0.25 and has to be raised about four times. The result goes into a new
// file with _Norm added to its name, and the clip only changes which file it names, so undo has
// nothing to restore but the tree.
TEST_F(Menu, NormWritesAFullScaleCopyAndSwitchesTheClipToIt)
{
    std::vector<float> take(8000);
    for (std::size_t i = 0; i < take.size(); ++i)
        take[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    WriteTake("T1_C003.wav", take);
    Open({ClipXml("T1_C003.wav", 1000, 8000)});
    const auto before = TreeText();
    Select(ClipOn(1));
    controller->menuNorm();
    EXPECT_EQ(TransactionName(), "Normalize Clip");
    const auto clip = FirstClip(TrackNode(0));
    EXPECT_EQ(clip[Ids::audioFile].toString(), "T1_C003_Norm.wav");
    EXPECT_EQ(static_cast<juce::int64>(clip[Ids::playStartSample]), 1000);
    const auto normalized = DawTest::ReadFirstChannel(folder / "Audio" / "T1_C003_Norm.wav");
    ASSERT_EQ(normalized.samples.size(), take.size());
    float peak = 0;
    for (float s : normalized.samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_TRUE(sink.Shown().empty());
    Undo().undo();
    EXPECT_EQ(TreeText(), before);
}

// The file exists but can't be decoded. The failure has to be found before a transaction opens or
// the new file is created, and the user gets exactly one message.
TEST_F(Menu, NormOfAnUnreadableTakeSaysSoAndChangesNothing)
{
    std::filesystem::create_directories(folder / "Audio");
    DawTest::WriteText(folder / "Audio" / "T1_C003.wav", "not audio");
    Open({ClipXml("T1_C003.wav", 1000, 8000)});
    const auto before = TreeText();
    Select(ClipOn(1));
    controller->menuNorm();
    EXPECT_FALSE(Undo().canUndo());
    EXPECT_EQ(TreeText(), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "Audio" / "T1_C003_Norm.wav"));
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].message, "The clip could not be normalized.");
}

TEST_F(Tracks, TheRecordingRectangleGrowsOnTheArmedRowFromTheRecordStart)
{
    Open({"", ""});
    const auto& rect = *controller->recordingClip();
    controller->updateRecordingClip();
    EXPECT_TRUE(rect.isHidden());
    // The record start is the position at which recording is enabled, so the order matters: set to
    // 44,100 first, it puts the left edge at 44,100 / 882 = 50 points, and moving on to 88,200
    // gives a width of 50.
    Transport().setPositionInFrames(44100);
    Transport().play();
    Transport().enableRecording(true);
    Transport().setPositionInFrames(88200);
    controller->updateRecordingClip();
    EXPECT_FALSE(rect.isHidden());
    EXPECT_EQ(rect.frame(), Rect(50, 70, 50, 69));
    // The rectangle has to be the last subview, or the lanes would be drawn over it.
    EXPECT_EQ(controller->view()->subviews().back().get(), &rect);
    // Before the record start (the pre-roll) it hides.
    Transport().setPositionInFrames(22050);
    controller->updateRecordingClip();
    EXPECT_TRUE(rect.isHidden());
    Transport().stop();
    Transport().enableRecording(false);
    controller->updateRecordingClip();
    EXPECT_TRUE(rect.isHidden());
}

TEST_F(Tracks, InPunchModeTheRectangleKeepsInsideThePunchRange)
{
    Open({"", ""});
    const auto& rect = *controller->recordingClip();
    // Punch in at 44,100, out at 132,300; recording started at 0.
    Transport().setPunchEnabled(true);
    // The right locator holds the punch-in point and the left one the punch-out point, so the left
    // value is the larger here.
    Transport().setLeftLocator(132300);
    Transport().setRightLocator(44100);
    Transport().setPositionInFrames(0);
    Transport().play();
    Transport().enableRecording(true);
    struct Case {
        int position;
        bool shown;
        Rect frame;
    };
    // Recording began at 0, but the left edge stays at the punch-in, 50 points. At 176,400, which
    // is 200 points, the right edge stays at the punch-out, 150 points, so the width is 100.
    for (const auto& c :
         {Case{22050, false, {}}, Case{88200, true, {50, 70, 50, 69}}, Case{176400, true, {50, 70, 100, 69}}}) {
        Transport().setPositionInFrames(c.position);
        controller->updateRecordingClip();
        EXPECT_EQ(!rect.isHidden(), c.shown) << c.position;
        if (c.shown) {
            EXPECT_EQ(rect.frame(), c.frame) << c.position;
        }
    }
    Transport().stop();
}

TEST_F(Tracks, ABadClipOrAMissingLaneChangesNothing)
{
    // A clip item without bounds, beside a good one; two empty tracks.
    Open({"<AUDIOCLIP id=\"K0\" name=\"c\" audioFile=\"x.wav\"/>" + ClipXml("a.wav", 88200, 132300), "", ""});
    const auto before = TreeText();
    auto& bad = ClipOn(1);
    Select(bad);
    Pan(InWindow(bad, {0, 20}), {500, 300});
    Transport().setPositionInFrames(10);
    for (auto action : {&TimeLineTracksViewController::menuSplit, &TimeLineTracksViewController::menuNorm,
                        &TimeLineTracksViewController::menuCopy})
        (controller.get()->*action)();
    EXPECT_EQ(controller->clipboardSize(), 0u);
    // A paste without a target lane, and a row with no lane.
    controller->deselectAllClips();
    // A row without a lane is ignored and the selection stays on row 1.
    controller->selectTrack(7);
    EXPECT_EQ(controller->getSelectedTrack(), 1);
    Select(ClipOn(1, 1));
    controller->menuCopy();
    controller->deselectAllClips();
    // Moving the band above the view leaves no lane beneath it. The clipboard was filled just
    // before, so the paste is refused for want of a lane and not for want of a clip.
    controller->selectedTrackLayer()->setFrame({0, -500, 1000, 70});
    controller->menuPaste();
    controller->menuDeleteTrack();
    EXPECT_FALSE(Undo().canUndo());
    EXPECT_EQ(TreeText(), before);
}

} // namespace
