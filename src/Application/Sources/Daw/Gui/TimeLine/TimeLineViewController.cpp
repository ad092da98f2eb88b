/*
 * Builds the studio's timeline screen and keeps it in step with the project, the transport and the
 * timeline manager. viewDidLoad stacks the views, and several build steps find their place by
 * looking up a view added earlier, so their order matters. timeLineVisible(true) fills the lanes
 * from the project when there are none, hands the drum lane to the drum screen and starts the
 * timer that moves the cursor, the recording rectangle and the counter. Tempo and loop changes
 * arrive as delegate calls and go on to the views, the project's playlist node and the recorder.
 * releaseObjects takes back the pointers to this controller that were given out, then drops the
 * views; the next load builds them again.
 */
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"

#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/AudioHeaderViewController.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/ChannelStripContainer.h"
#include "Application/Sources/Daw/Gui/ChannelStrip/DrumsHeaderViewController.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/GridView.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerIndicator.h"
#include "Application/Sources/Daw/Gui/TimeLine/RulerView.h"
#include "Application/Sources/Daw/Gui/TimeLine/StudioCounter.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineDrumsTrack.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineMotion.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineTracksViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TracksScrollView.h"
#include "DAW/Engine.h"
#include "DAW/ProjectIds.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <cmath>

using namespace Platform::UI;
namespace Ids = Vorn::DAW::ProjectIds;

namespace {

// Null while there is no shared clips object, so callers test the result before use. It is looked
// up afresh on each call and not kept.
Vorn::DAW::Engine* studioEngine()
{
    return IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
}

IRecorderMultiTrax* multiTrax()
{
    return IRecorderEngine::hasShared() ? IRecorderEngine::shared().recorderMultiTrax() : nullptr;
}

// The project's "Playlist" item; invalid without a project or without one.
Vorn::DAW::Project::Item playlist()
{
    auto* studio = studioEngine();
    auto* project = studio != nullptr ? studio->getProject() : nullptr;
    // An empty item answers isValid() with false, which is what rebuildFromProject and loopChanged
    // test before they touch the node.
    if (project == nullptr)
        return {};
    return project->getMainGroup().findItemWithName("Playlist");
}

// The project's node types of the drum channel and of an audio track.
constexpr int kDrumChannelType = 19;
// createHeaders passes these to getNodeIdsByType to find the tracks that get a header.
constexpr int kAudioChannelType = 9;

// The main screen as the strips hold it: weakly, through the view controller that it is.
std::weak_ptr<IMainViewController> weakMain(IMainViewController* main)
{
    // A cross-cast from the interface to the view controller base, because that base is what
    // carries the ownership. It gives null for a null pointer and for a main screen that is not a
    // view controller.
    auto* controller = dynamic_cast<ViewController*>(main);
    if (controller == nullptr)
        return {};
    // The lock comes back empty when no shared_ptr owns the controller, and the strips then get an
    // empty weak pointer.
    auto held = controller->weak_from_this().lock();
    if (!held)
        return {};
    // The aliasing constructor shares the controller's ownership but points at its interface part,
    // so the weak pointer made from it expires together with the controller.
    return std::shared_ptr<IMainViewController>(held, main);
}

// Reads a number property and falls back to the given value when the property is missing, infinite
// or not a number, so a damaged project value does not reach the timeline.
double number(const juce::ValueTree& node, const juce::Identifier& name, double otherwise)
{
    const auto value = node.getProperty(name);
    if (value.isVoid())
        return otherwise;
    const double read = static_cast<double>(value);
    return std::isfinite(read) ? read : otherwise;
}

// Drops the fraction, so 44100.9 becomes 44100. Converting a float outside the int range is
// undefined, so the value is first held within plus or minus 2,000,000,000, just inside the int
// limit of 2,147,483,647; infinity and NaN give 0.
int truncatedFrames(float samples)
{
    if (!std::isfinite(samples))
        return 0;
    return static_cast<int>(std::clamp(samples, -2.0e9f, 2.0e9f));
}

std::shared_ptr<ImageView> imageView(const std::string& name, const Rect& frame, unsigned mask)
{
    auto view = ImageView::make(UXImageCache::imageNamed(name));
    view->setFrame(frame);
    view->setAutoresizingMask(mask);
    return view;
}

} // namespace

// Lets the edge swipe start only from touches near the screen's left edge.
class TimeLineViewController::EdgeSwipeFilter final : public GestureRecognizerDelegate {
public:
    explicit EdgeSwipeFilter(TimeLineViewController& owner) : owner_(owner) {}
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override
    {
        // isViewLoaded is asked first so that testing a touch does not itself build the screen.
        return owner_.isViewLoaded() && owner_.edgeSwipeMayStart(touch.locationInView(owner_.view().get()));
    }

private:
    TimeLineViewController& owner_;
};

// The tracks scroll view's delegate: passes its callbacks to the controller.
class TimeLineViewController::ScrollDelegate final : public ScrollViewDelegate {
public:
    explicit ScrollDelegate(TimeLineViewController& owner) : owner_(owner) {}
    void scrollViewDidScroll(ScrollView&) override { owner_.scrollViewDidScroll(); }
    void scrollViewWillBeginDragging(ScrollView&) override { owner_.scrollViewWillBeginDragging(); }
    void scrollViewDidEndDragging(ScrollView&, bool) override { owner_.scrollViewDidEndDragging(); }
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scroll) override
    {
        // Being asked for the zoom view also notes how far the content is scrolled, as a fraction
        // of its width: an offset of 500 in a width of 2000 gives 0.25. A width of 0 would divide
        // by zero, so the last ratio is kept then.
        const float width = scroll.contentSize().width;
        if (width > 0)
            owner_.offsetRatio_ = scroll.contentOffset().x / width;
        return owner_.tracksContainer_ && owner_.tracksContainer_->isViewLoaded() ? owner_.tracksContainer_->view()
                                                                                  : nullptr;
    }
    void scrollViewWillBeginZooming(ScrollView&, View&) override { owner_.scrollViewWillBeginZooming(); }
    void scrollViewDidZoom(ScrollView&) override { owner_.scrollViewDidZoom(); }
    void scrollViewDidEndZooming(ScrollView&, View&, float) override { owner_.scrollViewDidEndZooming(); }

private:
    TimeLineViewController& owner_;
};

// The sizes are filled by position, so the order of these expressions has to match the order of
// the struct's fields. The last one is 45 points on a tablet and 0 elsewhere.
TimeLineViewController::TimeLineViewController(const TimeLineDevice& device, TimeLineManager& timeLine)
    : device_(device), sizes_{TimeLineLookAndFeel::preferredHeadersWidth(device),
                              TimeLineLookAndFeel::preferredRulerHeight(device),
                              TimeLineLookAndFeel::preferredNavigatorHeight(device),
                              TimeLineLookAndFeel::preferredStripWidth(device),
                              TimeLineLookAndFeel::preferredWoodWidth(device),
                              device.isPad() ? 45.0f : 0.0f},
      timeLine_(timeLine)
{
}

// The clean-up runs while the members still exist, so the timeline manager, the scroll view and
// the drum screen lose their links to this screen before it goes.
TimeLineViewController::~TimeLineViewController() { releaseObjects(); }

// Only stores the pointer. The lanes, the channel strip and the freeze helper receive it while the
// view is being built, so it has to be set before the view loads; a later call does not reach
// them.
void TimeLineViewController::setMainViewController(IMainViewController* main) { main_ = main; }

Vorn::DAW::Transport* TimeLineViewController::transport() const
{
    // Asked for on each use, since the engine can be absent; callers handle null.
    auto* studio = studioEngine();
    return studio != nullptr ? studio->getTransport() : nullptr;
}

// ---- building the screen

void TimeLineViewController::viewDidLoad()
{
    auto root = view();
    root->setBackgroundColor(Color::rgba(0, 0, 0));
    root->setClipsToBounds(true);
    dragging_ = pinching_ = false;
    // The starting length is set before this controller becomes the delegate, so a callback from
    // it cannot arrive while the ruler, grid and lanes are still null. A length stored in the
    // project replaces it in rebuildFromProject.
    timeLine_.setProjectDuration(360);
    timeLine_.setDelegate(this);

    const auto& v = root->bounds();
    const auto& z = sizes_;
    // The height is held at 0 or more, so a view too low for the parts above and below the lanes
    // does not produce a negative rectangle.
    const Rect tracks{z.Wd + z.H, z.R, v.width() - z.H - 2 * z.Wd, std::max(0.0f, v.height() - z.R - z.N - z.M)};
    buildBackground(tracks);
    buildTracks(tracks);

    navigator_ =
        std::make_shared<TimeLineNavigatorController>(timeLine_, tablet(), Rect{0, tracks.maxY(), v.width(), z.N});
    navigator_->view()->setAutoresizingMask(kFlexibleWidth | kFlexibleTopMargin);
    navigator_->setDelegate(this);
    // The drum row shows the patterns the drum lane shows.
    navigator_->setDrumPatterns([this] {
        // The drum lane is looked up on each call, so the answer stays right after createTracks
        // has replaced the lanes. No drum lane gives an empty list.
        std::vector<NavigatorDrumPattern> patterns;
        auto* drums = tracksContainer_ ? tracksContainer_->getDrumsTrack() : nullptr;
        if (drums == nullptr || !drums->sequenceScrollView())
            return patterns;
        for (const auto& slot : drums->sequenceScrollView()->slots()) {
            const auto& file = slot.snap ? slot.snap->file() : nullptr;
            // A slot without a snap or file still adds an entry, with a length of 0, so the
            // patterns match the slots one to one.
            patterns.push_back({slot.beatPosition, file ? file->beatsDuration() : 0});
        }
        return patterns;
    });
    root->addSubview(navigator_->view());
    updateNavigatorVisibility(false);

    // The order counts: the strip is placed by looking up the navigator's view, the counter step
    // places the headers by looking up the flap, and the edge swipe below needs the headers'
    // scroll view on a tablet.
    buildFlapAndStrip();
    if (tablet())
        buildCounter();
    // The edge swipe that brings a hidden strip's flap back.
    auto edge = std::make_shared<PanGestureRecognizer>();
    edgeSwipeFilter_ = std::make_shared<EdgeSwipeFilter>(*this);
    edge->setDelegate(edgeSwipeFilter_);
    edge->addAction([this](GestureRecognizer& gesture) { handlePreFlapDrag(gesture); });
    (tablet() ? View::Ptr(headersScrollView_) : View::Ptr(tracksScrollView_))->addGestureRecognizer(edge);
    // Made at the end of loading, which is why startTrackFreeze asks for the view before it uses
    // this object.
    freeze_ = std::make_unique<TrackFreezeOnArm>(*this, main_);
    resizeComponentsToPosition(z.S);
}

void TimeLineViewController::buildBackground(const Rect& tracks)
{
    auto root = view();
    const auto& v = root->bounds();
    const auto& z = sizes_;
    if (tablet()) {
        backgroundImage_ = imageView("iPad_Studio_Background", v, kFlexibleWidth | kFlexibleHeight);
        root->addSubview(backgroundImage_);
        // The wood panels go in early here, under the views added later; buildCounter brings them
        // to the front once those exist.
        woodLeftImage_ =
            imageView("iPad_Studio_WoodLeft", {0, 0, z.Wd, v.height()}, kFlexibleHeight | kFlexibleRightMargin);
        woodRightImage_ = imageView("iPad_Studio_WoodRight", {v.width() - z.Wd, 0, z.Wd, v.height()},
                                    kFlexibleHeight | kFlexibleLeftMargin);
        root->addSubview(woodLeftImage_);
        root->addSubview(woodRightImage_);
    }
    gridBackgroundImage_ = imageView(tablet() ? "iPad_Studio_GridBackground" : "Studio_GridBackground", tracks,
                                     kFlexibleWidth | kFlexibleHeight);
    root->addSubview(gridBackgroundImage_);
    // On a phone the headers background stays null, and buildTracks tests for that before raising
    // it.
    if (tablet()) {
        headersBackgroundImage_ = imageView("iPad_Studio_HeadersBackground", {z.Wd, 0, z.H, 678}, kAutoresizingNone);
        headersBackgroundImage_->setClipsToBounds(true);
        root->addSubview(headersBackgroundImage_);
    }
}

void TimeLineViewController::buildTracks(const Rect& tracks)
{
    auto root = view();
    const auto& z = sizes_;
    grid_ = GridView::make(timeLine_, tracks);
    grid_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    root->addSubview(grid_);

    // The ruler takes its transport by reference, so without an engine it gets the controller's
    // own noTransport_ in its place. The choice is made once, when the view is built.
    auto* shown = transport();
    ruler_ = RulerView::make(timeLine_, shown != nullptr ? *shown : noTransport_, tablet(),
                             {tracks.origin.x, 0, tracks.width(), z.R});
    ruler_->setAutoresizingMask(kFlexibleWidth);
    ruler_->setBackgroundColor(Color::rgba(37 / 255.0f, 0, 0));
    root->addSubview(ruler_);
    // The ruler was added after this picture and would otherwise cover it.
    if (headersBackgroundImage_)
        root->bringSubviewToFront(headersBackgroundImage_);

    tracksScrollView_ = TracksScrollView::make(tracks);
    tracksScrollView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    tracksScrollView_->setBounces(false);
    tracksScrollView_->setShowsHorizontalScrollIndicator(tablet());
    scrollDelegate_ = std::make_shared<ScrollDelegate>(*this);
    tracksScrollView_->setDelegate(scrollDelegate_);
    tracksScrollView_->setContentSize(root->bounds().size);
    tracksScrollView_->setDirectionalLockEnabled(true);
    const auto& below = root->subviews();
    // Inserting at the ruler's own index puts the lanes directly beneath it, so they scroll under
    // the ruler. With grid background, grid and ruler at 0, 1 and 2, the scroll view takes 2 and
    // the ruler moves up to 3.
    root->insertSubview(tracksScrollView_,
                        static_cast<std::size_t>(std::find(below.begin(), below.end(), ruler_) - below.begin()));
    // The timeline manager holds on to this scroll view until releaseObjects withdraws it.
    timeLine_.setTimeLineScrollView(tracksScrollView_);

    tracksContainer_ = std::make_shared<TimeLineTracksViewController>(*this, timeLine_);
    // Set before view() below loads the lanes' view, so the main screen is known by then.
    tracksContainer_->setMainViewController(main_);
    auto content = tracksContainer_->view();
    content->setFrame({0, 0, tracks.width(), tracks.height()});
    tracksScrollView_->addSubview(content);
    // These two are plain back pointers that the scroll view does not own; releaseObjects clears
    // them before the lanes and this controller go.
    tracksScrollView_->container = tracksContainer_.get();
    tracksScrollView_->timeLine = this;
    // Replaces the size set above from the whole root view: the content is now as large as the
    // lanes' view.
    tracksScrollView_->setContentSize(content->frame().size);
    zoomViewOriginalFrame_ = content->frame();
    // The scroll view's own scale is relative to the zoom a pinch started from, so it may
    // go as far as the whole range either way; the zoom itself keeps to its limits.
    tracksScrollView_->setMinimumZoomScale(TimeLineMotion::kMinimumZoom / TimeLineMotion::kMaximumZoom);
    tracksScrollView_->setMaximumZoomScale(TimeLineMotion::kMaximumZoom / TimeLineMotion::kMinimumZoom);
    zoomScale_ = 1;
    platformZoom_ = 1;

    auto tap = std::make_shared<TapGestureRecognizer>();
    // Acting on the ended state alone makes one tap move the position once. The x is measured in
    // the ruler, not in the scrolling lanes.
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            handleRulerTap(gesture.locationInView(ruler_.get()).x);
    });
    ruler_->addGestureRecognizer(tap);
    auto drag = std::make_shared<PanGestureRecognizer>();
    drag->addAction([this](GestureRecognizer& gesture) { handleIndicatorDrag(gesture); });
    ruler_->indicator()->addGestureRecognizer(drag);
}

void TimeLineViewController::buildFlapAndStrip()
{
    auto root = view();
    const auto& v = root->bounds();
    const auto& z = sizes_;
    flapView_ = imageView(tablet() ? "iPad_Studio_ScaleHandle" : "Studio_ScaleHandle", {z.Wd + z.S, 100, 18, 104},
                          kFlexibleTopMargin | kFlexibleBottomMargin);
    // The y of 100 in the frame is provisional. Centring the 104-point handle in a view 768 points
    // high puts its top at 384 - 52 = 332.
    flapView_->setCenter({flapView_->center().x, v.height() / 2});
    flapView_->setUserInteractionEnabled(true);
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->addAction([this](GestureRecognizer& gesture) { handleFlapDrag(gesture); });
    flapView_->addGestureRecognizer(pan);
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            handleFlapTap();
    });
    flapView_->addGestureRecognizer(tap);
    root->addSubview(flapView_);

    // The channel strip of the selected track slides with the flap.
    stripContainer_ =
        std::make_shared<ChannelStripContainer>(ChannelStripViewController::Setup{tablet(), device_.fourInch});
    stripContainer_->setTimeLineViewController(this);
    stripContainer_->setMainViewController(weakMain(main_));
    stripView_ = stripContainer_->view();
    stripView_->setFrame({-z.S, 0, z.S, v.height()});
    stripView_->setBackgroundColor(Color::clear());
    // Overrides the x of the frame set above. Centring the strip half its width to the right of
    // the margin puts its left edge on the margin and its right edge where the flap begins.
    stripView_->setCenter({z.Wd + z.S / 2, stripView_->center().y});
    stripView_->setAutoresizingMask(kFlexibleHeight);
    const auto& below = root->subviews();
    const auto navigatorAt = std::find(below.begin(), below.end(), navigator_->view());
    // One place above the navigator and still below the flap, which was added after it. The
    // navigator's view must already be in the root: otherwise the search ends past the last view
    // and the index is out of range.
    root->insertSubview(stripView_, static_cast<std::size_t>(navigatorAt - below.begin()) + 1);
}

void TimeLineViewController::buildCounter()
{
    auto root = view();
    const auto& z = sizes_;
    headersScrollView_ = ScrollView::make({z.Wd, z.R, z.H, 630});
    const auto& below = root->subviews();
    const auto flapAt = std::find(below.begin(), below.end(), flapView_);
    // Taking the flap's index puts the headers directly beneath the flap and above the strip,
    // which was inserted just under the flap.
    root->insertSubview(headersScrollView_, static_cast<std::size_t>(flapAt - below.begin()));
    counterBackground_ = imageView("iPad_Studio_Counter1", {z.Wd, -2, 138, 53}, kAutoresizingNone);
    root->addSubview(counterBackground_);
    digitsInSeconds_ = false;
    // Comes after the scroll view and the background picture, because it takes its x from the one
    // and changes the image of the other.
    createTimeDigits();
    root->bringSubviewToFront(woodLeftImage_);
    root->bringSubviewToFront(woodRightImage_);
    // With touches turned on, the left wood panel answers the same drag as the flap.
    woodLeftImage_->setUserInteractionEnabled(true);
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->addAction([this](GestureRecognizer& gesture) { handleFlapDrag(gesture); });
    woodLeftImage_->addGestureRecognizer(pan);
}

void TimeLineViewController::viewDidAppear(bool)
{
    // The grid is null after releaseObjects until the view is built again.
    if (grid_)
        grid_->updateView();
}

void TimeLineViewController::didReceiveMemoryWarning()
{
    // Only a screen that is loaded but not on show gives up its views. The loaded test comes first
    // so that asking for the superview does not build the view just to throw it away. Clearing the
    // view lets the next view() call run viewDidLoad again.
    if (isViewLoaded() && !view()->superview()) {
        releaseObjects();
        setView(nullptr);
    }
}

// Runs on a memory warning and again from the destructor, so each step has to cope with parts that
// are already gone.
void TimeLineViewController::releaseObjects()
{
    // Stopped first, because a tick uses the lanes and the ruler that are dropped below.
    timer_.stop();
    // The drum screen may already have gone, hence the weak pointer. If it is alive, it must let
    // go of the drum lane's scroll view that handDrumLaneOver gave it.
    if (const auto drums = drums_.lock())
        drums->setExternalSequenceScrollView(nullptr);
    // The bridge goes back to the recorder before the listener that holds it goes.
    freeze_.reset();
    // Withdrawn only while it is still this screen's own view, so a scroll view registered by
    // someone else stays in place. The delegate below is treated the same way.
    if (tracksScrollView_ && timeLine_.timeLineScrollView() == tracksScrollView_)
        timeLine_.setTimeLineScrollView(nullptr);
    if (timeLine_.delegate() == this)
        timeLine_.setDelegate(nullptr);
    // getManagedScrollView hands out shared ownership, so the scroll view can outlive this
    // controller; without its delegate and back pointers it no longer calls into it.
    if (tracksScrollView_) {
        tracksScrollView_->setDelegate(nullptr);
        tracksScrollView_->container = nullptr;
        tracksScrollView_->timeLine = nullptr;
    }
    backgroundImage_.reset();
    gridBackgroundImage_.reset();
    headersBackgroundImage_.reset();
    counterBackground_.reset();
    woodLeftImage_.reset();
    woodRightImage_.reset();
    grid_.reset();
    ruler_.reset();
    tracksScrollView_.reset();
    scrollDelegate_.reset();
    tracksContainer_.reset();
    navigator_.reset();
    flapView_.reset();
    stripView_.reset();
    stripContainer_.reset();
    headers_.clear();
    headersScrollView_.reset();
    timeDigits_.reset();
}

// ---- life with the main screen

void TimeLineViewController::timeLineVisible(bool visible)
{
    if (visible) {
        // Asking for the view builds it when needed; the lines below use the lanes, the navigator
        // and the strip without testing for null.
        view();
        // A total height of 0 means that there are no lanes yet. Later showings keep the existing
        // lanes and only refresh them.
        if (tracksContainer_->getTotalTracksHeight() == 0)
            rebuildFromProject();
        navigator_->createSnapshot();
        navigator_->updateTracks();
        if (const auto& strip = stripContainer_->currentStrip())
            strip->updateGui();
        navigator_->updateSelection();
        updateCursorAndScrollViewPosition();
        handDrumLaneOver();
        tracksContainer_->rebuildDrumClips();
        setContainerHeight(tracksContainer_->getTotalTracksHeight());
        if (auto* shown = transport()) {
            // The transport's locators win over the loop edges that the timeline holds.
            timeLine_.setLoopStart(static_cast<float>(shown->getLeftLocator()));
            timeLine_.setLoopEnd(static_cast<float>(shown->getRightLocator()));
            // With the left locator past the right one, say 88200 and 44100, looping is turned off
            // in the transport and the timeline's flag follows the punch switch. Otherwise the
            // flag follows the transport's loop switch.
            if (shown->getLeftLocator() > shown->getRightLocator()) {
                shown->setLooping(false);
                timeLine_.setLooping(shown->isPunchEnabled());
            } else {
                timeLine_.setLooping(shown->isLooping());
            }
        }
        // Drawn after the edges and the flag above are settled, since the ruler shows both.
        ruler_->updateLoopPosition();
        ruler_->updateLoopColors();
        checkPlaybackPosition();
    }
    // Hiding the screen stops the ticks and does not build a view that was never loaded.
    toggleTimer(visible);
}

void TimeLineViewController::rebuildFromProject()
{
    auto list = playlist();
    // Without a playlist the timeline, the lanes and the recorder stay as they are.
    if (!list.isValid())
        return;
    const auto& node = list.getNode();
    // A missing or unusable tempo falls back to the timeline's present one.
    if (IStudioTransport::hasShared())
        IStudioTransport::shared().setBpm(static_cast<float>(number(node, Ids::playlistBpm, timeLine_.bpm())));

    // The delegate is taken off while the loop is read. A loopChanged call after the start alone
    // would write both edges to this node and so replace the stored end with the old one before
    // the next line reads it.
    timeLine_.setDelegate(nullptr);
    timeLine_.setLoopStart(static_cast<float>(number(node, Ids::loopStart, timeLine_.loopStart())));
    timeLine_.setLoopEnd(static_cast<float>(number(node, Ids::loopEnd, timeLine_.loopEnd())));
    // The length is stored in tenths: 3600 gives a duration of 360. A missing, zero or negative
    // value keeps the present duration.
    const double tenths = number(node, Ids::projectLength, 0);
    if (tenths > 0)
        timeLine_.setProjectDuration(static_cast<float>(tenths / 10));
    timeLine_.setDelegate(this);
    if (ruler_)
        ruler_->updateLoopColors();
    // loopChanged does not pass loop points to the recorder, so they are sent here, as bpmChanged
    // also does.
    if (auto* studio = multiTrax())
        studio->SetLoopPoints(truncatedFrames(timeLine_.loopStart()), truncatedFrames(timeLine_.loopEnd()));
    // A project without this property starts with looping off.
    timeLine_.setLooping(static_cast<bool>(node.getProperty(Ids::loopActive, false)));

    // Without a loaded view only the values above are taken over; the lanes follow at the first
    // timeLineVisible(true), which finds the total height at 0.
    if (isViewLoaded()) {
        tracksContainer_->createTracks();
        navigator_->createTracks();
        tracksContainer_->rebuildTracks();
        updateSizeAndDisplay();
        tracksContainer_->deselectAllClips();
        // Row 1 is the first audio lane. It is selected before updateChannelStrip, which reads the
        // selected row to choose the strip.
        tracksContainer_->selectTrack(1);
        updateChannelStrip();
        tracksScrollView_->setContentOffset({0, 0});
        setContainerHeight(tracksContainer_->getTotalTracksHeight());
        if (tablet())
            createHeaders();
        // createTracks has just replaced the drum lane, so the drum screen must be given the new
        // lane's scroll view.
        handDrumLaneOver();
        if (transportBar_ != nullptr)
            transportBar_->updateButtons();
        checkProjectLength();
    }
    if (auto* studio = multiTrax()) {
        const int armed = studio->GetArmedTrack();
        studio->SavePresetXmlForTrack(armed);
        studio->LoadPresetXmlForTrack(armed);
    }
    if (main_ != nullptr)
        main_->presetRecalled();
}

// Changes only the height; the width is taken from the present frame, so a width reached by
// zooming is kept. It does nothing before the lanes' view is loaded.
void TimeLineViewController::setContainerHeight(float height)
{
    if (!tracksContainer_ || !tracksContainer_->isViewLoaded())
        return;
    auto content = tracksContainer_->view();
    content->setFrame({0, 0, content->frame().width(), height});
}

void TimeLineViewController::toggleTimer(bool on)
{
    if (!on) {
        timer_.stop();
        return;
    }
    // A running timer is left alone, so repeated calls with true neither restart the interval nor
    // add a second tick.
    if (!timer_.isRunning())
        timer_.start(kTimerSeconds, true, [this] { timerFired(); });
}

void TimeLineViewController::timerFired()
{
    // The view can be gone while the timer is on, and the lanes are used below without a null
    // test.
    if (!isViewLoaded())
        return;
    updateCursorAndScrollViewPosition();
    tracksContainer_->updateRecordingClip();
    updateTimeDigits();
}

// ---- tempo and loop

void TimeLineViewController::bpmChanged()
{
    // The ruler, the grid and the drum clips are drawn to the tempo, so each is brought up to
    // date. The transport bar and the recorder are told even when the view is not loaded.
    if (isViewLoaded()) {
        ruler_->updateView();
        ruler_->updateLoopPosition();
        grid_->updateView();
        tracksContainer_->rebuildDrumClips();
    }
    if (transportBar_ != nullptr)
        transportBar_->updateButtons();
    if (auto* studio = multiTrax())
        studio->SetLoopPoints(truncatedFrames(timeLine_.loopStart()), truncatedFrames(timeLine_.loopEnd()));
}

void TimeLineViewController::loopChanged()
{
    // The null undo manager keeps loop changes out of the undo history.
    if (auto list = playlist(); list.isValid()) {
        list.getNode().setProperty(Ids::loopStart, static_cast<double>(timeLine_.loopStart()), nullptr);
        list.getNode().setProperty(Ids::loopEnd, static_cast<double>(timeLine_.loopEnd()), nullptr);
    }
    // The same rule as in timeLineVisible: a start past the end, say 88200 and 44100, switches the
    // transport's looping off. Equal edges do not.
    if (timeLine_.loopStart() > timeLine_.loopEnd())
        if (auto* shown = transport())
            shown->setLooping(false);
}

// ---- the studio's parts

void TimeLineViewController::trackSelectionChanged()
{
    // Guarded because the call can come before the view is built or after it was released.
    if (tracksScrollView_)
        tracksScrollView_->trackSelectionChanged();
}

void TimeLineViewController::updateChannelStrip()
{
    // Without a selected track (-1) the strip keeps what it shows.
    if (!stripContainer_ || !tracksContainer_)
        return;
    const int row = tracksContainer_->getSelectedTrack();
    if (row >= 0)
        stripContainer_->createStripForTrack(row);
}

void TimeLineViewController::handDrumLaneOver()
{
    const auto drums = drums_.lock();
    auto* lane = tracksContainer_ ? tracksContainer_->getDrumsTrack() : nullptr;
    // Nothing is handed over without a drum screen or without a drum lane.
    if (!drums || lane == nullptr)
        return;
    // The drum screen gets the lane's scroll view before it rebuilds, so that the rebuild works
    // with the new view. The lane reads the sequence last, once the drum screen has finished.
    drums->setExternalSequenceScrollView(lane->sequenceScrollView());
    drums->claimModel();
    drums->clearAndRebuild();
    if (auto* model = drums->drumMachine())
        lane->rebuildFromDrumsEngine(model->sequenceList());
}

void TimeLineViewController::createHeaders()
{
    // Headers whose view was never loaded are skipped, since asking for the view would build it
    // only to remove it.
    for (const auto& header : headers_)
        if (header->isViewLoaded())
            header->view()->removeFromSuperview();
    headers_.clear();
    auto* studio = studioEngine();
    // The old headers are already gone here, so a missing engine leaves the column empty. On a
    // phone there is no headers scroll view, and no headers are made.
    if (studio == nullptr || !headersScrollView_)
        return;
    const float width = sizes_.H, height = TimeLineHeaderViewController::kHeight;
    const auto add = [&](std::shared_ptr<TimeLineHeaderViewController> header, float y) {
        // Set before the first view() call, so the header knows its timeline when its view loads.
        header->setTimeLineViewController(this);
        header->view()->setFrame({0, y, width, height});
        headersScrollView_->addSubview(header->view());
        headers_.push_back(std::move(header));
    };
    // Only the first drum channel gets a header.
    if (const auto drums = studio->getNodeIdsByType(kDrumChannelType); !drums.empty())
        if (auto* node = studio->getNodeByUid(static_cast<unsigned int>(drums.front())))
            add(std::make_shared<DrumsHeaderViewController>(node->getItem()), 0);
    // The first audio header sits below the drum header's place, drum track or not.
    const auto tracks = studio->getNodeIdsByType(kAudioChannelType);
    // The place comes from the track's index and not from the number of headers made, so a track
    // whose node is not found leaves a gap and the others stay beside their lanes: track 0 lies
    // one height down, track 2 three.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (auto* node = studio->getNodeByUid(static_cast<unsigned int>(tracks[i])))
            add(std::make_shared<AudioHeaderViewController>(node->getItem(), static_cast<int>(i)),
                height * static_cast<float>(i + 1));
    headersScrollView_->setContentSize({width, height * static_cast<float>(headers_.size())});
}

void TimeLineViewController::navigatorCreateSnapshot()
{
    if (navigator_)
        navigator_->createSnapshot();
}

void TimeLineViewController::navigatorUpdateTracks()
{
    if (navigator_)
        navigator_->updateTracks();
}

void TimeLineViewController::setTracksScrollEnabled(bool enabled)
{
    if (tracksScrollView_)
        tracksScrollView_->setScrollEnabled(enabled);
}

bool TimeLineViewController::isTracksScrollTracking() const
{
    // Null-tested first, so it answers false before the view is built and after it was released.
    return tracksScrollView_ && tracksScrollView_->isDragging();
}

// Null until the view is built and again after releaseObjects.
std::shared_ptr<ScrollView> TimeLineViewController::getManagedScrollView() { return tracksScrollView_; }

void TimeLineViewController::startTrackFreeze(int freeze, int arm)
{
    // Loads the view if needed, because viewDidLoad is what creates the freeze helper used on the
    // next line.
    view();
    freeze_->start(freeze, arm);
}

// Stops the ticks, so the cursor, the recording rectangle and the counter are no longer moved by
// the timer until toggleTimer is called with true.
void TimeLineViewController::freezeStarted() { toggleTimer(false); }

void TimeLineViewController::freezeEnded() { updateChannelStrip(); }

// ---- the counter

void TimeLineViewController::createTimeDigits()
{
    if (!tablet() || !isViewLoaded())
        return;
    // The background differs between the two modes, so it is chosen again here. This also replaces
    // the picture that buildCounter started with.
    counterBackground_->setImage(
        UXImageCache::imageNamed(digitsInSeconds_ ? "iPad_Studio_Counter1" : "iPad_Studio_Counter2"));
    // Old digits are taken out first; otherwise each change of mode would lay another set over the
    // last.
    if (timeDigits_)
        timeDigits_->removeFromSuperview();
    timeDigits_ = View::make({headersScrollView_->frame().origin.x + 20, 10, 105, 33});
    // Six wheels, each showing its digit.
    for (int i = 0; i < 6; ++i) {
        auto wheel = Label::make({0, 3, 16, 20});
        wheel->setFont(Font::named("HelveticaNeue-Bold", 16));
        wheel->setTextColor(Color::white(1));
        wheel->setTextAlignment(TextAlignment::Center);
        // The wheels leave touches to the view that holds them, which carries the tap.
        wheel->setUserInteractionEnabled(false);
        timeDigits_->addSubview(wheel);
    }
    // Filled before it joins the screen, so the wheels already have their text and places when
    // they appear.
    updateTimeDigits();
    view()->addSubview(timeDigits_);
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            invertTimeDigits();
    });
    timeDigits_->addGestureRecognizer(tap);
}

void TimeLineViewController::invertTimeDigits()
{
    // The digits are built anew instead of only updated, because the background picture changes
    // with the mode as well.
    digitsInSeconds_ = !digitsInSeconds_;
    createTimeDigits();
}

void TimeLineViewController::updateTimeDigits()
{
    if (!tablet() || !timeDigits_)
        return;
    auto* shown = transport();
    // Both beats and frames are passed, and the mode flag goes with them. Without a transport all
    // three values are 0.
    const auto wheels = studioCounterWheels(digitsInSeconds_, shown != nullptr ? shown->getPositionInBeats() : 0,
                                            shown != nullptr ? shown->getPositionInFrames() : 0,
                                            shown != nullptr ? shown->getSampleRate() : 0);
    const auto& views = timeDigits_->subviews();
    // Wheels and labels are paired by position, so the digits view must hold nothing but the
    // labels, in the order createTimeDigits added them. The loop ends with the shorter of the two
    // lists.
    for (std::size_t i = 0; i < wheels.size() && i < views.size(); ++i) {
        // Only the x comes from the wheel; the y, width and height repeat those in
        // createTimeDigits and have to change together with them.
        views[i]->setFrame({wheels[i].x, 3, 16, 20});
        views[i]->setHidden(wheels[i].hidden);
        if (auto* wheel = dynamic_cast<Label*>(views[i].get()))
            wheel->setText(std::to_string(wheels[i].value));
    }
    counterWheels_ = wheels;
}
