/*
 * Lists the board's settings pages as a menu and pushes the chosen one onto the navigation
 * controller. The controller is both data source and delegate of the table it builds in
 * viewDidLoad. A row's index picks its name from kRowNames and its page from pages_, so the two
 * must keep the same order.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsViewController.h"

#include "Application/Sources/ExternalControl/Pages/BoardSettingsCell.h"
#include "Application/Sources/ExternalControl/Pages/EvenRowsTableView.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;

namespace {

// The empty name makes a row without text or arrow, which cannot be chosen.
constexpr std::array<const char*, BoardSettingsViewController::kRowCount> kRowNames{
    "GLOBAL CONTROLS", "BACKLIT", "EXTERNAL CONTROLS", "EXT. PEDALS CALIBRATION", ""};
constexpr float kPhoneRowsPerList = 4;

} // namespace

void BoardSettingsViewController::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "tableFrame", &BoardSettingsViewController::tableFrame_);
}

BoardSettingsViewController::BoardSettingsViewController(bool tablet, Pages pages)
    : ViewController(kClassName), tablet_(tablet), pages_(std::move(pages))
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void BoardSettingsViewController::viewDidLoad()
{
    // The list fills the frame the layout leaves for it; its rows follow its height.
    table_ = std::make_shared<EvenRowsTableView>();
    table_->setFrame(tableFrame_->bounds());
    table_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    table_->setBackgroundColor(Color::white(0));
    table_->setSeparatorColor(Color::white(0.33f));
    // shared_from_this gives a pointer to the base class; the cast brings back this class, which
    // answers the table's calls.
    const auto self = std::static_pointer_cast<BoardSettingsViewController>(shared_from_this());
    table_->setDataSource(self);
    table_->setDelegate(self);
    tableFrame_->addSubview(table_);
}

void BoardSettingsViewController::viewWillAppear(bool /*animated*/)
{
    // A chosen row stays selected while its page is open, and is cleared on the way back.
    if (const auto selected = table_->indexPathForSelectedRow())
        table_->deselectRow(*selected, false);
}

int BoardSettingsViewController::numberOfRowsInSection(TableView&, int /*section*/) { return kRowCount; }

std::shared_ptr<TableViewCell> BoardSettingsViewController::cellForRowAtIndexPath(TableView& table, IndexPath path)
{
    // The cast gives null for no cell as well as for one of another class, and either way a new
    // cell is made.
    auto cell = std::dynamic_pointer_cast<BoardSettingsCell>(table.dequeueReusableCell(BoardSettingsCell::kIdentifier));
    if (!cell)
        cell = BoardSettingsCell::make();
    // Keeps the index within kRowNames; a row outside it gets a blank, unselectable cell.
    const bool known = path.row >= 0 && path.row < kRowCount;
    cell->setName(known ? kRowNames[static_cast<std::size_t>(path.row)] : "");
    // Set each time, since a reused cell still has the style of its former row.
    cell->setSelectionStyle(known && path.row != kBlankRow ? CellSelectionStyle::Gray : CellSelectionStyle::None);
    return cell;
}

std::optional<float> BoardSettingsViewController::heightForRowAtIndexPath(TableView& table, IndexPath)
{
    // On a phone four rows fill the list: a height of 176 gives rows of 44.
    return tablet_ ? kTabletRowHeight : table.frame().height() / kPhoneRowsPerList;
}

void BoardSettingsViewController::didSelectRowAtIndexPath(TableView& table, IndexPath path)
{
    // Rows from kBlankRow on open nothing, so their selection is cleared at once.
    if (path.row < 0 || path.row >= kBlankRow) {
        table.deselectRow(path, false);
        return;
    }
    const auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController());
    // Without a navigation controller as parent, or with a null page, nothing is pushed.
    if (navigation && pages_[static_cast<std::size_t>(path.row)])
        navigation->pushViewController(pages_[static_cast<std::size_t>(path.row)], true);
}
