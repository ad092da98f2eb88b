#pragma once
// The phone's level strip of a rig slot (layout "LevelAndBypass"): one large level that
// mirrors and drives the panel control touched last (the link), the text of that
// control's value, and the slot's bypass switch. A tablet has none.

#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <optional>

class UnitViewController;

namespace Platform::UI {
class ClassRegistry;
}

class UnitLevelViewController : public Platform::UI::ViewController {
public:
    static constexpr const char* kLayoutName = "LevelAndBypass";
    static constexpr float kTallerOn4Inch = 88, kLevelLowerOn4Inch = 10, kDisplayLowerOn4Inch = 4;
    static constexpr float kSmallestValueSize = 8;

    UnitLevelViewController();
    std::string className() const override { return "UnitLevelViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Held weakly: the unit owns the strip.
    void setUnitController(const std::shared_ptr<UnitViewController>& unit) { unit_ = unit; }
    // Not retained.
    void setLink(const std::shared_ptr<UXButton>& control);
    std::shared_ptr<UXButton> link() const { return link_.lock(); }

    void levelTouched(Platform::UI::Control* sender = nullptr);
    void switchTouched(Platform::UI::Control* sender = nullptr);
    void updateDisplay();

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<Platform::UI::ImageView>& background() const { return background_; }
    const std::shared_ptr<UXLevel>& level() const { return level_; }
    const std::shared_ptr<Platform::UI::Label>& display() const { return display_; }
    const std::shared_ptr<UXSwitch>& bypass() const { return bypass_; }

private:
    std::shared_ptr<Platform::UI::ImageView> background_;
    std::shared_ptr<UXLevel> level_;
    std::shared_ptr<Platform::UI::Label> display_;
    std::weak_ptr<UXButton> link_;
    std::shared_ptr<UXSwitch> bypass_;
    std::weak_ptr<UnitViewController> unit_;
    // The value's font as the layout gives it: the largest it is set in.
    std::optional<Platform::UI::Font> layoutFont_;
};
