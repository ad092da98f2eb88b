#pragma once
// Where a table gets its rows and cells.

#include "Platform/UI/Containers/IndexPath.h"

#include <memory>

namespace Platform::UI {

class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    // Usually a cell the table gives back through dequeueReusableCell, else a new one.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) = 0;
};

} // namespace Platform::UI
