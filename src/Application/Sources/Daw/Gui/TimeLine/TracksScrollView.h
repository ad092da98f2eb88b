#pragma once
// The studio's zoomable tracks area. It decides which touches scroll and which reach the
// clips: a touch on a selected clip locks scrolling so the clip can be dragged, one on an
// unselected clip scrolls; a swipe on the empty drum lane scrolls the timeline. A tap that
// does not end on a clip selects the track under it, and a second tap on the selected
// track opens the track's actions. Main thread only.

#include "Platform/UI/Containers/ScrollView.h"

class ITimeLineViewController;
class TimeLineTracksViewController;

class TracksScrollView : public Platform::UI::ScrollView {
public:
    static std::shared_ptr<TracksScrollView> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TracksScrollView"; }

    // Neither is owned: the tracks view (the content) and the studio screen.
    TimeLineTracksViewController* container = nullptr;
    ITimeLineViewController* timeLine = nullptr;

    Platform::UI::View::Ptr hitTest(Platform::UI::Point point) override;
    void touchesEnded(const Platform::UI::Touches& touches) override;
    // A lane's selection changed: the studio shows the selected track's strip.
    void trackSelectionChanged();
};
