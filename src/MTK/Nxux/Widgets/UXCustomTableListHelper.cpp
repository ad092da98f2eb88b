/*
 * Feeds a table from section 0 with rows whose content is a small controller held by the cell, and
 * keeps the selection in step. For each cell asked for, a reused controller gets its row index
 * refreshed or a new one is created by class name, and then fills itself in elementDidLoad.
 * Selection, reloads and deletion reach controllers through the table's cells, so a row without a
 * cell is not told and catches up when one is next supplied.
 */
#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"

#include "MTK/Nxux/Widgets/UXCustomTableCell.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <atomic>
#include <cstdio>

using Platform::UI::IndexPath;
using Platform::UI::TableView;
using Platform::UI::TableViewCell;

namespace {

// A number unique to each list, so two lists never share cells.
std::string NextReuseIdentifier()
{
    static std::atomic<unsigned> next{1};
    char text[24];
    // The first list gets ReuseID00000001.
    std::snprintf(text, sizeof text, "ReuseID%08X", next++);
    return text;
}

} // namespace

std::shared_ptr<UXCustomTableListHelper> UXCustomTableListHelper::helper()
{
    return std::make_shared<UXCustomTableListHelper>();
}

UXCustomTableListHelper::UXCustomTableListHelper() : reuseCellIdentifier_(NextReuseIdentifier()) {}

UXCustomTableListHelper::~UXCustomTableListHelper()
{
    // The table holds its source and delegate weakly: nothing to undo.
}

void UXCustomTableListHelper::setTableView(const std::shared_ptr<TableView>& table)
{
    tableView_ = table;
    if (!table)
        return;
    // shared_from_this needs a shared owner, so the list must come from helper() or another shared
    // pointer before a table is set.
    table->setDelegate(shared_from_this());
    table->setDataSource(shared_from_this());
}

void UXCustomTableListHelper::setCount(int count)
{
    count_ = count;
    reloadData();
}

void UXCustomTableListHelper::reloadData()
{
    // Cleared before the table reloads, so rows filling themselves do not see a selection past the
    // end: with row 4 selected, a count of 4 gives -1.
    if (selected_ >= count_)
        selected_ = -1;
    if (const auto table = tableView())
        table->reloadData();
}

void UXCustomTableListHelper::reloadVisibleItems()
{
    if (const auto table = tableView())
        for (const auto& path : table->indexPathsForVisibleRows())
            reloadCellForIndex(path.row);
}

void UXCustomTableListHelper::reloadCellForIndex(int row)
{
    if (auto* element = getViewControllerForIndex(row))
        element->elementDidReload();
}

void UXCustomTableListHelper::setSelected(int row)
{
    setSelectedNoAction(row);
    // Told even when the same row is chosen again.
    if (delegate_)
        delegate_->onHelperSelectionChanged();
}

void UXCustomTableListHelper::setSelectedNoAction(int row)
{
    const int old = selected_;
    // Stored before the rows are told, because their refresh may ask isSelected, which reads it.
    // Choosing the same row again refreshes it twice.
    selected_ = row;
    if (const auto table = tableView()) {
        if (row >= 0)
            table->selectRow({0, row}, false, Platform::UI::TableScrollPosition::None);
        else if (const auto current = table->indexPathForSelectedRow())
            table->deselectRow(*current, false);
    }
    if (old >= 0)
        if (auto* element = getViewControllerForIndex(old))
            element->cellDidChangeSelect();
    if (row >= 0)
        if (auto* element = getViewControllerForIndex(row))
            element->cellDidChangeSelect();
}

void UXCustomTableListHelper::scrollToSelection(bool animated)
{
    if (const auto table = tableView(); table && isSelectionValid())
        table->scrollToRow({0, selected_}, Platform::UI::TableScrollPosition::Middle, animated);
}

void UXCustomTableListHelper::updateCountByDeletingIndex(int row)
{
    if (row < 0 || row >= count_)
        return;
    // Renumbering comes before the table deletes the row, while cellForRow still answers for the
    // old positions. Deleting row 2 of 5 turns indexes 3 and 4 into 2 and 3.
    for (int k = 0; k < count_; ++k)
        if (auto* element = getViewControllerForIndex(k); element && element->elementIndex >= row)
            element->elementIndex -= 1;
    // With row 2 deleted, a selection of 4 becomes 3 and a selection of 2 is cleared; the delegate
    // is not called.
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        selected_ -= 1;
    // Lowered first, so numberOfRowsInSection gives the new number if the deletion asks for it.
    count_ -= 1;
    if (const auto table = tableView())
        table->deleteRows({{0, row}}, true);
}

UXCustomTableElementViewController* UXCustomTableListHelper::getViewControllerForIndex(int row) const
{
    const auto table = tableView();
    if (!table || row < 0)
        return nullptr;
    const auto cell = table->cellForRow({0, row});
    return cell ? getViewControllerForCell(*cell) : nullptr;
}

UXCustomTableElementViewController* UXCustomTableListHelper::getViewControllerForCell(TableViewCell& cell)
{
    auto* custom = dynamic_cast<UXCustomTableCell*>(&cell);
    return custom ? custom->elementViewController.get() : nullptr;
}

int UXCustomTableListHelper::numberOfRowsInSection(TableView&, int) { return count_; }

std::shared_ptr<UXCustomTableElementViewController> UXCustomTableListHelper::makeElement(const std::string& className)
{
    return std::dynamic_pointer_cast<UXCustomTableElementViewController>(
        Platform::UI::ClassRegistry::shared().create(className));
}

std::shared_ptr<TableViewCell> UXCustomTableListHelper::cellForRowAtIndexPath(TableView& table, IndexPath path)
{
    std::string className = commonViewControllerName_;
    std::string identifier = reuseCellIdentifier_;
    if (delegate_)
        if (const auto named = delegate_->getViewControllerClassForElement(path.row)) {
            className = *named;
            // The class name joins the identifier so that a cell is reused only for rows of the
            // same class.
            identifier += *named;
        }
    // A cell without a controller, left by an unknown class, is passed over and a new one built.
    if (const auto reused = std::dynamic_pointer_cast<UXCustomTableCell>(table.dequeueReusableCell(identifier));
        reused && reused->elementViewController) {
        auto& element = *reused->elementViewController;
        if (element.elementIndex != path.row) {
            element.elementIndex = path.row;
            element.cellPath = path;
        }
        // Runs even when the index is unchanged, since the model behind the row may have changed.
        element.elementDidLoad();
        return reused;
    }
    auto cell = std::make_shared<UXCustomTableCell>(identifier);
    cell->setSelectionStyle(Platform::UI::CellSelectionStyle::None);
    auto element = makeElement(className);
    if (!element)
        return cell; // an unknown class gives an empty row
    // The view is requested before the row fields are set, so loading code must not rely on
    // elementIndex or helper; elementDidLoad comes last, when they are filled.
    cell->contentView()->addSubview(element->view());
    element->elementIndex = path.row;
    // A bare pointer, because the cell owns the controller and a shared one would make a cycle.
    element->cell = cell.get();
    element->parentTable = &table;
    element->cellPath = path;
    element->commonID = commonID_;
    element->helper = weak_from_this();
    cell->elementViewController = element;
    element->elementDidLoad();
    return cell;
}

std::optional<float> UXCustomTableListHelper::heightForRowAtIndexPath(TableView&, IndexPath)
{
    // Zero means not yet measured. A throwaway controller of the common class supplies one height
    // for every row, including those the delegate gives another class; if it cannot be made, the
    // next call tries again.
    if (cellHeight_ == 0)
        if (const auto probe = makeElement(commonViewControllerName_))
            cellHeight_ = probe->view()->frame().height();
    return cellHeight_;
}
