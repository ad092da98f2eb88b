#pragma once
// One row of the player's song list, from the layout "PlayerItem": the song's name and the
// radio that selects it, lit while the row is the selected one. The radio's tag is the row's
// index in the list.

#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

namespace Platform::UI {
class ClassRegistry;
}

class PlayerItemViewController final : public Platform::UI::ViewController {
public:
    static constexpr const char* kLayout = "PlayerItem";

    PlayerItemViewController() : ViewController(kLayout) {}
    std::string className() const override { return "PlayerItemViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    bool isSelected() const { return songPlayButton && songPlayButton->value() != 0; }
    void setSelected(bool selected);

    std::shared_ptr<Platform::UI::Label> songName;
    std::shared_ptr<UXRadioSingle> songPlayButton;
};
