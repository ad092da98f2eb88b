#pragma once
// The navigator: a thin overview of the whole project under the studio's tracks, one row
// per track with a block per clip (the drum song's patterns in a row of their own), and a
// translucent yellow rectangle over the part the timeline shows. Dragging the rectangle
// scrolls the timeline. Main thread only.

#include "Platform/UI/Views/ViewController.h"

#include "Application/Sources/Daw/Gui/TimeLine/NavigatorDrumsTrack.h"

#include <memory>
#include <vector>

namespace Platform::UI {
class GestureRecognizer;
class ScrollView;
} // namespace Platform::UI

class TimeLineManager;

// The timeline whose scroll view the navigator maps.
class TimeLineNavigatorDelegate {
public:
    virtual ~TimeLineNavigatorDelegate() = default;
    virtual std::shared_ptr<Platform::UI::ScrollView> getManagedScrollView() = 0;
};

class TimeLineNavigatorController : public Platform::UI::ViewController {
public:
    // The manager is not owned and outlives the navigator. On the tablet the two grey rules
    // are hidden. The view takes the frame when it loads.
    TimeLineNavigatorController(TimeLineManager& timeLine, bool tablet, const Platform::UI::Rect& frame);
    std::string className() const override { return "TimeLineNavigatorController"; }

    // Not owned; null maps nothing.
    TimeLineNavigatorDelegate* delegate() const { return delegate_; }
    void setDelegate(TimeLineNavigatorDelegate* delegate) { delegate_ = delegate; }
    // Where the drum row finds the song's patterns at each rebuild.
    void setDrumPatterns(NavigatorDrumsTrack::Patterns patterns) { drumPatterns_ = std::move(patterns); }

    // The rows from the studio engine's tracks: a drum row only when there is exactly one
    // drum channel, then one row per audio track, 10 points each until rebuildTracks.
    void createTracks();
    // Spreads the rows over the container and rebuilds the first row's blocks.
    void rebuildTracks();
    void createSnapshot() { rebuildTracks(); }
    // Places every row's blocks again.
    void updateTracks();
    // Places the rectangle over what the timeline's scroll view shows.
    void updateSelection();
    // The rectangle's drag: the timeline scrolls to follow it, within the content.
    void selectionDragged(Platform::UI::GestureRecognizer& gesture);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    const std::vector<std::shared_ptr<NavigatorTrack>>& tracks() const { return tracks_; }
    const Platform::UI::View::Ptr& selectionView() const { return selectionView_; }
    const Platform::UI::View::Ptr& containerView() const { return containerView_; }
    const Platform::UI::View::Ptr& topLineView() const { return topLineView_; }
    const Platform::UI::View::Ptr& bottomLineView() const { return bottomLineView_; }

private:
    void insertRow(const std::shared_ptr<NavigatorTrack>& row);

    TimeLineManager& timeLine_;
    const bool tablet_;
    const Platform::UI::Rect frame_;
    TimeLineNavigatorDelegate* delegate_ = nullptr;
    NavigatorDrumsTrack::Patterns drumPatterns_;
    Platform::UI::View::Ptr topLineView_, bottomLineView_, containerView_, selectionView_;
    std::vector<std::shared_ptr<NavigatorTrack>> tracks_;
};
