/*
 * Shows or hides an LED image after the value of the switch that carries switchTag(). An engine
 * refresh, a button press and a MIDI change each run the StompPanel handler first and call
 * updateLed() after it. That method reads the value back from the button itself, so the button
 * must hold its new value by then.
 */
#include "Application/Sources/Stomps/StompSwitchLedPanels.h"

#include "Platform/UI/Views/ClassRegistry.h"

void StompSwitchLedPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    registry.defineClass("StompSwitchLedPanel", "StompPanel");
    registry.addClass<StompGrister>("StompGrister", "StompSwitchLedPanel");
    registry.addClass<StompTRexSkarvell>("StompTRexSkarvell", "StompSwitchLedPanel");
    registry.addOutlet("StompGrister", "toneOnLED", &StompSwitchLedPanel::led_);
    registry.addOutlet("StompTRexSkarvell", "boostSwitchLed", &StompSwitchLedPanel::led_);
}

void StompSwitchLedPanel::viewDidLoad()
{
    StompPanel::viewDidLoad();
    if (!led_)
        logMissingOutlet(followsAnyTouch() ? "boostSwitchLed" : "toneOnLED");
}

void StompSwitchLedPanel::updateLed()
{
    if (!led_)
        return;
    for (const auto& button : buttons())
        if (button->tag() == switchTag()) {
            // Zero hides the LED and any other value shows it. If no button has the tag, the LED
            // keeps its last state.
            led_->setHidden(button->value() == 0);
            return;
        }
}

void StompSwitchLedPanel::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    updateLed();
}

void StompSwitchLedPanel::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onButton(control);
    // A null control still refreshes the panel that follows any touch.
    if (followsAnyTouch() || (control && control->tag() == switchTag()))
        updateLed();
}

void StompSwitchLedPanel::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == switchTag())
        updateLed();
}

void StompSwitchLedPanel::releaseOutlets()
{
    StompPanel::releaseOutlets();
    led_.reset();
}
