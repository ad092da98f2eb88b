/*
 * Answers the timeline interface for the studio's parts, mostly by recording each request. Two
 * answers are fixed: there is no tracks container, and the tracks are reported as not scrolling.
 * Flags are recorded as 1 or 0 after the call's name, so a test compares the whole text.
 */
#pragma once
// Stand-in for the studio's timeline.

#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/MainScreen/Standins/PanelStandin.h"

class TransportViewController;

// Uses the base's default constructor, so it passes no layout name.
class TimeLineStandin final : public PanelStandin, public ITimeLineViewController {
public:
    std::string className() const override { return "TimeLineStandin"; }

    void setTransportViewController(TransportViewController* transport)
    {
        record("setTransportViewController");
        // A raw pointer: the timeline takes no ownership of the transport.
        transport_ = transport;
    }
    void rebuildFromProject() { record("rebuildFromProject"); }
    void updateChannelStrip() override { record("updateChannelStrip"); }
    void toggleTimer(bool on) { record(std::string("toggleTimer ") + (on ? "1" : "0")); }
    // Whether the channel strip shows beside the tracks (a test may hide it).
    bool isStripVisible() const { return stripVisible; }
    // Plain state, read through isStripVisible; changing it records nothing.
    bool stripVisible = true;

    // What the studio's parts ask of it.
    TimeLineTracksViewController* tracksContainer() override { return nullptr; }
    void trackSelectionChanged() override { record("trackSelectionChanged"); }
    void navigatorCreateSnapshot() override { record("navigatorCreateSnapshot"); }
    void navigatorUpdateTracks() override { record("navigatorUpdateTracks"); }
    void setTracksScrollEnabled(bool enabled) override
    {
        record(std::string("setTracksScrollEnabled ") + (enabled ? "1" : "0"));
    }
    bool isTracksScrollTracking() const override { return false; }
    void startTrackFreeze(int freeze, int arm) override
    {
        // Freeze 1 with arm 0 is recorded as "startTrackFreeze 1 0".
        record("startTrackFreeze " + std::to_string(freeze) + " " + std::to_string(arm));
    }
    void checkProjectLength() override { record("checkProjectLength"); }
    void scrollToCursor() override { record("scrollToCursor"); }
    void updateNavigatorVisibility(bool animated) override
    {
        record(std::string("updateNavigatorVisibility ") + (animated ? "1" : "0"));
    }
    std::shared_ptr<Platform::UI::View> timeLineView() override { return view(); }

private:
    TransportViewController* transport_ = nullptr;
};
