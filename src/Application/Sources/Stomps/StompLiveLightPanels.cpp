/*
 * Drives the panels' lights from a reading link, whose callback fetches the model's reading,
 * limits it to 0 to 1 and hands it to the subclass as an alpha. An engine refresh, a button press
 * and a MIDI change all end in followBypass, which keeps the lights' visibility and the link's
 * pause in step with the bypass switch. The subclasses supply the lights and their own knob films
 * and drag ratios. The gate also treats its mode knob as a whole-number control, whose stored row
 * value is the position itself.
 */
#include "Application/Sources/Stomps/StompLiveLightPanels.h"

#include "Application/Sources/Catalogue/Rows/DravelPhaserRows.h"
#include "Application/Sources/Catalogue/Rows/MXRSmartGateRows.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

void StompLiveLightPanel::registerClasses(Platform::UI::ClassRegistry& registry)
{
    // The base is only defined, since its pure virtual methods rule out creating one; the two
    // panels then name it as their parent. Their outlet members are private and reached here
    // through the friend declarations.
    registry.defineClass("StompLiveLightPanel", "StompPanel");
    registry.addClass<StompDravelPhaser>("StompDravelPhaser", "StompLiveLightPanel");
    registry.addOutlet("StompDravelPhaser", "blueSpeedLight", &StompDravelPhaser::blue_);
    registry.addOutlet("StompDravelPhaser", "redSpeedLight", &StompDravelPhaser::red_);
    registry.addClass<CorvaneStompGate>("CorvaneStompGate", "StompLiveLightPanel");
    registry.addOutlet("CorvaneStompGate", "levelLed", &CorvaneStompGate::levelLed_);
}

void StompLiveLightPanel::viewDidLoad()
{
    StompPanel::viewDidLoad();
    // The callback holds a bare this, so the link must be stopped before the panel goes;
    // unitWillRemove does that.
    link_.start([this] { updateLevel(); });
}

void StompLiveLightPanel::updateLevel()
{
    // A reading that is not a number, or beyond the light's range, shows as its nearest.
    const float reading = StompReadingLink::finite(modelReading());
    // clamp alone would let a NaN through, because every comparison with one is false; hence the
    // finite step first. A reading of 1.3 gives 1, and -0.2 gives 0.
    setLevel(std::clamp(reading, 0.0f, 1.0f));
}

bool StompLiveLightPanel::bypassed() const
{
    const auto bypass = bypassSwitch();
    // The value is cut to a whole number, so 0.9 still counts as not bypassed. A panel without a
    // bypass switch is never bypassed.
    return bypass && static_cast<int>(bypass->value()) != 0;
}

void StompLiveLightPanel::followBypass(bool off)
{
    showLights(!off);
    link_.setPaused(off);
}

void StompLiveLightPanel::engineValuesToControls()
{
    StompPanel::engineValuesToControls();
    // This comes after the base call because bypassed() reads the switch and not the engine.
    followBypass(bypassed());
}

void StompLiveLightPanel::onButton(const std::shared_ptr<UXButton>& control)
{
    StompPanel::onButton(control);
    const auto bypass = bypassSwitch();
    // The match is by tag, so a press on another button leaves the lights and the link alone.
    if (control && bypass && control->tag() == bypass->tag())
        followBypass(bypassed());
}

void StompLiveLightPanel::onMidiGuiParameterChanged(int parameter)
{
    StompPanel::onMidiGuiParameterChanged(parameter);
    const auto bypass = bypassSwitch();
    if (bypass && parameter == bypass->tag())
        followBypass(bypassed());
}

void StompLiveLightPanel::unitWillRemove()
{
    // A removed panel polls nothing more, and nothing holds it.
    link_.stop();
    StompPanel::unitWillRemove();
}

// ---- the phaser

void StompDravelPhaser::viewDidLoad()
{
    StompLiveLightPanel::viewDidLoad();
    if (const auto& speed = knob(2))
        speed->setMouseToControlRatio(kSpeedPointsPerFrame);
    if (!blue_ || !red_)
        logMissingOutlet("blueSpeedLight or redSpeedLight");
}

void StompDravelPhaser::loadKnobs()
{
    StompLiveLightPanel::loadKnobs();
    auto& shared = UXSharedMappedImages::shared();
    // By the knob's row: intensity, frequency range, speed.
    const std::pair<const char*, const char*> films[] = {
        {"PhaserLeftSideDialsFilmstripFirst.png", "PhaserLeftSideDialsFilmFirstFilm_hv.png"},
        {"PhaserRightSideDialsFilmstripFirst.png", "PhaserRightSideDialsFilmFirstFilm_hv.png"},
        {"PhaserDialFilmstripFirst.png", "PhaserDialFilmstrip.png"}};
    // A knob's tag indexes the table directly, so the row constants must run from 0 to 2 in the
    // table's order. The assertion ties only the table's length to the last of them.
    static_assert(std::size(films) == DravelPhaserRows::kSpeedDial + 1);
    for (const auto& k : knobs()) {
        // The range test guards the table index; a knob with another tag keeps the film it has and
        // is only redrawn for its value.
        if (k->tag() >= DravelPhaserRows::kIntensity && k->tag() <= DravelPhaserRows::kSpeedDial) {
            const auto& [sample, film] = films[k->tag()];
            k->setUseMappedImagesMatrix(shared.mappedFromSample(sample, film, false));
            k->setMatrixIsVerticalThenHorizontal(false);
        }
        k->displaceFilmForCurrentValue();
    }
}

void StompDravelPhaser::showLights(bool shown)
{
    for (const auto& light : {blue_, red_})
        if (light)
            light->setHidden(!shown);
}

void StompDravelPhaser::setLevel(float alpha)
{
    if (blue_)
        blue_->setAlpha(alpha);
}

void StompDravelPhaser::releaseOutlets()
{
    StompLiveLightPanel::releaseOutlets();
    blue_.reset();
    red_.reset();
}

// ---- the gate

std::shared_ptr<UXKnob> CorvaneStompGate::modeSwitch() const
{
    for (const auto& k : knobs())
        if (k->tag() == MXRSmartGateRows::kMode)
            return k;
    return nullptr;
}

void CorvaneStompGate::viewDidLoad()
{
    StompLiveLightPanel::viewDidLoad();
    if (const auto mode = modeSwitch()) {
        mode->setPrefersIntegerControlValues(true);
        mode->setPrefersHorizontalMovements(true);
        mode->setMouseToControlRatio(kModePointsPerPosition);
    } else {
        logMissingOutlet("mode control");
    }
    if (!levelLed_)
        logMissingOutlet("levelLed");
}

void CorvaneStompGate::setupKnobsConnections()
{
    const auto film =
        UXSharedMappedImages::shared().mappedFromSample(knobsFilmSampleName(), knobsFilmImageName(), false);
    const auto mode = modeSwitch();
    // With no mode control, mode is null and each knob takes the panel's film.
    for (const auto& k : knobs()) {
        // The mode control keeps a film of its own; one without any takes the panel's.
        if (k != mode || k->filmCount() < 2) {
            k->setUseMappedImagesMatrix(film);
            k->setMatrixIsVerticalThenHorizontal(false);
        }
        k->displaceFilmForCurrentValue();
        armHoldTimerFor(k);
    }
}

void CorvaneStompGate::showLights(bool shown)
{
    if (levelLed_)
        levelLed_->setHidden(!shown);
}

void CorvaneStompGate::setLevel(float alpha)
{
    if (levelLed_)
        levelLed_->setAlpha(alpha);
}

void CorvaneStompGate::engineValuesToControls()
{
    StompLiveLightPanel::engineValuesToControls();
    auto& engine = IRigControls::shared();
    // These two controls are set after the base refresh, so the row's position is what they end up
    // showing, whatever the base gave them.
    if (const auto& level = knob(MXRSmartGateRows::kLevel))
        level->setValue(engine.rowPosition(rowOf(MXRSmartGateRows::kLevel)));
    if (const auto mode = modeSwitch()) {
        const float stored = engine.rowPosition(rowOf(MXRSmartGateRows::kMode));
        // The position is cut toward zero, so 2.7 shows as 2; a stored value that is not finite
        // shows as position 0.
        mode->setValue(std::isfinite(stored) ? std::trunc(stored) : 0.0f);
    }
}

void CorvaneStompGate::modeDidChange()
{
    // The row receives a whole position even if the knob stands between two: 1.8 is stored as 1.
    if (const auto mode = modeSwitch())
        IRigControls::shared().setRow(rowOf(MXRSmartGateRows::kMode), std::trunc(mode->value()));
}

void CorvaneStompGate::onKnob(const std::shared_ptr<UXButton>& control)
{
    // Testing control first matters: without it a null control would equal a missing mode control
    // and be taken for it.
    if (control && control == modeSwitch())
        modeDidChange();
    else
        StompLiveLightPanel::onKnob(control);
}

void CorvaneStompGate::onMidiGuiParameterChanged(int parameter)
{
    StompLiveLightPanel::onMidiGuiParameterChanged(parameter);
    // The mode is set again after the base has handled the change, so that the knob ends on a
    // whole position here too.
    const auto mode = modeSwitch();
    if (mode && parameter == mode->tag()) {
        const float stored = IRigControls::shared().rowPosition(rowOf(MXRSmartGateRows::kMode));
        mode->setValue(std::isfinite(stored) ? std::trunc(stored) : 0.0f);
    }
}

void CorvaneStompGate::releaseOutlets()
{
    StompLiveLightPanel::releaseOutlets();
    levelLed_.reset();
}
