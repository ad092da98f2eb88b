/*
 * Runs the track area of the time line: a drums lane in row 0, audio lanes from row 1 down, and
 * two overlays for the selected row and the running recording. createTracks builds the lanes from
 * the engine's channels, and gestures and menu actions then change clip items through DAW actions
 * grouped in undo transactions. The selected row is kept only as the frame of selectedTrackLayer_,
 * which viewDidLoad creates, so that must run before a row is selected. A drag moves just the view
 * until it ends, while a trim writes the item at each step. Clip edits by gesture are refused
 * while the transport plays.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "DAW/Actions/CutClipAction.h"
#include "DAW/Actions/DeleteClipAction.h"
#include "DAW/Actions/MoveClipAction.h"
#include "DAW/Actions/PunchClipActions.h"
#include "DAW/Audio/WaveNormalizer.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Modals/MenuController.h"
#include "Platform/UI/Services/Pasteboard.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;
using Item = Vorn::DAW::Project::Item;

namespace {

// createTracks asks the engine for channels of these two types. The first drum channel found
// becomes row 0, and the audio channels fill the rows below it.
constexpr int kDrumChannelType = 19;
constexpr int kAudioChannelType = 9;
constexpr const char* kNormalizeFailed = "The clip could not be normalized.";

// The red rectangle that grows behind the play cursor while a take records, with a thin
// light grey border.
class RecordingRectangle final : public View {
public:
    void drawOverSubviews(Canvas& canvas) override
    {
        // The half-unit inset keeps the one-unit stroke inside the view, which clips to its
        // bounds. For a 100 by 40 view the path runs from 0.5 to 99.5 across, so the stroke covers
        // exactly 0 to 100.
        const auto& b = bounds();
        Path outline;
        outline.addRect({b.origin.x + 0.5f, b.origin.y + 0.5f, b.width() - 1, b.height() - 1});
        canvas.strokePath(outline, Color::white(2.0f / 3.0f), 1);
    }
};

// The menu's items in the order they show; each is one action of the controller.
struct MenuAction {
    const char* title;
    // This string ties three places together: the registry entry, the menu item and the
    // comparisons in canPerformAction. A selector changed here but not there falls through to the
    // base class's answer.
    const char* selector;
    void (TimeLineTracksViewController::*perform)();
};
constexpr MenuAction kMenuActions[] = {
    {"Cut", "menuCut:", &TimeLineTracksViewController::menuCut},
    {"Copy", "menuCopy:", &TimeLineTracksViewController::menuCopy},
    {"Copy Track", "menuCopyTrack:", &TimeLineTracksViewController::menuCopyTrack},
    {"Paste", "menuPaste:", &TimeLineTracksViewController::menuPaste},
    {"Delete", "menuDelete:", &TimeLineTracksViewController::menuDelete},
    {"Delete Track", "menuDeleteTrack:", &TimeLineTracksViewController::menuDeleteTrack},
    {"Norm.", "menuNorm:", &TimeLineTracksViewController::menuNorm},
    {"Split", "menuSplit:", &TimeLineTracksViewController::menuSplit},
};

void registerMenuActions()
{
    // The constructor calls this for each controller, but the registry is shared by the whole
    // process, so the actions are added just once.
    static std::once_flag once;
    std::call_once(once, [] {
        // The member pointer is copied into the handler. The cast to the controller is unchecked,
        // so a handler must be invoked only on an object of the class named in the registration.
        for (const auto& action : kMenuActions)
            ClassRegistry::shared().addAction("TimeLineTracksViewController", action.selector,
                                              [perform = action.perform](Responder& target, Control*) {
                                                  (static_cast<TimeLineTracksViewController&>(target).*perform)();
                                              });
    });
}

// A missing property reads as 0, which looks the same as a real sample 0. Callers that need to
// tell the two apart test hasBounds first.
double property(const Item& item, const juce::Identifier& id) { return item.getNode().getProperty(id, 0.0); }

// A clip item says where it plays and which part of its take; one that does not is left
// alone by every edit.
bool hasBounds(const Item& clip)
{
    // All four properties are required, because property() would turn a missing one into 0 and an
    // edit would then compute from a position the clip never had.
    const auto& node = clip.getNode();
    for (const auto& id : {Ids::playStartSample, Ids::playEndSample, Ids::waveStartSample, Ids::waveEndSample})
        if (!node.hasProperty(id))
            return false;
    return true;
}

// Positions are computed as floats but stored as whole samples. The cast drops the fraction, so
// 1200.7 is stored as 1200.
juce::var samples(float value) { return static_cast<juce::int64>(value); }

// Changes made through the project's undo manager after this call are undone together, up to the
// next transaction. An item without a project gets no transaction, and undoOf gives null for it.
void beginTransaction(Item& item, const char* name)
{
    if (auto* project = item.getProject())
        project->getUndoManager()->beginNewTransaction(name);
}

// A null result is a valid argument for setProperty: the value is then written without being
// recorded for undo.
juce::UndoManager* undoOf(const Item& item)
{
    return item.getProject() != nullptr ? item.getProject()->getUndoManager() : nullptr;
}

// Laying a clip into a track gives it a new clip id outside the undo history; this puts
// that change into the open transaction, so that its undo gives the clip its old id back.
class KeptClipId {
public:
    // Create this after beginTransaction and before the action that lays the clip, in a scope that
    // ends after the action. It holds a reference, so the item must be declared earlier and
    // outlive it.
    explicit KeptClipId(Item& clip) : clip_(clip), old_(clip.getNode()[Ids::clipId]) {}
    ~KeptClipId()
    {
        auto& node = clip_.getNode();
        const auto now = node[Ids::clipId];
        if (now == old_)
            return;
        // Setting a value that is already there records nothing, so the old id is first put back
        // silently and the new one is then set with undo. If laying the clip changed id 7 to 12,
        // the node goes 12, 7, 12 and the history holds the step from 7 to 12.
        node.setProperty(Ids::clipId, old_, nullptr);
        node.setProperty(Ids::clipId, now, undoOf(clip_));
    }
    KeptClipId(const KeptClipId&) = delete;
    KeptClipId& operator=(const KeptClipId&) = delete;

private:
    Item& clip_;
    juce::var old_;
};

// Returns -1 when no basic format can read the file, which keeps an unreadable file apart from a
// readable one of length 0.
std::int64_t lengthOf(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // createReaderFor hands over ownership of the reader, hence the unique_ptr.
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    return reader != nullptr ? reader->lengthInSamples : -1;
}

} // namespace

TimeLineTracksViewController::TimeLineTracksViewController(ITimeLineViewController& studio, TimeLineManager& timeLine)
    : studio_(studio), timeLine_(timeLine)
{
    registerMenuActions();
}

TimeLineTracksViewController::~TimeLineTracksViewController()
{
    // Lanes are shared objects and may outlive the controller, so their link back to it is cut
    // here.
    for (const auto& lane : audioLanes_)
        lane->setContainer(nullptr);
    if (drumsTrack_)
        drumsTrack_->setContainer(nullptr);
}

float TimeLineTracksViewController::preferredTrackHeight(const TimeLineDevice& device)
{
    if (device.idiom != Platform::DeviceIdiom::Phone)
        return kTabletTrackHeight;
    return device.fourInch ? kFourInchPhoneTrackHeight : kPhoneTrackHeight;
}

void TimeLineTracksViewController::viewDidLoad()
{
    const float width = view()->bounds().width();
    // The row highlight starts hidden with a frame at the top of the view. Until a row is
    // selected, getSelectedTrack therefore reports row 0 if there is a drums lane.
    selectedTrackLayer_ = View::make({0, 0, width, trackHeight_});
    selectedTrackLayer_->setBackgroundColor(Color::rgba(1.0f, 0.9529f, 0.1020f, 0.25f));
    selectedTrackLayer_->setAutoresizingMask(kFlexibleWidth);
    // The highlight and the recording rectangle take no touches, so they don't get in the way of
    // gestures meant for lanes and clips.
    selectedTrackLayer_->setUserInteractionEnabled(false);
    selectedTrackLayer_->setHidden(true);
    view()->addSubview(selectedTrackLayer_);

    recordingClip_ = std::make_shared<RecordingRectangle>();
    recordingClip_->setBackgroundColor(Color::rgba(1, 0, 0));
    recordingClip_->setClipsToBounds(true);
    recordingClip_->setUserInteractionEnabled(false);
    recordingClip_->setHidden(true);
    view()->addSubview(recordingClip_);
}

void TimeLineTracksViewController::viewDidAppear(bool /*animated*/) { rebuildTracks(); }

// ---- lanes

View* TimeLineTracksViewController::laneAt(int row) const
{
    if (row == 0)
        return drumsTrack_.get();
    return audioLaneAt(row);
}

TimeLineTrack* TimeLineTracksViewController::audioLaneAt(int row) const
{
    if (row < 1 || row > static_cast<int>(audioLanes_.size()))
        return nullptr;
    // Rows count from 1 here and the vector from 0: row 1 is audioLanes_[0].
    return audioLanes_[static_cast<std::size_t>(row - 1)].get();
}

int TimeLineTracksViewController::rowOfLane(const View* lane) const
{
    // The null test matters when there is no drums lane: laneAt(0) is then null, and a null
    // argument would otherwise match row 0 instead of giving -1.
    for (int row = 0; row <= lastRow(); ++row)
        if (lane != nullptr && laneAt(row) == lane)
            return row;
    return -1;
}

// The number of audio lanes is also the last row's number, because the drums take row 0. Loops up
// to and including it visit row 0 even without audio lanes.
int TimeLineTracksViewController::lastRow() const { return static_cast<int>(audioLanes_.size()); }

void TimeLineTracksViewController::layOutLane(View& lane, int row)
{
    const auto frame = lane.frame();
    lane.setFrame({frame.origin.x, rowTop(row), frame.size.width, trackHeight_});
}

void TimeLineTracksViewController::addAudioLane(const Item& track, int index)
{
    // index counts audio channels from 0, so the lane goes one row further down. The width of 200
    // is provisional; rebuildTracks stretches the lane to the view.
    auto lane = TimeLineTrack::make(track, timeLine_, {0, rowTop(index + 1), 200, trackHeight_});
    lane->setAutoresizingMask(kFlexibleWidth);
    lane->clipsColors = TimeLineLookAndFeel::getColorsForTrack(index);
    lane->selectedBorderColor = TimeLineLookAndFeel::getBorderColorForTrack(index);
    lane->setContainer(this);
    lane->parentScrollView = timeLine_.timeLineScrollView();
    view()->addSubview(lane);
    audioLanes_.push_back(lane);
    // Clips are created last, once the lane has its colours, container, scroll view and superview.
    lane->createClips();
}

// Throws away every lane and builds new ones from the engine. The old lanes, the selection and the
// clipboard are cleared before the engine is looked up, so without an engine the area ends up
// empty rather than showing stale lanes.
void TimeLineTracksViewController::createTracks()
{
    for (const auto& lane : audioLanes_) {
        lane->setContainer(nullptr);
        lane->removeFromSuperview();
    }
    audioLanes_.clear();
    if (drumsTrack_) {
        drumsTrack_->setContainer(nullptr);
        drumsTrack_->removeFromSuperview();
        drumsTrack_.reset();
    }
    // Selected clips belong to the lanes just removed. The clipboard is emptied as well, so a
    // copied clip cannot be pasted after a rebuild.
    selectedClips_.clear();
    clipboard_.clear();
    auto* studio = engine();
    if (studio == nullptr)
        return;
    if (const auto drums = studio->getNodeIdsByType(kDrumChannelType); !drums.empty())
        if (auto* node = studio->getNodeByUid(static_cast<unsigned int>(drums.front()))) {
            drumsTrack_ = TimeLineDrumsTrack::make(node->getItem(), timeLine_, {0, 0, 200, trackHeight_});
            drumsTrack_->setAutoresizingMask(kFlexibleWidth);
            drumsTrack_->setContainer(this);
            drumsTrack_->setStudio(&studio_);
            view()->addSubview(drumsTrack_);
        }
    const auto tracks = studio->getNodeIdsByType(kAudioChannelType);
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (auto* node = studio->getNodeByUid(static_cast<unsigned int>(tracks[i])))
            addAudioLane(node->getItem(), static_cast<int>(i));
}

// Fits the existing lanes to the view's current width and has them place their clips again. It
// does not read the engine's channel list; createTracks does that.
void TimeLineTracksViewController::rebuildTracks()
{
    const float width = view()->bounds().width();
    const auto widen = [width](View& lane) {
        const auto frame = lane.frame();
        lane.setFrame({frame.origin.x, frame.origin.y, width, frame.size.height});
    };
    if (drumsTrack_) {
        widen(*drumsTrack_);
        drumsTrack_->updateClipsPositions();
    }
    for (const auto& lane : audioLanes_) {
        widen(*lane);
        lane->updateClipsPositions();
    }
}

void TimeLineTracksViewController::rebuildDrumClips()
{
    if (drumsTrack_)
        drumsTrack_->updateClipsPositions();
}

void TimeLineTracksViewController::setTracksHeight(float height)
{
    // The selected row must be read before the lanes move, since it is found from the highlight's
    // position. With lanes of height 50 stacked from 0, row 2 has its middle at 125; after a
    // change to 100 that same point would fall in row 1.
    const int selected = getSelectedTrack();
    trackHeight_ = height;
    if (drumsTrack_) {
        layOutLane(*drumsTrack_, 0);
        drumsTrack_->updateClipsPositions();
    }
    for (int row = 0; row <= lastRow(); ++row)
        if (auto* lane = audioLaneAt(row)) {
            layOutLane(*lane, row);
            lane->updateClipsPositions();
        }
    // Moves the highlight to the row's new frame. If no row was selected the value is -1, laneAt
    // gives null and the highlight stays as it was.
    selectTrack(selected);
}

float TimeLineTracksViewController::getTotalTracksHeight() const
{
    // Searches upwards for the last row that has a lane and returns the top of the row after it.
    // Row 0's space counts even when only audio lanes exist.
    for (int row = lastRow(); row >= 0; --row)
        if (laneAt(row) != nullptr)
            return rowTop(row + 1);
    return 0;
}

int TimeLineTracksViewController::getTrackByY(float y) const
{
    // Besides answering for a view without audio lanes, this keeps the clamp below valid, as its
    // upper limit would otherwise be 0 and lie under its lower limit of 1.
    if (audioLanes_.empty())
        return 0;
    const int row = static_cast<int>(std::floor(y / trackHeight_));
    // Clamping to 1 keeps clips out of the drums row. With a height of 50 and three audio lanes, y
    // 30 gives row 0 and becomes 1, while y 400 gives 8 and becomes 3.
    return std::clamp(row, 1, lastRow());
}

// Looks at audio lanes only and returns the first one whose record button is on, or -1 when none
// is.
int TimeLineTracksViewController::getArmedTrack() const
{
    for (int row = 1; row <= lastRow(); ++row)
        if (static_cast<bool>(audioLaneAt(row)->itemWrapper().getItem().getNode().getProperty(Ids::recButton, false)))
            return row;
    return -1;
}

// ---- selection

void TimeLineTracksViewController::selectTrack(int row)
{
    if (auto* lane = laneAt(row))
        updateSelectedTrackLayer({lane->frame().midX(), lane->frame().midY()});
}

int TimeLineTracksViewController::getSelectedTrack() const
{
    if (selectedTrackLayer_ == nullptr)
        return laneAt(0) != nullptr ? 0 : -1;
    // The highlight's middle decides, even while it is hidden. Each lane owns its top edge but not
    // its bottom edge, so a point on a shared border belongs to the lower lane alone.
    const float y = selectedTrackLayer_->frame().midY();
    for (int row = 0; row <= lastRow(); ++row)
        if (const auto* lane = laneAt(row); lane != nullptr && lane->frame().minY() <= y && y < lane->frame().maxY())
            return row;
    return -1;
}

// Places the highlight over the lane that contains the point's y; x is ignored. A point outside
// every lane leaves the previous selection in place.
void TimeLineTracksViewController::updateSelectedTrackLayer(Point inView)
{
    for (int row = 0; row <= lastRow(); ++row) {
        const auto* lane = laneAt(row);
        if (lane == nullptr || inView.y < lane->frame().minY() || inView.y >= lane->frame().maxY())
            continue;
        const auto frame = lane->frame();
        selectedTrackLayer_->setFrame({0, frame.origin.y, view()->bounds().width(), frame.size.height});
        selectedTrackLayer_->setHidden(false);
        return;
    }
}

void TimeLineTracksViewController::deselectAllClips()
{
    // Selection is written without the undo manager, so selecting a clip never becomes an undo
    // step.
    for (const auto& clip : selectedClips_)
        clip->clipItem().getNode().setProperty(Ids::isSelected, false, nullptr);
    selectedClips_.clear();
    if (drumsTrack_)
        drumsTrack_->deselectAllClips();
}

AudioClip* TimeLineTracksViewController::selectedClip() const
{
    // A clip whose item left the tree has left its lane too.
    for (const auto& clip : selectedClips_)
        if (clip->superview() != nullptr)
            return clip.get();
    return nullptr;
}

// The edit actions start from this clip, so an item that lacks its play or wave range is passed
// over as if nothing were selected.
AudioClip* TimeLineTracksViewController::editableClip() const
{
    auto* clip = selectedClip();
    return clip != nullptr && hasBounds(clip->clipItem()) ? clip : nullptr;
}

void TimeLineTracksViewController::clipSelectionChanged(bool selected, AudioClip& clip)
{
    // The clip must already be owned by a shared_ptr, otherwise shared_from_this fails.
    auto shared = std::static_pointer_cast<AudioClip>(clip.shared_from_this());
    if (selected) {
        if (auto lane = clip.superview()) {
            lane->bringSubviewToFront(shared);
            const auto frame = lane->convertRectTo(lane->bounds(), view().get());
            // Half the lane's height is added so that the point falls inside the lane rather than
            // on the border with its neighbour.
            updateSelectedTrackLayer({frame.origin.x, frame.origin.y + frame.size.height / 2});
        }
        // Clearing the old selection before adding the new clip leaves at most one entry in
        // selectedClips_.
        deselectAllClips();
        selectedClips_.push_back(shared);
        if (auto* project = clip.clipItem().getProject())
            project->setLastSelectedClip(clip.clipItem());
        timeLine_.setDisableAutoScroll(true);
        studio_.trackSelectionChanged();
    } else {
        std::erase(selectedClips_, shared);
    }
    // Written last on purpose: if this clip was already selected, deselectAllClips has just set
    // its flag to false.
    clip.clipItem().getNode().setProperty(Ids::isSelected, selected, nullptr);
}

// ---- the studio screen's calls

void TimeLineTracksViewController::updateRecordingClip()
{
    auto* play = transport();
    if (recordingClip_ == nullptr)
        return;
    if (play == nullptr || !play->isRecording()) {
        recordingClip_->setHidden(true);
        return;
    }
    float start = static_cast<float>(play->getRecordStartSample());
    float end = static_cast<float>(play->getPositionInFrames());
    if (play->isPunchEnabled()) {
        // Only the punch range records: the take cannot begin before its first locator nor
        // grow past its second.
        const int left = play->getLeftLocator(), right = play->getRightLocator();
        // The locators may be in either order, hence the min and max. With a take from 1000, the
        // cursor at 9000 and locators at 6000 and 4000, the rectangle spans 4000 to 6000.
        start = std::max(start, static_cast<float>(std::min(left, right)));
        end = std::min(end, static_cast<float>(std::max(left, right)));
    }
    const float x0 = timeLine_.getXBySample(start);
    const float x1 = timeLine_.getXBySample(end);
    recordingClip_->setFrame({x0, rowTop(getArmedTrack()), x1 - x0, trackHeight_ - 1});
    // Before the cursor reaches the punch range the end lies before the start, for instance cursor
    // 3000 against a range from 4000, so the rectangle is hidden. It is also hidden when no track
    // is armed, as there is no row to draw it in.
    recordingClip_->setHidden(end < start || getArmedTrack() < 0);
    if (!recordingClip_->isHidden())
        view()->bringSubviewToFront(recordingClip_);
}

void TimeLineTracksViewController::scrolled()
{
    const auto scroll = timeLine_.timeLineScrollView();
    const int offset = scroll != nullptr ? static_cast<int>(scroll->contentOffset().x) : 0;
    // Gives the lanes 1 when the offset grew, -1 when it shrank and 0 when it is unchanged.
    // Offsets are cut to whole units, so a smaller move can count as 0.
    const int direction = lastContentOffset_ > offset ? -1 : (lastContentOffset_ < offset ? 1 : 0);
    lastContentOffset_ = offset;
    for (const auto& lane : audioLanes_)
        lane->scrolled(direction);
}

void TimeLineTracksViewController::pinchGestureStarted()
{
    if (drumsTrack_)
        drumsTrack_->pinchGestureStarted();
    for (const auto& lane : audioLanes_)
        lane->pinchGestureStarted();
}

void TimeLineTracksViewController::pinchGestureFinished()
{
    if (drumsTrack_)
        drumsTrack_->pinchGestureFinished();
    for (const auto& lane : audioLanes_)
        lane->pinchGestureFinished();
}

// ---- moving and trimming

void TimeLineTracksViewController::handleDrag(GestureRecognizer& pan, AudioClip& clip)
{
    if (transportPlaying() || studio_.isTracksScrollTracking() || !hasBounds(clip.clipItem()))
        return;
    timeLine_.setDisableAutoScroll(true);
    auto shared = std::static_pointer_cast<AudioClip>(clip.shared_from_this());
    auto lane = clip.superview();
    if (lane == nullptr)
        return;
    const auto state = pan.state();
    if (state == GestureState::Began) {
        panPoint_ = pan.locationInView(&clip);
        lane->bringSubviewToFront(shared);
    }
    if (state == GestureState::Began || state == GestureState::Changed) {
        // Both points are in the clip's own coordinates, so this is how far the finger is from
        // where it grabbed the clip, after the moves already made. Grabbed at 10 and now at 25, a
        // clip at x 100 is asked to go to 115, before snapping.
        const float dx = pan.locationInView(&clip).x - panPoint_.x;
        const float x = std::max(0.0f, clip.frame().origin.x + dx);
        const float sample = std::max(0.0f, timeLine_.getSnappedSampleByX(x));
        clip.startSample = sample;
        const float newX = std::max(0.0f, timeLine_.getXBySample(sample));
        const int row = getTrackByY(pan.locationInView(view().get()).y);
        auto* target = audioLaneAt(row);
        if (target == nullptr)
            return;
        if (target != lane.get()) {
            target->addSubview(shared);
            // After the change of parent the clip's frame is relative to the new lane, so lane
            // must be read again before the y below is computed.
            lane = clip.superview();
        }
        const auto size = clip.frame().size;
        clip.setFrame({newX, rowTop(row) - lane->frame().origin.y, size.width, size.height});
        return;
    }
    if (state != GestureState::Ended)
        return;
    // Uses the clip's top edge, converted from lane to view coordinates, so the clip lands in the
    // lane where it was last shown.
    auto* target = audioLaneAt(getTrackByY(clip.frame().origin.y + lane->frame().origin.y));
    auto item = clip.clipItem();
    if (target == nullptr || !item.isValid())
        return;
    beginTransaction(item, "Move Clip");
    const KeptClipId kept(item);
    Vorn::DAW::Actions::MoveClipAction(target->itemWrapper().getItem(), item, clip.startSample, false, true).perform();
}

// Writes the trimmed range and the adjusted fades into the transaction opened when the gesture
// began. Fade positions are counted from the clip's start.
void TimeLineTracksViewController::writeTrim(AudioClip& clip, float playStart, float playEnd, float waveStart,
                                             float waveEnd, float fadeOut)
{
    auto& node = clip.clipItem().getNode();
    auto* undo = undoOf(clip.clipItem());
    // The fades stay inside the clip, the fade-out after the fade-in.
    const float length = playEnd - playStart;
    const float fadeIn = std::clamp(memento_.fadeInSample, 0.0f, std::max(0.0f, length));
    // With a length of 1000 and a fade-in up to 300, a fade-out at 200 is moved to 300 and one at
    // 1200 to 1000. The inner max keeps the limits in order if the length is smaller than the
    // fade-in.
    fadeOut = std::clamp(fadeOut, fadeIn, std::max(fadeIn, length));
    node.setProperty(Ids::waveStartSample, samples(waveStart), undo);
    node.setProperty(Ids::waveEndSample, samples(waveEnd), undo);
    node.setProperty(Ids::playStartSample, samples(playStart), undo);
    node.setProperty(Ids::playEndSample, samples(playEnd), undo);
    node.setProperty(Ids::fadeInSample, samples(fadeIn), undo);
    node.setProperty(Ids::fadeOutSample, samples(fadeOut), undo);
}

void TimeLineTracksViewController::finishTrim(AudioClip& clip)
{
    // The trimmed clip is laid anew over its neighbours.
    auto item = clip.clipItem();
    auto track = item.getParent();
    const KeptClipId kept(item);
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
    Vorn::DAW::Actions::PunchClipAction(item, track).perform();
}

void TimeLineTracksViewController::handleResizeLeft(GestureRecognizer& pan, AudioClip& clip)
{
    if (transportPlaying() || !hasBounds(clip.clipItem()))
        return;
    // Keeps the view alive until the handler returns, as finishTrim deletes the item that the view
    // shows.
    const auto keep = clip.shared_from_this();
    const auto state = pan.state();
    if (state == GestureState::Began) {
        timeLine_.setDisableAutoScroll(true);
        beginTransaction(clip.clipItem(), "Resize Clip");
        // Measured in the controller's view, because the clip itself changes its frame during a
        // trim and would shift the reference point.
        panPoint_ = pan.locationInView(view().get());
        memento_.store(clip.clipItem());
    }
    if (state == GestureState::Cancelled || state == GestureState::Failed || state == GestureState::Possible)
        return;
    // Each step is computed from the values stored at the start of the gesture, not from the item
    // just written, so snapping and rounding do not add up over the drag.
    const float ds = timeLine_.getSampleByX(pan.locationInView(view().get()).x - panPoint_.x);
    const auto& m = memento_;
    float start = timeLine_.getSnappedSample(m.playStartSample + ds);
    start = std::min(start, m.playEndSample - kMinimumClipSamples);
    // Never before the take's first sample.
    start = std::max(start, m.playStartSample - m.waveStartSample);
    writeTrim(clip, start, m.playEndSample, m.waveStartSample + (start - m.playStartSample), m.waveEndSample,
              m.playStartSample + m.fadeOutSample - start);
    if (state == GestureState::Ended)
        finishTrim(clip);
}

void TimeLineTracksViewController::handleResizeRight(GestureRecognizer& pan, AudioClip& clip)
{
    if (transportPlaying() || !hasBounds(clip.clipItem()))
        return;
    const auto keep = clip.shared_from_this();
    const auto state = pan.state();
    if (state == GestureState::Began) {
        timeLine_.setDisableAutoScroll(true);
        beginTransaction(clip.clipItem(), "Resize Clip");
        panPoint_ = pan.locationInView(view().get());
        memento_.store(clip.clipItem());
    }
    if (state == GestureState::Cancelled || state == GestureState::Failed || state == GestureState::Possible)
        return;
    const float ds = timeLine_.getSampleByX(pan.locationInView(view().get()).x - panPoint_.x);
    const auto& m = memento_;
    const auto total = static_cast<float>(property(clip.clipItem(), Ids::totalLength));
    float end = timeLine_.getSnappedSample(m.playEndSample + ds);
    // Never past the take's last sample.
    end = std::min(end, total + m.playStartSample - m.waveStartSample);
    end = std::max(end, m.playStartSample + kMinimumClipSamples);
    // The wave end and the fade-out move by the same amount as the play end, so the fade-out keeps
    // its distance from the right edge unless writeTrim has to limit it.
    const float d = end - m.playEndSample;
    writeTrim(clip, m.playStartSample, end, m.waveStartSample, m.waveEndSample + d, m.fadeOutSample + d);
    if (state == GestureState::Ended)
        finishTrim(clip);
}

// ---- the edit menu

void TimeLineTracksViewController::displayMenuForClip(AudioClip& clip, Point at)
{
    timeLine_.setDisableAutoScroll(true);
    const float laneY = clip.superview() != nullptr ? clip.superview()->frame().origin.y : 0;
    // The point arrives in the clip's coordinates and is shifted by the clip's and the lane's
    // origins. A touch at (10, 5) in a clip at (100, 0) whose lane starts at 50 opens the menu at
    // (110, 55).
    displayActionsPopover({at.x + clip.frame().origin.x, at.y + laneY});
}

void TimeLineTracksViewController::displayActionsPopover(Point inView)
{
    if (!canBecomeFirstResponder() || transportPlaying())
        return;
    // Menu items carry only a selector and no target, so the controller becomes first responder to
    // be the one asked by canPerformAction and sent the chosen action.
    becomeFirstResponder();
    std::vector<MenuItem> items;
    for (const auto& action : kMenuActions)
        items.push_back({action.title, action.selector});
    auto& menu = MenuController::shared();
    menu.setMenuItems(std::move(items));
    menu.setTargetRect({inView.x, inView.y, 0, 0}, view());
    menu.setMenuVisible(true);
}

bool TimeLineTracksViewController::pasteboardHoldsAudio() const
{
    if (!IAppServices::hasShared())
        return false;
    const NXFileManager files{IAppServices::shared().folders()};
    return UXAudioPasteboard(files).hasItemsToPaste();
}

bool TimeLineTracksViewController::canPerformAction(const std::string& selector) const
{
    const bool clip = selectedClip() != nullptr;
    // The platform's standard edit commands are refused so that they don't appear beside the
    // controller's own Cut, Copy and Paste.
    if (selector == "cut:" || selector == "copy:" || selector == "paste:" || selector == "select:" ||
        selector == "selectAll:")
        return false;
    if (selector == "menuCut:" || selector == "menuCopy:" || selector == "menuCopyTrack:" ||
        selector == "menuDelete:" || selector == "menuNorm:")
        return clip;
    if (selector == "menuSplit:")
        return clip && !transportPlaying();
    if (selector == "menuPaste:") {
        const int row = getSelectedTrack();
        // Paste needs a selected audio row and no selected clip, along with something to paste
        // from either the clipboard or the system pasteboard.
        return !transportPlaying() && row > 0 && !clip && (!clipboard_.empty() || pasteboardHoldsAudio());
    }
    if (selector == "menuDeleteTrack:") {
        const int row = getSelectedTrack();
        auto* lane = audioLaneAt(row);
        // The drums row qualifies whenever its lane exists, while an audio row must have at least
        // one child to delete.
        return (row == 0 && laneAt(0) != nullptr) ||
               (lane != nullptr && lane->itemWrapper().getItem().getNumChildren() > 0);
    }
    return ViewController::canPerformAction(selector);
}

// Replaces the clipboard's contents. The flag tells menuPaste whether the clips keep their own
// positions (a whole track) or a single clip goes to the play cursor. Copies are made at paste
// time, so the same contents can be pasted repeatedly.
void TimeLineTracksViewController::setClipboard(std::vector<Item> clips, bool wholeTrack)
{
    clipboard_.clear();
    for (const auto& clip : clips)
        clipboard_.push_back(std::make_unique<ItemWrapper>(clip, nullptr));
    didCopyTrack_ = wholeTrack;
}

void TimeLineTracksViewController::menuCut()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    auto item = clip->clipItem();
    setClipboard({item}, false);
    // menuPaste prefers audio on the system pasteboard to the controller's clipboard. Without this
    // clear, older audio there would be pasted instead of the clip just cut; menuCopy and
    // menuCopyTrack clear it for the same reason.
    Pasteboard::general().clear();
    beginTransaction(item, "Cut Clip");
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
}

void TimeLineTracksViewController::menuCopy()
{
    if (auto* clip = editableClip()) {
        setClipboard({clip->clipItem()}, false);
        Pasteboard::general().clear();
    }
}

void TimeLineTracksViewController::menuCopyTrack()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    const auto track = clip->clipItem().getParent();
    std::vector<Item> clips;
    // Takes the children of the selected clip's track that are audio clips and skips nodes of
    // other types.
    for (int i = 0; i < track.getNumChildren(); ++i)
        if (auto child = track.getChild(i); child.getNode().hasType(Ids::AUDIOCLIP))
            clips.push_back(child);
    setClipboard(std::move(clips), true);
    Pasteboard::general().clear();
}

void TimeLineTracksViewController::menuPaste()
{
    // Audio on the system pasteboard comes first and is handed to the main controller; the
    // clipboard is then not used.
    if (pasteboardHoldsAudio()) {
        if (main_ != nullptr)
            main_->recorderHitPaste();
        return;
    }
    auto* lane = getSelectedTrack() > 0 ? audioLaneAt(getTrackByY(selectedTrackLayer_->frame().midY())) : nullptr;
    if (lane == nullptr || clipboard_.empty())
        return;
    auto& track = lane->itemWrapper().getItem();
    auto* project = track.getProject();
    if (project == nullptr)
        return;
    const bool single = !didCopyTrack_ && clipboard_.size() == 1;
    if (!didCopyTrack_ && !single)
        return;
    auto* play = transport();
    const auto cursor = play != nullptr ? play->getPositionInFrames() : std::int64_t{0};
    project->getUndoManager()->beginNewTransaction("Paste Clip");
    for (const auto& wrapper : clipboard_) {
        auto copy = project->createCopyItem(wrapper->getItem());
        if (single) {
            const auto& source = wrapper->getItem();
            const auto length = static_cast<juce::int64>(property(source, Ids::playEndSample)) -
                                static_cast<juce::int64>(property(source, Ids::playStartSample));
            // Keeps the length and moves the clip to the cursor: a source from 3000 to 8000 pasted
            // at 20000 plays until 25000. The copy is not in a track yet, so these writes need no
            // undo; PunchClipAction then lays it in.
            copy.getNode().setProperty(Ids::playStartSample, static_cast<juce::int64>(cursor), nullptr);
            copy.getNode().setProperty(Ids::playEndSample, static_cast<juce::int64>(cursor) + length, nullptr);
        }
        Vorn::DAW::Actions::PunchClipAction(copy, track).perform();
    }
}

void TimeLineTracksViewController::menuDelete()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    auto item = clip->clipItem();
    beginTransaction(item, "Delete Clip");
    Vorn::DAW::Actions::DeleteClipAction(item).perform();
}

// For the drums row the request goes to the main controller. For an audio row the lane stays and
// only its children are removed, in one transaction.
void TimeLineTracksViewController::menuDeleteTrack()
{
    const int row = getSelectedTrack();
    if (row == 0) {
        if (main_ != nullptr && laneAt(0) != nullptr)
            main_->drumsOnEraseCommandSent();
        return;
    }
    auto* lane = audioLaneAt(row);
    if (lane == nullptr)
        return;
    auto track = lane->itemWrapper().getItem();
    if (track.getNumChildren() == 0)
        return;
    beginTransaction(track, "Delete All Clips");
    // Goes backwards because a removal shifts the later children down. Going forwards over three
    // children, removing index 0 would move the second one there and the loop would skip it.
    for (int i = track.getNumChildren() - 1; i >= 0; --i)
        track.getChild(i).removeItemFromProject(true);
    track.getNode().setProperty(Ids::edited, true, undoOf(track));
}

// Writes a normalized copy next to the take and returns it, or nothing on failure. A take named
// loop.wav gives loop_Norm.wav, and normalizing that one gives loop_Norm_Norm.wav, so the source
// is never overwritten.
std::optional<juce::File> TimeLineTracksViewController::writeNormalizedTake(AudioClip& clip) const
{
    auto* project = clip.clipItem().getProject();
    const auto name = clip.clipItem().getNode()[Ids::audioFile].toString();
    if (project == nullptr || name.isEmpty())
        return std::nullopt;
    const auto folder = project->getAudioDir();
    const auto source = folder.getChildFile(name);
    const auto destination = folder.getChildFile(source.getFileNameWithoutExtension() + "_Norm.wav");
    // Written beside the destination first, so a failed write leaves an older copy alone and
    // a stale copy is never taken for the new one.
    const auto partial = folder.getChildFile(source.getFileNameWithoutExtension() + "_Norm.partial.wav");
    // Removes what an earlier run may have left, since an old partial file of the right length
    // would pass the check below.
    partial.deleteFile();
    Vorn::DAW::Audio::WaveNormalizer(source.getFullPathName(), partial.getFullPathName()).process(true);
    const auto length = lengthOf(source);
    // Success is judged by the result: the source must be readable and the new file equally long.
    // The move comes last in the condition, so the destination is touched only after both checks
    // pass.
    if (length < 0 || lengthOf(partial) != length || !partial.moveFileTo(destination)) {
        partial.deleteFile();
        return std::nullopt;
    }
    return destination;
}

void TimeLineTracksViewController::menuNorm()
{
    auto* clip = editableClip();
    if (clip == nullptr)
        return;
    auto item = clip->clipItem();
    setClipboard({item}, didCopyTrack_);
    // The file is written before the transaction opens, so a failure leaves the project and its
    // undo history unchanged.
    const auto normalized = writeNormalizedTake(*clip);
    if (!normalized) {
        if (IAppServices::hasShared())
            IAppServices::shared().alerts().showWithMessage(kNormalizeFailed);
        return;
    }
    beginTransaction(item, "Normalize Clip");
    auto* undo = undoOf(item);
    // Both the full path and the file name are recorded, so an undo points the clip back at its
    // earlier take, which is still on disk.
    item.getNode().setProperty(Ids::fullAudioFile, normalized->getFullPathName(), undo);
    item.getNode().setProperty(Ids::audioFile, normalized->getFileName(), undo);
    const KeptClipId kept(item);
    // The clip is moved to its own track and its own start, which lays it again with the new file
    // without changing its place.
    Vorn::DAW::Actions::MoveClipAction(item.getParent(), item, property(item, Ids::playStartSample), false, true)
        .perform();
}

void TimeLineTracksViewController::menuSplit()
{
    auto* clip = editableClip();
    auto* play = transport();
    if (clip == nullptr || play == nullptr)
        return;
    auto item = clip->clipItem();
    const auto position = static_cast<double>(play->getPositionInFrames());
    // The cursor must lie strictly inside the clip, as a cut on an edge would leave one part
    // empty. A clip from 1000 to 5000 splits at 3000 but not at 1000 or 5000.
    if (!(property(item, Ids::playStartSample) < position && position < property(item, Ids::playEndSample)))
        return;
    beginTransaction(item, "Split Clip");
    Vorn::DAW::Actions::CutClipAction(item, position).perform();
}

// ---- the engine

Vorn::DAW::Engine* TimeLineTracksViewController::engine() const
{
    // Looked up on each call and not stored, so callers have to expect null whenever the shared
    // clips service or its engine is absent.
    return IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
}

Vorn::DAW::Transport* TimeLineTracksViewController::transport() const
{
    auto* studio = engine();
    return studio != nullptr ? studio->getTransport() : nullptr;
}

bool TimeLineTracksViewController::transportPlaying() const
{
    auto* play = transport();
    // Without an engine or transport this is false, so the checks that refuse edits during
    // playback let them through.
    return play != nullptr && play->isPlaying();
}
