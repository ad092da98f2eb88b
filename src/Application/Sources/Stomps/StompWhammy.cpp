/*
 * Lets one of two stepped knobs, bend or harmony, act at a time and names its step in a label. The
 * value of mode2Switch() decides: zero means bend, anything else harmony, and a missing switch
 * counts as bend. A touch writes that value to the engine row and a refresh reads it back. Both
 * then run updateGUIForModeSwitch(), which sets the covers, locks one knob and sends the other
 * through onKnob().
 */
#include "Application/Sources/Stomps/StompWhammy.h"

#include "Application/Sources/Catalogue/Rows/VoiceWhammyRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"

#include <cmath>

namespace {

// Picks the name for a scaled position by cutting off the fraction. Positions past the end, and
// those of -1 or below, get the last name.
template <std::size_t N>
const char* nameAt(const char* const (&names)[N], float position)
{
    // NaN and infinity have no integer value, so they must be caught before the cast.
    if (!std::isfinite(position))
        return "";
    const auto at = static_cast<long>(std::trunc(position));
    return at >= 0 && at < static_cast<long>(N) ? names[at] : names[N - 1];
}

} // namespace

void StompWhammy::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<StompWhammy>("StompWhammy", "StompPedalPanel");
    registry.addOutlet("StompWhammy", "mode2Switch", &StompWhammy::mode2Switch_);
    registry.addOutlet("StompWhammy", "knobDisable1", &StompWhammy::knobDisable1_);
    registry.addOutlet("StompWhammy", "knobDisable2", &StompWhammy::knobDisable2_);
    registry.addOutlet("StompWhammy", "instantValueDisplayLabel", &StompWhammy::instantValueDisplayLabel_);
    // Its buttons stay empty, so the base would drop the switch's touches.
    registry.addAction("StompWhammy", "onButton:", [](Platform::UI::Responder& target, Platform::UI::Control* sender) {
        // The sender arrives as a bare pointer while onButton() takes a shared one, so the panel's
        // own switch is compared with it and passed on. Other senders are ignored.
        auto* panel = dynamic_cast<StompWhammy*>(&target);
        if (const auto own = panel ? panel->mode2Switch() : nullptr; own && own.get() == sender)
            panel->onButton(own);
    });
}

const char* StompWhammy::bendName(float value)
{
    static constexpr const char* kNames[] = {"+Oct", "+2Oct", "-2nd", "-Oct", "-2Oct"};
    // Five names span 0 to 1, so the factor is 4: a value of 0.5 gives position 2, "-2nd", and
    // only a full 1 reaches "-2Oct".
    return nameAt(kNames, 4 * value);
}

const char* StompWhammy::harmonyName(float value)
{
    static constexpr const char* kNames[] = {"Shallow", "Deep",  "+2 +3",  "+b3 +3", "+3 +4",     "+4 +5",
                                             "+5 +6",   "+5 +7", "-4 -b3", "-5 +4",  "-Oct +Oct "};
    // Eleven names need a factor of 10: 0.55 gives 5.5, cut to 5, which is "+4 +5".
    return nameAt(kNames, 10 * value);
}

std::shared_ptr<UXButton> StompWhammy::mode2Switch() const
{
    if (mode2Switch_)
        return mode2Switch_;
    // A layout that leaves the outlet unset may still hold the switch among the numbered outlets,
    // where its tag identifies it.
    for (int i = 0; i < kSwitchOutlets; ++i)
        if (const auto& s = switchOutlet(i); s && s->tag() == VoiceWhammyRows::kMode4)
            return s;
    return nullptr;
}

std::shared_ptr<UXKnob> StompWhammy::knobTagged(int tag) const
{
    // The mode switch is left out even if it carries the wanted tag, so it is never taken for the
    // bend or harmony knob.
    for (const auto& k : knobs())
        if (k->tag() == tag && k != modeSwitch())
            return k;
    return nullptr;
}

std::shared_ptr<UXKnob> StompWhammy::bendKnob() const { return knobTagged(VoiceWhammyRows::kBend); }
std::shared_ptr<UXKnob> StompWhammy::harmonyKnob() const { return knobTagged(VoiceWhammyRows::kHarm); }

void StompWhammy::loadKnobs()
{
    StompPedalPanel::loadKnobs();
    auto& shared = UXSharedMappedImages::shared();
    if (const auto bend = bendKnob())
        bend->setUseMappedImagesMatrix(
            shared.mappedFromSample("BigPig5DialsFilmFirst.png", "BigPig5DialsFilmstrip.png", false));
    if (const auto harmony = harmonyKnob())
        harmony->setUseMappedImagesMatrix(
            shared.mappedFromSample("BigPig11DialsFilmFirst.png", "BigPig11DialsFilmstrip.png", false));
    // Runs after both films are assigned, so that each dial shows the frame for its value.
    for (const auto& k : knobs())
        k->displaceFilmForCurrentValue();
    if (!knobDisable1_ || !knobDisable2_)
        logMissingOutlet("knob covers");
    if (!instantValueDisplayLabel_)
        logMissingOutlet("instantValueDisplayLabel");
}

void StompWhammy::updateGUIForModeSwitch()
{
    const auto own = mode2Switch();
    const bool harmony = own && own->value() != 0;
    // Either knob may be null when the layout lacks it, so covers and knobs are each checked
    // separately below.
    const auto active = harmony ? harmonyKnob() : bendKnob();
    const auto inactive = harmony ? bendKnob() : harmonyKnob();
    const auto& activeCover = harmony ? knobDisable2_ : knobDisable1_;
    const auto& inactiveCover = harmony ? knobDisable1_ : knobDisable2_;
    if (activeCover)
        activeCover->setAlpha(0);
    if (inactiveCover)
        inactiveCover->setAlpha(1);
    if (inactive)
        inactive->setUserInteractionEnabled(false);
    if (active) {
        active->setUserInteractionEnabled(true);
        // Going through onKnob() makes the label name the knob that has just become active,
        // without waiting for it to be turned.
        onKnob(active);
    }
}

void StompWhammy::onKnob(const std::shared_ptr<UXButton>& control)
{
    StompPedalPanel::onKnob(control);
    if (!control || !instantValueDisplayLabel_)
        return;
    // Compares the controls themselves, so turning any other knob leaves the interval name in
    // place.
    if (control == bendKnob())
        instantValueDisplayLabel_->setText(bendName(control->value()));
    else if (control == harmonyKnob())
        instantValueDisplayLabel_->setText(harmonyName(control->value()));
}

void StompWhammy::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPedalPanel::onButton(control);
    if (control && control == mode2Switch()) {
        // The row is written here because the panel's button list does not contain this switch.
        // The covers follow from the switch's value, not from the row.
        IRigControls::shared().setRow(rowOf(VoiceWhammyRows::kMode4), control->value());
        updateGUIForModeSwitch();
    }
}

void StompWhammy::refreshOwnControls()
{
    if (const auto own = mode2Switch())
        own->setValue(stored(VoiceWhammyRows::kMode4));
    // Has to follow setValue(), since it reads the mode from the switch.
    updateGUIForModeSwitch();
}

void StompWhammy::onMidiGuiParameterChanged(int parameter)
{
    // Reads the mode the panel shows at this moment, before the base class handles the change. In
    // harmony mode a bend message therefore returns early, and in bend mode a harmony message
    // does.
    const auto own = mode2Switch();
    const bool harmony = own && own->value() != 0;
    // The covered knob hears nothing.
    if ((parameter == VoiceWhammyRows::kBend && harmony) || (parameter == VoiceWhammyRows::kHarm && !harmony))
        return;
    StompPedalPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == VoiceWhammyRows::kMode4)
        refreshOwnControls();
}

void StompWhammy::onMidiGuiParameterAutomated(int parameter)
{
    StompPedalPanel::onMidiGuiParameterAutomated(parameter);
    if (parameter == VoiceWhammyRows::kMode4)
        tintOwnSwitch(parameter);
}

void StompWhammy::releaseOutlets()
{
    StompPedalPanel::releaseOutlets();
    mode2Switch_.reset();
    knobDisable1_.reset();
    knobDisable2_.reset();
    instantValueDisplayLabel_.reset();
}
