#pragma once
// A scroll view of rows in sections, one column wide. It asks its data source for cells only
// for the rows on screen and one beyond, and keeps the cells that scroll away to hand out
// again by reuse identifier. Rows take the delegate's heights (zero allowed) or the row
// height. A tap selects a row; rows are inserted and deleted with or without animation, the
// other rows moving to their new places.

#include "Platform/UI/Containers/IndexPath.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Containers/TableViewCell.h"
#include "Platform/UI/Containers/TableViewDataSource.h"
#include "Platform/UI/Containers/TableViewDelegate.h"

#include <map>
#include <optional>
#include <vector>

namespace Platform::UI {

enum class TableScrollPosition { None, Top, Middle, Bottom };
enum class TableSeparatorStyle { None, SingleLine };

class TableView : public ScrollView {
public:
    static std::shared_ptr<TableView> make(const Rect& frame);

    std::string className() const override { return "TableView"; }

    void setDataSource(const std::shared_ptr<TableViewDataSource>& source);
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }

    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);
    TableSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool on) { allowsSelection_ = on; }

    // Asks the data source again for everything; a selection that no longer exists is dropped.
    void reloadData();
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    Rect rectForRow(IndexPath path) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    // The cell of a row on screen; null otherwise.
    std::shared_ptr<TableViewCell> cellForRow(IndexPath path) const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;

    // The data source already counts the rows after the change; inserted paths are those of
    // the table after it. A count that does not add up reloads everything.
    void insertRows(const std::vector<IndexPath>& paths, bool animated);
    void deleteRows(const std::vector<IndexPath>& paths, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(IndexPath path, bool animated, TableScrollPosition position);
    void deselectRow(IndexPath path, bool animated);
    void scrollToRow(IndexPath path, TableScrollPosition position, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    bool applyLayoutProperty(const std::string& key, const LayoutProperty& value) override;
    bool connectLayoutReference(const std::string& key, const std::shared_ptr<Responder>& object) override;

protected:
    void didScroll() override;

private:
    struct Section {
        std::vector<float> tops; // one per row, plus the section's end
    };
    void measure();
    // Builds the cells for the rows on screen and one beyond, and puts away the others.
    void tile();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void update(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted, bool animated);
    std::optional<IndexPath> rowOf(const Touches& touches) const;
    void unhighlight();

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    float rowHeight_ = 44;
    TableSeparatorStyle separatorStyle_ = TableSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::white(0.88f);
    bool allowsSelection_ = true;
    std::vector<Section> sections_;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
    std::optional<IndexPath> selected_, highlighted_;
    bool tiling_ = false;
};

} // namespace Platform::UI
