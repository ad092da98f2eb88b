/*
 * Reads one JSON file when the view loads and shows its rows as a table. The rows are parsed once
 * into tableData_, and the table's callbacks index that vector by row. A tap hands the row's
 * action string to reactToAction, which picks the menu call by prefix or suffix. The menu in turn
 * supplies the page folder, the news count and the delegate that decides whether the store rows
 * are kept.
 */
#include "MTK/GlobalMenu/GlobalMenuJSONViewController.h"

#include "MTK/GlobalMenu/GlobalMenuPageNames.h"
#include "MTK/Nxux/NXPathHelpers.h"
#include "MTK/GlobalMenu/GlobalMenuViewController.h"
#include "MTK/GlobalMenu/JSONMenuCell.h"
#include "MTK/GlobalMenu/MenuTable.h"
#include "Platform/Folders/RegularFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Platform::UI;
using namespace GlobalMenuPageNames;

namespace {

// How deep arrays and objects nest, strings skipped: a page deeper than any list needs is
// refused before the parser sees it.
int NestingDepth(const std::string& text)
{
    // For {"a":[1,2]} the brace gives 1 and the bracket 2, so the result is 2. Closers are not
    // matched to openers, since malformed text is left to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            // Brackets within a string are text, not nesting, and a backslash keeps the quote
            // after it from ending the string.
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A missing key and a value of another type both give an empty string. The type test comes first
// because get throws on a mismatch.
std::string StringOf(const nlohmann::json& row, const char* key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The menu is held by reference and must outlive this page.
GlobalMenuJSONViewController::GlobalMenuJSONViewController(std::filesystem::path file, GlobalMenuViewController& menu)
    : file_(std::move(file)), menu_(menu)
{
}

void GlobalMenuJSONViewController::viewDidLoad()
{
    table_ = MenuTable::Make(*view());
    // shared_from_this needs a shared_ptr that already owns the page, so this cannot move to the
    // constructor.
    const auto self = std::static_pointer_cast<GlobalMenuJSONViewController>(shared_from_this());
    table_->setDataSource(self);
    table_->setDelegate(self);
    parseConfigFile(file_);
    table_->reloadData();
}

void GlobalMenuJSONViewController::viewWillAppear(bool)
{
    // The news row shows the count of this moment.
    if (table_)
        table_->reloadData();
}

// Each early return leaves the rows empty, so a bad file shows an empty table instead of raising
// an error.
void GlobalMenuJSONViewController::parseConfigFile(const std::filesystem::path& file)
{
    std::string text, reason;
    if (Platform::ReadRegularFile(file, kLargestPageBytes, text, reason) != Platform::RegularFileRead::Read)
        return;
    if (NestingDepth(text) > kDeepestNesting)
        return;
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // test below.
    const auto page = nlohmann::json::parse(text, nullptr, false);
    if (!page.is_object())
        return;
    // Set before the items are checked, so a page without a list still gets its title.
    setTitle(StringOf(page, "title"));
    const auto items = page.find("items");
    if (items == page.end() || !items->is_array())
        return;
    // Without a delegate the store name counts as missing.
    const bool hasStore = menu_.delegate() && !menu_.delegate()->appStoreAppName().empty();
    for (const auto& row : *items) {
        if (!row.is_object())
            continue;
        ItemData item;
        item.title = StringOf(row, "title");
        item.thumbnail = StringOf(row, "image");
        item.action = StringOf(row, "action");
        // Clamped as a double before narrowing: 2500 becomes 1000 and -5 becomes 0. A missing or
        // non-numeric height leaves the default of ItemData.
        if (const auto height = row.find("height"); height != row.end() && height->is_number())
            item.height = static_cast<float>(std::clamp(height->get<double>(), 0.0, 1000.0));
        if (const auto arrow = row.find("arrow"); arrow != row.end() && arrow->is_boolean())
            item.wantsArrow = arrow->get<bool>();
        // Rating and telling a friend need the application's store name.
        if (!hasStore &&
            (StartsWith(item.action, "appevent://rateapp") || StartsWith(item.action, "appevent://tellafriend")))
            continue;
        // Skipped rows leave no gap, so table row numbers follow this vector and not the positions
        // in the file.
        tableData_.push_back(std::move(item));
    }
}

std::filesystem::path GlobalMenuJSONViewController::imageFolder() const
{
    return menu_.getUnzippedMenuFolder() / "Vorn" / "IMAGES";
}

int GlobalMenuJSONViewController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(tableData_.size()); }

std::shared_ptr<TableViewCell> GlobalMenuJSONViewController::cellForRowAtIndexPath(TableView& table, IndexPath path)
{
    // The cast gives null when there is no cell to reuse or it has another type, and a new one is
    // then made.
    auto cell = std::dynamic_pointer_cast<JSONMenuCell>(table.dequeueReusableCell(JSONMenuCell::kReuseIdentifier));
    if (!cell)
        cell = JSONMenuCell::make();
    const ItemData& row = tableData_.at(static_cast<size_t>(path.row));
    // Only news rows carry a count. A count of zero is still passed as a number, while other rows
    // pass no value.
    const bool news = StartsWith(row.action, "appevent://news");
    cell->show(row, imageFolder(), news ? std::optional<int>(menu_.numberOfNews()) : std::nullopt);
    return cell;
}

std::optional<float> GlobalMenuJSONViewController::heightForRowAtIndexPath(TableView&, IndexPath path)
{
    return tableData_.at(static_cast<size_t>(path.row)).height;
}

void GlobalMenuJSONViewController::didSelectRowAtIndexPath(TableView& table, IndexPath path)
{
    // Deselected first, while the page and its table are certainly still there.
    table.deselectRow(path, false);
    // The row's action may replace this page: it runs on a copy.
    const std::string action = tableData_.at(static_cast<size_t>(path.row)).action;
    reactToAction(action);
}

void GlobalMenuJSONViewController::reactToAction(const std::string& action)
{
    GlobalMenuViewController& menu = menu_;
    if (StartsWith(action, "appurl://")) {
        if (const std::string page = GetStrippedPageName(action, "appurl://"); !page.empty())
            menu.loadPage((menu.getUnzippedMenuFolder() / page).string(), true, false);
    } else if (StartsWith(action, "appevent://settings")) {
        menu.loadSettingsPage();
    } else if (StartsWith(action, "appevent://help")) {
        menu.loadQuickStartPage();
    } else if (StartsWith(action, "appevent://usermanual")) {
        menu.loadManualPage();
    } else if (StartsWith(action, "appevent://info")) {
        menu.loadInfoLegalPage();
    } else if (StartsWith(action, "appevent://news")) {
        menu.loadNewsPage();
    } else if (StartsWith(action, "appevent://rateapp")) {
        menu.loadRatingPage();
    } else if (StartsWith(action, "appevent://tellafriend")) {
        menu.loadMailPage();
    } else if (EndsWith(action, ".json")) {
        // A page of the menu folder, never a path out of it.
        if (NXPath::isPlainFileName(action))
            menu.loadPage((menu.getUnzippedMenuFolder() / action).string(), true, false);
    }
}
