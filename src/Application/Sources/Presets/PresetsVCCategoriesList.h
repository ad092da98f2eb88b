#pragma once
// The categories of one library: a tap shows the category's presets, the add button names a
// new category (and then, once the keyboard has gone, the first preset stored in it), and
// in edit mode a tap renames and the delete buttons remove. A locked library hides the edit
// switch and the add button and refuses every change.

#include "Application/Sources/Presets/PresetsVCPresetsList.h"

class PresetsVCCategoriesList : public PresetsListScreen {
public:
    PresetsVCCategoriesList(float width, float height) : PresetsListScreen("PresetsVCCategoriesItem", width, height) {}
    std::string className() const override { return "PresetsVCCategoriesList"; }

    void setPresetsList(std::shared_ptr<PresetsVCPresetsList> list) { presetsList_ = std::move(list); }
    void setPresetsData(std::shared_ptr<PresetsData> data);
    const std::shared_ptr<PresetsData>& presetsData() const { return presetsData_; }
    void refreshPresetsList();

    void addCategory();
    bool doneEditingNewName(const std::string& text);
    void addPresetCanceled() { watchingKeyboard_ = false; }
    void doEditCategoryRename();
    bool doneEditingRename(const std::string& text);
    void doEditCategoryCancel() { listHelper_->setSelected(-1); }
    void editCategoryDelete(int row);
    void doEditCategoryDelete();
    void keyboardDidHide();
    void onBack();

    std::function<void()> showPresetsAction, backAction;
    // Arms the panel's action for the end of the next slide.
    std::function<void(std::function<void()>)> armPostAnimation;

    std::string rowName(int row) const override;
    const char* unnamedTitle() const override { return "Category %d"; }
    bool rowLocked(int row) const override;
    void onDeleteRow(int row) override { editCategoryDelete(row); }
    void onHelperSelectionChanged() override;

    const std::shared_ptr<UXRowButton>& addButton() const { return addButton_; }
    const std::shared_ptr<UXRowButton>& editSwitch() const { return editSwitch_; }

protected:
    void menuDidLoad() override;

private:
    std::shared_ptr<PresetsCategoryData> categoryAt(int row) const;
    void watchKeyboard();

    std::shared_ptr<PresetsData> presetsData_;
    std::shared_ptr<PresetsVCPresetsList> presetsList_;
    bool watchingKeyboard_ = false, acceptedNewCategory_ = false;
    Platform::NotificationObserver keyboardObserver_;
};
