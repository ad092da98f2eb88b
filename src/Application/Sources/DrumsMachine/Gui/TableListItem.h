#pragma once
// The draggable face of a pattern row in the pattern list. While pressed it takes the look of
// the slot it will become (the slot colour, the three titles, as wide as the pattern and 58
// high, centred on the finger) just long enough for its copy's snapshot, then its list look
// again. A press starts the pattern's preview through the list's handler (the table's
// delegate); the first move stops it. The table does not scroll while a row is dragged.

#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"

namespace Platform::UI {
class TableView;
class TableViewCell;
} // namespace Platform::UI

class TWDrumsPatternRowHandler;

class TableListItem : public DraggableItem {
public:
    static constexpr float kSlotLookHeight = 58;

    static std::shared_ptr<TableListItem> make(const Platform::UI::Rect& frame);
    std::string className() const override { return "TableListItem"; }

    void dragBegin(Platform::UI::GestureRecognizer* gesture) override;
    void dragMove(float dx, float dy) override;
    void dragEnd() override;
    void dragCancel() override;
    // The list look: the cell's bounds, no titles, no background.
    void reset();

    bool preventPreview() const { return preventPreview_; }
    std::shared_ptr<Platform::UI::TableViewCell> cell() const;
    std::shared_ptr<Platform::UI::TableView> table() const;

private:
    std::shared_ptr<TWDrumsPatternRowHandler> handler() const;
    void setTableScrolling(bool on) const;
    void selectOnlyCell(bool selected) const;

    bool preventPreview_ = false;
};
