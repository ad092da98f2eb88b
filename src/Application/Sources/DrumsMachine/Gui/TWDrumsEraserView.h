#pragma once
// A drop target that asks to erase the whole song when a slot (or a fill marker) is held
// over it for 1.0 s: once per stay, however long the stay. Patterns from the selector or
// the list never arm it. It takes no drops of its own: a drop reports whether the question
// was asked and resets it.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsDelegates.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class TWDrumsEraserView : public Platform::UI::View, public DragAndDropSurfaceDelegate {
public:
    static constexpr double kArmSeconds = 1.0;

    ~TWDrumsEraserView() override;
    std::string className() const override { return "TWDrumsEraserView"; }

    // (0, 1) while a deletable copy is over it, else (-1, 0).
    DragIndex onOverlappingIndexForItem(DraggableSurface& copy) override;
    int onGetSelectedItemIndex() override { return -1; }
    void onSelectItem(DraggableItem&) override {}
    bool onPickItem(DraggableItem&) override { return false; }
    bool onMoveItem(DraggableItem&, int) override { return false; }
    bool onDeleteItem(DraggableItem&) override { return false; }
    bool onDropItem(const std::shared_ptr<DraggableItem>& item, int position) override;

    void activateEraser();
    void deactivateEraser();
    void resetEraser() { deactivateEraser(); }

    bool isArmed() const { return isArmed_; }
    bool isActive() const { return isActive_; }
    void setDelegate(const std::shared_ptr<TWDrumsEraserDelegate>& delegate) { delegate_ = delegate; }

private:
    bool isArmed_ = false;
    bool isActive_ = false;
    std::weak_ptr<TWDrumsEraserDelegate> delegate_;
};
