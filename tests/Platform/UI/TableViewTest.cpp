/*
 * Checks how a table view lays out rows, reuses cells, deletes rows and selects them. One object
 * serves as both data source and delegate: it supplies counts and heights, hands out cells and
 * counts how many it had to make. The scene attaches it to a 320 x 400 table in a phone window,
 * and tests then scroll, tap or edit the rows and compare the table's answers with plain
 * arithmetic on row heights.
 */
#include "Platform/UI/Containers/TableView.h"
#include "Support/UI/Host.h"

#include <gtest/gtest.h>

#include <set>

using namespace Platform::UI;

namespace {

// Rows of given heights (the table's row height where none is given); counts the cells it
// is asked for and the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // When not empty, this decides the number of rows as well and the count below is ignored.
    std::vector<float> heights;
    int count = 0;
    int asked = 0, made = 0;
    std::vector<IndexPath> selected;

    int numberOfRowsInSection(TableView&, int) override
    {
        return heights.empty() ? count : static_cast<int>(heights.size());
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        ++asked;
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++made;
            cell = TableViewCell::make("row");
        }
        // Set on new and reused cells alike, because a reused cell still carries the tag of the
        // row it showed before. The scene's visible-row check depends on it.
        cell->setTag(path.row);
        return cell;
    }
    std::optional<float> heightForRowAtIndexPath(TableView&, IndexPath path) override
    {
        // No value means the table's own row height, which is 44 here: 1000 rows make 44000
        // points.
        if (heights.empty())
            return std::nullopt;
        return heights[static_cast<std::size_t>(path.row)];
    }
    void didSelectRowAtIndexPath(TableView&, IndexPath path) override { selected.push_back(path); }
};

// A phone window with a 320 x 400 table.
struct TableScene {
    TestSupport::UI::Host host{"phone"};
    std::shared_ptr<TableView> table = TableView::make(Rect(0, 0, 320, 400));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();

    explicit TableScene(int count = 1000, std::vector<float> heights = {})
    {
        // Filled before the table is given this object, so the table cannot read it half set up.
        rows->count = count;
        rows->heights = std::move(heights);
        host.window().addSubview(table);
        table->setDelegate(rows);
        table->setDataSource(rows);
    }
    // Collects the visible rows and checks on the way that the cell held for a row was really
    // filled for that row.
    std::set<int> shownRows() const
    {
        std::set<int> out;
        for (const auto& p : table->indexPathsForVisibleRows()) {
            EXPECT_EQ(table->cellForRow(p)->tag(), p.row);
            out.insert(p.row);
        }
        return out;
    }
};

// Both ends are included, so range(0, 10) has 11 rows.
std::set<int> range(int from, int to)
{
    std::set<int> out;
    for (int i = from; i <= to; ++i)
        out.insert(i);
    return out;
}

} // namespace

TEST(TableView, AThousandRowsBuildOnlyTheVisibleRowsAndOneMoreAndReuseCells)
{
    TableScene s;
    EXPECT_EQ(s.table->contentSize().height, 44000);
    // Rows 0 to 9 reach into the 400 points; row 10 is the one beyond.
    EXPECT_EQ(s.shownRows(), range(0, 10));
    EXPECT_EQ(s.rows->made, 11);
    EXPECT_EQ(s.rows->asked, 11);

    // Steps of 37 are shorter than a row, so rows leave and enter about one at a time and the
    // cells let go can serve the next ones. The whole run may cost one cell beyond the first 11.
    for (float y = 0; y <= 44000 - 400; y += 37)
        s.table->setContentOffset({0, y});
    s.table->setContentOffset({0, 4400});
    EXPECT_EQ(s.shownRows(), range(100, 110));
    EXPECT_LE(s.rows->made, 12);
    // Cells waiting for reuse are not left among the table's subviews.
    EXPECT_EQ(s.table->subviews().size(), 11u);

    // A flick by finger moves through the rows the same way.
    const int before = s.rows->made;
    s.host.drag({160, 350}, {160, 50}, 0.05, 5);
    s.host.advance(3);
    // The finger moved 300 points, so an offset beyond 4700 shows that the content kept going
    // after the release.
    EXPECT_GT(s.table->contentOffset().y, 4400 + 300);
    EXPECT_LE(s.rows->made, before + 1);
}

TEST(TableView, RowsTakeTheirHeightsZeroIncludedAndDeletingARowMovesTheRest)
{
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        TableScene s(0, {30, 0, 50, 20, 44, 10});
        const std::vector<Rect> expected = {Rect(0, 0, 320, 30),  Rect(0, 30, 320, 0),   Rect(0, 30, 320, 50),
                                            Rect(0, 80, 320, 20), Rect(0, 100, 320, 44), Rect(0, 144, 320, 10)};
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(s.table->rectForRow({0, r}), expected[static_cast<std::size_t>(r)]);
            ASSERT_TRUE(s.table->cellForRow({0, r}));
            EXPECT_EQ(s.table->cellForRow({0, r})->frame(), expected[static_cast<std::size_t>(r)]);
        }
        // Rows 1 and 2 both start at y = 30, but row 1 has no height and cannot contain a point,
        // so row 2 is found.
        EXPECT_EQ(s.table->indexPathForRowAtPoint({10, 30}), (IndexPath{0, 2}));
        EXPECT_EQ(s.table->contentSize().height, 154);

        // Both cells are held from before the deletion, so the test can tell a moved cell from a
        // newly made one.
        const auto row4 = s.table->cellForRow({0, 4});
        const auto row3 = s.table->cellForRow({0, 3});
        // The data changes first: when the table is told of the deletion, the source must already
        // answer with 5 rows.
        s.rows->heights.erase(s.rows->heights.begin() + 3);
        s.table->deleteRows({{0, 3}}, animated);
        EXPECT_EQ(s.table->numberOfRowsInSection(0), 5);
        EXPECT_EQ(s.table->contentSize().height, 134);
        // The old row 4 is now row 3 and keeps its cell. Its top moves from 100 to 80, because the
        // deleted row was 20 high.
        EXPECT_EQ(s.table->cellForRow({0, 3}), row4);
        EXPECT_EQ(row4->frame(), Rect(0, 80, 320, 44));
        if (animated) {
            // The frame already has its final place while the shown centre still lags: 100 + 22 =
            // 122 before the animation and 80 + 22 = 102 after it.
            EXPECT_EQ(row4->presentedCenter().y, 122.0f); // still where it was
            // A row deleted with animation stays in the table until the animation ends; without
            // animation it is gone at once.
            EXPECT_EQ(row3->superview().get(), s.table.get());
            s.host.advance(0.31);
            EXPECT_EQ(row4->presentedCenter().y, 102.0f);
        }
        EXPECT_FALSE(row3->superview());
        EXPECT_EQ(s.table->subviews().size(), 5u);
    }
}

TEST(TableView, ATapSelectsTheRowAndSelectingFromCodeScrollsItToThePosition)
{
    TableScene s;
    // Row 2 covers 88 to 132, so y = 100 falls inside it.
    s.host.tap({100, 100}, 0.05);
    EXPECT_EQ(s.rows->selected, (std::vector<IndexPath>{IndexPath{0, 2}}));
    EXPECT_TRUE(s.table->cellForRow({0, 2})->isSelected());

    // Row 50 spans 2200 to 2244. Top gives 2200, Middle 2222 - 200 = 2022 and Bottom 2244 - 400 =
    // 1844. The None case must follow Bottom: the row is already in view there, so the offset
    // stays at 1844.
    const struct {
        TableScrollPosition position;
        float offset;
    } cases[] = {
        {TableScrollPosition::Top, 50 * 44},
        {TableScrollPosition::Middle, 50 * 44 + 22 - 200},
        {TableScrollPosition::Bottom, 51 * 44 - 400},
        {TableScrollPosition::None, 51 * 44 - 400},
    };
    for (const auto& c : cases) {
        s.table->selectRow({0, 50}, false, c.position);
        EXPECT_EQ(s.table->contentOffset().y, c.offset);
        EXPECT_EQ(s.table->indexPathForSelectedRow(), (IndexPath{0, 50}));
        EXPECT_TRUE(s.table->cellForRow({0, 50})->isSelected());
    }
    EXPECT_FALSE(s.table->cellForRow({0, 51})->isSelected());
    // A row at the very top cannot scroll above the content.
    s.table->selectRow({0, 0}, false, TableScrollPosition::Bottom);
    // Bottom alignment would ask for 44 - 400 = -356, which is held at 0.
    EXPECT_EQ(s.table->contentOffset().y, 0);
}

TEST(TableView, ACellsLabelKeepsItsInsetWhateverSizeTheCellHadWhenItWasMade)
{
    TestSupport::UI::Host host("phone");
    auto cell = TableViewCell::make("row");
    // The label is used before the cell gets its frame, so its inset must be worked out again when
    // the size changes.
    cell->textLabel()->setText("Clean");
    cell->setFrame(Rect(0, 0, 320, 44));
    host.window().addSubview(cell);
    host.window().layoutIfPending();
    // Ten points on both sides: 320 - 20 = 300.
    EXPECT_EQ(cell->textLabel()->frame(), Rect(10, 0, 300, 44));
    EXPECT_EQ(cell->contentView()->frame(), Rect(0, 0, 320, 44));
}
