#pragma once
// The doubler's panel: four exclusive switches pick the doubling mode (a switch's tag is 10
// plus its mode), stored in the model as the mode itself; its second knob stands still.

#include "Application/Sources/Stomps/StompPanel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

#include <array>

namespace Platform::UI {
class ClassRegistry;
}

class StompDouble final : public StompPanel {
public:
    static constexpr int kFirstModeTag = 10;
    static constexpr float kStillKnobValue = 0.5f, kStillKnobAlpha = 0.99f;

    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompDouble"; }

    int doubleMode() const { return doubleMode_; }
    // group, unison, lower, higher; null where the layout has none.
    std::array<std::shared_ptr<UXSwitch>, 4> modeSwitches() const
    {
        return {groupSwitch_, unisonSwitch_, lowerSwitch_, higherSwitch_};
    }

    void viewDidLoad() override;
    void engineValuesToControls() override;
    void releaseOutlets() override;
    void onVoiceSwitch(const std::shared_ptr<UXButton>& control);

private:
    void setDoubleMode(int mode);
    void updateModeSwitches();

    int doubleMode_ = -1;
    std::shared_ptr<UXSwitch> groupSwitch_, unisonSwitch_, lowerSwitch_, higherSwitch_;
};
