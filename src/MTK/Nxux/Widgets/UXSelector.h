#pragma once
// A strip of image items in a row or a column, one of them selected. Touching an item
// selects it at once and, 0.1 s later, calls the action with the owner's index for it. An
// optional remapper turns positions into the owner's indices: setSelected takes an owner's
// index; the touch, setSelectedWithAction, the cycling and the stepping take positions. A
// position outside the items does nothing. Main thread only.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/NXTargetAction.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <memory>
#include <string>
#include <vector>

struct UXSelectorItem {
    bool visible = true;
    Platform::UI::Image releasedImage, pressedImage;
    std::shared_ptr<Platform::UI::Button> theButton;
    std::shared_ptr<Platform::UI::ImageView> theImage;
    int selectorIndex = 0;
    std::shared_ptr<Platform::UI::Label> theLabel;
    std::string text;
    int referenceID = 0;
};

class UXSelector final : public Platform::UI::View {
public:
    static constexpr double kActionDelaySeconds = 0.1;

    UXSelector();
    std::string className() const override { return "UXSelector"; }

    // Building: images as objects; the list grows to the index when needed.
    void setItemImages(int index, const Platform::UI::Image& released, const Platform::UI::Image& pressed);
    void setItemText(int index, const std::string& text);
    void setItemVisible(int index, bool visible);
    void arrangeSubViews();
    void rearrangeSubViews();
    void cleanup();

    void setVertical(bool on) { vertical_ = on; }
    void setItemsSeparation(float points) { itemsSeparation_ = points; }
    void setFixedViewHeight(int points) { fixedViewHeight_ = points; }
    void setDupeLine(int mode) { dupeLine_ = mode; }
    void setIndexRemapper(std::vector<int> remapper) { indexRemapper_ = std::move(remapper); }
    void setAction(NXTargetAction action) { action_ = std::move(action); }
    void setLabelsColors(Platform::UI::Color released, Platform::UI::Color pressed);

    // An owner's index, unmapped; no action.
    void setSelected(int index);
    // A position; the action at once with its owner's index.
    void setSelectedWithAction(int position);
    int selected() const { return selected_; }
    int previousSelection() const { return previousSelection_; }
    int selectedInVisible() const;

    void scrollIncrementCycle();
    void scrollDecrementCycle();
    void scrollIncrement();
    void scrollDecrement();

    int mapIndex(int position) const;
    int unmapIndex(int index) const;

    const std::vector<std::shared_ptr<UXSelectorItem>>& items() const { return items_; }
    const std::vector<std::shared_ptr<UXSelectorItem>>& visibleItems() const { return visibleItems_; }

private:
    UXSelectorItem& itemAt(int index);
    void layOut(bool onlyVisible);
    void itemSelected(int position);
    void showSelection(int position);
    bool isPosition(int position) const { return position >= 0 && position < static_cast<int>(items_.size()); }

    bool vertical_ = false;
    std::vector<std::shared_ptr<UXSelectorItem>> items_;
    int selected_ = 0;
    int previousSelection_ = 0;
    float itemsSeparation_ = 0;
    NXTargetAction action_;
    int fixedViewHeight_ = 0;
    std::vector<std::shared_ptr<UXSelectorItem>> visibleItems_;
    std::vector<int> indexRemapper_;
    int dupeLine_ = 0;
    Platform::UI::Color labelsReleaseColor_ = Platform::UI::Color::white(1);
    Platform::UI::Color labelsPressedColor_ = Platform::UI::Color::white(1);
    NXDelayedCalls delayed_;
};
