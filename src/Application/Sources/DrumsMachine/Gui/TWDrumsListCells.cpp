/*
 * Ends row touches and supplies the pattern row's draggable item. Both touch endings let the base
 * cell finish first, then climb the superviews to the nearest table and deselect its first
 * section; a cell outside a table stops there. The drag item is built on first request and cleared
 * when its row is destroyed.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListCells.h"

using namespace Platform::UI;

TWDrumsBaseCell::TWDrumsBaseCell(std::string reuseIdentifier) : TableViewCell(std::move(reuseIdentifier)) {}

void TWDrumsBaseCell::deselectAllCellsInTableView(TableView& table)
{
    // Without sections there is no section 0 to ask for rows.
    if (table.numberOfSections() == 0)
        return;
    for (int row = 0; row < table.numberOfRowsInSection(0); ++row)
        table.deselectRow(IndexPath{0, row}, false);
}

void TWDrumsBaseCell::deselectOwnTable()
{
    for (auto up = superview(); up; up = up->superview())
        if (auto table = std::dynamic_pointer_cast<TableView>(up)) {
            deselectAllCellsInTableView(*table);
            return;
        }
}

void TWDrumsBaseCell::touchesEnded(const Touches& touches)
{
    TableViewCell::touchesEnded(touches);
    deselectOwnTable();
}

void TWDrumsBaseCell::touchesCancelled(const Touches& touches)
{
    TableViewCell::touchesCancelled(touches);
    deselectOwnTable();
}

TWDrumsCell::~TWDrumsCell()
{
    if (dragItem_) {
        dragItem_->clearClone();
        dragItem_->clearItem();
    }
}

const std::shared_ptr<TableListItem>& TWDrumsCell::dragItem()
{
    if (!dragItem_) {
        dragItem_ = TableListItem::make(Rect(0, 0, bounds().width(), bounds().height()));
        // Lets the item follow later size changes of the content view.
        dragItem_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        contentView()->addSubview(dragItem_);
    }
    return dragItem_;
}
