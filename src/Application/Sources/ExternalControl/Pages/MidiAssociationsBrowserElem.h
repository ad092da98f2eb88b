#pragma once
// One row of the MIDI association list: the bound parameter's name and its controller
// number ("CC 20"), black on the lit selected row and white elsewhere. A touch on the row
// selects it.

#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"

namespace Platform::UI {
class ClassRegistry;
}

class MidiAssociationsBrowserElem final : public UXCustomTableElementViewController {
public:
    static constexpr const char* kClassName = "MidiAssociationsBrowserElem";

    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void elementDidLoad() override;
    void doSelect(Platform::UI::Control* sender = nullptr);

    std::shared_ptr<Platform::UI::Label> label1, label2, label3, label4;
    std::shared_ptr<Platform::UI::View> backForSelected;
    // Covers the row and takes its touch.
    std::shared_ptr<Platform::UI::Button> selectButton;
};
