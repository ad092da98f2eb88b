// The moving half of the studio screen: zoom, scrolling, the playhead and its auto-scroll,
// the project's growth, the navigator's place and the channel strip's flap.

#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineMotion.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IStudioClips.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/PinchGestureRecognizer.h"
#include "Platform/UI/Views/Animator.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;
namespace Motion = TimeLineMotion;

namespace {

// Looked up afresh on each call, so no item is kept from a project that has since been replaced.
// Without a studio, an engine or a project the result is an empty item, which callers must test
// with isValid() before touching its node.
Vorn::DAW::Project::Item playlistItem()
{
    auto* studio = IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
    auto* project = studio != nullptr ? studio->getProject() : nullptr;
    return project != nullptr ? project->getMainGroup().findItemWithName("Playlist") : Vorn::DAW::Project::Item{};
}

void setX(View& view, float x)
{
    auto frame = view.frame();
    frame.origin.x = x;
    view.setFrame(frame);
}

// A negative width becomes 0, which can happen when the strip, headers and wood together take more
// than the view has. The vertical place and the height stay as they are.
void setXAndWidth(View& view, float x, float width)
{
    auto frame = view.frame();
    view.setFrame({x, frame.origin.y, std::max(0.0f, width), frame.height()});
}

void setHeight(View& view, float height)
{
    auto frame = view.frame();
    view.setFrame({frame.origin.x, frame.origin.y, frame.width(), std::max(0.0f, height)});
}

} // namespace

// The window's orientation decides. Before the view is loaded or put in a window there is nothing
// to ask, so a tablet answers landscape and a phone portrait.
bool TimeLineViewController::landscape()
{
    if (auto* window = isViewLoaded() ? view()->window() : nullptr)
        return isLandscape(window->orientation());
    return tablet();
}

// ---- scrolling

void TimeLineViewController::scrollViewWillBeginDragging()
{
    // A drag takes over from a pinch, so scrollViewDidScroll redraws the grid again. The manager's
    // flag outlasts dragging_, which falls when the finger lifts: a playing project therefore does
    // not pull the view back from where the user left it.
    pinching_ = false;
    dragging_ = true;
    timeLine_.setDisableAutoScroll(true);
}

void TimeLineViewController::scrollViewDidEndDragging() { dragging_ = false; }

// Brings everything that depends on the horizontal offset in step with the scroll view. Rotation
// and a changed project length also call it directly as a plain refresh, so it must not assume
// that the offset really moved.
void TimeLineViewController::scrollViewDidScroll()
{
    if (!tracksScrollView_)
        return;
    // An overscroll to the left gives a negative offset; ruler and grid then stay at 0.
    const float x = std::max(0.0f, tracksScrollView_->contentOffset().x);
    ruler_->setVisibleX(x);
    ruler_->updateView();
    ruler_->updateLoopPosition();
    grid_->setVisibleX(x);
    // During a pinch zoomStep redraws the grid itself once the new width is set, so drawing it
    // here as well would be repeated work at a passing offset.
    if (!pinching_)
        grid_->updateView();
    tracksContainer_->scrolled();
    if (!tablet())
        navigator_->updateSelection();
    // Comes after setVisibleX, because the playhead is placed relative to the ruler's visible
    // start.
    updateCursorPosition();
}

// ---- zoom

void TimeLineViewController::scrollViewWillBeginZooming()
{
    // Remembers what a zoom must hold still: the vertical offset, and the sample under the
    // fingers. The sample is kept rather than the x because x changes with each zoom step while
    // the sample does not.
    lastYOffset_ = tracksScrollView_->contentOffset().y;
    const auto pinch = tracksScrollView_->pinchGestureRecognizer().locationInView(tracksScrollView_.get());
    pinchPointInSamples_ = timeLine_.getSampleByX(pinch.x);
    tracksContainer_->pinchGestureStarted();
    pinching_ = true;
    timeLine_.setDisableAutoScroll(true);
}

// The scroll view reports its scale since the last reset, whereas zoomStep wants the change since
// the last report. Scales of 1.2 and then 1.5 give factors of 1.2 and 1.25. A report caused by
// resetPlatformZoom is ignored: going from 1.5 back to 1 would otherwise apply 0.67 and undo the
// pinch.
void TimeLineViewController::scrollViewDidZoom()
{
    if (resettingZoom_ || !tracksScrollView_)
        return;
    const float platform = tracksScrollView_->zoomScale();
    const float factor = platformZoom_ > 0 ? platform / platformZoom_ : 1;
    platformZoom_ = platform;
    zoomStep(factor);
}

// Applies one zoom factor by laying the content out at a new width instead of leaving it scaled.
// The width is derived from the original frame and the total zoomScale_, not from the current
// frame, so rounding does not pile up over many steps.
void TimeLineViewController::zoomStep(float factor)
{
    auto& scroll = *tracksScrollView_;
    zoomScale_ = Motion::zoomAfterStep(zoomScale_, factor);
    const float viewWidth = scroll.bounds().width();
    const float width = Motion::zoomedWidth(zoomViewOriginalFrame_.width(), zoomScale_, viewWidth);
    auto content = tracksContainer_->view();
    // The transform is cleared first, since a frame set on a view that is still scaled would not
    // give the intended size.
    content->setTransform(AffineTransform{});
    content->setFrame(
        {zoomViewOriginalFrame_.origin.x, zoomViewOriginalFrame_.origin.y, width, zoomViewOriginalFrame_.height()});
    scroll.setContentSize({width, tracksContainer_->getTotalTracksHeight()});
    scroll.setContentOffset({std::max(0.0f, offsetRatio_ * width), lastYOffset_});
    ruler_->setVisibleWidth(width);
    grid_->setVisibleWidth(width);
    // Only a real pinch has fingers to anchor to. The remembered sample's x at the new width is
    // compared with where the fingers are now, and the offset is corrected so that the same music
    // stays under them. A zoom set by code skips this.
    if (pinching_) {
        const float pinchX = scroll.pinchGestureRecognizer().locationInView(&scroll).x;
        const float x = Motion::offsetKeepingPinch(timeLine_.getXBySample(pinchPointInSamples_), pinchX,
                                                   scroll.contentOffset().x, width, viewWidth);
        scroll.setContentOffset({x, scroll.contentOffset().y});
    }
    ruler_->updateView();
    ruler_->updateLoopPosition();
    grid_->updateView();
    // Must follow setContentSize above, because it copies the scroll view's content size onto the
    // tracks' view before rebuilding the tracks.
    updateTracksSizes();
    tracksContainer_->updateRecordingClip();
}

// Hands the zoom over from the scroll view to the layout. The content's frame is saved before the
// scale returns to 1 and put back afterwards, so the tracks keep their zoomed size. platformZoom_
// must return to 1 together with the scroll view's scale, or the first factor of the next pinch
// would be wrong.
void TimeLineViewController::resetPlatformZoom()
{
    resettingZoom_ = true;
    const auto content = tracksContainer_->view()->frame();
    tracksScrollView_->setZoomScale(1);
    resettingZoom_ = false;
    platformZoom_ = 1;
    tracksContainer_->view()->setTransform(AffineTransform{});
    tracksContainer_->view()->setFrame(content);
    tracksScrollView_->setContentSize({content.width(), tracksContainer_->getTotalTracksHeight()});
}

void TimeLineViewController::scrollViewDidEndZooming()
{
    // Done while pinching_ is still true, so that a scroll callback set off by the reset does not
    // redraw the grid.
    resetPlatformZoom();
    tracksContainer_->pinchGestureFinished();
    navigator_->updateSelection();
    pinching_ = false;
}

void TimeLineViewController::updateSizeAndDisplay()
{
    if (!isViewLoaded())
        return;
    // Both scales start from 1, so when the scroll view reports the preferred zoom below,
    // scrollViewDidZoom passes exactly that value on as the factor. The vertical offset is saved
    // because zoomStep restores it.
    zoomScale_ = 1;
    offsetRatio_ = 0;
    lastYOffset_ = tracksScrollView_->contentOffset().y;
    platformZoom_ = 1;
    tracksScrollView_->setZoomScale(TimeLineLookAndFeel::preferredInitialZoom(device_));
    resetPlatformZoom();
    // Read only after the reset, which has set the content size from the laid-out frame. Ruler and
    // grid must share this width with the tracks to stay aligned with them.
    const float width = tracksScrollView_->contentSize().width;
    ruler_->setVisibleWidth(width);
    grid_->setVisibleWidth(width);
    ruler_->updateView();
    ruler_->updateLoopPosition();
    grid_->updateView();
    updateTracksSizes();
    navigator_->createSnapshot();
    navigator_->updateTracks();
    setHeight(*stripView_, view()->bounds().height());
}

// The scroll view's content size is the source here and the tracks' view follows it, so callers
// that change the width set the content size first.
void TimeLineViewController::updateTracksSizes()
{
    if (!isViewLoaded())
        return;
    auto content = tracksContainer_->view();
    const auto size = tracksScrollView_->contentSize();
    content->setFrame({content->frame().origin.x, content->frame().origin.y, size.width, size.height});
    tracksContainer_->rebuildTracks();
}

// ---- the playhead

void TimeLineViewController::updateCursorPosition()
{
    auto* shown = transport();
    if (!isViewLoaded() || shown == nullptr)
        return;
    // Truncated to a whole point: 123.7 is drawn at 123. scrollToCursor rounds the same way, so
    // both agree on where the playhead is.
    const float x = std::trunc(timeLine_.getXBySample(static_cast<float>(shown->getPositionInFrames())));
    ruler_->indicator()->setFrame(
        Motion::indicatorFrame(x, ruler_->visibleX(), sizes_.R, tracksScrollView_->bounds().height(), tablet()));
}

// The order matters: the indicator is moved first, since both the auto-scroll and the growth test
// read its centre. A stopped transport gets only the redrawn playhead.
void TimeLineViewController::updateCursorAndScrollViewPosition()
{
    updateCursorPosition();
    auto* shown = transport();
    if (shown == nullptr || !shown->isPlaying() || !isViewLoaded())
        return;
    autoScrollAroundCursor();
    const float end = tracksContainer_->view()->frame().width();
    // The centre is relative to the visible part, so the offset is added to compare it with the
    // content's end. With content 1000 points wide scrolled to 700, an indicator at 265 stands at
    // 965, past 960, and the length is checked.
    if (ruler_->indicator()->center().x + tracksScrollView_->contentOffset().x >= end - kGrowthMargin)
        checkPlaybackPosition();
}

// Three things hold the view still: a pinch, a finger dragging, and the manager's flag, which
// stays set after either has ended. No offset comes back when the playhead needs no scrolling.
void TimeLineViewController::autoScrollAroundCursor()
{
    if (pinching_ || dragging_ || timeLine_.disableAutoScroll() || !isViewLoaded())
        return;
    const auto offset =
        Motion::autoScrollOffset(ruler_->indicator()->center().x, ruler_->visibleX(),
                                 tracksScrollView_->bounds().width(), tracksScrollView_->contentSize().width);
    if (offset)
        tracksScrollView_->setContentOffset({*offset, tracksScrollView_->contentOffset().y});
}

// Puts the playhead at the left edge of the view. Unlike the auto-scroll it ignores the flags and
// works while stopped, because it is an explicit request.
void TimeLineViewController::scrollToCursor()
{
    auto* shown = transport();
    if (shown == nullptr || !isViewLoaded())
        return;
    const float x = std::trunc(timeLine_.getXBySample(static_cast<float>(shown->getPositionInFrames())));
    tracksScrollView_->setContentOffset({x, tracksScrollView_->contentOffset().y});
}

void TimeLineViewController::checkPlaybackPosition()
{
    auto* shown = transport();
    auto list = playlistItem();
    if (shown == nullptr || !list.isValid())
        return;
    const int tenths = static_cast<int>(list.getNode().getProperty(Ids::projectLength, 0));
    // A value comes back only when the project has to grow. It is written to both the project and
    // the transport, which must agree on the length; checkProjectLength then reads it from the
    // project and brings the timeline up to date.
    if (const auto grown = Motion::grownProjectLength(shown->getPositionInFrames(), tenths, shown->getSampleRate())) {
        list.getNode().setProperty(Ids::projectLength, *grown, nullptr);
        shown->setProjectLength(*grown);
    }
    checkProjectLength();
}

void TimeLineViewController::checkProjectLength()
{
    auto list = playlistItem();
    if (!list.isValid())
        return;
    const double tenths = static_cast<double>(list.getNode().getProperty(Ids::projectLength, 0));
    // A project of no length keeps the timeline it has.
    if (!(tenths > 0) || !std::isfinite(tenths))
        return;
    // Tenths of a second become seconds, so 605 gives 60.5. An unchanged duration returns below,
    // which keeps the repeated checks near the project's end from rebuilding anything.
    const auto duration = static_cast<float>(tenths / 10);
    if (duration == timeLine_.projectDuration())
        return;
    // Set before the view test, so the manager has the right duration even when no views are
    // loaded to show it.
    timeLine_.setProjectDuration(duration);
    if (!isViewLoaded())
        return;
    scrollViewDidScroll();
    navigator_->createSnapshot();
    tracksContainer_->scrolled();
    tracksContainer_->pinchGestureFinished();
}

void TimeLineViewController::handleRulerTap(float rulerX)
{
    auto* shown = transport();
    if (shown == nullptr || shown->isRecording() || !isViewLoaded())
        return;
    // The tap is measured in the visible ruler: at 120 with the ruler scrolled to 300 it means 420
    // in the content. A snapped sample before the start becomes 0. Only the transport is moved
    // here; the next playhead update draws it.
    const float sample = std::max(0.0f, timeLine_.getSnappedSampleByX(rulerX + ruler_->visibleX()));
    shown->setPositionInFrames(static_cast<int>(sample));
}

// Moves the playhead with the finger, in grid steps. It is refused while recording, and a playing
// transport is stopped at the start and not restarted.
void TimeLineViewController::handleIndicatorDrag(GestureRecognizer& gesture)
{
    auto* shown = transport();
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&gesture);
    if (shown == nullptr || shown->isRecording() || pan == nullptr || !isViewLoaded())
        return;
    auto& indicator = *ruler_->indicator();
    const auto state = gesture.state();
    if (state == GestureState::Began) {
        timeLine_.setDisableAutoScroll(true);
        if (shown->isPlaying())
            shown->stop();
        // Pan translation counts from the start of the drag, so the starting centre has to stay
        // fixed; adding it to the current centre would count the movement repeatedly. The timer is
        // stopped so that its ticks do not draw the indicator back at the old position.
        indicatorPanStartX_ = indicator.center().x;
        toggleTimer(false);
    }
    const float moved = pan->translationInView(ruler_.get()).x;
    // Visible x is turned into content x, then into a sample. A start of 200, a move of 30 and a
    // ruler scrolled to 500 give 730; if the snapped sample lies at 740, the indicator is centred
    // at 240.
    const float sample = std::max(0.0f, timeLine_.getSampleByX(indicatorPanStartX_ + moved + ruler_->visibleX()));
    const float snapped = std::max(0.0f, timeLine_.getSnappedSample(sample));
    indicator.setCenter({timeLine_.getXBySample(snapped) - ruler_->visibleX(), indicator.center().y});
    if (state == GestureState::Changed || state == GestureState::Ended) {
        // From here on the transport holds the dragged position, so the timer may run again: its
        // ticks now draw the playhead where the finger put it.
        shown->setPositionInFrames(static_cast<int>(snapped));
        if (!timer_.isRunning())
            toggleTimer(true);
    }
}

// ---- the navigator's place

void TimeLineViewController::updateNavigatorVisibility(bool animated)
{
    if (!isViewLoaded())
        return;
    auto navigatorView = navigator_->view();
    // In landscape the navigator is parked directly below the tracks and nothing is resized, so
    // the tracks' height must already be right when this is called.
    if (landscape()) {
        const auto tracks = tracksScrollView_->frame();
        auto frame = navigatorView->frame();
        navigatorView->setFrame({frame.origin.x, tracks.maxY(), frame.width(), frame.height()});
        return;
    }
    const bool hidden = timeLine_.isNavigatorHidden();
    // A hidden navigator gives its strip to the tracks. With a view of 568, a ruler of 30, a
    // navigator of 50 and a margin of 10, the tracks get 478 points, or 528 when it is hidden.
    const float height = view()->bounds().height() - sizes_.R - (hidden ? 0 : sizes_.N) - sizes_.M;
    auto changes = [this, height, hidden, navigatorView] {
        setHeight(*tracksScrollView_, height);
        setHeight(*grid_, height);
        setHeight(*gridBackgroundImage_, height);
        auto frame = navigatorView->frame();
        navigatorView->setFrame(
            {frame.origin.x, tracksScrollView_->frame().origin.y + height, frame.width(), frame.height()});
        grid_->updateView();
        // On this device the lanes themselves change height too, so the content size has to be set
        // again from the new total.
        if (device_.fourInch) {
            tracksContainer_->setTracksHeight(hidden ? 75 : 65);
            tracksScrollView_->setContentSize(
                {tracksScrollView_->contentSize().width, tracksContainer_->getTotalTracksHeight()});
        }
    };
    // May run after the animation, when the views could have been unloaded, hence the second test.
    // The horizontal scroll indicator appears only when the navigator is not there to show the
    // position.
    auto done = [this, hidden](bool) {
        if (!isViewLoaded())
            return;
        setContainerHeight(tracksContainer_->getTotalTracksHeight());
        tracksScrollView_->setShowsHorizontalScrollIndicator(hidden);
    };
    if (animated) {
        Animator::animate(kFlapSeconds, changes, done);
    } else {
        changes();
        done(true);
    }
}

// ---- the phone's rotation

void TimeLineViewController::willRotateToInterfaceOrientation(InterfaceOrientation, double)
{
    // Any scrolling stops where it is.
    if (!tablet() && isViewLoaded())
        tracksScrollView_->setContentOffset(tracksScrollView_->contentOffset());
}

void TimeLineViewController::didRotateFromInterfaceOrientation(InterfaceOrientation)
{
    if (tablet() || !isViewLoaded())
        return;
    auto& scroll = *tracksScrollView_;
    const auto& bounds = view()->bounds();
    const bool turnedLandscape = landscape();
    const bool navigatorShown = !timeLine_.isNavigatorHidden();
    // In landscape this height stands. In portrait updateNavigatorVisibility sets it again below
    // with the bottom margin taken off.
    const float tracksHeight = turnedLandscape ? bounds.height() - sizes_.R - kLandscapeBarHeight
                                               : bounds.height() - sizes_.R - (navigatorShown ? sizes_.N : 0);
    scroll.setShowsHorizontalScrollIndicator(turnedLandscape || !navigatorShown);
    // Turned, the content may be narrower than the wider view: back to the initial zoom.
    if (scroll.contentSize().width < scroll.bounds().width())
        updateSizeAndDisplay();
    setHeight(scroll, tracksHeight);
    setHeight(*grid_, tracksHeight);
    setHeight(*gridBackgroundImage_, tracksHeight);
    // After the heights, because its landscape branch reads the bottom edge of the tracks' frame
    // to place the navigator.
    updateNavigatorVisibility(false);
    scrollViewDidScroll();
    updateTracksSizes();
    updateChannelStrip();
    navigator_->updateTracks();
}

// ---- the channel strip's flap

bool TimeLineViewController::isStripVisible() const
{
    // Views not loaded yet start with the strip open.
    return !flapView_ || flapView_->center().x > 40;
}

// Flap and strip get separate resting places, given as centres. With Wd at 0 and S at 80, open
// puts the flap at 89 and the strip at 40, closed puts them at 9 and -40, and hidden puts the flap
// at -9.
void TimeLineViewController::moveFlap(FlapPosition to, FlapMove by)
{
    if (!isViewLoaded())
        return;
    const auto& z = sizes_;
    float flap = 0, strip = 0;
    switch (to) {
    case FlapPosition::Open:
        flap = z.Wd + z.S + 9;
        strip = z.Wd + z.S / 2;
        break;
    case FlapPosition::Closed:
        flap = z.Wd + 9;
        strip = by == FlapMove::EdgeSwipe ? -z.S / 2 : z.Wd - z.S / 2;
        break;
    case FlapPosition::Hidden:
        flap = z.Wd - 9;
        strip = by == FlapMove::Tap ? z.Wd - z.S / 2 - 9 : -(z.Wd + z.S / 2 + 9);
        break;
    }
    // Only opening, and closing by a drag, change the room the tracks have. Hiding the flap or
    // bringing it back by an edge swipe leaves the strip closed, so the layout and the transport
    // bar are not touched.
    const bool opens = to == FlapPosition::Open;
    const bool closes = to == FlapPosition::Closed && by == FlapMove::Drag;
    Animator::animate(
        kFlapSeconds,
        [this, flap, strip, opens, closes] {
            flapView_->setCenter({flap, flapView_->center().y});
            stripView_->setCenter({strip, stripView_->center().y});
            if (opens || closes) {
                const float offset = opens ? sizes_.S : 0;
                resizeComponentsToPosition(offset);
                if (transportBar_ != nullptr)
                    transportBar_->updateButtonsPositionsToOffset(offset);
            }
        },
        [this, opens, closes](bool) {
            if (!isViewLoaded() || (!opens && !closes))
                return;
            if (closes) {
                // Closing widens the scroll view. Content of 900 points in a view of 1000 is
                // stretched to 1000 before the tracks, ruler and grid take their widths from it,
                // so that no empty edge remains.
                const float viewWidth = tracksScrollView_->bounds().width();
                if (tracksScrollView_->contentSize().width < viewWidth)
                    tracksScrollView_->setContentSize({viewWidth, tracksContainer_->getTotalTracksHeight()});
            }
            updateTracksSizes();
            tracksContainer_->pinchGestureFinished();
            if (closes) {
                const float width = tracksScrollView_->contentSize().width;
                ruler_->setVisibleWidth(width);
                grid_->setVisibleWidth(width);
                ruler_->updateView();
                grid_->updateView();
            }
        });
}

// Acts only on a closed flap, whose centre is exactly 9 when Wd is 0. With any other Wd the closed
// flap rests elsewhere and a tap does nothing.
void TimeLineViewController::handleFlapTap()
{
    if (flapView_ && flapView_->center().x == 9)
        moveFlap(FlapPosition::Hidden, FlapMove::Tap);
}

// The direction of movement decides, not the distance: each step runs a whole move to a resting
// place instead of following the finger. A velocity of 0 counts as leftward while the drag goes
// on.
void TimeLineViewController::handleFlapDrag(GestureRecognizer& gesture)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&gesture);
    if (pan == nullptr || !isViewLoaded())
        return;
    const float velocity = pan->velocityInView(view().get()).x;
    const bool atNine = flapView_->center().x == 9;
    switch (gesture.state()) {
    case GestureState::Began:
        // Paired with pinchGestureFinished, which moveFlap calls when an opening or closing has
        // finished.
        tracksContainer_->pinchGestureStarted();
        if (velocity < 0 && atNine)
            moveFlap(FlapPosition::Hidden);
        break;
    case GestureState::Changed:
        if (velocity > 0) {
            moveFlap(FlapPosition::Open);
        } else if (!atNine) {
            moveFlap(FlapPosition::Closed);
            // Closing ends the drag.
            gesture.setEnabled(false);
            // Switched on again at once, so that the next drag is recognised.
            gesture.setEnabled(true);
        }
        break;
    case GestureState::Ended:
        if (tablet() && main_ != nullptr)
            main_->displayTipsIfNecessary("StudioPad");
        break;
    case GestureState::Cancelled:
        if (tablet() && main_ != nullptr)
            main_->displayTipsIfNecessary("StudioNoStripPad");
        break;
    default: break;
    }
}

// Waits for the swipe to end and judges by its last velocity: rightward brings the flap out, while
// leftward or standing still hides it again.
void TimeLineViewController::handlePreFlapDrag(GestureRecognizer& gesture)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&gesture);
    if (pan == nullptr || gesture.state() != GestureState::Ended)
        return;
    if (pan->velocityInView(view().get()).x > 0)
        moveFlap(FlapPosition::Closed, FlapMove::EdgeSwipe);
    else
        moveFlap(FlapPosition::Hidden, FlapMove::EdgeSwipe);
}

void TimeLineViewController::resizeComponentsToPosition(float p)
{
    if (!isViewLoaded())
        return;
    const auto& z = sizes_;
    const float x = p + z.H + z.Wd;
    // Wood is taken off on both sides. A view of 1024 with p 100, H 150 and Wd 20 gives x 270 and
    // width 734, so the tracks end at 1004 and leave 20 points for the right wood.
    const float width = view()->bounds().width() - p - z.H - 2 * z.Wd;
    setXAndWidth(*tracksScrollView_, x, width);
    setXAndWidth(*navigator_->view(), x, width);
    setX(*ruler_, x);
    setX(*grid_, x);
    // Ruler and grid are only shifted, while the image behind the grid also takes the new width.
    const auto gridFrame = grid_->frame();
    gridBackgroundImage_->setFrame({x, gridFrame.origin.y, std::max(0.0f, width), gridFrame.height()});
    // After the navigator has its new width, since both its selection and its tracks are drawn to
    // fit it.
    navigator_->updateSelection();
    navigator_->updateTracks();
    if (tablet()) {
        headersBackgroundImage_->setFrame({p + z.Wd, 0, z.H, 678});
        setX(*headersScrollView_, p + z.Wd);
        if (timeDigits_)
            setX(*timeDigits_, p + z.Wd + 20);
        const auto counter = counterBackground_->frame();
        counterBackground_->setFrame({p + z.Wd, -2, counter.width(), counter.height()});
    }
}
