/*
 * Runs a two-row table that leads on to the stompdeck and MIDI pages. The table asks this
 * controller for cells and heights, which come from a fixed text list and the table's current
 * size. A tap pushes the matching page on the enclosing navigation controller and then closes the
 * help tips. The pages are handed in at construction and held here, so each visit pushes the same
 * objects with the state they kept.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlRootViewController.h"

#include "Application/Sources/ExternalControl/Pages/EvenRowsTableView.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlRootCell.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Navigation/NavigationController.h"

#include <array>

using namespace Platform::UI;

namespace {

struct RowText {
    const char* title;
    const char* icon;
    const char* description;
};

// The entries must stand in the order of the Row enum, since the row number indexes this array
// while didSelectRowAtIndexPath compares it with kStompdeckRow. A new row needs an enumerator
// before kRowCount, an entry here and a page there.
const std::array<RowText, ExternalControlRootViewController::kRowCount> kRows{{
    {"Kelvo Stompdeck", "StompdeckIcon",
     "Control parameters of Tonewell wirelessly via Bluetooth.\nSwitch between presets, turn effects on and off "
     "and control effects like volume wah pedals all from the stage floor without worrying about tripping over "
     "wires."},
    {"MIDI", "MIDIIcon",
     "Control Tonewell with any standard pedalboard.\nUse class-compliant USB MIDI interfaces like Kelvo PRO or "
     "Kelvo MIDI to connect any MIDI compatible device to your computer."},
}};

} // namespace

ExternalControlRootViewController::ExternalControlRootViewController(std::function<void()> closeTips,
                                                                     ViewController::Ptr stompdeckPage,
                                                                     ViewController::Ptr midiPage)
    : closeTips_(std::move(closeTips)), stompdeck_(std::move(stompdeckPage)), midi_(std::move(midiPage))
{
    setTitle(kTitle);
}

void ExternalControlRootViewController::viewDidLoad()
{
    const auto page = view();
    page->setAutoresizesSubviews(true);
    table_ = std::make_shared<EvenRowsTableView>();
    table_->setFrame(page->bounds());
    table_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    // The rows fill the table's height exactly, so there is nothing to scroll to.
    table_->setScrollEnabled(false);
    table_->setSeparatorColor(Color::clear());
    table_->setBackgroundColor(Color::white(0.2f));
    // shared_from_this() works only once a shared_ptr owns the controller, so this cannot move to
    // the constructor.
    const auto self = std::static_pointer_cast<ExternalControlRootViewController>(shared_from_this());
    table_->setDataSource(self);
    table_->setDelegate(self);
    page->addSubview(table_);
}

void ExternalControlRootViewController::viewWillAppear(bool /*animated*/)
{
    // The row tapped last is still selected on return from its page; clearing it removes the
    // highlight.
    if (const auto selected = table_->indexPathForSelectedRow())
        table_->deselectRow(*selected, false);
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController())) {
        navigation->navigationBar()->setTintColor(Color::white(1));
        navigation->navigationBar()->setTitleColor(Color::white(1));
    }
}

int ExternalControlRootViewController::numberOfRowsInSection(TableView&, int /*section*/) { return kRowCount; }

std::shared_ptr<TableViewCell> ExternalControlRootViewController::cellForRowAtIndexPath(TableView& table,
                                                                                        IndexPath path)
{
    auto cell = std::dynamic_pointer_cast<ExternalControlRootCell>(
        table.dequeueReusableCell(ExternalControlRootCell::kIdentifier));
    // The cast gives null both when no cell is free for reuse and when the cell is of another
    // type; either way a new one is made.
    if (!cell)
        cell = ExternalControlRootCell::make();
    // Guards the array access below; a row outside the list gets a cell whose content is left as
    // it was.
    if (path.row < 0 || path.row >= kRowCount)
        return cell;
    const RowText& row = kRows[static_cast<std::size_t>(path.row)];
    cell->image->setImage(UXImagesPool::shared().imageNamed(row.icon));
    cell->mainLabel->setText(row.title);
    cell->descLabel->setText(row.description);
    return cell;
}

std::optional<float> ExternalControlRootViewController::heightForRowAtIndexPath(TableView& table, IndexPath)
{
    // A table 400 high gives two rows of 200. The height is read at each request, so a resized
    // table gets new values.
    return table.frame().height() / static_cast<float>(kRowCount);
}

void ExternalControlRootViewController::didSelectRowAtIndexPath(TableView&, IndexPath path)
{
    // Any row other than kStompdeckRow leads to the MIDI page.
    const auto& page = path.row == kStompdeckRow ? stompdeck_ : midi_;
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->pushViewController(page, true);
    // Calling an empty std::function throws, hence the test. The tips close even when there is no
    // navigation controller to push on.
    if (closeTips_)
        closeTips_();
}
