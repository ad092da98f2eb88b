/*
 * Adds to amp panels the circuit switches that have outlets of their own, beside the base's
 * buttons. Each panel names its switches through circuitSwitches, and the shared methods run the
 * base's step first and then repeat it for those switches: hold timers, sender lookup, engine
 * values, MIDI changes and automation colours. A switch's tag is its row in the amp section, which
 * links it to the engine. The JCM panel also keeps an LED in step with its lead switch, wherever
 * the layout draws that switch.
 */
#include "Application/Sources/Amps/AmpSwitchPanels.h"

#include "Application/Sources/Catalogue/Rows/MarshallJCM2555Rows.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "Platform/UI/Views/ClassRegistry.h"

namespace {

// An amp panel drives the amp section's rows.
constexpr RowRef AmpRow(int row) { return {ChainSections::kAmp, row}; }
// The row half of this reference also serves as the parameter number when the lead control is
// looked up.
constexpr RowRef kLeadRow = AmpRow(MarshallJCM2555Rows::kCorvaneChannel);

// Drops outlets the layout lacks, so the loops over circuitSwitches can use each entry without a
// null check.
std::vector<std::shared_ptr<UXSwitch>> present(std::initializer_list<std::shared_ptr<UXSwitch>> switches)
{
    std::vector<std::shared_ptr<UXSwitch>> out;
    for (const auto& s : switches)
        if (s)
            out.push_back(s);
    return out;
}

} // namespace

void AmpSwitchPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    // The shared class is defined before its outlets and before the panels that name it as parent,
    // so the five outlets are declared once for all of them.
    registry.defineClass("AmpSwitchPanel", "AmpBase");
    registry.addOutlet("AmpSwitchPanel", "channelSwitch", &AmpSwitchPanel::channelSwitch_);
    registry.addOutlet("AmpSwitchPanel", "outputSwitch", &AmpSwitchPanel::outputSwitch_);
    registry.addOutlet("AmpSwitchPanel", "afdSwitch", &AmpSwitchPanel::afdSwitch_);
    registry.addOutlet("AmpSwitchPanel", "leadSwitch", &AmpSwitchPanel::leadSwitch_);
    registry.addOutlet("AmpSwitchPanel", "leadLed", &AmpSwitchPanel::leadLed_);
    registry.addClass<AmpBrekkaWeeDread>("AmpBrekkaWeeDread", "AmpSwitchPanel");
    registry.addClass<AmpBrekkaGaleborn200>("AmpBrekkaGaleborn200", "AmpSwitchPanel");
    registry.addClass<AmpBrekkaDualDread>("AmpBrekkaDualDread", "AmpSwitchPanel");
    registry.addClass<CorvaneAmpMarshallAFD>("CorvaneAmpMarshallAFD", "AmpSwitchPanel");
    registry.addClass<CorvaneAmpMarshallJCM>("CorvaneAmpMarshallJCM", "AmpSwitchPanel");
    registry.addAction("AmpSwitchPanel", "leadSwitchDidChange",
                       [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
                           // The action is registered for the shared class, so the target may be
                           // another panel; the cast then gives null and nothing happens.
                           if (auto* jcm = dynamic_cast<CorvaneAmpMarshallJCM*>(&target))
                               jcm->leadSwitchDidChange(sender);
                       });
}

std::vector<std::shared_ptr<UXSwitch>> AmpBrekkaWeeDread::circuitSwitches() const { return present({outputSwitch()}); }
std::vector<std::shared_ptr<UXSwitch>> AmpBrekkaGaleborn200::circuitSwitches() const
{
    return present({channelSwitch()});
}
std::vector<std::shared_ptr<UXSwitch>> AmpBrekkaDualDread::circuitSwitches() const
{
    return present({channelSwitch(), outputSwitch()});
}
std::vector<std::shared_ptr<UXSwitch>> CorvaneAmpMarshallAFD::circuitSwitches() const { return present({afdSwitch()}); }
std::vector<std::shared_ptr<UXSwitch>> CorvaneAmpMarshallJCM::circuitSwitches() const
{
    return present({leadSwitch()});
}

void AmpSwitchPanel::loadButtons()
{
    AmpBase::loadButtons();
    for (const auto& circuit : circuitSwitches())
        armHoldTimerFor(circuit);
}

std::shared_ptr<UXButton> AmpSwitchPanel::controlFor(const Platform::UI::Control* sender) const
{
    // The base's own controls win. A circuit switch is then matched by address, and null means the
    // sender belongs to neither.
    if (auto control = AmpBase::controlFor(sender))
        return control;
    for (const auto& circuit : circuitSwitches())
        if (circuit.get() == sender)
            return circuit;
    return nullptr;
}

void AmpSwitchPanel::engineValuesToControls()
{
    AmpBase::engineValuesToControls();
    for (const auto& circuit : circuitSwitches()) {
        // The tag picks the row to read, so a switch tagged 7 shows the position of amp row 7.
        circuit->setValue(IRigControls::shared().rowPosition(AmpRow(circuit->tag())));
        // Where double taps go back to the factory setting, the switch is given that row's factory
        // position as its target.
        if (doubleTapsToFactory())
            circuit->setDoubleTapSetsValue(IRigControls::shared().rowFactoryPosition(AmpRow(circuit->tag())));
    }
}

void AmpSwitchPanel::onMidiGuiParameterChanged(int parameter)
{
    AmpBase::onMidiGuiParameterChanged(parameter);
    for (const auto& circuit : circuitSwitches())
        if (circuit->tag() == parameter)
            circuit->setValue(IRigControls::shared().rowPosition(AmpRow(parameter)));
}

void AmpSwitchPanel::onMidiGuiParameterAutomated(int parameter)
{
    AmpBase::onMidiGuiParameterAutomated(parameter);
    for (const auto& circuit : circuitSwitches())
        if (circuit->tag() == parameter) {
            // The colour is set before the flag that turns it on or off, so a highlight does not
            // come up in an old colour.
            circuit->setColorHighlight(colorForAutomatedParameter(parameter));
            circuit->setUseColorHighlight(parameterIsAutomated(parameter));
        }
}

void AmpSwitchPanel::releaseOutlets()
{
    // The base lets go of its outlets first; these five are held by this class and must be dropped
    // here as well.
    AmpBase::releaseOutlets();
    channelSwitch_.reset();
    outputSwitch_.reset();
    afdSwitch_.reset();
    leadSwitch_.reset();
    leadLed_.reset();
}

// ---- the lead channel

std::shared_ptr<UXButton> CorvaneAmpMarshallJCM::lead() const
{
    // The switch's own outlet comes first. A layout without it may still draw the lead switch
    // among the plain ones, found by its parameter; the result can be null, so callers check it.
    if (leadSwitch())
        return leadSwitch();
    return controlForParameter(kLeadRow.row, true);
}

void CorvaneAmpMarshallJCM::showLeadLed()
{
    const auto control = lead();
    if (!leadLed()) {
        logMissingOutlet("leadLed");
        return;
    }
    // Value 0 hides the LED and any other value shows it. Without a lead control the LED stays as
    // it was.
    if (control)
        leadLed()->setHidden(control->value() == 0);
}

void CorvaneAmpMarshallJCM::leadSwitchDidChange(Platform::UI::Control*)
{
    // Takes the value from lead() and ignores the sender, writes it to the engine's lead row, then
    // brings the LED in line.
    if (const auto control = lead())
        IRigControls::shared().setRow(kLeadRow, control->value());
    showLeadLed();
}

void CorvaneAmpMarshallJCM::onButton(const std::shared_ptr<UXButton>& control)
{
    AmpSwitchPanel::onButton(control);
    // A layout that draws the lead switch among the plain switches sends its touches here.
    if (control && control == lead())
        showLeadLed();
}

void CorvaneAmpMarshallJCM::engineValuesToControls()
{
    AmpSwitchPanel::engineValuesToControls();
    // circuitSwitches covers the lead outlet alone, so a lead switch found among the plain ones
    // gets its engine value here. The LED follows, as it reads the control's value.
    if (const auto control = lead())
        control->setValue(IRigControls::shared().rowPosition(kLeadRow));
    showLeadLed();
    // The power switch is set straight from the amp's bypass row.
    if (onOffSwitch())
        onOffSwitch()->setValue(IRigControls::shared().rowPosition(AmpRow(MarshallJCM2555Rows::kCorvaneBypass)));
}

void CorvaneAmpMarshallJCM::onMidiGuiParameterChanged(int parameter)
{
    AmpSwitchPanel::onMidiGuiParameterChanged(parameter);
    const auto control = lead();
    // Compares with the control's own tag, so this works for either place the lead switch may be
    // drawn. The value is set before the LED reads it.
    if (control && control->tag() == parameter) {
        control->setValue(IRigControls::shared().rowPosition(AmpRow(parameter)));
        showLeadLed();
    }
}
