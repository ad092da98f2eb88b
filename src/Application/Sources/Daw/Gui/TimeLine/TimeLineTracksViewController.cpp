#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"

#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Daw/Gui/TimeLine/AudioClip.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTrack.h"
#include "DAW/Engine.h"

using namespace Platform::UI;

TimeLineTracksViewController::TimeLineTracksViewController(ITimeLineViewController& studio, TimeLineManager& timeLine)
    : studio_(studio), timeLine_(timeLine)
{
}

TimeLineTracksViewController::~TimeLineTracksViewController() = default;

void TimeLineTracksViewController::viewDidLoad() {}
void TimeLineTracksViewController::viewDidAppear(bool /*animated*/) { rebuildTracks(); }

void TimeLineTracksViewController::setTracksHeight(float height) { trackHeight_ = height; }
void TimeLineTracksViewController::createTracks() {}
void TimeLineTracksViewController::rebuildTracks() {}
void TimeLineTracksViewController::rebuildDrumClips() {}
float TimeLineTracksViewController::getTotalTracksHeight() const { return 0; }
int TimeLineTracksViewController::getTrackByY(float /*y*/) const { return 0; }
View* TimeLineTracksViewController::laneAt(int /*row*/) const { return nullptr; }
TimeLineTrack* TimeLineTracksViewController::audioLaneAt(int /*row*/) const { return nullptr; }
int TimeLineTracksViewController::getArmedTrack() const { return -1; }

void TimeLineTracksViewController::selectTrack(int /*row*/) {}
int TimeLineTracksViewController::getSelectedTrack() const { return 0; }
void TimeLineTracksViewController::updateSelectedTrackLayer(Point /*inView*/) {}
void TimeLineTracksViewController::deselectAllClips() {}
AudioClip* TimeLineTracksViewController::selectedClip() const { return nullptr; }

void TimeLineTracksViewController::updateRecordingClip() {}
void TimeLineTracksViewController::scrolled() {}
void TimeLineTracksViewController::pinchGestureStarted() {}
void TimeLineTracksViewController::pinchGestureFinished() {}

void TimeLineTracksViewController::clipSelectionChanged(bool /*selected*/, AudioClip& /*clip*/) {}
void TimeLineTracksViewController::displayMenuForClip(AudioClip& /*clip*/, Point /*at*/) {}
void TimeLineTracksViewController::handleDrag(GestureRecognizer& /*pan*/, AudioClip& /*clip*/) {}
void TimeLineTracksViewController::handleResizeLeft(GestureRecognizer& /*pan*/, AudioClip& /*clip*/) {}
void TimeLineTracksViewController::handleResizeRight(GestureRecognizer& /*pan*/, AudioClip& /*clip*/) {}

void TimeLineTracksViewController::displayActionsPopover(Point /*inView*/) {}
bool TimeLineTracksViewController::canPerformAction(const std::string& /*selector*/) const { return false; }
void TimeLineTracksViewController::menuCut() {}
void TimeLineTracksViewController::menuCopy() {}
void TimeLineTracksViewController::menuCopyTrack() {}
void TimeLineTracksViewController::menuPaste() {}
void TimeLineTracksViewController::menuDelete() {}
void TimeLineTracksViewController::menuDeleteTrack() {}
void TimeLineTracksViewController::menuNorm() {}
void TimeLineTracksViewController::menuSplit() {}

Vorn::DAW::Engine* TimeLineTracksViewController::engine() const
{
    return IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
}

bool TimeLineTracksViewController::transportPlaying() const
{
    auto* studio = engine();
    return studio != nullptr && studio->getTransport() != nullptr && studio->getTransport()->isPlaying();
}
