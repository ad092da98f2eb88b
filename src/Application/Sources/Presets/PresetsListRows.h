#pragma once
// The rows of the preset lists, each a small screen loaded from its row design: the pack
// row (also the master list's two rows), the category row and the preset row. A row shows
// its entry's name (or "Preset %d" / "Category %d" by its number when it has none), black
// on the selected row and white elsewhere, and in edit mode a delete button in place of the
// arrow, half clear and deaf on a locked entry.

#include "Application/Sources/Presets/PresetsRowSource.h"
#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"

class PresetsVCPackItem : public UXCustomTableElementViewController {
public:
    std::string className() const override { return "PresetsVCPackItem"; }
    std::string nibName() const override { return "PresetsVCPackItem"; }
    void viewDidLoad() override;
    void elementDidLoad() override;
    virtual void onSelect(Platform::UI::Control* sender = nullptr);
    std::string rowTitle() const;

    std::shared_ptr<Platform::UI::Label> title;
    std::shared_ptr<UXRowButton> background, selectArrow;

    static void registerClasses(Platform::UI::ClassRegistry& registry);

protected:
    PresetsRowSource* source() const;
    virtual bool lightsArrow() const { return true; }
};

// Row 0 "Preset Packs", row 1 "User Presets".
class MasterPresetListItem : public PresetsVCPackItem {
public:
    std::string className() const override { return "MasterPresetListItem"; }
};

class PresetsVCCategoriesItem : public PresetsVCPackItem {
public:
    std::string className() const override { return "PresetsVCCategoriesItem"; }
    std::string nibName() const override { return "PresetsVCCategoriesItem"; }
    void viewDidLoad() override;
    void elementDidLoad() override;
    void onSelectCell(Platform::UI::Control* sender = nullptr) { onSelect(sender); }
    void onDeleteCell(Platform::UI::Control* sender = nullptr);

    std::shared_ptr<Platform::UI::Button> deleteButton;
};

class PresetsVCPresetsItem : public PresetsVCCategoriesItem {
public:
    std::string className() const override { return "PresetsVCPresetsItem"; }
    std::string nibName() const override { return "PresetsVCPresetsItem"; }
    void viewDidLoad() override;
    // A second tap on the selected row does nothing.
    void onSelect(Platform::UI::Control* sender = nullptr) override;
    void onJumpFxCell(Platform::UI::Control* sender = nullptr);

protected:
    bool lightsArrow() const override { return false; }
};
