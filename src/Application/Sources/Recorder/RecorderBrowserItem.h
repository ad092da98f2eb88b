#pragma once
// One row of the project browser, from its layout: the project's name, on a lighter ground
// when the row is the selected one, and the spinner shown while it previews.

#include "MTK/Nxux/Widgets/UXCustomTableElementViewController.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Label.h"

namespace Platform::UI {
class ClassRegistry;
}

class RecorderBrowserItem final : public UXCustomTableElementViewController {
public:
    static constexpr const char* kClassName = "RecorderBrowserItem";
    static constexpr float kSelectedWhite = 0.2f;

    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The name is the list's entry at the row; the ground follows the selection.
    void elementDidLoad() override;

    std::shared_ptr<Platform::UI::Label> docName;
    std::shared_ptr<Platform::UI::ActivityIndicator> previewing;
};
