/*
 * Fills the row list with a library's categories and keeps the presets list in step with the
 * selected row. The library arrives through setPresetsData, and adding, renaming and deleting
 * change that shared object and then save it. Adding spans several calls: addCategory starts
 * watching the keyboard and opens the name entry, doneEditingNewName stores the category, and
 * keyboardDidHide moves on to the presets screen. Renaming and deleting act on the row the list
 * helper has selected, so both look the category up again once the player has answered.
 */
#include "Application/Sources/Presets/PresetsVCCategoriesList.h"

#include "Application/Sources/Presets/PresetsNameEntry.h"
#include "Platform/UI/Views/Window.h"

void PresetsVCCategoriesList::menuDidLoad()
{
    menuTitle_->setText("Categories");
    addMenuButton("Back", 5, 50, [this] { onBack(); });
    editSwitch_ = addMenuButton("Edit", width() - 100, 45, [this] { editModeSwitch(); });
    addButton_ = addMenuButton("+", width() - 50, 45, [this] { addCategory(); });
}

void PresetsVCCategoriesList::onBack()
{
    if (backAction)
        backAction();
}

void PresetsVCCategoriesList::setPresetsData(std::shared_ptr<PresetsData> data)
{
    // The result is dropped: the call is there to have the view loaded before the helper and the
    // menu controls are used below.
    view();
    presetsData_ = std::move(data);
    if (presetsList_)
        presetsList_->setPresetsData(presetsData_);
    listHelper_->setCount(presetsData_ ? static_cast<int>(presetsData_->categories().size()) : 0);
    // Row numbers of the previous library mean nothing in the new one. Clearing without the action
    // avoids a callback, so the presets list is emptied by the explicit refresh that follows.
    listHelper_->setSelectedNoAction(-1);
    refreshPresetsList();
    setEditControlsHidden(!presetsData_ || presetsData_->isLocked());
}

// Null stands for no library, no selection (-1) or a row past the end, so callers test the pointer
// and not the row. With 3 categories, rows 0 to 2 give a category.
std::shared_ptr<PresetsCategoryData> PresetsVCCategoriesList::categoryAt(int row) const
{
    if (!presetsData_ || row < 0 || row >= static_cast<int>(presetsData_->categories().size()))
        return nullptr;
    return presetsData_->categories()[static_cast<size_t>(row)];
}

void PresetsVCCategoriesList::refreshPresetsList()
{
    if (presetsList_)
        presetsList_->setPresetsCategoryData(categoryAt(listHelper_->selected()));
}

std::string PresetsVCCategoriesList::rowName(int row) const
{
    const auto category = categoryAt(row);
    return category ? category->name() : "";
}

bool PresetsVCCategoriesList::rowLocked(int row) const
{
    const auto category = categoryAt(row);
    return category && category->isLocked();
}

void PresetsVCCategoriesList::onHelperSelectionChanged()
{
    // Comes before the early return so that a cleared selection also empties the presets list, and
    // before showPresetsAction so that the list is filled when it slides in.
    refreshPresetsList();
    const auto category = categoryAt(listHelper_->selected());
    if (!category)
        return;
    if (!editingMode_) {
        if (showPresetsAction)
            showPresetsAction();
    } else if (!category->isLocked()) {
        doEditCategoryRename();
    }
}

// Starts the wait that keyboardDidHide ends. The flags are set even without a notification centre,
// because doneEditingNewName then calls keyboardDidHide itself and that method checks them.
void PresetsVCCategoriesList::watchKeyboard()
{
    watchingKeyboard_ = true;
    acceptedNewCategory_ = false;
    if (!context_.notices)
        return;
    const std::weak_ptr<PresetsVCCategoriesList> weak =
        std::static_pointer_cast<PresetsVCCategoriesList>(shared_from_this());
    keyboardObserver_ = context_.notices->AddObserver(Platform::UI::Window::kKeyboardDidHideNotice,
                                                      [weak](const Platform::Notification&) {
                                                          if (auto list = weak.lock())
                                                              list->keyboardDidHide();
                                                      });
}

void PresetsVCCategoriesList::addCategory()
{
    if (!presetsData_ || presetsData_->isLocked())
        return showLocked();
    watchKeyboard();
    const std::weak_ptr<PresetsVCCategoriesList> weak =
        std::static_pointer_cast<PresetsVCCategoriesList>(shared_from_this());
    openNameEntry(
        "Please edit the category name", "Type the category name here", std::nullopt,
        [weak](const std::string& text) {
            const auto list = weak.lock();
            return list && list->doneEditingNewName(text);
        },
        [weak] {
            if (auto list = weak.lock())
                list->addPresetCanceled();
        });
}

// Returns false for a name already in use and true once the category is stored. A locked library
// also gives true: it has been refused and another name would not help.
bool PresetsVCCategoriesList::doneEditingNewName(const std::string& text)
{
    if (!presetsData_)
        presetsData_ = std::make_shared<PresetsData>();
    if (presetsData_->isLocked()) {
        showLocked();
        return true;
    }
    const std::string name = acceptedName(text, presetsData_->newFreeName());
    if (editingMode_)
        leaveEditMode();
    if (presetsData_->nameExists(name)) {
        alerts().showWithMessage("Category name already exists");
        return false;
    }
    auto category = std::make_shared<PresetsCategoryData>();
    category->setName(name);
    presetsData_->categories().push_back(category);
    presetsData_->saveFile();
    const int count = static_cast<int>(presetsData_->categories().size());
    listHelper_->setCount(count);
    // With 3 categories after the push, row 2 is selected. The action is left out because it would
    // show the presets at once, while the keyboard may still be up.
    listHelper_->setSelectedNoAction(count - 1);
    refreshPresetsList();
    // Has to be set before the direct call below, since keyboardDidHide returns unless both flags
    // are true.
    acceptedNewCategory_ = true;
    // With no keyboard showing there is nothing to wait for.
    const auto main = context_.main.lock();
    const auto* window = main && main->view() ? main->view()->window() : nullptr;
    if (!context_.notices || !window || !window->isKeyboardShown())
        keyboardDidHide();
    return true;
}

void PresetsVCCategoriesList::keyboardDidHide()
{
    if (!watchingKeyboard_ || !acceptedNewCategory_)
        return;
    // Cleared before the actions run, so a second hide notice cannot open the presets screen or
    // arm the name entry again.
    watchingKeyboard_ = acceptedNewCategory_ = false;
    keyboardObserver_ = {};
    // Armed before showPresetsAction, which starts the slide whose end runs the action. The
    // presets list is held weakly because it may be gone by then.
    if (armPostAnimation && presetsList_) {
        const std::weak_ptr<PresetsVCPresetsList> weak = presetsList_;
        armPostAnimation([weak] {
            if (auto list = weak.lock())
                list->addPreset();
        });
    }
    if (showPresetsAction)
        showPresetsAction();
}

void PresetsVCCategoriesList::doEditCategoryRename()
{
    const auto category = categoryAt(listHelper_->selected());
    if (!category)
        return;
    if (category->isLocked())
        return showLocked();
    const std::weak_ptr<PresetsVCCategoriesList> weak =
        std::static_pointer_cast<PresetsVCCategoriesList>(shared_from_this());
    openNameEntry(
        "Please edit the category name", "Type the category name here", category->name(),
        [weak](const std::string& text) {
            const auto list = weak.lock();
            return list && list->doneEditingRename(text);
        },
        [weak] {
            if (auto list = weak.lock())
                list->doEditCategoryCancel();
        });
}

bool PresetsVCCategoriesList::doneEditingRename(const std::string& text)
{
    const auto category = categoryAt(listHelper_->selected());
    if (!category)
        return true;
    if (category->isLocked()) {
        showLocked();
        return true;
    }
    // The library needs no null check here: categoryAt has just returned a category from it.
    const std::string name = acceptedName(text, presetsData_->newFreeName());
    if (presetsData_->nameExists(name)) {
        alerts().showWithMessage("Category name already exists");
        return false;
    }
    category->setName(name);
    presetsData_->saveFile();
    listHelper_->reloadVisibleItems();
    // A finished rename leaves no row selected, and the refresh then empties the presets list to
    // match.
    listHelper_->setSelected(-1);
    refreshPresetsList();
    return true;
}

void PresetsVCCategoriesList::editCategoryDelete(int row)
{
    const auto category = categoryAt(row);
    if (!category)
        return;
    if (category->isLocked())
        return showLocked();
    confirmDelete(row, "Delete category ?", &PresetsVCCategoriesList::doEditCategoryDelete);
}

void PresetsVCCategoriesList::doEditCategoryDelete()
{
    // The handler gets no row and reads the selection. Existence and lock are tested again because
    // the answer comes later than the checks in editCategoryDelete.
    const int row = listHelper_->selected();
    const auto category = categoryAt(row);
    if (!category)
        return;
    if (category->isLocked())
        return showLocked();
    presetsData_->categories().erase(presetsData_->categories().begin() + row);
    presetsData_->saveFile();
    listHelper_->setCount(static_cast<int>(presetsData_->categories().size()));
    listHelper_->setSelected(-1);
    // With no rows left there is nothing to rename or delete, so edit mode ends.
    if (presetsData_->categories().empty())
        leaveEditMode();
}
