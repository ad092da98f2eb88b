// JSON menu pages: what a page file becomes (rows, their defaults, the rows an edition
// without a store loses, files that are no page) and what each row's action opens.

#include "MTK/GlobalMenu/GlobalMenuJSONViewController.h"
#include "MTK/GlobalMenu/GlobalMenuNewsCircle.h"
#include "MTK/GlobalMenu/JSONMenuCell.h"
#include "MenuFixture.h"
#include "Platform/UI/Navigation/NavigationController.h"

#include <fstream>

namespace {

using namespace MenuTest;
using namespace Platform::UI;

// `extra` is raw JSON for further keys, without a leading comma: Row("News", "\"height\":73")
// gives {"title":"News","height":73}. The title is not escaped, so it must hold no quotes or
// backslashes.
std::string Row(const std::string& title, const std::string& extra)
{
    return R"({"title":")" + title + "\"" + (extra.empty() ? "" : "," + extra) + "}";
}

// The comma goes before each row but the first, told by `items` still being empty. No rows at all
// give a valid page with an empty list.
std::string Page(const std::vector<std::string>& rows)
{
    std::string items;
    for (const auto& row : rows)
        items += (items.empty() ? "" : ",") + row;
    return R"({"title":"Help","items":[)" + items + "]}";
}

// Keeps one started menu per test. Pages take it by reference, so it has to outlive their use,
// which the fixture's ownership ensures.
class JsonPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        menu = f.Make();
        f.Start(*menu);
    }
    // The page of `text`, shown in a menu-sized view.
    std::shared_ptr<GlobalMenuJSONViewController> Open(const std::string& text)
    {
        const fs::path file = f.folder / "page.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the controller gets its path. Each call overwrites the same file.
        std::ofstream(file, std::ios::binary) << text;
        auto page = std::make_shared<GlobalMenuJSONViewController>(file, *menu);
        // The size is set before the layout, because the table fills its height with cells: 480
        // units hold about seven rows of 73.
        page->view()->setFrame(Rect(0, 0, 320, 480));
        page->table()->layoutSubviews();
        return page;
    }
    // Null when the row has no cell or one of another class, so check the result before relying on
    // it.
    static std::shared_ptr<JSONMenuCell> Cell(const GlobalMenuJSONViewController& page, int row)
    {
        return std::dynamic_pointer_cast<JSONMenuCell>(page.table()->cellForRow({0, row}));
    }

    MenuFixture f{"phone"};
    std::shared_ptr<GlobalMenuViewController> menu;
};

TEST_F(JsonPage, RowsTakeTheirDefaultsAndShowOnlyWhatTheyAskForWhenReused)
{
    std::vector<std::string> rows;
    // Alternating arrows, more rows than fit: scrolling hands the cells of one kind to rows of
    // the other.
    for (int i = 0; i < 30; ++i)
        rows.push_back(Row("row " + std::to_string(i), "\"height\":73" + std::string(i % 2 ? ",\"arrow\":false" : "")));
    // Without a "height" the row gets 0 and takes no room in the table, while a missing "arrow"
    // still means an arrow.
    rows.push_back(Row("unseen", ""));
    const auto page = Open(Page(rows));
    EXPECT_EQ(page->title(), "Help");
    ASSERT_EQ(page->tableData().size(), 31u);
    EXPECT_EQ(page->tableData().back().height, 0);
    EXPECT_TRUE(page->tableData().back().wantsArrow);
    EXPECT_EQ(page->table()->rectForRow({0, 30}).height(), 0);
    // The offsets put rows 0, 10 and 21 at the top. Each step is longer than the seven or so rows
    // in view, so none of the earlier rows stays visible and their cells are free for others.
    for (const float offset : {0.0f, 73.0f * 10, 73.0f * 21}) {
        page->table()->setContentOffset({0, offset});
        page->table()->layoutSubviews();
        const auto visible = page->table()->indexPathsForVisibleRows();
        ASSERT_FALSE(visible.empty());
        for (const IndexPath& path : visible) {
            const auto cell = Cell(*page, path.row);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->titleLabel()->text(), page->tableData()[size_t(path.row)].title);
            // Odd rows asked for no arrow. A cell that kept the state of its former row would fail
            // here.
            EXPECT_EQ(cell->arrowImageView()->isHidden(), path.row % 2 == 1 && path.row < 30) << path.row;
        }
    }
}

TEST_F(JsonPage, RatingAndTellingAFriendNeedTheStoreName)
{
    // The "?x" after tellafriend shows that the row is recognised by how its action starts, not by
    // the whole text.
    const std::string text = Page({Row("Rate", R"("action":"appevent://rateapp","height":73)"),
                                   Row("Tell", R"("action":"appevent://tellafriend?x","height":73)"),
                                   Row("News", R"("action":"appevent://news","height":73)")});
    EXPECT_EQ(Open(text)->tableData().size(), 3u);
    // The same text is opened again with only the store name changed, so the two lost rows can
    // have no other cause.
    f.owner.storeName.clear();
    const auto page = Open(text);
    ASSERT_EQ(page->tableData().size(), 1u);
    EXPECT_EQ(page->tableData()[0].title, "News");
}

TEST_F(JsonPage, TheNewsRowCarriesTheBadgeWithTheNewsCount)
{
    const auto page = Open(Page({Row("Settings", R"("action":"appevent://settings","height":73)"),
                                 Row("News", R"("action":"appevent://news","height":73)")}));
    // The count arrives when the page is already laid out, so the page is made to appear again
    // before its badge is read.
    menu->newsUpdated(12);
    page->viewWillAppear(false);
    page->table()->layoutSubviews();
    const auto news = Cell(*page, 1)->newsCircle();
    ASSERT_NE(news, nullptr);
    EXPECT_FALSE(news->isHidden());
    EXPECT_EQ(news->label()->text(), "12");
    // The other row may have no badge or a hidden one; both look the same to the user.
    EXPECT_TRUE(Cell(*page, 0)->newsCircle() == nullptr || Cell(*page, 0)->newsCircle()->isHidden());
    menu->newsUpdated(0);
    page->viewWillAppear(false);
    page->table()->layoutSubviews();
    EXPECT_TRUE(Cell(*page, 1)->newsCircle()->isHidden());
}

TEST_F(JsonPage, AFileThatIsNoPageGivesAnEmptyPage)
{
    // Two well-formed texts that are refused all the same: one nests arrays 10000 deep, the other
    // has a title of 10485760 characters.
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    const std::string big = Page({Row(std::string(10 << 20, 'x'), "")});
    for (const std::string& text :
         {std::string("not json {"), std::string("[1,2]"), R"({"title":"A","items":[)" + deep + "]}", big}) {
        const auto page = Open(text);
        // The nested text does carry the title "A", so an empty title shows that the whole file is
        // dropped and not just its items. The message is cut to 20 characters to keep the huge
        // text out of the log.
        EXPECT_EQ(page->title(), "") << text.substr(0, 20);
        EXPECT_TRUE(page->tableData().empty()) << text.substr(0, 20);
    }
}

// A row's keys of the wrong kind take their defaults, and a height beyond reason its bound.
TEST_F(JsonPage, RowKeysOfTheWrongKindTakeTheirDefaults)
{
    // A bad key costs only itself, never its row, so all three rows remain. The height -3 becomes
    // 0 and 1e300 becomes 1000; "no" and 0 are not booleans, so the arrow keeps its default.
    const auto page = Open(R"({"title":5,"items":[)"
                           R"({"title":7,"image":[],"action":{},"height":"tall","arrow":"no"},)"
                           R"({"title":"low","height":-3,"arrow":0},)"
                           R"({"title":"high","height":1e300}]})");
    EXPECT_EQ(page->title(), "");
    ASSERT_EQ(page->tableData().size(), 3u);
    const ItemData& odd = page->tableData()[0];
    EXPECT_EQ(odd.title, "");
    EXPECT_EQ(odd.thumbnail, "");
    EXPECT_EQ(odd.action, "");
    EXPECT_EQ(odd.height, 0);
    EXPECT_TRUE(odd.wantsArrow);
    EXPECT_EQ(page->tableData()[1].height, 0);
    EXPECT_TRUE(page->tableData()[1].wantsArrow);
    EXPECT_EQ(page->tableData()[2].height, 1000);
}

TEST_F(JsonPage, EachActionOpensItsPage)
{
    // Four separate objects, so comparing pointers tells which page was opened.
    const auto settings = std::make_shared<ViewController>();
    const auto quickStart = std::make_shared<ViewController>();
    const auto manual = std::make_shared<ViewController>();
    const auto info = std::make_shared<ViewController>();
    menu->setSettingsViewController(settings);
    menu->setQuickStartViewController(quickStart);
    menu->setManualViewController(manual);
    menu->setInfoLegalViewController(info);
    const auto page = Open(Page({}));
    // Of an appurl only the last part of the path counts: "a/b/page.html" asks for page.html, and
    // "../" leaves no name and opens nothing. "helpX" still opens the quick start, since its
    // beginning decides. A JSON path that climbs out with ".." is refused.
    const struct {
        std::string action;
        std::string made;             // what the menu asked its factory for
        ViewController::Ptr top = {}; // the page then on top, when no page was made
        bool alert = false, mail = false;
    } cases[] = {
        {"appurl://a/b/page.html", "local page.html"},
        {"appurl://../", ""},
        {"appevent://settings", "", settings},
        {"appevent://helpX", "", quickStart},
        {"appevent://usermanual", "", manual},
        {"appevent://info", "", info},
        {"appevent://news", "", nullptr},
        {"appevent://rateapp", "", nullptr, true},
        {"appevent://tellafriend", "", nullptr, false, true},
        {"more.json", "json more.json"},
        {"../secret.json", ""},
        {"appevent://displaypdf", ""},
        {"https://example.org/x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Back to the root before each case, so that a top page equal to `root` means the action
        // opened nothing.
        menu->popToRoot();
        const auto root = menu->navigationController()->topViewController();
        f.pages.made.clear();
        f.mails.clear();
        // Pages and mails are cleared for each case, but alerts are not, so only a rise in their
        // number counts.
        const size_t alerts = f.Alerts().size();
        page->reactToAction(c.action);
        EXPECT_EQ(f.pages.made.empty() ? "" : f.pages.made.back(), c.made) << c.action;
        const auto top = menu->navigationController()->topViewController();
        if (c.top) {
            EXPECT_EQ(top, c.top) << c.action;
        } else if (c.action == "appevent://news") {
            // The menu makes the news page itself, so there is no object to compare with and its
            // title has to identify it.
            EXPECT_EQ(top->title(), "news");
        } else if (c.made.empty()) {
            EXPECT_EQ(top, root) << c.action;
        }
        EXPECT_EQ(f.Alerts().size() > alerts, c.alert) << c.action;
        EXPECT_EQ(f.mails.size(), c.mail ? 1u : 0u) << c.action;
    }
}

} // namespace
