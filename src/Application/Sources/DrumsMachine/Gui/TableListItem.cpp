/*
 * Lets a row of the pattern list be dragged out as a slot and previewed while it is held. The row
 * finds its cell, table and handler by climbing the view tree at each use, so it stores no links
 * to them. A drag begins by dressing the row as a slot for the copy, then restores it and starts
 * the preview. The first move stops the preview, and ending or cancelling turns table scrolling
 * back on.
 */
#include "Application/Sources/DrumsMachine/Gui/TableListItem.h"

#include "Application/Sources/DrumsMachine/Gui/ScrollViewItem.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "Platform/UI/Containers/TableView.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Views/GestureRecognizer.h"

using namespace Platform::UI;

namespace {

// Returns the nearest ancestor of the wanted type, not counting the view itself, or null when the
// row is not attached to one.
template <typename T>
std::shared_ptr<T> enclosing(const View& view)
{
    for (auto up = view.superview(); up; up = up->superview())
        if (auto typed = std::dynamic_pointer_cast<T>(up))
            return typed;
    return nullptr;
}

} // namespace

std::shared_ptr<TableListItem> TableListItem::make(const Rect& frame)
{
    auto item = std::make_shared<TableListItem>();
    item->setFrame(frame);
    item->awakeFromLayout();
    return item;
}

std::shared_ptr<TableViewCell> TableListItem::cell() const { return enclosing<TableViewCell>(*this); }

std::shared_ptr<TableView> TableListItem::table() const
{
    const auto row = cell();
    return row ? enclosing<TableView>(*row) : nullptr;
}

// Null without a table or when its delegate is of another type; callers then treat previews as
// off.
std::shared_ptr<TWDrumsPatternRowHandler> TableListItem::handler() const
{
    const auto list = table();
    return list ? std::dynamic_pointer_cast<TWDrumsPatternRowHandler>(list->tableDelegate()) : nullptr;
}

void TableListItem::setTableScrolling(bool on) const
{
    if (auto list = table())
        list->setScrollEnabled(on);
}

// The touched cell takes the flag, every other row of the first section is deselected.
void TableListItem::selectOnlyCell(bool selected) const
{
    const auto touched = cell();
    if (const auto list = table())
        for (int row = 0; row < list->numberOfRowsInSection(0); ++row)
            if (auto other = list->cellForRow({0, row}); other && other != touched)
                other->setSelected(false);
    if (touched)
        touched->setSelected(selected);
}

void TableListItem::reset()
{
    if (const auto row = cell())
        setFrame(row->bounds());
    for (const auto& label : {titleLabel_, subLabel_, categoryLabel_})
        if (label)
            label->setText({});
    setBackgroundColor(std::nullopt);
}

void TableListItem::dragBegin(GestureRecognizer* gesture)
{
    // Keeps the table still under the finger; dragEnd and dragCancel undo it.
    setTableScrolling(false);
    // The slot look, for the copy's snapshot.
    setBackgroundColor(ScrollViewItem::selectedColor());
    titleLabel_->setText(patternTitleForFile(ref_));
    subLabel_->setText(subCategoryTitleForFile(ref_));
    categoryLabel_->setText(categoryTitleForFile(ref_));
    const int beats = ref_ ? ref_->beatsDuration() : 0;
    // With no file the beats are 0 and the offset would make the width negative, hence the floor
    // at 0.
    const float width = std::max(0.0f, beatWidth() * static_cast<float>(beats) - itemOffset().x);
    const auto holder = superview();
    // A frame is set in the parent's coordinates, so the finger is measured there too.
    const Point finger = gesture ? gesture->locationInView(holder.get()) : center();
    setFrame(Rect(finger.x - width / 2, finger.y - kSlotLookHeight / 2, width, kSlotLookHeight));
    DraggableItem::dragBegin(gesture);
    reset();

    const auto list = handler();
    const bool started = list ? list->previewFile(ref_) : false;
    const bool enabled = list ? list->isPreviewEnabled() : false;
    preventPreview_ = false;
    // With previews on, the row is selected only if its preview started; with them off it is
    // selected regardless.
    selectOnlyCell(enabled ? started : true);
}

void TableListItem::dragMove(float dx, float dy)
{
    DraggableItem::dragMove(dx, dy);
    // The flag limits the stop to the first move after dragBegin, so later moves do not repeat it.
    if (preventPreview_)
        return;
    if (const auto list = handler())
        list->previewFile(nullptr);
    if (const auto row = cell())
        row->setSelected(false);
    preventPreview_ = true;
}

void TableListItem::dragEnd()
{
    // Keeps the row alive until the method ends, even if the calls below drop its last other
    // owner.
    auto self = shared_from_this();
    reset();
    setTableScrolling(true);
    DraggableItem::dragEnd();
    // With previews on, the row stays selected while its preview plays.
    const auto list = handler();
    if (!(list && list->isPreviewEnabled()))
        if (const auto row = cell())
            row->setSelected(false);
}

void TableListItem::dragCancel()
{
    auto self = shared_from_this();
    reset();
    // Unlike dragEnd, a cancel deselects rows even with previews on. The row's own cell is cleared
    // separately, as this loop covers just the first section.
    if (const auto list = table())
        for (int row = 0; row < list->numberOfRowsInSection(0); ++row)
            if (auto other = list->cellForRow({0, row}))
                other->setSelected(false);
    if (const auto row = cell())
        row->setSelected(false);
    setTableScrolling(true);
    DraggableItem::dragCancel();
}
