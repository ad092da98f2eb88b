#pragma once
// The presets of one category: a tap recalls a preset (the favourites lose their lit slot
// first), the jump button recalls it and turns to the amp page, Save stores the current rig
// as a new preset or over the selected one, and in edit mode a tap renames and the delete
// buttons remove. Factory content refuses every change; the library is saved after each
// accepted one.

#include "Application/Sources/Presets/PresetsData.h"
#include "Application/Sources/Presets/PresetsListScreen.h"

class PresetsVCPresetsList : public PresetsListScreen {
public:
    static constexpr const char* kNothingToSave = "Nothing to save. Please select or create a preset before saving.";

    PresetsVCPresetsList(float width, float height) : PresetsListScreen("PresetsVCPresetsItem", width, height) {}
    std::string className() const override { return "PresetsVCPresetsList"; }

    void setPresetsData(std::shared_ptr<PresetsData> data) { presetsData_ = std::move(data); }
    const std::shared_ptr<PresetsData>& presetsData() const { return presetsData_; }
    void setPresetsCategoryData(std::shared_ptr<PresetsCategoryData> category);
    const std::shared_ptr<PresetsCategoryData>& presetsCategoryData() const { return category_; }

    void gotoCategories();
    void addPreset();
    bool doneEditingNewName(const std::string& text);
    void saveCurrentPreset();
    bool overwritePreset();
    void doEditPresetRename();
    bool doneEditingRename(const std::string& text);
    void doEditPresetCancel() { listHelper_->setSelected(-1); }
    void editPresetDelete(int row);
    void doEditPresetDelete();
    void onJumpFxCell(int row);
    void onJumpFxCellNoReload();
    void clearSelection();
    // The selected preset, if any.
    std::shared_ptr<PresetsPresetData> selectedPreset() const;

    std::function<void()> showCategoriesAction, selectionChangedAction;

    std::string rowName(int row) const override;
    const char* unnamedTitle() const override { return "Preset %d"; }
    bool rowLocked(int row) const override;
    void onDeleteRow(int row) override { editPresetDelete(row); }
    void onJumpRow(int row) override { onJumpFxCell(row); }
    void onHelperSelectionChanged() override;

    const std::shared_ptr<UXRowButton>& saveButton() const { return saveButton_; }
    const std::shared_ptr<UXRowButton>& addButton() const { return addButton_; }
    const std::shared_ptr<UXRowButton>& editSwitch() const { return editSwitch_; }
    const std::string& menuTitleText() const { return menuTitle_->text(); }

protected:
    void menuDidLoad() override;

private:
    std::shared_ptr<PresetsPresetData> presetAt(int row) const;
    void recall(const PresetsPresetData& preset, bool showAmp);

    std::shared_ptr<PresetsData> presetsData_;
    std::shared_ptr<PresetsCategoryData> category_;
    std::shared_ptr<UXRowButton> saveButton_;
};
