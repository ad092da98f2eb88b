#pragma once
// The amps whose power (and bright) switches slide up and down: the power switch is the
// bypass switch, on at the bottom; the bright switch, on at the top, takes the place of the
// first switch. A layout without these outlets keeps the panel base's switches.

#include "Application/Sources/Amps/AmpBase.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

class AmpSlideSwitchPanel : public AmpBase {
public:
    static void registerClass(Platform::UI::ClassRegistry& registry);

    const std::shared_ptr<UXSlideSwitch>& onOffVerticalSwitch() const { return onOffVerticalSwitch_; }
    const std::shared_ptr<UXSlideSwitch>& brightSwitch() const { return brightSwitch_; }
    void releaseOutlets() override;

protected:
    // Power at the bottom when on, and, when `withBright`, bright at the top when on; the
    // buttons then run power, bright (or the first switch), the other switches.
    void loadSlideSwitches(bool withBright);

private:
    std::shared_ptr<UXSlideSwitch> onOffVerticalSwitch_, brightSwitch_;
};

// Power and bright switches.
class Amp65Ostrel final : public AmpSlideSwitchPanel {
public:
    std::string className() const override { return "Amp65Ostrel"; }
    void loadButtons() override { loadSlideSwitches(true); }
};

class AmpDravelDualPavrine final : public AmpSlideSwitchPanel {
public:
    std::string className() const override { return "AmpDravelDualPavrine"; }
    void loadButtons() override { loadSlideSwitches(true); }
};

// The power switch only; its LED is off while the amp is bypassed.
class AmpMorvaleReverb final : public AmpSlideSwitchPanel {
public:
    std::string className() const override { return "AmpMorvaleReverb"; }
    void loadButtons() override { loadSlideSwitches(false); }
    void onButton(const std::shared_ptr<UXButton>& control) override;
};

// Declares the power switch and sets nothing up: the panel base builds its buttons.
class AmpVantorel final : public AmpSlideSwitchPanel {
public:
    std::string className() const override { return "AmpVantorel"; }
};
