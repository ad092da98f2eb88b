/*
 * Shows the names of the packs it is given and passes the library of a chosen pack to packChosen,
 * ignoring rows outside the list such as the -1 of a cleared selection.
 */
#include "Application/Sources/Presets/PresetsVCPackList.h"

void PresetsVCPackList::menuDidLoad()
{
    menuTitle_->setText("Preset Packs");
    addMenuButton("Back", 5, 60, [this] { onBack(); });
}

void PresetsVCPackList::setPresetPacks(std::vector<std::shared_ptr<PresetPack>> packs)
{
    packs_ = std::move(packs);
    view();
    listHelper_->setCount(static_cast<int>(packs_.size()));
}

std::string PresetsVCPackList::rowName(int row) const
{
    return row >= 0 && row < static_cast<int>(packs_.size()) ? packs_[static_cast<size_t>(row)]->name() : "";
}

void PresetsVCPackList::itemSelected(int row)
{
    if (row >= 0 && row < static_cast<int>(packs_.size()) && packChosen)
        packChosen(packs_[static_cast<size_t>(row)]->data());
}

void PresetsVCPackList::onBack()
{
    if (backAction)
        backAction();
}

// The result 0 can mean the first pack or no match, so it cannot serve as a test for existence.
int PresetsVCPackList::indexForPackNamed(const std::string& name) const
{
    for (size_t i = 0; i < packs_.size(); ++i)
        if (packs_[i]->name() == name)
            return static_cast<int>(i);
    return 0;
}
