#pragma once
// Data source and delegate of a table whose rows are element controllers: it knows the row
// count, makes an element controller for each new cell from the class it is told (or the
// one its delegate names for a row), keeps the single selected row and tells the rows when
// to refresh. Rows are selected by their controllers, never by the table's own taps.

#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "Platform/UI/Containers/TableView.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UXCustomTableListHelperDelegate {
public:
    virtual ~UXCustomTableListHelperDelegate() = default;
    virtual void onHelperSelectionChanged() {}
    // The element class for that row, or none for the common one.
    virtual std::optional<std::string> getViewControllerClassForElement(int /*row*/) { return std::nullopt; }
};

class UXCustomTableListHelper final : public Platform::UI::TableViewDataSource,
                                      public Platform::UI::TableViewDelegate,
                                      public std::enable_shared_from_this<UXCustomTableListHelper> {
public:
    static std::shared_ptr<UXCustomTableListHelper> helper();
    UXCustomTableListHelper();
    ~UXCustomTableListHelper() override;

    void setTableView(const std::shared_ptr<Platform::UI::TableView>& table);
    void setCommonViewControllerName(std::string name) { commonViewControllerName_ = std::move(name); }
    void setCommonID(std::any id) { commonID_ = std::move(id); }
    void setDelegate(UXCustomTableListHelperDelegate* delegate) { delegate_ = delegate; }
    void setArrayForElements(std::vector<std::any> elements) { arrayForElements_ = std::move(elements); }

    void setCount(int count);
    // A selection at or beyond the count becomes none.
    void reloadData();
    void reloadVisibleItems();
    void reloadCellForIndex(int row);

    // -1 for none; setSelected also tells the delegate.
    void setSelected(int row);
    void setSelectedNoAction(int row);
    int selected() const { return selected_; }
    bool isSelectionValid() const { return selected_ != -1; }
    void showSelection() { scrollToSelection(false); }
    void showSelectionAnimated() { scrollToSelection(true); }

    // Removes one row with animation. The selection follows its row: cleared when that row
    // goes, one lower when it came after.
    void updateCountByDeletingIndex(int row);

    int count() const { return count_; }
    std::shared_ptr<Platform::UI::TableView> tableView() const { return tableView_.lock(); }
    const std::any& commonID() const { return commonID_; }
    const std::vector<std::any>& arrayForElements() const { return arrayForElements_; }
    const std::string& reuseCellIdentifier() const { return reuseCellIdentifier_; }

    // The controller of a row on screen, else null.
    UXCustomTableElementViewController* getViewControllerForIndex(int row) const;
    static UXCustomTableElementViewController* getViewControllerForCell(Platform::UI::TableViewCell& cell);

    int numberOfRowsInSection(Platform::UI::TableView&, int section) override;
    std::shared_ptr<Platform::UI::TableViewCell> cellForRowAtIndexPath(Platform::UI::TableView& table,
                                                                       Platform::UI::IndexPath path) override;
    std::optional<float> heightForRowAtIndexPath(Platform::UI::TableView&, Platform::UI::IndexPath) override;
    std::optional<Platform::UI::IndexPath> willSelectRowAtIndexPath(Platform::UI::TableView&,
                                                                    Platform::UI::IndexPath) override
    {
        return std::nullopt;
    }

private:
    static std::shared_ptr<UXCustomTableElementViewController> makeElement(const std::string& className);
    void scrollToSelection(bool animated);

    float cellHeight_ = 0;
    std::string reuseCellIdentifier_;
    std::string commonViewControllerName_;
    std::weak_ptr<Platform::UI::TableView> tableView_;
    int count_ = 0;
    std::any commonID_;
    int selected_ = -1;
    UXCustomTableListHelperDelegate* delegate_ = nullptr;
    std::vector<std::any> arrayForElements_;
};
