/*
 * Builds the frame that the preset lists share and runs their menu buttons, edit mode, name entry
 * and delete question. loadView makes the menu and the table, connects the list helper and ends
 * with menuDidLoad, where a subclass can add its buttons; taps on these come back through
 * onMenuButton, which looks up the stored action. Rows read editingMode_ through isEditing, so a
 * change to it is followed by a reload of the visible rows. The object must be owned by a
 * shared_ptr, since button targets and callbacks are made from shared_from_this.
 */
#include "Application/Sources/Presets/PresetsListScreen.h"

#include "Application/Sources/Presets/EditField.h"
#include "Platform/UI/Containers/TableView.h"

#include <algorithm>

using namespace Platform::UI;

// noSink_ is declared before ownAlerts_, so it already exists when handed over here and is
// destroyed after it.
PresetsListScreen::PresetsListScreen(std::string rowClass, float width, float height)
    : rowClass_(std::move(rowClass)), width_(width), height_(height),
      ownAlerts_(std::make_unique<UXDeferredAlert>(noSink_))
{
}

void PresetsListScreen::setContext(const PresetsContext& context) { context_ = context; }

void PresetsListScreen::loadView()
{
    setView(View::make({0, 0, width_, height_}));
    view()->setClipsToBounds(true);
    menuView_ = View::make({0, 0, width_, kMenuHeight});
    menuView_->setBackgroundColor(Color::white(0.12f));
    menuTitle_ = Label::make({70, 0, width_ - 140, kMenuHeight});
    menuTitle_->setTextAlignment(TextAlignment::Center);
    menuTitle_->setTextColor(Color::white(1));
    menuTitle_->setFont(Font::named("HelveticaNeue", 15));
    menuTitle_->setTruncatesTail(true);
    menuView_->addSubview(menuTitle_);
    table_ = TableView::make({0, 0, width_, height_});
    table_->setSeparatorStyle(TableSeparatorStyle::None);
    table_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(table_);
    listHelper_->setCommonViewControllerName(rowClass_);
    listHelper_->setCommonID(static_cast<PresetsRowSource*>(this));
    listHelper_->setDelegate(this);
    listHelper_->setTableView(table_);
    // Comes last because addMenuButton needs menuView_ and menuTitle_ to exist.
    menuDidLoad();
}

std::shared_ptr<UXRowButton> PresetsListScreen::addMenuButton(const std::string& caption, float x, float width,
                                                              std::function<void()> action)
{
    auto button = std::make_shared<UXRowButton>();
    button->setFrame({x, 7, width, 30});
    button->setTitle(caption, kStateNormal);
    button->setTitleFont(Font::named("HelveticaNeue", 13));
    button->addTarget(shared_from_this(), "onMenuButton:", kTouchUpInside);
    menuView_->addSubview(button);
    menuActions_.emplace_back(button, std::move(action));
    // The title keeps to the room the buttons leave it, cut with an ellipsis when a long
    // category name would run under them.
    Rect room = menuTitle_->frame();
    constexpr float kGap = 5;
    // The half in which the button starts decides which end of the title gives way, and the title
    // only shrinks. At width 320 the title spans 70 to 250: a button at x 240 pulls its right end
    // in to 235, and one at x 10, 80 wide, moves its left end to 95 while the right end stays.
    if (x > width_ / 2)
        room.size.width = std::min(room.maxX(), x - kGap) - room.minX();
    else if (const float left = x + width + kGap; left > room.minX()) {
        room.size.width -= left - room.minX();
        room.origin.x = left;
    }
    menuTitle_->setFrame(room);
    return button;
}

void PresetsListScreen::onMenuButton(Control* sender)
{
    for (const auto& [control, action] : menuActions_)
        if (control.lock().get() == sender && action) {
            const auto run = action; // the action may change the menu
            run();
            // Leaves at once, as the loop must not go on over a list the action may have changed.
            return;
        }
}

void PresetsListScreen::openNameEntry(const char* title, const char* placeholder,
                                      std::optional<std::string> defaultText,
                                      std::function<bool(const std::string&)> done, std::function<void()> cancel)
{
    const auto main = context_.main.lock();
    EditField::Presentation entry;
    entry.parent = main ? main->view() : nullptr;
    entry.defaultText = std::move(defaultText);
    entry.placeholder = placeholder;
    entry.title = title;
    entry.cancel = std::move(cancel);
    entry.done = [done = std::move(done)](const std::string& text) { return std::optional<bool>(done(text)); };
    entry.notices = context_.notices;
    entry.pad = context_.pad;
    entry.fourInch = context_.fourInch;
    EditField::presentInView(std::move(entry));
}

void PresetsListScreen::editModeSwitch()
{
    editingMode_ = !editingMode_;
    if (editSwitch_)
        editSwitch_->setValue(editingMode_ ? 1.0f : 0.0f);
    // The flag is flipped before this because the redrawn rows ask isEditing.
    listHelper_->reloadVisibleItems();
    listHelper_->setSelected(-1);
}

void PresetsListScreen::askBeforeDeleting(int row, const std::string& question, std::function<void()> deleteRow)
{
    // Comes before the question because deleteRow gets no row number and works on the selection.
    listHelper_->setSelectedNoAction(row);
    // Weak, so an open question does not keep the list alive.
    const std::weak_ptr<PresetsListScreen> weak = std::static_pointer_cast<PresetsListScreen>(shared_from_this());
    alerts().showWithTitle("", question,
                           {"Cancel",
                            [weak] {
                                if (auto list = weak.lock())
                                    list->listHelper()->setSelected(-1);
                            }},
                           {{"Delete", std::move(deleteRow)}});
}

void PresetsListScreen::leaveEditMode()
{
    editingMode_ = false;
    if (editSwitch_)
        editSwitch_->setValue(0);
    listHelper_->reloadVisibleItems();
}

void PresetsListScreen::setEditControlsHidden(bool hidden)
{
    for (const auto& button : {editSwitch_, addButton_})
        if (button)
            button->setHidden(hidden);
    // With the switch hidden the user could not end edit mode, so it ends here; showing the
    // controls again does not bring it back.
    if (hidden)
        leaveEditMode();
}
