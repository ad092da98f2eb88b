/*
 * Makes four switches act as one choice of doubling mode. Both a refresh and a press end in
 * setDoubleMode, which remembers the mode, writes the row when a valid mode is new, and relights
 * the switches. A switch's mode is its tag less kFirstModeTag, so the tags must follow the order
 * of the stored modes.
 */
#include "Application/Sources/Stomps/StompDouble.h"

#include "Application/Sources/Catalogue/Rows/VoiceDoubleRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Platform/UI/Views/ClassRegistry.h"

void StompDouble::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<StompDouble>("StompDouble", "StompPanel");
    registry.addOutlet("StompDouble", "groupSwitch", &StompDouble::groupSwitch_);
    registry.addOutlet("StompDouble", "unisonSwitch", &StompDouble::unisonSwitch_);
    registry.addOutlet("StompDouble", "lowerSwitch", &StompDouble::lowerSwitch_);
    registry.addOutlet("StompDouble", "higherSwitch", &StompDouble::higherSwitch_);
    registry.addAction("StompDouble",
                       "onVoiceSwitch:", [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
                           auto* panel = dynamic_cast<StompDouble*>(&target);
                           if (!panel)
                               return;
                           for (const auto& control : panel->modeSwitches())
                               if (control && control.get() == sender)
                                   panel->onVoiceSwitch(control);
                       });
}

void StompDouble::viewDidLoad()
{
    StompPanel::viewDidLoad();
    // Matches no stored mode, so the first refresh always counts as a change.
    doubleMode_ = -1;
    for (const auto& control : modeSwitches()) {
        if (!control) {
            logMissingOutlet("mode switch");
            continue;
        }
        // Removing first keeps a repeated viewDidLoad from registering the action twice, which
        // could handle one press twice. shared_from_this needs the panel to be owned by a shared
        // pointer already.
        control->removeTarget(this, "onVoiceSwitch:", Platform::UI::kValueChanged);
        control->addTarget(shared_from_this(), "onVoiceSwitch:", Platform::UI::kValueChanged);
    }
}

void StompDouble::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    const float stored = IRigControls::shared().rowPosition(rowOf(VoiceDoubleRows::kMode));
    // A mode no switch stands for (or not a number) lights none.
    setDoubleMode(stored >= 0 && stored < 4 ? static_cast<int>(stored) : -2);
}

void StompDouble::onVoiceSwitch(const std::shared_ptr<UXButton>& control)
{
    if (control)
        setDoubleMode(control->tag() - kFirstModeTag);
}

void StompDouble::setDoubleMode(int mode)
{
    if (mode != doubleMode_) {
        doubleMode_ = mode;
        // A negative mode is remembered but not written, so an unknown stored value survives a
        // refresh. A stored 3.7 becomes mode 3 and is written as 3 when the mode is new.
        if (mode >= 0)
            IRigControls::shared().setRow(rowOf(VoiceDoubleRows::kMode), static_cast<float>(mode));
    }
    // Runs for an unchanged mode too, so pressing the lit switch again leaves it lit.
    updateModeSwitches();
}

void StompDouble::updateModeSwitches()
{
    for (const auto& control : {groupSwitch_, lowerSwitch_, unisonSwitch_, higherSwitch_})
        if (control)
            control->setValue(control->tag() - kFirstModeTag == doubleMode_ ? 1.0f : 0.0f);
    // Knob 1 is held at a fixed value and disabled on each update, which undoes whatever value a
    // refresh gave it.
    if (const auto& still = knob(1)) {
        still->setValue(kStillKnobValue);
        still->setAlpha(kStillKnobAlpha);
        still->setEnabled(false);
        still->setUserInteractionEnabled(false);
    }
}

void StompDouble::releaseOutlets()
{
    StompPanel::releaseOutlets();
    groupSwitch_.reset();
    unisonSwitch_.reset();
    lowerSwitch_.reset();
    higherSwitch_.reset();
}
