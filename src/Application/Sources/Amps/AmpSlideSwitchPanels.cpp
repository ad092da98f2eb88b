/*
 * Builds the button list of amps with sliding switches: the power switch first, then the bright
 * switch if asked for, then the remaining plain switches. The list's order matters later, as the
 * LED code reads the power state from its front. When a needed outlet is absent, loading falls
 * back to the panel base's buttons.
 */
#include "Application/Sources/Amps/AmpSlideSwitchPanels.h"

#include "Application/Sources/Catalogue/Rows/Dravel65MorvaleReverbRows.h"
#include "Platform/UI/Views/ClassRegistry.h"

void AmpSlideSwitchPanel::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addOutlet("AmpBase", "onOffVerticalSwitch", &AmpSlideSwitchPanel::onOffVerticalSwitch_);
    registry.addOutlet("AmpBase", "brightSwitch", &AmpSlideSwitchPanel::brightSwitch_);
    registry.addClass<Amp65Ostrel>("Amp65Ostrel", "AmpBase");
    registry.addClass<AmpDravelDualPavrine>("AmpDravelDualPavrine", "AmpBase");
    registry.addClass<AmpMorvaleReverb>("AmpMorvaleReverb", "AmpBase");
    registry.addClass<AmpVantorel>("AmpVantorel", "AmpBase");
}

void AmpSlideSwitchPanel::loadSlideSwitches(bool withBright)
{
    // Checked before anything is set up, so the fallback starts from untouched switches. One name
    // is logged, the power switch's if both are absent.
    if (!onOffVerticalSwitch_ || (withBright && !brightSwitch_)) {
        logMissingOutlet(onOffVerticalSwitch_ ? "brightSwitch" : "onOffVerticalSwitch");
        AmpBase::loadButtons();
        return;
    }
    using Platform::UI::VerticalAlignment;
    onOffVerticalSwitch_->setToggleVerticalOnSet(true);
    onOffVerticalSwitch_->setVerticalOn(VerticalAlignment::Bottom);
    onOffVerticalSwitch_->setVerticalOff(VerticalAlignment::Top);
    onOffVerticalSwitch_->setValue(onOffVerticalSwitch_->value()); // the thumbs stand at their ends from the load on
    std::vector<std::shared_ptr<UXButton>> list = {onOffVerticalSwitch_};
    int firstSwitch = 0;
    if (withBright) {
        brightSwitch_->setToggleVerticalOnSet(true);
        brightSwitch_->setVerticalOn(VerticalAlignment::Top);
        brightSwitch_->setVerticalOff(VerticalAlignment::Bottom);
        brightSwitch_->setValue(brightSwitch_->value());
        list.push_back(brightSwitch_);
        firstSwitch = 1;
    }
    // With a bright switch the list runs power, bright, switch 1, switch 2; without one it runs
    // power, switch 0, switch 1. The loop ends at the first absent outlet, so later ones are left
    // out.
    for (int i = firstSwitch; i < kSwitchOutlets && switchOutlet(i); ++i)
        list.push_back(switchOutlet(i));
    setButtons(std::move(list));
    setupButtonsConnections();
}

void AmpSlideSwitchPanel::releaseOutlets()
{
    AmpBase::releaseOutlets();
    onOffVerticalSwitch_.reset();
    brightSwitch_.reset();
}

void AmpMorvaleReverb::onButton(const std::shared_ptr<UXButton>& control)
{
    AmpSlideSwitchPanel::onButton(control);
    // A nonzero bypass value hides the LED.
    if (control && control->tag() == Dravel65MorvaleReverbRows::kBypass && onOffLed() && !buttons().empty())
        onOffLed()->setHidden(buttons().front()->value() != 0);
}
