#pragma once
// The list of preset packs: one row per pack; choosing one hands its library to the panel.

#include "Application/Sources/Presets/PresetPack.h"
#include "Application/Sources/Presets/PresetsListScreen.h"

#include <functional>
#include <vector>

class PresetsVCPackList : public PresetsListScreen {
public:
    PresetsVCPackList(float width, float height) : PresetsListScreen("PresetsVCPackItem", width, height) {}
    std::string className() const override { return "PresetsVCPackList"; }

    void setPresetPacks(std::vector<std::shared_ptr<PresetPack>> packs);
    const std::vector<std::shared_ptr<PresetPack>>& presetPacks() const { return packs_; }
    void itemSelected(int row);
    void onBack();
    // The first pack with that name; 0 when there is none.
    int indexForPackNamed(const std::string& name) const;

    std::function<void(const std::shared_ptr<PresetsData>&)> packChosen; // the panel's setupListsForPack
    std::function<void()> backAction;

    std::string rowName(int row) const override;
    void onHelperSelectionChanged() override { itemSelected(listHelper_->selected()); }

protected:
    void menuDidLoad() override;

private:
    std::vector<std::shared_ptr<PresetPack>> packs_;
};
