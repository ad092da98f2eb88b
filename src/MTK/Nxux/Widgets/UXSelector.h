#pragma once
// A strip of image items in a row or a column, one of them selected. Touching an item
// selects it at once and, 0.1 s later, calls the action with the owner's index for it. An
// optional remapper turns positions into the owner's indices: setSelected takes an owner's
// index; the touch, setSelectedWithAction, the cycling and the stepping take positions. A
// position outside the items does nothing. The selected label can glow in its colour; an
// optional mirror button shows the selected item's images and an optional marker view sits
// over the selected item. Main thread only.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/NXTargetAction.h"
#include "MTK/Nxux/Widgets/UXButton.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Views/ClassRegistry.h"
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
    // The selected label's glow.
    static constexpr float kGlowOpacity = 0.38f;
    static constexpr float kGlowRadius = 1.4f;
    static constexpr Platform::UI::Point kGlowOffset{0, 3.2f};

    UXSelector();
    std::string className() const override { return "UXSelector"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Building: the list grows to the index when needed. Images by name come from the
    // image cache; a prefix names "<prefix>Off.png" (released) and "<prefix>On.png" (pressed).
    void setItemImages(int index, const Platform::UI::Image& released, const Platform::UI::Image& pressed);
    void setItemImageNames(int index, const std::string& released, const std::string& pressed);
    void setItemImagesWithPrefix(int index, const std::string& prefix);
    void setItemsImageWithPrefix(const std::vector<std::string>& prefixes);
    // The pressed image only, shown in both states.
    void setItemPressedImageName(int index, const std::string& pressed);
    // Does not grow the list.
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
    const Platform::UI::Font& labelsFont() const { return labelsFont_; }
    void setLabelsFont(const Platform::UI::Font& font);
    void setDrawLabelsShadow(bool on) { drawLabelsShadow_ = on; }
    // Shows the selected item's released image as its normal image and the pressed one as
    // its highlighted image.
    void setSelectionMirror(std::shared_ptr<UXButton> mirror) { selectionMirror_ = std::move(mirror); }
    // Laid over the selected item's image, on top of the items, hidden without a selection.
    void setViewForSelection(Platform::UI::View::Ptr view) { viewForSelection_ = std::move(view); }
    const Platform::UI::View::Ptr& viewForSelection() const { return viewForSelection_; }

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

    // Scrolls, without animation, until the selected item's image shows in the scroll view
    // that holds the strip.
    void makeVisibleInScrollView(Platform::UI::ScrollView& scrollView) const;

    int mapIndex(int position) const;
    int unmapIndex(int index) const;

    const std::vector<std::shared_ptr<UXSelectorItem>>& items() const { return items_; }
    const std::vector<std::shared_ptr<UXSelectorItem>>& visibleItems() const { return visibleItems_; }

private:
    UXSelectorItem& itemAt(int index);
    void layOut(bool onlyVisible);
    void itemSelected(int position);
    void showSelection(int position);
    void setItemTextColor(UXSelectorItem& item, bool selected) const;
    void refreshMirror();
    const UXSelectorItem* selectedItem() const;
    bool isPosition(int position) const { return position >= 0 && position < static_cast<int>(items_.size()); }

    bool vertical_ = false;
    bool drawLabelsShadow_ = false;
    std::vector<std::shared_ptr<UXSelectorItem>> items_;
    int selected_ = 0;
    int previousSelection_ = 0;
    float itemsSeparation_ = 0;
    NXTargetAction action_;
    int fixedViewHeight_ = 0;
    std::vector<std::shared_ptr<UXSelectorItem>> visibleItems_;
    std::shared_ptr<UXButton> selectionMirror_;
    std::vector<int> indexRemapper_;
    int dupeLine_ = 0;
    Platform::UI::Font labelsFont_ = Platform::UI::Font::system(12);
    Platform::UI::Color labelsReleaseColor_ = Platform::UI::Color::white(1);
    Platform::UI::Color labelsPressedColor_ = Platform::UI::Color::white(1);
    Platform::UI::View::Ptr viewForSelection_;
    NXDelayedCalls delayed_;
};
