/*
 * Keeps three forms of the two axis values together: the engine's rows, the mark's centre in pad
 * points and two hidden knobs. A drag writes the rows and, with just one lock on, that axis's
 * hidden knob; passKnobValue carries a knob's value back to the mark, and engineValuesToControls
 * sets everything from the rows. Screen height grows downward while the value grows upward, so
 * each conversion between them takes 1 minus the height's share. The hidden knobs are made in
 * viewDidLoad, which must run before a refresh or a drag.
 */
#include "Application/Sources/Stomps/StompMorph.h"
#include "Application/Sources/Contracts/IExternalControl.h"

#include "Application/Sources/Catalogue/Rows/VoiceMorphRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>

using Platform::UI::Control;
using Platform::UI::Responder;

void StompMorph::registerClass(Platform::UI::ClassRegistry& registry)
{
    registry.addClass<UIMovePoint>("UIMovePoint", "UXButton");
    registry.addClass<StompMorph>("StompMorph", "StompPanel");
    registry.addOutlet("StompMorph", "fingerMark", &StompMorph::fingerMark_);
    registry.addOutlet("StompMorph", "xSwitch", &StompMorph::xSwitch_);
    registry.addOutlet("StompMorph", "ySwitch", &StompMorph::ySwitch_);
    registry.addAction("StompMorph", "onMorphDrag", [](Responder& target, Control*) {
        if (auto* panel = dynamic_cast<StompMorph*>(&target))
            panel->onMorphDrag();
    });
}

std::shared_ptr<UXButton> StompMorph::xSwitch() const
{
    return xSwitch_ ? xSwitch_ : controlForParameter(VoiceMorphRows::kXEnable, true);
}

std::shared_ptr<UXButton> StompMorph::ySwitch() const
{
    return ySwitch_ ? ySwitch_ : controlForParameter(VoiceMorphRows::kYEnable, true);
}

Platform::UI::Size StompMorph::pad() const
{
    // The pad is whatever view holds the mark. Without a mark or a parent the size is zero, so
    // code that divides by it must test it first.
    const auto surface = fingerMark_ ? fingerMark_->superview() : nullptr;
    return surface ? surface->bounds().size : Platform::UI::Size();
}

float StompMorph::stored(int parameter) const
{
    // The panel may be drawn with no engine (the layout tour): every axis then stands at 0.
    if (!IRigControls::hasShared())
        return 0;
    const float value = IRigControls::shared().rowPosition(rowOf(parameter));
    return std::isfinite(value) ? value : 0.0f;
}

void StompMorph::viewDidLoad()
{
    StompPanel::viewDidLoad();
    const auto self = std::dynamic_pointer_cast<UXNotifierKnobDelegate>(shared_from_this());
    // Each hidden knob is tagged with its axis's parameter, which is how passKnobValue tells the
    // two apart.
    for (auto* fake : {&fakeX_, &fakeY_}) {
        *fake = std::make_shared<CustomUXNotifierKnob>();
        (*fake)->setTag(fake == &fakeX_ ? VoiceMorphRows::kX : VoiceMorphRows::kY);
        (*fake)->setDelegate(self);
    }
    setKnobOutlet(0, fakeY_);
    if (!fingerMark_) {
        logMissingOutlet("fingerMark");
        return;
    }
    // Removing the target first keeps a second load from registering the drag action twice.
    fingerMark_->removeTarget(this, "onMorphDrag", Platform::UI::kValueChanged);
    fingerMark_->addTarget(shared_from_this(), "onMorphDrag", Platform::UI::kValueChanged);
    // Should both locks be stored as on, the X lock wins.
    fingerMark_->allowedDirection = stored(VoiceMorphRows::kXEnable) != 0   ? UIMovePoint::kHorizontalOnly
                                    : stored(VoiceMorphRows::kYEnable) != 0 ? UIMovePoint::kVerticalOnly
                                                                            : UIMovePoint::kFree;
    // The hold point is in pad points: on a 200 by 200 pad, stored values of 0.25 and 0.25 give 50
    // across and 150 down.
    fingerMark_->xHold = stored(VoiceMorphRows::kX) * pad().width;
    fingerMark_->yHold = (1 - stored(VoiceMorphRows::kY)) * pad().height;
}

void StompMorph::loadButtons()
{
    StompPanel::loadButtons();
    // Lock switches named as such join the buttons, so that their touches reach onButton.
    auto list = buttons();
    // A lock already in the list is not added again, and an empty list stays empty.
    for (const auto& lock : {xSwitch_, ySwitch_})
        if (lock && !list.empty() && std::find(list.begin(), list.end(), lock) == list.end())
            list.push_back(lock);
    setButtons(std::move(list));
    for (const auto& [control, axis] :
         {std::pair{xSwitch(), VoiceMorphRows::kX}, std::pair{ySwitch(), VoiceMorphRows::kY}}) {
        if (!control) {
            logMissingOutlet("xSwitch or ySwitch");
            continue;
        }
        // The hold learns the axis parameter, not the lock's own, so the lambda captures the axis
        // instead of using the switch's tag. The static cast is sound because the target
        // registered here is this panel.
        control->setTimerAction(
            shared_from_this(),
            [axis](Responder& target, const UXButton::Object&) {
                static_cast<StompMorph&>(target).supportSwitchesHoldTimeout(axis);
            },
            nullptr, kHoldSeconds);
    }
}

void StompMorph::supportSwitchesHoldTimeout(int axis)
{
    auto& engine = IExternalControl::shared();
    // A learn already in progress is left to finish; a hold does not replace it.
    if (!engine.midiLearnActive())
        engine.midiLearnStartSection(section(), axis);
}

void StompMorph::engineValuesToControls()
{
    const float x = stored(VoiceMorphRows::kX), y = stored(VoiceMorphRows::kY);
    fakeX_->setValue(x);
    fakeY_->setValue(y);
    if (fingerMark_)
        fingerMark_->setCenter({std::trunc(x * pad().width), std::trunc((1 - y) * pad().height)});
    const auto xs = xSwitch(), ys = ySwitch();
    if (xs)
        xs->setValue(stored(VoiceMorphRows::kXEnable));
    if (ys)
        ys->setValue(stored(VoiceMorphRows::kYEnable));
    // knob0 stands for the Y knob when neither lock is on, as well as when Y is locked.
    setKnobOutlet(0, xs && xs->value() != 0 ? fakeX_ : fakeY_);
    // The base refresh is not called here, so the bypass switch, its LED and the bypass on the
    // unit's level strip are brought up to date by hand.
    if (const auto bypass = bypassSwitch()) {
        const float bypassed = std::trunc(stored(bypass->tag()));
        bypass->setValue(bypassed);
        if (onOffLed())
            onOffLed()->setHidden(bypass->isHighlighted());
        if (auto owner = unit(); owner && owner->levelAndBypass() && owner->levelAndBypass()->bypass())
            owner->levelAndBypass()->bypass()->setValue(bypassed);
    }
}

void StompMorph::focus(const std::shared_ptr<CustomUXNotifierKnob>& fake, float value)
{
    // The value is set before the unit is told, so that the unit is handed a knob already holding
    // the new value.
    fake->setValue(value);
    if (auto owner = unit())
        owner->focusedChangeToControl(fake);
}

void StompMorph::onMorphDrag()
{
    // A pad without width or height would make the divisions below divide by zero.
    if (!fingerMark_ || pad().width <= 0 || pad().height <= 0)
        return;
    const auto at = fingerMark_->center();
    // The reverse of the placing in engineValuesToControls: a centre of 50, 150 on a 200 by 200
    // pad gives 0.25 for both axes.
    const float x = at.x / pad().width, y = 1 - at.y / pad().height;
    auto& engine = IRigControls::shared();
    engine.setRow(rowOf(VoiceMorphRows::kX), x);
    engine.setRow(rowOf(VoiceMorphRows::kY), y);
    const auto xs = xSwitch(), ys = ySwitch();
    const bool xOn = xs && xs->value() != 0, yOn = ys && ys->value() != 0;
    // The instant value moves only when exactly one lock is on; with none, or both, the rows are
    // written and the focus stays where it was.
    if (xOn && !yOn)
        focus(fakeX_, x);
    else if (yOn && !xOn)
        focus(fakeY_, y);
}

void StompMorph::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onButton(control);
    onXY(control);
}

void StompMorph::onXY(const std::shared_ptr<UXButton>& control)
{
    if (!control || (control->tag() != VoiceMorphRows::kXEnable && control->tag() != VoiceMorphRows::kYEnable))
        return;
    auto& engine = IRigControls::shared();
    const auto at = fingerMark_ ? fingerMark_->center() : Platform::UI::Point();
    const bool x = control->tag() == VoiceMorphRows::kXEnable;
    int direction = UIMovePoint::kFree;
    // Switching a lock off just frees the mark: this branch writes no row and leaves knob0 on the
    // knob it had.
    if (control->value() == 0) {
        control->setValue(0);
    } else {
        // Switching a lock on clears the other switch and then writes both rows, so that switches
        // and engine agree on a single locked axis.
        const auto other = x ? ySwitch() : xSwitch();
        if (other)
            other->setValue(0);
        engine.setRow(rowOf(VoiceMorphRows::kXEnable), x ? 1.0f : 0.0f);
        engine.setRow(rowOf(VoiceMorphRows::kYEnable), x ? 0.0f : 1.0f);
        // The focus is skipped on an empty pad, where the share could not be worked out, but the
        // lock itself still takes effect.
        if (pad().width > 0 && pad().height > 0)
            focus(x ? fakeX_ : fakeY_, x ? at.x / pad().width : 1 - at.y / pad().height);
        setKnobOutlet(0, x ? fakeX_ : fakeY_);
        direction = x ? UIMovePoint::kHorizontalOnly : UIMovePoint::kVerticalOnly;
    }
    if (fingerMark_) {
        // The mark's present centre becomes the hold point on both axes, whichever lock changed.
        fingerMark_->allowedDirection = direction;
        fingerMark_->xHold = at.x;
        fingerMark_->yHold = at.y;
    }
}

void StompMorph::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    // A full refresh, since one axis value shows in several places: the mark, a hidden knob and
    // perhaps knob0.
    engineValuesToControls();
    // Only a locked axis keeps the instant value on it; a free axis leaves the lock alone.
    const auto lock = parameter == VoiceMorphRows::kX   ? xSwitch()
                      : parameter == VoiceMorphRows::kY ? ySwitch()
                                                        : nullptr;
    if (lock && lock->value() != 0)
        onXY(lock);
}

void StompMorph::onMidiGuiParameterAutomated(int parameter)
{
    StompPanel::onMidiGuiParameterAutomated(parameter);
    const auto lock = parameter == VoiceMorphRows::kX   ? xSwitch()
                      : parameter == VoiceMorphRows::kY ? ySwitch()
                                                        : nullptr;
    // The cast also filters: a parameter that is not an axis, or a lock that is a plain button,
    // ends here untinted.
    auto* tinted = dynamic_cast<UXSwitch*>(lock.get());
    if (!tinted)
        return;
    const bool automated = parameterIsAutomated(parameter);
    tinted->setColorHighlight(colorForAutomatedParameter(parameter));
    // Dropping the flag before setting it gives the switch a change of state even if it was
    // already tinted.
    tinted->setUseColorHighlight(false);
    tinted->setUseColorHighlight(automated);
}

void StompMorph::passKnobValue(UXKnob& knob)
{
    if (!fingerMark_)
        return;
    auto at = fingerMark_->center();
    // Only the coordinate of the knob's own axis changes; the other keeps its place, and no row is
    // written here.
    if (knob.tag() == VoiceMorphRows::kX)
        at.x = knob.value() * pad().width;
    else if (knob.tag() == VoiceMorphRows::kY)
        at.y = (1 - knob.value()) * pad().height;
    fingerMark_->setCenter(at);
}

void StompMorph::releaseOutlets()
{
    // knob0 stands for a fake: dropped here, never released as a knob of the layout.
    setKnobOutlet(0, nullptr);
    StompPanel::releaseOutlets();
    fingerMark_.reset();
    xSwitch_.reset();
    ySwitch_.reset();
}
