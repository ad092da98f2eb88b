/*
 * The tests drive a list helper that fills a 100-point table with row controllers, which it
 * creates by class name. ListBench registers the two row classes, names the common one, and gives
 * the helper its delegate and then its table. Rows come into being when the table lays itself out,
 * so the tests set a count and call layoutIfNeeded before they ask for a controller. Controllers
 * record each load and the delegate counts selection changes, and together these show which calls
 * the helper makes and which controllers it reuses.
 */
#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

using namespace Platform::UI;

namespace {

// A row whose layout is a 44-point view; it counts its loads and remembers its rows.
class CountedRow : public UXCustomTableElementViewController {
public:
    std::string className() const override { return "CountedRow"; }
    void loadView() override { setView(View::make({0, 0, 320, 44})); }
    // Each load appends the row held at that moment, so the vector is a history: {1, 1} means the
    // same controller loaded twice for row 1.
    void elementDidLoad() override { loadedRows.push_back(elementIndex); }
    std::vector<int> loadedRows;
};
class HeaderRow final : public CountedRow {
public:
    std::string className() const override { return "HeaderRow"; }
};

struct Watcher : UXCustomTableListHelperDelegate {
    int changes = 0;
    bool headerForRow0 = false;
    void onHelperSelectionChanged() override { ++changes; }
    // An empty optional leaves the row to the common class name given to the helper, so only row 0
    // can become a HeaderRow, and only while the flag is set.
    std::optional<std::string> getViewControllerClassForElement(int row) override
    {
        return headerForRow0 && row == 0 ? std::optional<std::string>("HeaderRow") : std::nullopt;
    }
};

struct ListBench {
    ListBench()
    {
        auto& registry = ClassRegistry::shared();
        registry.addClass<CountedRow>("CountedRow", "ViewController");
        registry.addClass<HeaderRow>("HeaderRow", "CountedRow");
        host.window().addSubview(table);
        list->setCommonViewControllerName("CountedRow");
        list->setDelegate(&watcher);
        list->setTableView(table);
    }
    // The cast gives null when the helper has no CountedRow for the index, so tests assert the
    // result before they rely on it.
    CountedRow* row(int index) const { return dynamic_cast<CountedRow*>(list->getViewControllerForIndex(index)); }
    void scrollTo(float y)
    {
        // The move is not animated, and the layout right after it makes the table settle its
        // visible rows before the caller looks at them.
        table->setContentOffset({0, y}, false);
        table->layoutIfNeeded();
    }

    TestSupport::UI::Host host{"phone"};
    // At 44 points a row, 100 points show about three rows, which is why a few controllers can
    // serve a long list.
    std::shared_ptr<TableView> table = TableView::make({0, 0, 320, 100});
    std::shared_ptr<UXCustomTableListHelper> list = UXCustomTableListHelper::helper();
    Watcher watcher;
};

} // namespace

TEST(UXCustomTableList, RowsTakeTheElementsHeightAndSelectionTellsTheDelegateOnlyWhenAsked)
{
    ListBench bench;
    bench.list->setCount(10);
    bench.table->layoutIfNeeded();
    // Two rows of 44 points lie above row 2, so it starts at 88. The height comes from the view
    // made in loadView.
    EXPECT_EQ(bench.table->rectForRow({0, 2}), (Rect{0, 88, 320, 44}));
    ASSERT_TRUE(bench.row(1));
    EXPECT_EQ(bench.row(1)->loadedRows, (std::vector<int>{1}));

    bench.list->setSelectedNoAction(1);
    EXPECT_EQ(bench.watcher.changes, 0);
    EXPECT_TRUE(bench.row(1)->isSelected());
    EXPECT_EQ(bench.row(1)->loadedRows, (std::vector<int>{1, 1})); // told its selection changed
    // Selecting through the cell reports to the delegate, unlike setSelectedNoAction above, so the
    // count goes from 0 to 1.
    bench.row(0)->selectCell();
    EXPECT_EQ(bench.watcher.changes, 1);
    EXPECT_EQ(bench.list->selected(), 0);
    EXPECT_EQ(bench.row(1)->loadedRows.size(), 3u); // and again when it lost it

    // Row 3 is selected before each new count. It is the last of four rows and survives a count of
    // 4; with three rows or none it lies past the end and the selection becomes -1.
    const struct {
        int count;
        int selectedAfter;
    } reloads[] = {{4, 3}, {3, -1}, {0, -1}};
    for (const auto& r : reloads) {
        bench.list->setSelectedNoAction(3);
        bench.list->setCount(r.count);
        EXPECT_EQ(bench.list->selected(), r.selectedAfter) << r.count;
    }
}

TEST(UXCustomTableList, AReusedCellTakesItsNewRowAndANamedClassStaysWithItsRow)
{
    ListBench bench;
    bench.watcher.headerForRow0 = true;
    bench.list->setCount(40);
    bench.table->layoutIfNeeded();
    // The pointer is kept so that the end of the test can show that row 0 gets this very
    // controller back after scrolling away.
    auto* header = bench.row(0);
    ASSERT_TRUE(dynamic_cast<HeaderRow*>(header));
    std::vector<UXCustomTableElementViewController*> seen;
    for (int step = 1; step <= 30; ++step) {
        // The last offset is 30 * 44 = 1320, well inside the 1760 points of forty rows, so every
        // step brings a new row to the top.
        bench.scrollTo(static_cast<float>(step) * 44.0f);
        for (const auto& path : bench.table->indexPathsForVisibleRows()) {
            auto* element = bench.row(path.row);
            ASSERT_TRUE(element);
            EXPECT_EQ(element->elementIndex, path.row);
            if (path.row > 0) {
                EXPECT_FALSE(dynamic_cast<HeaderRow*>(element)) << "row " << path.row;
            }
            if (std::find(seen.begin(), seen.end(), element) == seen.end())
                seen.push_back(element);
        }
    }
    // A handful of controllers served thirty rows, each loading again for every new row.
    EXPECT_LT(seen.size(), 8u);
    auto* reused = dynamic_cast<CountedRow*>(seen.front());
    EXPECT_GT(reused->loadedRows.size(), 2u);
    bench.scrollTo(0);
    EXPECT_EQ(bench.row(0), header);
}

TEST(UXCustomTableList, DeletingARowRenumbersTheRowsAfterItAndTheSelectionFollowsItsRow)
{
    // In order: the selected row itself goes and the selection is lost; a row above it goes and 3
    // becomes 2; a row below it goes and nothing shifts; no selection stays no selection.
    const struct {
        int selected, deleted, selectedAfter;
    } cases[] = {{2, 2, -1}, {3, 1, 2}, {1, 3, 1}, {-1, 0, -1}};
    for (const auto& c : cases) {
        ListBench bench;
        bench.table->setFrame({0, 0, 320, 300}); // every row on screen
        bench.list->setCount(5);
        bench.table->layoutIfNeeded();
        bench.list->setSelectedNoAction(c.selected);
        // This is the controller just below the deleted row. The same object must carry the
        // deleted index afterwards: when row 1 goes, the controller of row 2 becomes row 1.
        auto* after = bench.row(c.deleted + 1);
        ASSERT_TRUE(after);
        bench.list->updateCountByDeletingIndex(c.deleted);
        EXPECT_EQ(bench.list->count(), 4);
        EXPECT_EQ(bench.list->selected(), c.selectedAfter) << c.selected << " after deleting " << c.deleted;
        EXPECT_EQ(after->elementIndex, c.deleted);
    }
}
