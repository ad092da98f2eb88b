/*
 * Adds one switch to the pedal panel and ties it to the kDistBypass row. A press goes through
 * onButton to the row, while a refresh or a change of that parameter goes from the stored value
 * back to the switch. Each override calls the base first where it extends one of its steps, then
 * acts only on its own parameter. The switch is looked up through distSwitch() each time, so both
 * kinds of layout work alike.
 */
#include "Application/Sources/Stomps/StompDistWah.h"

#include "Application/Sources/Catalogue/Rows/DunlopCWRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/ClassRegistry.h"

void CorvaneStompDistWah::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<CorvaneStompDistWah>("CorvaneStompDistWah", "StompPedalPanel");
    registry.addOutlet("CorvaneStompDistWah", "distSwitch", &CorvaneStompDistWah::distSwitch_);
    // Its buttons stay empty, so the base would drop the switch's touches.
    registry.addAction("CorvaneStompDistWah",
                       "onButton:", [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
                           auto* panel = dynamic_cast<CorvaneStompDistWah*>(&target);
                           // Only the panel's own switch passes; the shared pointer is needed for
                           // onButton, which the raw sender cannot supply.
                           if (const auto own = panel ? panel->distSwitch() : nullptr; own && own.get() == sender)
                               panel->onButton(own);
                       });
}

std::shared_ptr<UXButton> CorvaneStompDistWah::distSwitch() const
{
    if (distSwitch_)
        return distSwitch_;
    // Without the named outlet, the first switch outlet tagged kDistBypass is taken; null means
    // the layout has neither.
    for (int i = 0; i < kSwitchOutlets; ++i)
        if (const auto& s = switchOutlet(i); s && s->tag() == DunlopCWRows::kDistBypass)
            return s;
    return nullptr;
}

void CorvaneStompDistWah::loadKnobs()
{
    StompPedalPanel::loadKnobs();
    const auto dial = UXSharedMappedImages::shared().mappedFromSample("CorvaneDistWahDialFirst.png",
                                                                      "CorvaneDistWahDialStrip.png", false);
    // Gain and volume share one dial image set. The film is placed again after the images are
    // swapped, so the dial shows the knob's present value.
    for (const auto& k : knobs())
        if (k->tag() == DunlopCWRows::kGain || k->tag() == DunlopCWRows::kVolume) {
            k->setUseMappedImagesMatrix(dial);
            k->displaceFilmForCurrentValue();
        }
}

void CorvaneStompDistWah::refreshOwnControls()
{
    if (const auto own = distSwitch())
        own->setValue(stored(DunlopCWRows::kDistBypass));
}

void CorvaneStompDistWah::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPedalPanel::onButton(control);
    if (control && control->tag() == DunlopCWRows::kDistBypass)
        IRigControls::shared().setRow(rowOf(DunlopCWRows::kDistBypass), control->value());
}

void CorvaneStompDistWah::onMidiGuiParameterChanged(int parameter)
{
    // The base sees every parameter; the switch is re-read only for its own.
    StompPedalPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == DunlopCWRows::kDistBypass)
        refreshOwnControls();
}

void CorvaneStompDistWah::onMidiGuiParameterAutomated(int parameter)
{
    StompPedalPanel::onMidiGuiParameterAutomated(parameter);
    if (parameter == DunlopCWRows::kDistBypass)
        tintOwnSwitch(parameter);
}

void CorvaneStompDistWah::releaseOutlets()
{
    StompPedalPanel::releaseOutlets();
    distSwitch_.reset();
}
