#include "Application/Sources/Stomps/StompDistWah.h"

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
                           if (const auto own = panel ? panel->distSwitch() : nullptr; own && own.get() == sender)
                               panel->onButton(own);
                       });
}

std::shared_ptr<UXButton> CorvaneStompDistWah::distSwitch() const
{
    if (distSwitch_)
        return distSwitch_;
    for (int i = 0; i < kSwitchOutlets; ++i)
        if (const auto& s = switchOutlet(i); s && s->tag() == kDistortionParameter)
            return s;
    return nullptr;
}

void CorvaneStompDistWah::loadKnobs()
{
    StompPedalPanel::loadKnobs();
    const auto dial = UXSharedMappedImages::shared().mappedFromSample("CorvaneDistWahDialFirst.png",
                                                                      "CorvaneDistWahDialStrip.png", false);
    for (const auto& k : knobs())
        if (k->tag() == 1 || k->tag() == 2) {
            k->setUseMappedImagesMatrix(dial);
            k->displaceFilmForCurrentValue();
        }
}

void CorvaneStompDistWah::refreshOwnControls()
{
    if (const auto own = distSwitch())
        own->setValue(stored(kDistortionParameter));
}

void CorvaneStompDistWah::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPedalPanel::onButton(control);
    if (control && control->tag() == kDistortionParameter)
        IRigControls::shared().setRow(rowOf(kDistortionParameter), control->value());
}

void CorvaneStompDistWah::onMidiGuiParameterChanged(int parameter)
{
    StompPedalPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == kDistortionParameter)
        refreshOwnControls();
}

void CorvaneStompDistWah::onMidiGuiParameterAutomated(int parameter)
{
    StompPedalPanel::onMidiGuiParameterAutomated(parameter);
    if (parameter == kDistortionParameter)
        tintOwnSwitch(parameter);
}

void CorvaneStompDistWah::releaseOutlets()
{
    StompPedalPanel::releaseOutlets();
    distSwitch_.reset();
}
