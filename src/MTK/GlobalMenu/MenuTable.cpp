/*
 * Builds a table at the view's current bounds, adds it as a subview and returns it for the caller
 * to fill.
 */
#include "MTK/GlobalMenu/MenuTable.h"

using namespace Platform::UI;

namespace MenuTable {

std::shared_ptr<TableView> Make(View& view)
{
    auto table = TableView::make(view.bounds());
    table->setSeparatorStyle(TableSeparatorStyle::None);
    table->setBackgroundColor(Color::white(0.2f));
    // The bounds are read once, so later size changes reach the table through this mask.
    table->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    view.addSubview(table);
    return table;
}

} // namespace MenuTable
