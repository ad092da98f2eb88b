#pragma once
// The sequence editor: the drum song as a row of slot views, each as wide as its pattern
// (15 points a beat, 2 apart, under a 10-point ruler band). It answers where a dragged
// pattern would land (insert, replace, fill-in, fill-out), opens a gap where it would be
// inserted, frames the slot it would replace, scrolls by itself while a drag rests near
// either end, follows the playing slot, and shows a beat cursor, the beat ruler and the loop.
//
// The owner keeps it in step with the model: emptyView, one addItem per slot, then
// syncToEngineItems with the model's slots whenever the sequence changes. The studio's drum
// lane derives its own strip from it and replaces what it draws differently. Main thread only.

#include "Application/Sources/DrumsMachine/Gui/ActiveCorner.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceZones.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsTimelineView.h"

#include <memory>
#include <optional>
#include <vector>

class SequenceScrollView : public TWDrumsScrollView, public ActiveCornerDelegate, public TWDrumsTimelineSource {
public:
    static constexpr float kExtraSize = 50;
    static constexpr float kCornerWidth = 50;
    static constexpr double kAnimationSeconds = 0.2;
    static constexpr double kBlinkSeconds = 0.4;
    static Platform::UI::Color loopColor() { return Platform::UI::Color::rgba(97 / 255.0f, 63 / 255.0f, 62 / 255.0f); }

    static std::shared_ptr<SequenceScrollView> make(const Platform::UI::Rect& frame);
    ~SequenceScrollView() override;

    std::string className() const override { return "SequenceScrollView"; }
    void initValues() override;

    virtual void syncToEngineItems(const std::vector<DrumMachineSequenceItem>& slots);
    void adjustContentSize() override;
    void emptyView() override;
    virtual float displayWidthForFile(const DrumMachineFile::Ptr& file) const;
    static float displayWidthForFileWithDefaults(const DrumMachineFile::Ptr& file);
    float getBeatWidth() const override { return beatWidth_; }
    Platform::UI::Point itemOffset() const override { return offset_; }

    DragIndex onOverlappingIndexForItem(DraggableSurface& copy) override;
    // The drop highlight and the gap for a pattern at a drag index (none: both go).
    virtual void showHiliteForFile(const DrumMachineFile::Ptr& file, std::optional<DragIndex> index);
    void cleanUpItems();
    void onSelectItem(DraggableItem& item) override;
    int onGetSelectedItemIndex() override;
    virtual void hiliteSequenceItem(int index);
    virtual void followBeat(int index);
    void showCursorAtBeat(int beat);
    void resetCurrentBeat() { currentBeat_ = -1; }
    void enableAutoScroll() { canAutoScroll_ = true; }
    void disableAutoScroll() { canAutoScroll_ = false; }
    void setLoopStatus(bool on, float from, float to);
    virtual void refreshLoopRect();

    virtual void onTouchStarted();
    virtual void onTouchMoved() {}
    void onTouchEnded();
    void onActiveCornerHasHit(ActiveCorner& corner) override;
    void onActiveCornerHasEnded(ActiveCorner& corner) override;
    void normalizeOffset();
    void redrawTimeline();

    void startExpandingSelectionBy(float gap);
    void expandSelectionBy(float gap);
    void shrinkSelection();
    void startBlinking();
    void stopBlinking();

    const std::vector<Platform::UI::Rect>& sequenceItems() const { return zones_.slots; }
    const std::vector<Platform::UI::Rect>& fillInItems() const { return zones_.fillIns; }
    const std::vector<Platform::UI::Rect>& fillOutItems() const { return zones_.fillOuts; }
    const std::vector<Platform::UI::Rect>& insertItems() const { return zones_.inserts; }
    const std::shared_ptr<TWDrumsTimelineView>& timelineView() const { return timelineView_; }
    const std::shared_ptr<Platform::UI::View>& loop() const { return loop_; }
    const std::shared_ptr<Platform::UI::View>& cursor() const { return cursor_; }
    int currentHilited() const { return currentHilited_; }
    int currentBeat() const { return currentBeat_; }
    float extraSize() const { return extraSize_; }
    bool canAutoScroll() const { return canAutoScroll_; }
    ActiveCorner& leftCorner() { return *leftCorner_; }
    ActiveCorner& rightCorner() { return *rightCorner_; }
    float loopInIndex() const { return loopInIndex_; }
    float loopOutIndex() const { return loopOutIndex_; }
    bool loopOnStatus() const { return loopOnStatus_; }
    bool isArmed() const { return isArmed_; }

private:
    void blink();
    int slotBeats(int index) const;
    void placeCorners();

    bool isArmed_ = false;
    bool loopOnStatus_ = false;
    bool canAutoScroll_ = true;
    std::shared_ptr<Platform::UI::View> loop_;
    float loopInIndex_ = -1, loopOutIndex_ = -1;
    SequenceZones zones_;     // as hit-tested now (with an open gap)
    SequenceZones restZones_; // as laid out, without a gap
    std::shared_ptr<TWDrumsTimelineView> timelineView_;
    float beatWidth_ = 15;
    std::unique_ptr<ActiveCorner> leftCorner_, rightCorner_;
    float extraSize_ = kExtraSize;
    int currentBeat_ = -1;
    int currentHilited_ = -1;
    std::shared_ptr<Platform::UI::View> cursor_;
    bool initialised_ = false;
};
