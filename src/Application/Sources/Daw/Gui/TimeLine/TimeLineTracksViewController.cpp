#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"

#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/Canvas.h"
#include "Platform/UI/Drawing/Path.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;
using Item = Vorn::DAW::Project::Item;

namespace {

constexpr int kDrumChannelType = 19;
constexpr int kAudioChannelType = 9;

// The red rectangle that grows behind the play cursor while a take records, with a thin
// light grey border.
class RecordingRectangle final : public View {
public:
    void drawOverSubviews(Canvas& canvas) override
    {
        const auto& b = bounds();
        Path outline;
        outline.addRect({b.origin.x + 0.5f, b.origin.y + 0.5f, b.width() - 1, b.height() - 1});
        canvas.strokePath(outline, Color::white(2.0f / 3.0f), 1);
    }
};

} // namespace

TimeLineTracksViewController::TimeLineTracksViewController(ITimeLineViewController& studio, TimeLineManager& timeLine)
    : studio_(studio), timeLine_(timeLine)
{
    registerMenuActions();
}

TimeLineTracksViewController::~TimeLineTracksViewController() { releaseLanes(); }

void TimeLineTracksViewController::releaseLanes()
{
    // A lane or clip view still shown elsewhere no longer reaches this controller.
    for (const auto& lane : audioLanes_) {
        lane->setContainer(nullptr);
        for (const auto& clip : lane->clips())
            clip->setDelegate(nullptr);
        lane->removeFromSuperview();
    }
    audioLanes_.clear();
    if (drumsTrack_) {
        drumsTrack_->setContainer(nullptr);
        drumsTrack_->setStudio(nullptr);
        drumsTrack_->removeFromSuperview();
        drumsTrack_.reset();
    }
    selectedClips_.clear();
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
    selectedTrackLayer_ = View::make({0, 0, width, trackHeight_});
    selectedTrackLayer_->setBackgroundColor(Color::rgba(1.0f, 0.9529f, 0.1020f, 0.25f));
    selectedTrackLayer_->setAutoresizingMask(kFlexibleWidth);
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
    return audioLanes_[static_cast<std::size_t>(row - 1)].get();
}

int TimeLineTracksViewController::lastRow() const { return static_cast<int>(audioLanes_.size()); }

void TimeLineTracksViewController::layOutLane(View& lane, int row)
{
    const auto frame = lane.frame();
    lane.setFrame({frame.origin.x, rowTop(row), frame.size.width, trackHeight_});
}

void TimeLineTracksViewController::addAudioLane(const Item& track, int index)
{
    auto lane = TimeLineTrack::make(track, timeLine_, {0, rowTop(index + 1), 200, trackHeight_});
    lane->setAutoresizingMask(kFlexibleWidth);
    lane->clipsColors = TimeLineLookAndFeel::getColorsForTrack(index);
    lane->selectedBorderColor = TimeLineLookAndFeel::getBorderColorForTrack(index);
    lane->setContainer(this);
    lane->parentScrollView = timeLine_.timeLineScrollView();
    view()->addSubview(lane);
    audioLanes_.push_back(lane);
    lane->createClips();
}

void TimeLineTracksViewController::createTracks()
{
    releaseLanes();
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
    selectTrack(selected);
}

float TimeLineTracksViewController::getTotalTracksHeight() const
{
    for (int row = lastRow(); row >= 0; --row)
        if (laneAt(row) != nullptr)
            return rowTop(row + 1);
    return 0;
}

int TimeLineTracksViewController::getTrackByY(float y) const
{
    if (audioLanes_.empty())
        return 0;
    const int row = static_cast<int>(std::floor(y / trackHeight_));
    return std::clamp(row, 1, lastRow());
}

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
    const float y = selectedTrackLayer_->frame().midY();
    for (int row = 0; row <= lastRow(); ++row)
        if (const auto* lane = laneAt(row); lane != nullptr && lane->frame().minY() <= y && y < lane->frame().maxY())
            return row;
    return -1;
}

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

void TimeLineTracksViewController::clipSelectionChanged(bool selected, AudioClip& clip)
{
    auto shared = std::static_pointer_cast<AudioClip>(clip.shared_from_this());
    if (selected) {
        if (auto lane = clip.superview()) {
            lane->bringSubviewToFront(shared);
            const auto frame = lane->convertRectTo(lane->bounds(), view().get());
            updateSelectedTrackLayer({frame.origin.x, frame.origin.y + frame.size.height / 2});
        }
        deselectAllClips();
        selectedClips_.push_back(shared);
        if (auto* project = clip.clipItem().getProject())
            project->setLastSelectedClip(clip.clipItem());
        timeLine_.setDisableAutoScroll(true);
        studio_.trackSelectionChanged();
    } else {
        std::erase(selectedClips_, shared);
    }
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
        start = std::max(start, static_cast<float>(std::min(left, right)));
        end = std::min(end, static_cast<float>(std::max(left, right)));
    }
    const float x0 = timeLine_.getXBySample(start);
    const float x1 = timeLine_.getXBySample(end);
    recordingClip_->setFrame({x0, rowTop(getArmedTrack()), x1 - x0, trackHeight_ - 1});
    recordingClip_->setHidden(end < start || getArmedTrack() < 0);
    if (!recordingClip_->isHidden())
        view()->bringSubviewToFront(recordingClip_);
}

void TimeLineTracksViewController::scrolled()
{
    const auto scroll = timeLine_.timeLineScrollView();
    const int offset = scroll != nullptr ? static_cast<int>(scroll->contentOffset().x) : 0;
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

// ---- the engine

Vorn::DAW::Engine* TimeLineTracksViewController::engine() const
{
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
    return play != nullptr && play->isPlaying();
}
