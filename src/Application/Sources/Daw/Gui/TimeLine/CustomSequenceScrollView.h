#pragma once
// The drum song's editor inside the studio's drum lane: the drum screen's sequence strip at
// the timeline's scale (a pattern of n beats as wide as n beats of the tracks below), 2
// points apart, with no ruler band, no cursor and no loop. It keeps the slots it was last
// given so its lane can lay the item views out. Drags inside it never scroll the timeline,
// nor does the strip scroll itself near its ends. The drum screen's controller fills it and
// hears its drops. Main thread only.

#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"

#include <memory>
#include <vector>

class TimeLineDrumsTrack;
class TimeLineManager;

class CustomSequenceScrollView final : public SequenceScrollView {
public:
    static constexpr float kItemGap = 2;

    static std::shared_ptr<CustomSequenceScrollView> make(const Platform::UI::Rect& frame, TimeLineManager& timeLine);
    explicit CustomSequenceScrollView(TimeLineManager& timeLine) : timeLine_(timeLine) {}

    std::string className() const override { return "CustomSequenceScrollView"; }
    void initValues() override;

    // The lane it lies in; not owned, null outside a lane.
    TimeLineDrumsTrack* lane() const { return lane_; }
    void setLane(TimeLineDrumsTrack* lane) { lane_ = lane; }
    const std::vector<DrumMachineSequenceItem>& slots() const { return slots_; }

    float displayWidthForFile(const DrumMachineFile::Ptr& file) const override;
    void syncToEngineItems(const std::vector<DrumMachineSequenceItem>& slots) override;
    void emptyView() override;
    // A pattern swiped away: the navigator's drum row follows.
    void removeItem(ScrollViewItem& item) override;
    // The content is the strip itself; the lane places the items.
    void adjustContentSize() override;
    void onSelectItem(DraggableItem& item) override;
    void onTouchStarted() override;
    void onTouchMoved() override;
    void deselectAllItems();
    // The lane lays the items out again.
    void updateGui();

private:
    TimeLineManager& timeLine_;
    TimeLineDrumsTrack* lane_ = nullptr;
    std::vector<DrumMachineSequenceItem> slots_;
};
