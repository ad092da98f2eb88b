#pragma once
// What the studio's parts (the lanes, the tracks view, the track headers, the channel strips
// and the transport bar) ask of the studio screen controller that owns them and of its
// tracks scroll view. The studio screen controller implements it; the parts hold it by
// reference and never reach the controller's own class, so each can be built and tested on
// its own.

#include <memory>

class TimeLineTracksViewController;

namespace Platform::UI {
class View;
}

class ITimeLineViewController {
public:
    virtual ~ITimeLineViewController() = default;

    // The tracks view with the lanes and clips; the scroll view's content.
    virtual TimeLineTracksViewController* tracksContainer() = 0;

    // A lane's selection changed (sent by the tracks view and the drum lane); the controller
    // shows the selected track's channel strip.
    virtual void trackSelectionChanged() = 0;
    // Shows the strip of the tracks view's selected track, if any.
    virtual void updateChannelStrip() = 0;

    // The navigator's picture of the lanes is stale after an edit: rebuild its rows and place
    // their blocks again.
    virtual void navigatorCreateSnapshot() = 0;
    virtual void navigatorUpdateTracks() = 0;

    // The tracks scroll view's own scrolling: a selected clip's drag switches it off for the
    // drag. Whether the scroll view is following a touch right now (a drag of the content).
    virtual void setTracksScrollEnabled(bool enabled) = 0;
    virtual bool isTracksScrollTracking() const = 0;

    // The user arms `arm` while `freeze` is armed: the controller freezes `freeze` (rendering
    // its rig when it holds audio) before arming `arm`.
    virtual void startTrackFreeze(int freeze, int arm) = 0;

    // The project's length follows the playhead; the timeline grows with it.
    virtual void checkProjectLength() = 0;
    // Puts the playhead at the left edge of the visible tracks.
    virtual void scrollToCursor() = 0;
    // Shows or hides the navigator after the timeline manager's flag changed.
    virtual void updateNavigatorVisibility(bool animated) = 0;

    // The studio screen's own view: the phone's tempo picker covers it.
    virtual std::shared_ptr<Platform::UI::View> timeLineView() = 0;
};
