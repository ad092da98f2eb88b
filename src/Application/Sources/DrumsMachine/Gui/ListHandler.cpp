/*
 * Fills the three list pages from the list view's answers and turns a touched row into a choice.
 * didSelectRowAtIndexPath lets the subclass's choose tell the delegate what is current and title
 * the next page, then asks the delegate to show that page. syncSelection works the other way, from
 * the delegate's state to title, rows and marked row. buildPage has to run first, because the
 * other steps use the table and label it makes. A page without a delegate reports no rows, which
 * is why fillCell and choose use delegate_ unchecked.
 */
#include "Application/Sources/DrumsMachine/Gui/ListHandler.h"

#include "Application/Sources/DrumsMachine/Gui/ObjectFinder.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListCells.h"

using namespace Platform::UI;

namespace {

// Marks the current row of a style or substyle page after a reload.
void markRow(TableView& table, int selected)
{
    TWDrumsBaseCell::deselectAllCellsInTableView(table);
    // The index can be kNotFound (-1) or lie past the end of a shorter list; both leave the page
    // unmarked.
    if (selected >= 0 && selected < table.numberOfRowsInSection(0))
        table.selectRow(IndexPath{0, selected}, false, TableScrollPosition::Bottom);
}

// A row of the class when the layout file has none.
std::shared_ptr<TWDrumsBaseCell> plainCell(const std::string& cellClass)
{
    if (cellClass == "StyleCell")
        return std::make_shared<StyleCell>();
    if (cellClass == "SubstyleCell")
        return std::make_shared<SubstyleCell>();
    return std::make_shared<TWDrumsCell>();
}

} // namespace

ListHandler::ListHandler(std::string cellClass) : cellClass_(std::move(cellClass)) {}

void ListHandler::buildPage(Size size)
{
    view_ = View::make(Rect(0, 0, size.width, size.height));
    titleLabel_ = Label::make(Rect(0, 0, size.width, kTitleHeight));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(textColor());
    table_ = TableView::make(Rect(0, kTitleHeight, size.width, size.height - kTitleHeight));
    table_->setRowHeight(TWDrumsBaseCell::kRowHeight);
    table_->setSeparatorColor(separatorColor());
    view_->addSubview(titleLabel_);
    view_->addSubview(table_);
}

std::shared_ptr<TableViewCell> ListHandler::makeCell() const
{
    // A reused row got its font and colour when it was first made, so it skips the styling below.
    if (auto reused = table_->dequeueReusableCell(cellClass_))
        return reused;
    std::shared_ptr<TableViewCell> cell = ObjectFinder::objectOfType<TWDrumsBaseCell>(cellClass_);
    // The typed lookup gives null when the layout has no such class and also when the view found
    // is not a TWDrumsBaseCell; a plain row covers both cases.
    if (!cell)
        cell = plainCell(cellClass_);
    auto label = cell->textLabel();
    label->setFont(Font::system(17));
    label->setTextColor(textColor());
    return cell;
}

std::shared_ptr<TableViewCell> ListHandler::cellForRowAtIndexPath(TableView&, IndexPath path)
{
    auto cell = makeCell();
    // A reused row may still have the alpha it was last given, so it is made opaque again before
    // it is filled.
    cell->setAlpha(1);
    fillCell(*cell, path.row);
    return cell;
}

void ListHandler::didSelectRowAtIndexPath(TableView&, IndexPath path)
{
    // The choice comes first so that the new style or substyle is already current when the next
    // page opens. A handler without a next page stops here.
    choose(path.row);
    if (auto next = nextObject_.lock(); next && delegate_)
        delegate_->switchToObject(*next);
}

StyleHandler::StyleHandler() : ListHandler("StyleCell") {}

void StyleHandler::fillCell(TableViewCell& cell, int row)
{
    cell.textLabel()->setText(delegate_->getCategoryNameAtIndex(row));
}

void StyleHandler::syncSelection()
{
    // Reloaded before marking, because markRow checks the index against the row count and selects
    // among the fresh rows.
    ListHandler::syncSelection();
    if (delegate_)
        markRow(*table(), delegate_->getSelectedCategory());
}

void StyleHandler::choose(int row)
{
    // The delegate's names are one level off: this call chooses the style in that row, and
    // selectPatternAtIndex in SubstyleHandler chooses a substyle.
    delegate_->selectSubcategoryAtIndex(row);
    if (auto next = nextObject_.lock())
        next->titleLabel()->setText(delegate_->getCategoryNameAtIndex(row));
}

void SubstyleHandler::fillCell(TableViewCell& cell, int row)
{
    cell.textLabel()->setText(delegate_->getSubcategoryNameAtIndex(row));
}

void SubstyleHandler::choose(int row)
{
    delegate_->selectPatternAtIndex(row);
    if (auto next = nextObject_.lock())
        next->titleLabel()->setText(delegate_->getSubcategoryNameAtIndex(row));
}

void SubstyleHandler::syncSelection()
{
    if (delegate_) {
        const int style = delegate_->getSelectedCategory();
        // With no style chosen yet, the page is titled after the first one, index 0.
        titleLabel()->setText(delegate_->getCategoryNameAtIndex(style == TableHelperDelegate::kNotFound ? 0 : style));
    }
    ListHandler::syncSelection();
    if (delegate_)
        markRow(*table(), delegate_->getSelectedSubcategory());
}

void PatternHandler::syncSelection()
{
    if (delegate_) {
        const int substyle = delegate_->getSelectedSubcategory();
        titleLabel()->setText(
            delegate_->getSubcategoryNameAtIndex(substyle == TableHelperDelegate::kNotFound ? 0 : substyle));
    }
    ListHandler::syncSelection();
    // A playing preview keeps its row lit across reloads.
    TWDrumsBaseCell::deselectAllCellsInTableView(*table());
    // Rows are matched by file rather than by a remembered number, so the lit row follows its
    // pattern when the list changes.
    for (int row = 0; delegate_ && row < table()->numberOfRowsInSection(0); ++row)
        if (isPreviewing(delegate_->getPatternFileAtIndex(row)))
            table()->selectRow(IndexPath{0, row}, false, TableScrollPosition::None);
}

bool PatternHandler::isPreviewing(const DrumMachineFile::Ptr& file) const
{
    auto manager = previewManager_.lock();
    return file && manager && manager->isPreviewingFile(file);
}

void PatternHandler::fillCell(TableViewCell& cell, int row)
{
    const auto file = delegate_->getPatternFileAtIndex(row);
    cell.textLabel()->setText(delegate_->getPatternNameAtIndex(row));
    if (auto* patternCell = dynamic_cast<TWDrumsCell*>(&cell)) {
        const auto& item = patternCell->dragItem();
        // The row may have served another pattern before. Its old copy and item are cleared before
        // the new file goes in, so that a drag cannot carry the earlier one.
        item->clearClone();
        item->clearItem();
        item->setRef(file);
        item->setDelegate(cellDelegate_.lock());
    }
}

void PatternHandler::clearCells()
{
    for (const auto& path : table()->indexPathsForVisibleRows())
        if (auto cell = std::dynamic_pointer_cast<TWDrumsCell>(table()->cellForRow(path)))
            cell->dragItem()->clearClone();
}

void PatternHandler::deselectTable(bool animated)
{
    for (int row = 0; row < table()->numberOfRowsInSection(0); ++row)
        table()->deselectRow(IndexPath{0, row}, animated);
    // The reload also sends the shown rows through fillCell again, which drops their drag copies.
    table()->reloadData();
}

bool PatternHandler::previewFile(const DrumMachineFile::Ptr& file)
{
    auto manager = previewManager_.lock();
    if (!manager)
        return false;
    // A null file is the request to stop; the false result says that no preview was started.
    if (!file) {
        manager->onStopPreview();
        return false;
    }
    return manager->onStartPreview(file);
}

bool PatternHandler::isPreviewEnabled() const
{
    auto manager = previewManager_.lock();
    return manager && manager->onGetTWDrumsFilePreviewEnabled();
}

void PatternHandler::previewActiveChanged(bool allowed)
{
    if (previewSwitch_) {
        previewSwitch_->setUserInteractionEnabled(allowed);
        previewSwitch_->setAlpha(allowed ? 1.0f : kDisabledSwitchAlpha);
    }
    deselectTable(true);
}

void PatternHandler::previewStatusChanged(bool enabled)
{
    if (previewSwitch_)
        previewSwitch_->setValue(enabled ? 1.0f : 0.0f);
    // Turning previews on leaves the rows alone; turning them off clears the lit one.
    if (!enabled)
        deselectTable(true);
}
