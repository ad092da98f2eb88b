/*
 * Shows the presets of the category it is handed and turns taps and menu buttons into recalls,
 * saves, renames and deletions. The category supplies the rows, while the library, set separately,
 * is needed just to write changes to disk. A recall first runs selectionChangedAction and then
 * passes the preset's text to the main controller; saving goes the other way and takes the current
 * text from the shared preset library. Changes that wait for an answer look up the selected preset
 * again when it arrives.
 */
#include "Application/Sources/Presets/PresetsVCPresetsList.h"

#include "Application/Sources/Contracts/IPresetLibrary.h"
#include "Application/Sources/Presets/PresetsNameEntry.h"

namespace {

// Gives empty text when no shared library is installed, so saving still works but stores a preset
// without a sound.
std::string currentRig() { return IPresetLibrary::hasShared() ? IPresetLibrary::shared().getCurrentPresetAsXML() : ""; }

} // namespace

void PresetsVCPresetsList::menuDidLoad()
{
    addMenuButton("Back", 5, 50, [this] { gotoCategories(); });
    editSwitch_ = addMenuButton("Edit", width() - 150, 45, [this] { editModeSwitch(); });
    addButton_ = addMenuButton("+", width() - 100, 40, [this] { addPreset(); });
    saveButton_ = addMenuButton("Save", width() - 55, 50, [this] { saveCurrentPreset(); });
}

void PresetsVCPresetsList::setPresetsCategoryData(std::shared_ptr<PresetsCategoryData> category)
{
    // Loads the view first: the save button used below is created in menuDidLoad and would still
    // be null.
    view();
    category_ = std::move(category);
    listHelper_->setCount(category_ ? static_cast<int>(category_->presets().size()) : 0);
    listHelper_->setSelectedNoAction(-1);
    menuTitle_->setText(category_ ? category_->name() : "");
    // A missing category counts as locked, which hides the edit, add and save buttons together.
    const bool closed = !category_ || category_->isLocked();
    setEditControlsHidden(closed);
    saveButton_->setHidden(closed);
}

std::shared_ptr<PresetsPresetData> PresetsVCPresetsList::presetAt(int row) const
{
    if (!category_ || row < 0 || row >= static_cast<int>(category_->presets().size()))
        return nullptr;
    return category_->presets()[static_cast<size_t>(row)];
}

std::shared_ptr<PresetsPresetData> PresetsVCPresetsList::selectedPreset() const
{
    return presetAt(listHelper_->selected());
}

std::string PresetsVCPresetsList::rowName(int row) const
{
    const auto preset = presetAt(row);
    return preset ? preset->name() : "";
}

bool PresetsVCPresetsList::rowLocked(int row) const
{
    const auto preset = presetAt(row);
    return preset && preset->isLocked();
}

// The order matters to the favourites: their lit slot is cleared before the new sound is loaded.
// Without a main controller the selection still changes but nothing is loaded.
void PresetsVCPresetsList::recall(const PresetsPresetData& preset, bool showAmp)
{
    if (selectionChangedAction)
        selectionChangedAction();
    if (const auto main = context_.main.lock())
        main->loadPreset(preset.data(), showAmp);
}

void PresetsVCPresetsList::onHelperSelectionChanged()
{
    const auto preset = selectedPreset();
    // Clearing the selection ends here, before recall, so it neither loads a sound nor touches the
    // favourites.
    if (!preset)
        return;
    if (!editingMode_)
        recall(*preset, false);
    else if (!preset->isLocked())
        doEditPresetRename();
}

void PresetsVCPresetsList::onJumpFxCell(int row)
{
    // Selecting with the action would recall the preset once through onHelperSelectionChanged and
    // again below, or open the rename entry in edit mode. A row that is already selected is still
    // recalled.
    if (listHelper_->selected() != row)
        listHelper_->setSelectedNoAction(row);
    if (const auto preset = selectedPreset())
        recall(*preset, true);
}

void PresetsVCPresetsList::onJumpFxCellNoReload()
{
    if (selectionChangedAction)
        selectionChangedAction();
    if (const auto main = context_.main.lock())
        main->loadPreset("", true);
    if (selectionChangedAction)
        selectionChangedAction();
}

void PresetsVCPresetsList::gotoCategories()
{
    if (showCategoriesAction)
        showCategoriesAction();
}

void PresetsVCPresetsList::saveCurrentPreset()
{
    if (!category_ || category_->isLocked())
        return showLocked();
    const auto self = std::static_pointer_cast<PresetsVCPresetsList>(shared_from_this());
    const std::weak_ptr<PresetsVCPresetsList> weak = self;
    alerts().showWithTitle("Save Preset", "", {"Cancel", {}},
                           {{"Save As",
                             [weak] {
                                 if (auto list = weak.lock())
                                     list->addPreset();
                             }},
                            {"Overwrite", [weak] {
                                 if (auto list = weak.lock())
                                     list->overwritePreset();
                             }}});
}

// Opens the name entry without an initial name. Cancelling needs no handler, as nothing has been
// changed or selected at that point.
void PresetsVCPresetsList::addPreset()
{
    if (!category_ || category_->isLocked())
        return showLocked();
    const std::weak_ptr<PresetsVCPresetsList> weak = std::static_pointer_cast<PresetsVCPresetsList>(shared_from_this());
    openNameEntry("Please edit the preset name", "Type the preset name here", std::nullopt,
                  [weak](const std::string& text) {
                      const auto list = weak.lock();
                      return list && list->doneEditingNewName(text);
                  },
                  {});
}

bool PresetsVCPresetsList::doneEditingNewName(const std::string& text)
{
    if (!category_ || category_->isLocked()) {
        showLocked();
        return true;
    }
    const std::string name = acceptedName(text, category_->newFreeName());
    // Must precede the selection at the end: in edit mode, selecting the new row would open the
    // rename entry instead of recalling the preset.
    if (editingMode_)
        leaveEditMode();
    if (category_->nameExists(name)) {
        alerts().showWithMessage("Preset name already exists");
        return false;
    }
    auto preset = std::make_shared<PresetsPresetData>();
    preset->setName(name);
    preset->setData(currentRig());
    category_->presets().push_back(preset);
    if (presetsData_)
        presetsData_->saveFile();
    listHelper_->setCount(static_cast<int>(category_->presets().size()));
    // With 4 presets after the push, row 3 is selected. This runs the selection action, so the
    // stored preset is also recalled and the favourites lose their lit slot.
    listHelper_->setSelected(static_cast<int>(category_->presets().size()) - 1);
    return true;
}

// Returns true only when the preset's text has been replaced. No selection, a locked preset or a
// locked category each give false and leave it as it was.
bool PresetsVCPresetsList::overwritePreset()
{
    const auto preset = selectedPreset();
    if (!preset) {
        // A plain alert: nothing to do when it is answered.
        alerts().showWithTitle("", kNothingToSave, {"Ok", {}});
        return false;
    }
    if (preset->isLocked() || (category_ && category_->isLocked())) {
        showLocked();
        return false;
    }
    preset->setData(currentRig());
    if (presetsData_)
        presetsData_->saveFile();
    return true;
}

void PresetsVCPresetsList::doEditPresetRename()
{
    const auto preset = selectedPreset();
    if (!preset)
        return;
    if (preset->isLocked())
        return showLocked();
    const std::weak_ptr<PresetsVCPresetsList> weak = std::static_pointer_cast<PresetsVCPresetsList>(shared_from_this());
    openNameEntry(
        "Please edit the preset name", "Type here the preset name", preset->name(),
        [weak](const std::string& text) {
            const auto list = weak.lock();
            return list && list->doneEditingRename(text);
        },
        [weak] {
            if (auto list = weak.lock())
                list->doEditPresetCancel();
        });
}

bool PresetsVCPresetsList::doneEditingRename(const std::string& text)
{
    // Looked up again because the selection may have changed while the entry was open. True is
    // returned when there is nothing left to rename.
    const auto preset = selectedPreset();
    if (!preset || !category_)
        return true;
    if (preset->isLocked()) {
        showLocked();
        return true;
    }
    const std::string name = acceptedName(text, category_->newFreeName());
    if (category_->nameExists(name)) {
        alerts().showWithMessage("Preset name already exists");
        return false;
    }
    preset->setName(name);
    if (presetsData_)
        presetsData_->saveFile();
    // The number of rows is unchanged, so redrawing the visible ones is enough. The renamed preset
    // stays selected.
    listHelper_->reloadVisibleItems();
    return true;
}

void PresetsVCPresetsList::editPresetDelete(int row)
{
    const auto preset = presetAt(row);
    if (!preset)
        return;
    if (preset->isLocked())
        return showLocked();
    confirmDelete(row, "Delete preset ?", &PresetsVCPresetsList::doEditPresetDelete);
}

void PresetsVCPresetsList::doEditPresetDelete()
{
    // The row comes from the selection, as the confirmation handler takes no argument. presetAt
    // has checked its range, so the iterator built from it below is valid.
    const int row = listHelper_->selected();
    const auto preset = presetAt(row);
    if (!preset || !category_)
        return;
    if (preset->isLocked())
        return showLocked();
    category_->presets().erase(category_->presets().begin() + row);
    if (presetsData_)
        presetsData_->saveFile();
    // The helper learns the new count before the selection is cleared, so it no longer counts the
    // erased row.
    listHelper_->setCount(static_cast<int>(category_->presets().size()));
    listHelper_->setSelected(-1);
    if (category_->presets().empty())
        leaveEditMode();
}

void PresetsVCPresetsList::clearSelection()
{
    listHelper_->setSelected(-1);
    listHelper_->reloadVisibleItems();
}
