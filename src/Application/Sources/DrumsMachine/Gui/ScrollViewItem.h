#pragma once
// The slot view of a sequence strip: the slot's pattern titles on the selected or unselected
// colour, a fill-in and a fill-out marker inside it (laid out by the strip from the fills'
// lengths), the frame around its own pattern area and the crash-cymbal mark. A slot or a
// marker dragged reports its drop also when its copy never showed: a double tap is the copy
// command. Its strip is its superview (a marker's, its slot's superview); the strip's
// scrolling is off while it is pressed.
//
// The view tree has no layer borders: the slot draws its inner frame, each marker its own
// border, over their subviews.

#include "Application/Sources/DrumsMachine/Engine/DrumMachineItems.h"
#include "Application/Sources/DrumsMachine/Gui/DraggableItem.h"

#include <functional>

namespace Platform::UI {
class ScrollView;
}

class FillItem;

class ScrollViewItem : public DraggableItem, public DeletableItemHolder {
public:
    static constexpr float kMarkerBorderWidth = 2;
    static Platform::UI::Color selectedColor() { return Platform::UI::Color::rgba(1.0f, 162 / 255.0f, 33 / 255.0f); }
    static Platform::UI::Color unselectedColor()
    {
        return Platform::UI::Color::rgba(44 / 255.0f, 45 / 255.0f, 47 / 255.0f);
    }
    using WidthOfFile = std::function<float(const DrumMachineFile::Ptr& file)>;

    // A slot view with its labels, markers and gestures, as the interface file gives one.
    static std::shared_ptr<ScrollViewItem> make(const Platform::UI::Rect& frame);

    std::string className() const override { return "ScrollViewItem"; }
    void awakeFromLayout() override;

    void setupFromSequenceItem(const DrumMachineSequenceItem& slot);
    void refreshLabels();
    // Places the markers and the inner frame from the fills' display widths.
    void adjustFills(const WidthOfFile& widthOf);
    void hideFills();
    virtual void setSelected(bool selected);
    bool isSelected() const { return itemIsSelected_; }
    void applyDelegate(const std::shared_ptr<DragAndDropEventDelegate>& controller);
    void showCymbal(bool on);
    bool isItemFillIn(const DraggableItem& item) const;
    bool isItemFillOut(const DraggableItem& item) const;
    // True when the item is one of its two markers.
    bool onDeleteItem(DraggableItem& item) override;
    void restoreParentFunctionality();
    int getPosition() const { return itemPosition_; }
    void setPosition(int position) { itemPosition_ = position; }

    void dragBegin(Platform::UI::GestureRecognizer* gesture) override;
    void dragEnd() override;
    void dragCancel() override;

    const std::shared_ptr<FillItem>& fillIn() const { return fillIn_; }
    const std::shared_ptr<FillItem>& fillOut() const { return fillOut_; }
    const std::shared_ptr<Platform::UI::View>& innerSpace() const { return innerSpace_; }
    const std::shared_ptr<Platform::UI::View>& cymbal() const { return cymbal_; }
    float borderWidth() const { return borderWidth_; }
    float innerBorderWidth() const { return innerBorderWidth_; }

    void drawOverSubviews(Platform::UI::Canvas& canvas) override;

protected:
    void setUpViews() override;
    void highlightLabels(bool on);
    // The strip this item sits in, when it is one.
    std::shared_ptr<Platform::UI::ScrollView> strip() const;

    bool itemIsSelected_ = false;
    int itemPosition_ = 0;
    std::shared_ptr<Platform::UI::View> cymbal_;
    std::shared_ptr<FillItem> fillIn_, fillOut_;
    std::shared_ptr<Platform::UI::View> innerSpace_;
    float borderWidth_ = 0;      // the view's own border (markers)
    float innerBorderWidth_ = 0; // the frame around the slot's own pattern area

private:
    void setUpFill(FillItem& marker, const DrumMachineSnap& fill);
};

// A fill marker inside a slot view: its file is the fill pattern (none when the slot has no
// such fill; it then takes no touches). Selecting it only highlights its labels.
class FillItem : public ScrollViewItem {
public:
    static std::shared_ptr<FillItem> make();
    std::string className() const override { return "FillItem"; }
    bool isFill() const override { return true; }
    void setSelected(bool selected) override;
    void setBorderWidth(float width);

protected:
    void setUpViews() override;
};
