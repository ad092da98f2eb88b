#pragma once
// The studio timeline's row of the drum track: the drum song's editor laid out at the
// timeline's scale, over a one-point line along the bottom edge. Patterns are edited in
// place with the drum screen's drag-and-drop rules; the drum screen's controller keeps the
// editor in step with the drum machine and makes every change, the lane never writes the
// model. Below 8 points a beat the patterns' names and cymbal marks hide. Main thread only.

#include "Application/Sources/Daw/Gui/TimeLine/CustomSequenceScrollView.h"
#include "Application/Sources/Daw/Gui/TimeLine/ItemWrapper.h"

#include <memory>
#include <vector>

class ITimeLineViewController;
class ScrollViewItem;
class TimeLineManager;
class TimeLineTracksViewController;

class TimeLineDrumsTrack : public Platform::UI::View, public ProjectItemDelegate {
public:
    // Below this beat width the labels and cymbal marks hide.
    static constexpr float kSmallBeatWidth = 8;

    // Use make: the editor and the line are added once the lane is shared.
    TimeLineDrumsTrack(const Vorn::DAW::Project::Item& drums, TimeLineManager& timeLine,
                       const Platform::UI::Rect& frame);
    static std::shared_ptr<TimeLineDrumsTrack> make(const Vorn::DAW::Project::Item& drums, TimeLineManager& timeLine,
                                                    const Platform::UI::Rect& frame);
    ~TimeLineDrumsTrack() override;

    // Neither is owned; both are set by the tracks view before the lane shows.
    TimeLineTracksViewController* container() const { return container_; }
    void setContainer(TimeLineTracksViewController* container) { container_ = container; }
    ITimeLineViewController* studio() const { return studio_; }
    void setStudio(ITimeLineViewController* studio) { studio_ = studio; }

    ItemWrapper& itemWrapper() { return *wrapper_; }
    TimeLineManager& timeLine() const { return timeLine_; }
    const std::shared_ptr<CustomSequenceScrollView>& sequenceScrollView() const { return sequence_; }
    const Platform::UI::View::Ptr& lineView() const { return lineView_; }
    float trackWidth() const { return trackWidth_; }
    bool pinching() const { return pinching_; }

    // The items at the timeline's scale; then the navigator's drum row follows.
    void updateClipsPositions();
    // The editor again from the drum machine's sequence (its item views are the drum
    // screen's, one per slot).
    void rebuildFromDrumsEngine(const std::vector<DrumMachineSequenceItem>& sequence);
    void deselectAllClips() { sequence_->deselectAllItems(); }
    void pinchGestureStarted() { pinching_ = true; }
    void pinchGestureFinished() { pinching_ = false; }
    static void hideLabelsForItem(ScrollViewItem& item, bool hidden);

private:
    void build(const Platform::UI::Rect& frame);

    TimeLineManager& timeLine_;
    std::unique_ptr<ItemWrapper> wrapper_;
    TimeLineTracksViewController* container_ = nullptr;
    ITimeLineViewController* studio_ = nullptr;
    std::shared_ptr<CustomSequenceScrollView> sequence_;
    Platform::UI::View::Ptr lineView_;
    float trackWidth_ = 0;
    bool pinching_ = false;
};
