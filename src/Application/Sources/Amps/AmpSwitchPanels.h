#pragma once
// The amps with a switch that changes the circuit (channel, output power, mode, lead) kept
// outside the panel base's buttons: each panel writes it when touched, reads it back on
// refresh and MIDI changes, tints it when bound and learns it when held, as every other
// control. The lead channel's panel also lights its LED while the lead switch is on. A
// layout that draws such a switch among the plain switches leaves it to the panel base.

#include "Application/Sources/Amps/AmpBase.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

class AmpSwitchPanel : public AmpBase {
public:
    static void registerClasses(Platform::UI::ClassRegistry& registry);

    // The circuit switches this panel's layout connected, in the family's order.
    virtual std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const = 0;

    void loadButtons() override;
    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    void releaseOutlets() override;

    const std::shared_ptr<UXSwitch>& channelSwitch() const { return channelSwitch_; }
    const std::shared_ptr<UXSwitch>& outputSwitch() const { return outputSwitch_; }
    const std::shared_ptr<UXSwitch>& afdSwitch() const { return afdSwitch_; }
    const std::shared_ptr<UXSwitch>& leadSwitch() const { return leadSwitch_; }
    const std::shared_ptr<Platform::UI::ImageView>& leadLed() const { return leadLed_; }

protected:
    virtual bool doubleTapsToFactory() const { return true; }
    // A circuit switch's action is written by the panel base like any plain switch's.
    std::shared_ptr<UXButton> controlFor(const Platform::UI::Control* sender) const override;

private:
    std::shared_ptr<UXSwitch> channelSwitch_, outputSwitch_, afdSwitch_, leadSwitch_;
    std::shared_ptr<Platform::UI::ImageView> leadLed_;
};

class AmpBrekkaWeeDread final : public AmpSwitchPanel {
public:
    std::string className() const override { return "AmpBrekkaWeeDread"; }
    std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const override;
};

class AmpBrekkaGaleborn200 final : public AmpSwitchPanel {
public:
    std::string className() const override { return "AmpBrekkaGaleborn200"; }
    std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const override;
};

class AmpBrekkaDualDread final : public AmpSwitchPanel {
public:
    std::string className() const override { return "AmpBrekkaDualDread"; }
    std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const override;
};

class CorvaneAmpMarshallAFD final : public AmpSwitchPanel {
public:
    std::string className() const override { return "CorvaneAmpMarshallAFD"; }
    std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const override;
};

// The lead channel is the amp's channel row; its LED is lit exactly while the lead switch
// is on. The switch has no double-tap value.
class CorvaneAmpMarshallJCM final : public AmpSwitchPanel {
public:
    std::string className() const override { return "CorvaneAmpMarshallJCM"; }
    std::vector<std::shared_ptr<UXSwitch>> circuitSwitches() const override;
    // The layout's lead switch, else the plain switch of the lead parameter.
    std::shared_ptr<UXButton> lead() const;
    void leadSwitchDidChange(Platform::UI::Control* sender = nullptr);
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;

protected:
    bool doubleTapsToFactory() const override { return false; }

private:
    void showLeadLed();
};
