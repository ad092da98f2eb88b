#pragma once
// A horizontal strip of draggable item views on a scroll view, with a drop highlight and four
// behaviour flags, answering the drop-target protocol in its simplest form: items may be
// moved within it, dropped into it from elsewhere and deleted from it, each when its flag
// allows. Item views are kept in display order, each knowing its index.
//
// Made with make() or from a layout (awakeFromLayout); both run initValues.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"
#include "Platform/UI/Containers/ScrollView.h"

#include <memory>
#include <vector>

class TWDrumsScrollView : public Platform::UI::ScrollView, public DragAndDropSurfaceDelegate {
public:
    using Item = std::shared_ptr<ScrollViewItem>;
    static Platform::UI::Color hiliteColor()
    {
        return Platform::UI::Color::rgba(83 / 255.0f, 45 / 255.0f, 45 / 255.0f);
    }
    static constexpr float kHiliteAlpha = 0.7f;

    static std::shared_ptr<TWDrumsScrollView> make(const Platform::UI::Rect& frame);

    std::string className() const override { return "TWDrumsScrollView"; }
    void awakeFromLayout() override;
    virtual void initValues();

    // Inserts at min(position, count); a negative position appends.
    void addItem(const Item& item, int position);
    // Takes the view found at the item's position off the strip; nothing when there is none.
    virtual void removeItem(ScrollViewItem& item);
    void erase();
    virtual void emptyView();
    void refreshItemsPositions();
    bool moveObjectFromIndex(int from, int to);
    virtual void adjustContentSize() {}

    int onGetSelectedItemIndex() override { return kNoSelectedItem; }
    void onSelectItem(DraggableItem&) override {}
    bool onPickItem(DraggableItem&) override { return true; }
    bool onMoveItem(DraggableItem& item, int position) override;
    bool onDropItem(const std::shared_ptr<DraggableItem>& item, int position) override;
    bool onDeleteItem(DraggableItem& item) override;
    DragIndex onOverlappingIndexForItem(DraggableSurface&) override { return DragIndex::indexWithPosition(0, 0); }

    const std::vector<Item>& items() const { return items_; }
    const std::shared_ptr<Platform::UI::View>& hilite() const { return hilite_; }
    Platform::UI::Point offset() const { return offset_; }
    void setOffset(Platform::UI::Point offset) { offset_ = offset; }
    bool canResortItems() const { return canResortItems_; }
    void setCanResortItems(bool on) { canResortItems_ = on; }
    // Kept for the owner; the strip never reads it.
    bool mustKeepItems() const { return mustKeepItems_; }
    void setMustKeepItems(bool on) { mustKeepItems_ = on; }
    bool acceptsNewItems() const { return acceptsNewItems_; }
    void setAcceptsNewItems(bool on) { acceptsNewItems_ = on; }
    bool deletesOnSwipe() const { return deletesOnSwipe_; }
    void setDeletesOnSwipe(bool on) { deletesOnSwipe_ = on; }

protected:
    void hideHilite();

    bool canResortItems_ = false;
    bool mustKeepItems_ = false;
    bool acceptsNewItems_ = false;
    bool deletesOnSwipe_ = false;
    std::vector<Item> items_;
    std::shared_ptr<Platform::UI::View> hilite_;
    Platform::UI::Point offset_;

private:
    bool initialised_ = false;
};
