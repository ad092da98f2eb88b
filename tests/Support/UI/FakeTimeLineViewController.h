/*
 * Commands from the parts under test go into one list, calls, so a test can check their order
 * across different methods. Arguments follow the name after a space, with booleans as 1 or 0. The
 * three queries, tracksContainer, timeLineView and isTracksScrollTracking, leave no entry and
 * answer from fields the test sets.
 */
#pragma once
// A studio screen controller for tests of its parts: records every call in order, hands out
// the tracks view a test gives it and lets a test set the scroll view's state.

#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Platform/UI/Views/View.h"

#include <string>
#include <vector>

namespace TestSupport::UI {

class FakeTimeLineViewController final : public ITimeLineViewController {
public:
    TimeLineTracksViewController* tracksContainer() override { return tracks; }
    void trackSelectionChanged() override { calls.push_back("trackSelectionChanged"); }
    void updateChannelStrip() override { calls.push_back("updateChannelStrip"); }
    void navigatorCreateSnapshot() override { calls.push_back("navigatorCreateSnapshot"); }
    void navigatorUpdateTracks() override { calls.push_back("navigatorUpdateTracks"); }
    void setTracksScrollEnabled(bool enabled) override
    {
        scrollEnabled = enabled;
        calls.push_back(std::string("setTracksScrollEnabled ") + (enabled ? "1" : "0"));
    }
    bool isTracksScrollTracking() const override { return scrollTracking; }
    void startTrackFreeze(int freeze, int arm) override
    {
        // startTrackFreeze(2, 0) is recorded as "startTrackFreeze 2 0".
        calls.push_back("startTrackFreeze " + std::to_string(freeze) + " " + std::to_string(arm));
    }
    void checkProjectLength() override { calls.push_back("checkProjectLength"); }
    void scrollToCursor() override { calls.push_back("scrollToCursor"); }
    void updateNavigatorVisibility(bool animated) override
    {
        calls.push_back(std::string("updateNavigatorVisibility ") + (animated ? "1" : "0"));
    }
    std::shared_ptr<Platform::UI::View> timeLineView() override { return view; }

    // Not owned: the test keeps the object alive while the parts use it. It is null until set.
    TimeLineTracksViewController* tracks = nullptr;
    std::shared_ptr<Platform::UI::View> view;
    bool scrollEnabled = true;
    // Changed by the test alone; setTracksScrollEnabled does not touch it.
    bool scrollTracking = false;
    std::vector<std::string> calls;
};

} // namespace TestSupport::UI
