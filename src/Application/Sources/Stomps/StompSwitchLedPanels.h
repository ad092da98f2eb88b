#pragma once
// Stomps with an LED that mirrors one of their switches, however the switch moves (touch,
// refresh, MIDI): the fuzz's tone LED (switch 4) and the drive's boost LED (switch 7).

#include "Application/Sources/Stomps/StompPanel.h"

namespace Platform::UI {
class ClassRegistry;
}

class StompSwitchLedPanel : public StompPanel {
public:
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    const std::shared_ptr<Platform::UI::ImageView>& led() const { return led_; }

    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void releaseOutlets() override;

protected:
    virtual int switchTag() const = 0;
    // The fuzz follows the switch that was touched; the drive looks at every switch again.
    virtual bool followsAnyTouch() const = 0;
    void updateLed();

    std::shared_ptr<Platform::UI::ImageView> led_;
};

class StompGrister final : public StompSwitchLedPanel {
public:
    std::string className() const override { return "StompGrister"; }

protected:
    int switchTag() const override { return 4; }
    bool followsAnyTouch() const override { return false; }
};

class StompTRexSkarvell final : public StompSwitchLedPanel {
public:
    std::string className() const override { return "StompTRexSkarvell"; }

protected:
    int switchTag() const override { return 7; }
    bool followsAnyTouch() const override { return true; }
};
