/*
 * Keeps three views of one mode in step: the position of the mode control, the bypass, auto and
 * tilt rows of the model, and the level strip's bypass control. A touch or a MIDI change goes
 * through setMode, which writes the position out to the rows; engineValuesToControls goes the
 * other way and derives the position from them. What differs between the pedal stomps comes from
 * the table in members(), found by class name, and without a row there both methods return at
 * once. Device tilt takes a path of its own, through a smoothed value held between calls.
 */
#include "Application/Sources/Stomps/StompPedalPanel.h"

#include "Application/Sources/Stomps/StompDistWah.h"
#include "Application/Sources/Stomps/StompWhammy.h"

#include "Application/Sources/Catalogue/Rows/DunlopCWRows.h"
#include "Application/Sources/Catalogue/Rows/VoiceWhammyRows.h"
#include "Application/Sources/Catalogue/Rows/VoxWahRows.h"
#include "Application/Sources/Catalogue/Rows/WahRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace PedalPanels {

// The first two rows must stay first and in this order, because WahPanel<0> and WahPanel<1> take
// their class names from them by index.
const std::vector<Member>& members()
{
    static const std::vector<Member> table = {
        {"StompWah", WahRows::kPedal, WahRows::kMode, WahRows::kAuto, WahRows::kTilt, WahRows::kBypass, 4, false, false,
         "WahSliderFilmFirst.png", "WahSliderFilm.png"},
        {"StompVaskeldWah", VoxWahRows::kRow46Pedal, VoxWahRows::kRow46Mode, VoxWahRows::kRow46Auto,
         VoxWahRows::kRow46Tilt, VoxWahRows::kRow46Bypass, 4, false, false, "WahSliderFilmFirst.png",
         "WahSliderFilm.png"},
        {"CorvaneStompDistWah", DunlopCWRows::kPedal, DunlopCWRows::kMode, DunlopCWRows::kAuto, DunlopCWRows::kTilt,
         DunlopCWRows::kBypass, 4, true, true, "WahSliderFilmFirst.png", "WahSliderFilm.png"},
        {"StompWhammy", VoiceWhammyRows::kPedal, VoiceWhammyRows::kMode, std::nullopt, VoiceWhammyRows::kTilt,
         VoiceWhammyRows::kBypass, 3, true, true, "WharmonatorTopSliderFilmFirst.png", "WharmonatorTopSliderFilm.png"},
    };
    return table;
}

} // namespace PedalPanels

namespace {

// The mode control is a stepping knob (a value per position) or a knob in integer mode
// (the value is the position).
int positionOf(const UXKnob& control, int positions)
{
    // With 4 positions, a stepping knob at 0.667 gives 0.667 * 3 = 2.0, so position 2. Rounding
    // absorbs small float errors, and the clamp keeps an out-of-range value on a real position.
    const float value = control.value();
    const float position =
        dynamic_cast<const UXKnobTrigger*>(&control) ? value * static_cast<float>(positions - 1) : value;
    return std::clamp(static_cast<int>(std::lround(position)), 0, positions - 1);
}

void setPositionOf(UXKnob& control, int position, int positions)
{
    // The inverse of positionOf: position 2 of 4 becomes 2 / 3 on a stepping knob and plain 2
    // otherwise.
    position = std::clamp(position, 0, positions - 1);
    if (dynamic_cast<UXKnobTrigger*>(&control))
        control.setValue(static_cast<float>(position) / static_cast<float>(positions - 1));
    else
        control.setValue(static_cast<float>(position));
}

} // namespace

const PedalPanels::Member* StompPedalPanel::member() const
{
    for (const auto& m : PedalPanels::members())
        if (className() == m.className)
            return &m;
    return nullptr;
}

// Tilt is the last position, so it is 3 with an auto mode and 2 without. In the second case it
// equals kAuto, so kAuto means auto only where autoParameter is set.
int StompPedalPanel::tiltPosition() const
{
    const auto* m = member();
    return m ? m->positions - 1 : 0;
}

float StompPedalPanel::stored(int parameter) const { return IRigControls::shared().rowPosition(rowOf(parameter)); }

int StompPedalPanel::mode() const
{
    const auto* m = member();
    return modeSwitch_ && m ? positionOf(*modeSwitch_, m->positions) : kPedal;
}

void StompPedalPanel::viewDidLoad()
{
    // The mode control has to be found by loadKnobs before the base call returns, or its mouse
    // settings are skipped.
    StompPanel::viewDidLoad();
    if (modeSwitch_) {
        if (!dynamic_cast<UXKnobTrigger*>(modeSwitch_.get()))
            modeSwitch_->setPrefersIntegerControlValues(true);
        modeSwitch_->setPrefersHorizontalMovements(true);
        modeSwitch_->setMouseToControlRatio(kModePointsPerPosition);
    }
    if (const auto p = pedal())
        p->setMouseToControlRatio(kPedalPointsPerFrame);
}

void StompPedalPanel::loadKnobs()
{
    // The base call comes first because the mode control is picked out of knobs() by its tag. The
    // old control is dropped before the search, so a reload that finds none does not keep a stale
    // one.
    StompPanel::loadKnobs();
    const auto* m = member();
    modeSwitch_.reset();
    for (const auto& k : knobs())
        if (m && k->tag() == m->modeParameter && k != pedal())
            modeSwitch_ = k;
    if (!modeSwitch_ || !m) {
        logMissingOutlet("mode control");
        return;
    }
    if (auto* stepping = dynamic_cast<UXKnobTrigger*>(modeSwitch_.get()))
        stepping->setTriggerValuesCount(m->positions);
    modeSwitch_->setUseMappedImagesMatrix(
        UXSharedMappedImages::shared().mappedFromSample(m->modeSample, m->modeFilm, false));
    modeSwitch_->setMatrixIsVerticalThenHorizontal(false);
    modeSwitch_->displaceFilmForCurrentValue();
}

void StompPedalPanel::loadButtons()
{
    const auto* m = member();
    if (!m || !m->modeIsOnlyBypass) {
        StompPanel::loadButtons();
        return;
    }
    // Only the panel's own switch learns when held; the foot switch stays out of the buttons.
    setButtons({});
    if (const auto own = ownSwitch())
        armHoldTimerFor(own);
    else
        logMissingOutlet("the panel's own switch");
}

void StompPedalPanel::showMode(int position)
{
    if (onOffLed())
        onOffLed()->setHidden(position == kOff);
    if (const auto p = pedal())
        p->setUserInteractionEnabled(position != tiltPosition());
}

void StompPedalPanel::setMode(int position)
{
    const auto* m = member();
    if (!m)
        return;
    position = std::clamp(position, 0, m->positions - 1);
    if (modeSwitch_)
        setPositionOf(*modeSwitch_, position, m->positions);
    auto& engine = IRigControls::shared();
    const int s = section();
    showMode(position);
    // At most one of these flags is 1: on a wah, position 3 writes bypass 0, auto 0 and tilt 1,
    // and pedal mode writes 0 to each. On the whammy position 2 is tilt, and the absent auto row
    // keeps the kAuto test from running.
    engine.setRow({s, m->bypassParameter}, position == kOff ? 1.0f : 0.0f);
    if (m->autoParameter)
        engine.setRow({s, *m->autoParameter}, position == kAuto ? 1.0f : 0.0f);
    engine.setRow({s, m->tiltParameter}, position == tiltPosition() ? 1.0f : 0.0f);
    const auto owner = unit();
    if (owner && owner->levelAndBypass() && owner->levelAndBypass()->bypass())
        owner->levelAndBypass()->bypass()->setValue(position == kOff ? 1.0f : 0.0f);
    if (owner)
        owner->reflectModuleBypass(position == kOff);
}

void StompPedalPanel::modeTouched() { setMode(mode()); }

void StompPedalPanel::onKnob(const std::shared_ptr<UXButton>& control)
{
    if (control && control == modeSwitch_)
        modeTouched();
    else
        StompPanel::onKnob(control);
}

void StompPedalPanel::engineValuesToControls()
{
    const auto* m = member();
    if (!m)
        return;
    // The base refresh runs before the pedal and the mode are set, so the values set below have
    // the last word.
    if (m->baseRefresh)
        StompPanel::engineValuesToControls();
    if (const auto p = pedal())
        p->setValue(stored(m->pedalParameter));
    const auto whole = [this](int parameter) {
        const float value = stored(parameter);
        return std::isfinite(value) ? std::trunc(value) : 0.0f;
    };
    // The flags are compared after truncation, so 1.4 counts as on and 0.9 as off. Bypass outranks
    // auto and auto outranks tilt, so rows with several flags set still give one position. That
    // position goes straight to the control, because setMode would write it back to the model.
    const bool bypassed = whole(m->bypassParameter) == 1;
    const bool automatic = m->autoParameter && whole(*m->autoParameter) == 1;
    const int position = bypassed ? kOff : automatic ? kAuto : whole(m->tiltParameter) == 1 ? tiltPosition() : kPedal;
    if (modeSwitch_)
        setPositionOf(*modeSwitch_, position, m->positions);
    const auto owner = unit();
    if (owner && owner->levelAndBypass() && owner->levelAndBypass()->bypass())
        owner->levelAndBypass()->bypass()->setValue(bypassed ? 1.0f : 0.0f);
    showMode(position);
    refreshOwnControls();
}

void StompPedalPanel::bypassWasTouched(bool bypassed)
{
    const auto* m = member();
    if (!m)
        return;
    auto& engine = IRigControls::shared();
    const int s = section();
    // Auto and tilt are cleared either way, so lifting the bypass lands in pedal mode and not in
    // the mode held before.
    engine.setRow({s, m->bypassParameter}, bypassed ? 1.0f : 0.0f);
    if (m->autoParameter)
        engine.setRow({s, *m->autoParameter}, 0);
    engine.setRow({s, m->tiltParameter}, 0);
    const int position = bypassed ? kOff : kPedal;
    if (modeSwitch_)
        setPositionOf(*modeSwitch_, position, m->positions);
    showMode(position);
    if (auto owner = unit())
        owner->reflectModuleBypass(position == kOff);
}

void StompPedalPanel::tiltChanged(float tilt)
{
    // A non-finite tilt would stay in wahAnimation_ for good, since each new value builds on the
    // last.
    if (!std::isfinite(tilt))
        return;
    // Tilt snaps to steps of 1/64 and then moves the shown value 40% of the way: from 0, a steady
    // tilt of 1 gives 0.4, 0.64, 0.784.
    const float q = std::round(64 * std::clamp(tilt, 0.0f, 1.0f)) / 64;
    wahAnimation_ = 0.4f * q + 0.6f * wahAnimation_;
    if (const auto p = pedal())
        p->setValue(wahAnimation_);
    const auto owner = unit();
    const auto strip = owner ? owner->levelAndBypass() : nullptr;
    if (!strip)
        return;
    if (strip->level())
        strip->level()->setValue(wahAnimation_);
    if (strip->display()) {
        char text[16];
        std::snprintf(text, sizeof text, "%1.1f", static_cast<double>(wahAnimation_));
        strip->display()->setText(text);
    }
}

void StompPedalPanel::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    const auto* m = member();
    if (!m || !modeSwitch_ || parameter != modeSwitch_->tag())
        return;
    const float v = stored(parameter);
    if (!std::isfinite(v))
        return;
    const bool wah = m->autoParameter.has_value();
    // A wah at 0.5 gives 2 - 1 = 1, swapped to 3, tilt; at 0.75 it gives 2, auto; at 1 it gives 3,
    // swapped to 1, pedal. At 0 the result is -1, which setMode clamps to off. The whammy at 0.4
    // gives trunc(1.2) = 1, swapped to 3, which the clamp brings down to its tilt position, 2.
    int k = wah ? static_cast<int>(std::trunc(4 * v)) - 1 : static_cast<int>(std::trunc(3 * v));
    // The mode parameter's sweep meets tilt before pedal.
    if (k == 1)
        k = 3;
    else if (k == 3)
        k = 1;
    setMode(k);
}

void StompPedalPanel::tintOwnSwitch(int parameter)
{
    auto* own = dynamic_cast<UXSwitch*>(ownSwitch().get());
    if (!own)
        return;
    own->setColorHighlight(colorForAutomatedParameter(parameter));
    own->setUseColorHighlight(false);
    own->setUseColorHighlight(parameterIsAutomated(parameter));
}

void StompPedalPanel::releaseOutlets()
{
    StompPanel::releaseOutlets();
    modeSwitch_.reset();
}

namespace {

// The two plain wahs: a pedal panel each, told apart by their rows.
template <std::size_t Index>
class WahPanel final : public StompPedalPanel {
public:
    std::string className() const override { return PedalPanels::members()[Index].className; }
};

} // namespace

void StompPedalPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    // Defined before the two wahs that name it as their parent.
    registry.defineClass("StompPedalPanel", "StompPanel");
    registry.addClass<WahPanel<0>>(PedalPanels::members()[0].className, "StompPedalPanel");
    registry.addClass<WahPanel<1>>(PedalPanels::members()[1].className, "StompPedalPanel");
    CorvaneStompDistWah::registerClass(registry);
    StompWhammy::registerClass(registry);
}
