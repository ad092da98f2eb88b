#pragma once
// What a table asks and tells the one who watches it; every call is optional. It hears the
// table's scrolling as well.

#include "Platform/UI/Containers/IndexPath.h"
#include "Platform/UI/Containers/ScrollViewDelegate.h"

#include <optional>

namespace Platform::UI {

class TableView;
class TableViewCell;

class TableViewDelegate : public ScrollViewDelegate {
public:
    // None: the table's row height. Zero hides the row.
    virtual std::optional<float> heightForRowAtIndexPath(TableView&, IndexPath) { return std::nullopt; }
    // The row to select instead, or none to select nothing.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, IndexPath path) { return path; }
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void willDisplayCell(TableView&, TableViewCell&, IndexPath) {}
};

} // namespace Platform::UI
