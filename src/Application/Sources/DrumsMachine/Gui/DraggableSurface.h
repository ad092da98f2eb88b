#pragma once
// The floating copy that follows the finger during a drag: a snapshot of the item the drag
// started on, at alpha 0.6, optionally framed. It leaves in one 0.2 s animation, fading where
// it is (the drop was taken) or flying home while fading (refused or cancelled), and then
// tells the item that made it, which clears it.

#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/View.h"

#include <memory>

class DraggableSurface : public Platform::UI::View {
public:
    static constexpr float kAlpha = 0.6f;
    static constexpr float kBorderWidth = 3.0f;
    static constexpr double kLeaveSeconds = 0.2;
    static Platform::UI::Color borderColor()
    {
        return Platform::UI::Color::rgba(83 / 255.0f, 45 / 255.0f, 45 / 255.0f);
    }

    // A new copy of the item with a zero frame (bordered for the drag items, plain for the
    // rotary's segments).
    static std::shared_ptr<DraggableSurface> draggableCloneOfItem(const std::shared_ptr<DraggableItem>& item,
                                                                  bool bordered);
    // A copy of any view (a ring segment), carrying no item until one is given.
    static std::shared_ptr<DraggableSurface> draggableCloneOfView(Platform::UI::View& view, bool bordered);
    // The item drawn into a bitmap of its frame's size at scale 1.
    static Platform::UI::Image clonedImageOfItem(DraggableItem& item);

    std::string className() const override { return "DraggableSurface"; }

    // Back to where it was shown (identity transform) or not, to the alpha, in 0.2 s; then the
    // delegate hears that it has gone.
    void setTransformAndAlpha(bool backToStart, float alpha);
    void fadeOut() { setTransformAndAlpha(false, 0); }
    void animateBack() { setTransformAndAlpha(true, 0); }
    bool onItemCanBeDragged() const { return true; }
    bool onItemCanBeDropped() const { return true; }

    DragAndDropItemDelegate* delegate() const { return delegate_; }
    void setDelegate(DragAndDropItemDelegate* delegate) { delegate_ = delegate; }
    const std::shared_ptr<DraggableItem>& sourceItem() const { return sourceItem_; }
    void setSourceItem(std::shared_ptr<DraggableItem> item) { sourceItem_ = std::move(item); }
    bool isBordered() const { return bordered_; }
    const Platform::UI::Image& image() const { return image_; }

    void draw(Platform::UI::Canvas& canvas) override;
    void drawOverSubviews(Platform::UI::Canvas& canvas) override;

private:
    DragAndDropItemDelegate* delegate_ = nullptr; // the item that made it, which owns it
    std::shared_ptr<DraggableItem> sourceItem_;
    Platform::UI::Image image_;
    bool bordered_ = false;
};
