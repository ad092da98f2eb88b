/*
 * Builds a strip in two stages: the setters fill items_ with images and texts, then
 * arrangeSubViews makes an image, a label and a button for each item and places them. Later,
 * rearrangeSubViews places just the items marked visible, reusing those views. A touch reaches
 * itemSelected through the registered action and the button's tag; setSelected and
 * setSelectedWithAction change the same selected_ and previousSelection_, and all three repaint
 * through showSelection and refreshMirror. The selection is kept as a position in items_, which
 * mapIndex and unmapIndex translate to and from the owner's index.
 */
#include "MTK/Nxux/Widgets/UXSelector.h"

#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "MTK/Nxux/Widgets/UXViewExtension.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>

using Platform::UI::Image;
using Platform::UI::Rect;

UXSelector::UXSelector()
{
    // The items' buttons name the touch's action, which must be known before the first one
    // is made.
    static const bool registered = [] {
        registerClass(Platform::UI::ClassRegistry::shared());
        return true;
    }();
    (void)registered;
}

// The sender's tag carries the position, so one action serves every item; the cast makes it do
// nothing for a target that is not a selector.
void UXSelector::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<UXSelector>("UXSelector", "View");
    registry.addAction("UXSelector",
                       "itemSelected:", [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
                           if (auto* selector = dynamic_cast<UXSelector*>(&target); selector && sender)
                               selector->itemSelected(sender->tag());
                       });
}

namespace {

std::array<Platform::UI::View::Ptr, 3> viewsOf(const UXSelectorItem& item)
{
    return {item.theImage, item.theButton, item.theLabel};
}

} // namespace

// Grows the list through the index: asking for 5 with two items adds four. The index must not be
// negative, as the cast to size_t would make it huge. Items sit behind shared pointers, so the
// reference stays valid when the list grows later.
UXSelectorItem& UXSelector::itemAt(int index)
{
    while (static_cast<int>(items_.size()) <= index)
        items_.push_back(std::make_shared<UXSelectorItem>());
    return *items_[static_cast<std::size_t>(index)];
}

void UXSelector::setItemImages(int index, const Image& released, const Image& pressed)
{
    if (index < 0)
        return;
    auto& item = itemAt(index);
    item.releasedImage = released;
    item.pressedImage = pressed;
}

void UXSelector::setItemImageNames(int index, const std::string& released, const std::string& pressed)
{
    setItemImages(index, UXImageCache::imageNamed(released), UXImageCache::imageNamed(pressed));
}

void UXSelector::setItemImagesWithPrefix(int index, const std::string& prefix)
{
    setItemImageNames(index, prefix + "Off.png", prefix + "On.png");
}

void UXSelector::setItemsImageWithPrefix(const std::vector<std::string>& prefixes)
{
    for (std::size_t position = 0; position < prefixes.size(); ++position)
        setItemImagesWithPrefix(static_cast<int>(position), prefixes[position]);
}

void UXSelector::setItemPressedImageName(int index, const std::string& pressed)
{
    // The null released image makes layOut and showSelection fall back to the pressed one.
    setItemImages(index, {}, UXImageCache::imageNamed(pressed));
}

void UXSelector::setItemText(int index, const std::string& text)
{
    if (!isPosition(index))
        return;
    auto& item = *items_[static_cast<std::size_t>(index)];
    item.text = text;
    if (item.theLabel)
        item.theLabel->setText(text);
}

// Changes the flag alone; the strip moves at the next rearrangeSubViews, while arrangeSubViews
// marks every item visible again.
void UXSelector::setItemVisible(int index, bool visible)
{
    if (isPosition(index))
        items_[static_cast<std::size_t>(index)]->visible = visible;
}

// Labels already made take the new colours at the next showSelection.
void UXSelector::setLabelsColors(Platform::UI::Color released, Platform::UI::Color pressed)
{
    labelsReleaseColor_ = released;
    labelsPressedColor_ = pressed;
}

void UXSelector::setLabelsFont(const Platform::UI::Font& font)
{
    labelsFont_ = font;
    for (const auto& item : items_)
        if (item->theLabel)
            item->theLabel->setFont(font);
}

void UXSelector::arrangeSubViews()
{
    layOut(false);
    // Added after the items so that it lies over them, and hidden until refreshMirror finds a
    // selected item to frame.
    if (viewForSelection_) {
        addSubview(viewForSelection_);
        viewForSelection_->setHidden(true);
    }
}

// Makes no views, so arrangeSubViews must have run since the last item was added.
void UXSelector::rearrangeSubViews() { layOut(true); }

// Places items from a running corner. In a row of three 40 by 30 images with a separation of 5,
// the left edges are 0, 45 and 90 and the strip becomes 135 by 30, the last separation included; a
// fixed height above 0 replaces the 30. The corner is cut to whole points after each step.
void UXSelector::layOut(bool onlyVisible)
{
    visibleItems_.clear();
    int x = 0, y = 0, maxX = 0, maxY = 0;
    int placed = 0; // visible items so far, for the two-per-line test
    for (int position = 0; position < static_cast<int>(items_.size()); ++position) {
        auto& item = *items_[static_cast<std::size_t>(position)];
        if (onlyVisible && !item.visible) {
            for (const auto& view : viewsOf(item))
                if (view)
                    view->setHidden(true);
            continue;
        }
        const int order = onlyVisible ? placed : position;
        visibleItems_.push_back(items_[static_cast<std::size_t>(position)]);
        // The pressed image alone sets the item's size; without one the item takes no room beyond
        // the separation.
        const Platform::UI::Size size = item.pressedImage.isNull() ? Platform::UI::Size{} : item.pressedImage.size();
        const float left = static_cast<float>(x) + (dupeLine_ == 1 && order % 2 == 1 ? size.width : 0.0f);
        maxY = std::max(maxY, static_cast<int>(static_cast<float>(y) + size.height));
        maxX = std::max(maxX, static_cast<int>(left + size.width));
        const Rect frame{left, static_cast<float>(y), size.width, size.height};
        if (!onlyVisible) {
            item.theImage =
                Platform::UI::ImageView::make(item.releasedImage.isNull() ? item.pressedImage : item.releasedImage);
            item.theLabel = std::make_shared<Platform::UI::Label>();
            item.theLabel->setTextColor(labelsReleaseColor_);
            item.theLabel->setBackgroundColor(Platform::UI::Color::clear());
            item.theLabel->setTextAlignment(Platform::UI::TextAlignment::Center);
            item.theLabel->setFont(labelsFont_);
            item.theLabel->setText(item.text);
            item.theButton = Platform::UI::Button::make();
            // The tag is the position in items_, not the rank among visible items, so it stays
            // right when others are hidden.
            item.theButton->setTag(position);
            // shared_from_this needs the selector to be owned by a shared_ptr before it is
            // arranged.
            item.theButton->addTarget(shared_from_this(), "itemSelected:", Platform::UI::kTouchDown);
            item.selectorIndex = position;
            item.visible = true;
            // The button goes in last, above the image and the label, to receive the touch.
            addSubview(item.theImage);
            addSubview(item.theLabel);
            addSubview(item.theButton);
        }
        for (const auto& view : viewsOf(item)) {
            view->setFrame(frame);
            view->setHidden(false);
        }
        if (!vertical_)
            x = static_cast<int>(static_cast<float>(x) + size.width + itemsSeparation_);
        else if (dupeLine_ == 0 || order % 2 == 0)
            y = static_cast<int>(static_cast<float>(y) + size.height + itemsSeparation_);
        ++placed;
    }
    if (!vertical_)
        setFrame({0, 0, static_cast<float>(x), static_cast<float>(fixedViewHeight_ > 0 ? fixedViewHeight_ : maxY)});
    else
        setFrame({0, 0, static_cast<float>(maxX), static_cast<float>(y)});
}

// Drops the items and returns the selection to position 0; the remapper, action, colours and
// layout settings stay for the next build.
void UXSelector::cleanup()
{
    UXViewExtension::removeSubviews(*this);
    items_.clear();
    visibleItems_.clear();
    selected_ = 0;
}

// Paints from the position given, without reading or changing selected_. A position that matches
// no item shows all of them released.
void UXSelector::showSelection(int position)
{
    for (const auto& item : items_) {
        if (!item->theImage)
            continue;
        const bool on = item->selectorIndex == position;
        const Image& wanted = on ? item->pressedImage : item->releasedImage;
        const Image& other = on ? item->releasedImage : item->pressedImage;
        item->theImage->setImage(wanted.isNull() ? other : wanted);
        setItemTextColor(*item, on);
    }
    setNeedsDisplay();
}

void UXSelector::setItemTextColor(UXSelectorItem& item, bool selected) const
{
    if (!item.theLabel)
        return;
    item.theLabel->setTextColor(selected ? labelsPressedColor_ : labelsReleaseColor_);
    // An unselected label gets a clear shadow, which replaces the glow it may still carry from
    // being selected.
    if (drawLabelsShadow_)
        item.theLabel->setShadow(Platform::UI::TextShadow{selected ? labelsPressedColor_ : Platform::UI::Color::clear(),
                                                          kGlowOpacity, kGlowRadius, kGlowOffset});
}

// Null when selected_ lies outside the items, as in an empty strip; callers treat that as no
// selection.
const UXSelectorItem* UXSelector::selectedItem() const
{
    return isPosition(selected_) ? items_[static_cast<std::size_t>(selected_)].get() : nullptr;
}

// Without a selected item the mirror button keeps its last images, while the marker view is
// hidden.
void UXSelector::refreshMirror()
{
    const UXSelectorItem* item = selectedItem();
    if (selectionMirror_ && item) {
        selectionMirror_->setImage(item->releasedImage, Platform::UI::kStateNormal);
        selectionMirror_->setImage(item->pressedImage, Platform::UI::kStateHighlighted);
    }
    if (viewForSelection_) {
        const bool shown = item && item->theImage;
        viewForSelection_->setHidden(!shown);
        if (shown)
            viewForSelection_->setFrame(item->theImage->frame());
    }
}

void UXSelector::makeVisibleInScrollView(Platform::UI::ScrollView& scrollView) const
{
    const UXSelectorItem* item = selectedItem();
    if (!item || !item->theImage)
        return;
    const auto& image = *item->theImage;
    scrollView.scrollRectToVisible(image.convertRectTo(image.bounds(), &scrollView), false);
}

// Touching the selected item again repaints it but leaves previousSelection_ alone and calls no
// action.
void UXSelector::itemSelected(int position)
{
    showSelection(position);
    if (position == selected_)
        return;
    previousSelection_ = selected_;
    selected_ = position;
    refreshMirror();
    // Mapped now, so the delayed call uses the remapper as it was at the touch.
    const int index = mapIndex(position);
    delayed_.performAfterDelay(kActionDelaySeconds, [this, index] { action_.performCallWithObject(index); });
}

// With the remapper {3, 1, 2}, index 3 selects position 0. An index missing from the remapper is
// taken as the position itself.
void UXSelector::setSelected(int index)
{
    previousSelection_ = selected_;
    selected_ = unmapIndex(index);
    showSelection(selected_);
    refreshMirror();
}

// Unlike a touch, this calls the action even when the position is already selected, and
// previousSelection_ then equals selected_.
void UXSelector::setSelectedWithAction(int position)
{
    if (!isPosition(position))
        return;
    previousSelection_ = selected_;
    selected_ = position;
    showSelection(selected_);
    refreshMirror();
    action_.performCallWithObject(mapIndex(position));
}

int UXSelector::selectedInVisible() const
{
    for (std::size_t k = 0; k < visibleItems_.size(); ++k)
        if (visibleItems_[k]->selectorIndex == selected_)
            return unmapIndex(static_cast<int>(k));
    return 0;
}

void UXSelector::scrollIncrementCycle()
{
    if (visibleItems_.empty())
        return;
    // With no remapper, visible positions 0, 2 and 3, and 3 selected, rank 2 becomes 3 and wraps
    // to 0. selectorIndex turns the rank back into a position.
    int k = selectedInVisible() + 1;
    if (k >= static_cast<int>(visibleItems_.size()))
        k = 0;
    setSelectedWithAction(visibleItems_[static_cast<std::size_t>(k)]->selectorIndex);
}

void UXSelector::scrollDecrementCycle()
{
    if (visibleItems_.empty())
        return;
    int k = selectedInVisible();
    // Rank 0 becomes the count, so that k - 1 names the last visible item.
    if (k < 1)
        k = static_cast<int>(visibleItems_.size());
    setSelectedWithAction(visibleItems_[static_cast<std::size_t>(k - 1)]->selectorIndex);
}

// Past the last item, the range check in setSelectedWithAction drops the step. Hidden items are
// not skipped, unlike in the cycling methods.
void UXSelector::scrollIncrement() { setSelectedWithAction(selected_ + 1); }

void UXSelector::scrollDecrement()
{
    if (selected_ > 0)
        setSelectedWithAction(selected_ - 1);
}

// Positions past the remapper's end map to themselves, as do all of them when it is empty.
int UXSelector::mapIndex(int position) const
{
    if (position >= 0 && position < static_cast<int>(indexRemapper_.size()))
        return indexRemapper_[static_cast<std::size_t>(position)];
    return position;
}

// The first match wins when the remapper repeats an index: {4, 4} gives position 0 for 4.
int UXSelector::unmapIndex(int index) const
{
    const auto found = std::find(indexRemapper_.begin(), indexRemapper_.end(), index);
    return found == indexRemapper_.end() ? index : static_cast<int>(found - indexRemapper_.begin());
}
