/*
 * Registers the row class and its two outlets under the names a layout connects them by, and
 * lights a row by setting its radio's value.
 */
#include "Application/Sources/Player/Gui/PlayerItemViewController.h"

#include "Platform/UI/Views/ClassRegistry.h"

void PlayerItemViewController::registerClass(Platform::UI::ClassRegistry& registry)
{
    constexpr const char* kClass = "PlayerItemViewController";
    registry.addClass<PlayerItemViewController>(kClass, "ViewController");
    registry.addOutlet(kClass, "songName", &PlayerItemViewController::songName);
    registry.addOutlet(kClass, "songPlayButton", &PlayerItemViewController::songPlayButton);
}

void PlayerItemViewController::setSelected(bool selected)
{
    // Any non-zero value reads as selected in isSelected.
    if (songPlayButton)
        songPlayButton->setValue(selected ? 1.0f : 0.0f);
}
