/*
 * Keeps a polled meter and the knob labels in step with the panel. Loading the view starts the
 * link, whose ticks call updateMeter(). A refresh, the bypass button and reflectStompAmpBypass()
 * all go through followBypass(), which pauses or resumes the link and hides or shows the meter
 * together, until unitWillRemove() stops the link.
 */
#include "Application/Sources/Stomps/StompVocalMeterPanel.h"

#include "Application/Sources/Contracts/IRigControls.h"
#include "MTK/Nxux/Widgets/UXDigitLabel.h"

void StompVocalMeterPanel::viewDidLoad()
{
    StompPanel::viewDidLoad();
    link_.start([this] { updateMeter(); });
}

void StompVocalMeterPanel::show(const std::shared_ptr<UXDigitLabel>& label, const char* text)
{
    if (label)
        label->setText(text ? text : "");
}

void StompVocalMeterPanel::updateLabels()
{
    for (const auto& knob : knobs())
        updateLabelFor(*knob);
}

void StompVocalMeterPanel::followBypass(bool bypassed)
{
    link_.setPaused(bypassed);
    if (auto* m = meter())
        m->setHidden(bypassed);
}

void StompVocalMeterPanel::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    updateLabels();
    if (const auto bypass = bypassSwitch())
        followBypass(static_cast<int>(bypass->value()) != 0);
}

void StompVocalMeterPanel::onKnob(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onKnob(control);
    if (control)
        updateLabelFor(*control);
}

void StompVocalMeterPanel::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onButton(control);
    const auto bypass = bypassSwitch();
    if (control && bypass && control->tag() == bypass->tag())
        followBypass(static_cast<int>(bypass->value()) != 0);
}

void StompVocalMeterPanel::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    // The parameter is not matched to a knob; naming all of them again covers whichever one moved.
    updateLabels();
}

void StompVocalMeterPanel::reflectStompAmpBypass(bool bypassed)
{
    StompPanel::reflectStompAmpBypass(bypassed);
    followBypass(bypassed);
}

void StompVocalMeterPanel::unitWillRemove()
{
    // The link's callback holds a bare this, so polling ends before the base class begins the
    // removal.
    link_.stop();
    StompPanel::unitWillRemove();
}
