#pragma once
// The studio screen: the multitrack timeline inside the main screen. The ruler with the loop
// markers on top, the grid and the tracks in a zoomable scroll view, the navigator below
// (phone), the track headers on the left and the counter (tablet), and the channel strip
// that slides out behind a flap on the left. It rebuilds itself from the project, follows
// the playhead with a 0.05-second timer (keeping it in view and growing the project past
// its end), zooms and scrolls the tracks, and freezes a track when another is armed.
//
// The project values it reads and writes are those of the "Playlist" item: "playlistBpm",
// "loopStart" and "loopEnd" (samples), "loopActive", and "projectLength" in tenths of a
// second. The engine, its transport and its project are the studio's (IStudioClips); the
// bridge is the recorder's (IRecorderMultiTrax). Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/StudioCounter.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineLookAndFeel.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineNavigatorController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TrackFreezeOnArm.h"
#include "DAW/Transport.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/ScrollViewDelegate.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <vector>

class ChannelStripContainer;
class GridView;
class IMainViewController;
class RulerView;
class TWDrumsViewController;
class TimeLineHeaderViewController;
class TracksScrollView;
class TransportViewController;
namespace Platform::UI {
class GestureRecognizerDelegate;
class ImageView;
class ScrollView;
} // namespace Platform::UI

class TimeLineViewController final : public Platform::UI::ViewController,
                                     public ITimeLineViewController,
                                     public TimeLineManagerDelegate,
                                     public TimeLineNavigatorDelegate,
                                     public TrackFreezeScreen {
public:
    static constexpr double kTimerSeconds = 0.05;
    static constexpr double kFlapSeconds = 0.3;
    // Within this many points of the content's end the playing project grows.
    static constexpr float kGrowthMargin = 40;

    // The manager is not owned and outlives the controller (the whole run's in the program).
    TimeLineViewController(const TimeLineDevice& device, TimeLineManager& timeLine);
    ~TimeLineViewController() override;
    std::string className() const override { return "TimeLineViewController"; }

    // Not owned; gives the interface lock of a freeze, the rig refresh and the help tips.
    void setMainViewController(IMainViewController* main);
    // Not owned; the bar under the tracks, told when the tempo or the project changed and
    // while the strip's flap opens or closes.
    void setTransportViewController(TransportViewController* bar) { transportBar_ = bar; }
    // The drum screen, held weakly: the drum lane's editor is lent to it, which keeps the lane
    // in step with the drum machine's sequence.
    void setDrumsViewController(std::weak_ptr<TWDrumsViewController> drums) { drums_ = std::move(drums); }

    // ---- the main screen's calls
    void timeLineVisible(bool visible);
    // After a project was opened or created: tempo, locators and length from the project,
    // the lanes and navigator rebuilt, the armed track's rig saved and loaded back.
    void rebuildFromProject();
    void toggleTimer(bool on);
    bool isTimerRunning() const { return timer_.isRunning(); }
    // The flap's centre lies beyond 40 points (or the views, once loaded, show it open).
    bool isStripVisible() const;

    // ---- ITimeLineViewController
    TimeLineTracksViewController* tracksContainer() override { return tracksContainer_.get(); }
    void trackSelectionChanged() override;
    void updateChannelStrip() override;
    void navigatorCreateSnapshot() override;
    void navigatorUpdateTracks() override;
    void setTracksScrollEnabled(bool enabled) override;
    bool isTracksScrollTracking() const override;
    void startTrackFreeze(int freeze, int arm) override;
    void checkProjectLength() override;
    void scrollToCursor() override;
    void updateNavigatorVisibility(bool animated) override;
    std::shared_ptr<Platform::UI::View> timeLineView() override { return view(); }

    // ---- TimeLineManagerDelegate, TimeLineNavigatorDelegate, TrackFreezeScreen
    void bpmChanged() override;
    void loopChanged() override;
    std::shared_ptr<Platform::UI::ScrollView> getManagedScrollView() override;
    void freezeStarted() override;
    void freezeEnded() override;

    // ---- the playhead, zoom and scrolling
    // One tick of the playhead timer.
    void timerFired();
    void updateCursorPosition();
    void updateCursorAndScrollViewPosition();
    void autoScrollAroundCursor();
    // A playing project past its end grows to six seconds past the playhead.
    void checkPlaybackPosition();
    // Back to the initial zoom.
    void updateSizeAndDisplay();
    void updateTracksSizes();
    float zoomScale() const { return zoomScale_; }
    // A tap on the ruler at x (in the ruler) puts the playhead on the nearest grid step.
    void handleRulerTap(float rulerX);
    void handleIndicatorDrag(Platform::UI::GestureRecognizer& pan);

    // ---- the counter (tablet)
    bool digitsInSeconds() const { return digitsInSeconds_; }
    void invertTimeDigits();
    void updateTimeDigits();
    // What the six wheels read at the last update.
    const StudioCounterWheels& counterWheels() const { return counterWheels_; }

    // ---- the channel strip's flap
    enum class FlapPosition { Open, Closed, Hidden };
    // What moved it: the strip's resting place depends on it.
    enum class FlapMove { Drag, EdgeSwipe, Tap };
    // Moves the flap and the strip over 0.3 s.
    void moveFlap(FlapPosition to, FlapMove by = FlapMove::Drag);
    // The edge swipe starts only from touches this near the left edge.
    static constexpr float kEdgeSwipeWidth = 16;
    bool edgeSwipeMayStart(Platform::UI::Point inView) const { return inView.x <= kEdgeSwipeWidth; }
    void handleFlapTap();
    void handleFlapDrag(Platform::UI::GestureRecognizer& pan);
    void handlePreFlapDrag(Platform::UI::GestureRecognizer& pan);
    // Lays the tracks, ruler, grid, navigator and headers out for a strip p points wide.
    void resizeComponentsToPosition(float p);

    // ---- views, for the screens around it and for tests
    const std::shared_ptr<TracksScrollView>& tracksScrollView() const { return tracksScrollView_; }
    const std::shared_ptr<RulerView>& ruler() const { return ruler_; }
    const std::shared_ptr<GridView>& grid() const { return grid_; }
    const std::shared_ptr<TimeLineNavigatorController>& navigator() const { return navigator_; }
    const Platform::UI::View::Ptr& flapView() const { return flapView_; }
    const Platform::UI::View::Ptr& stripView() const { return stripView_; }
    const std::shared_ptr<Platform::UI::ScrollView>& headersScrollView() const { return headersScrollView_; }
    const std::shared_ptr<ChannelStripContainer>& stripContainer() const { return stripContainer_; }
    // The tablet's track headers, the drum header (when the project has a drum track) first.
    const std::vector<std::shared_ptr<TimeLineHeaderViewController>>& headers() const { return headers_; }
    const Platform::UI::View::Ptr& timeDigits() const { return timeDigits_; }
    const std::shared_ptr<Platform::UI::ImageView>& counterBackground() const { return counterBackground_; }
    // The layout sizes: headers, ruler, navigator, strip, wood and bottom margin.
    struct Sizes {
        float H, R, N, S, Wd, M;
    };
    const Sizes& sizes() const { return sizes_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // The phone's layout follows a rotation once the view has turned: landscape leaves the
    // transport bar's 45 points under the tracks, portrait the navigator's strip when shown.
    void willRotateToInterfaceOrientation(Platform::UI::InterfaceOrientation to, double seconds) override;
    void didRotateFromInterfaceOrientation(Platform::UI::InterfaceOrientation from) override;
    // The transport bar's height under a phone's landscape tracks.
    static constexpr float kLandscapeBarHeight = 45;

private:
    class ScrollDelegate;
    friend class ScrollDelegate;
    class EdgeSwipeFilter;

    bool tablet() const { return device_.isPad(); }
    bool landscape();
    Vorn::DAW::Transport* transport() const;
    void buildBackground(const Platform::UI::Rect& tracks);
    void buildTracks(const Platform::UI::Rect& tracks);
    void buildFlapAndStrip();
    void buildCounter();
    void createHeaders();
    // Lends the drum lane's editor to the drum screen, which rebuilds both from the model.
    void handDrumLaneOver();
    void createTimeDigits();
    void releaseObjects();
    void setContainerHeight(float height);
    void zoomStep(float factor);
    // The scroll view's own zoom back to 1: the content is laid out at zoomScale instead.
    void resetPlatformZoom();

    // Scroll view callbacks.
    void scrollViewDidScroll();
    void scrollViewWillBeginDragging();
    void scrollViewDidEndDragging();
    void scrollViewWillBeginZooming();
    void scrollViewDidZoom();
    void scrollViewDidEndZooming();

    // The transport the ruler shows while the studio has no engine.
    Vorn::DAW::Transport noTransport_;
    const TimeLineDevice device_;
    const Sizes sizes_;
    TimeLineManager& timeLine_;
    IMainViewController* main_ = nullptr;
    TransportViewController* transportBar_ = nullptr;
    std::weak_ptr<TWDrumsViewController> drums_;

    std::shared_ptr<Platform::UI::ImageView> backgroundImage_, gridBackgroundImage_, headersBackgroundImage_,
        counterBackground_, woodLeftImage_, woodRightImage_;
    std::shared_ptr<GridView> grid_;
    std::shared_ptr<RulerView> ruler_;
    std::shared_ptr<TracksScrollView> tracksScrollView_;
    std::shared_ptr<ScrollDelegate> scrollDelegate_;
    std::shared_ptr<Platform::UI::GestureRecognizerDelegate> edgeSwipeFilter_;
    std::shared_ptr<TimeLineTracksViewController> tracksContainer_;
    std::shared_ptr<TimeLineNavigatorController> navigator_;
    Platform::UI::View::Ptr flapView_, stripView_, timeDigits_;
    std::shared_ptr<Platform::UI::ScrollView> headersScrollView_;
    std::shared_ptr<ChannelStripContainer> stripContainer_;
    std::vector<std::shared_ptr<TimeLineHeaderViewController>> headers_;
    std::unique_ptr<TrackFreezeOnArm> freeze_;
    Platform::Timer timer_;
    bool digitsInSeconds_ = false;
    StudioCounterWheels counterWheels_{};

    Platform::UI::Rect zoomViewOriginalFrame_;
    float zoomScale_ = 1;
    float platformZoom_ = 1;
    bool resettingZoom_ = false;
    float offsetRatio_ = 0;
    float pinchPointInSamples_ = 0;
    float lastYOffset_ = 0;
    bool dragging_ = false;
    bool pinching_ = false;
    float indicatorPanX_ = 0;
    float indicatorPanStartX_ = 0;
};
