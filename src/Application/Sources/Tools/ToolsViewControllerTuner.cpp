// The tools panel's basic tuner: its switches, and the readout of the panel and of the main
// screen's mini tuner, stepped every 0.04 s while the tuner is on.

#include "Application/Sources/Contracts/ITunerTools.h"
#include "Application/Sources/Tools/ToolsViewController.h"

#include <cmath>

using namespace Platform::UI;

namespace {

bool isOn(const std::shared_ptr<UXSwitch>& control) { return control && control->value() != 0; }

} // namespace

void ToolsViewController::onTunerActive(Control*) { tunerApply(); }

void ToolsViewController::onTunerMute(Control*) { ITunerTools::shared().setTunerMute(isOn(tunerMute)); }

// The main screen and MIDI switch the tuner before the panel was ever shown: its view loads.
void ToolsViewController::tunerRemoteTrigger()
{
    view();
    if (!tunerActive)
        return;
    tunerActive->setValue(tunerActive->value() == 0 ? 1 : 0);
    tunerApply();
}

void ToolsViewController::tunerRemoteTriggerWithValue(bool on)
{
    view();
    if (!tunerActive || isOn(tunerActive) == on)
        return;
    tunerActive->setValue(on ? 1 : 0);
    tunerApply();
}

void ToolsViewController::tunerApply()
{
    const bool on = isOn(tunerActive);
    ITunerTools::shared().setTunerActive(on);
    if (const auto main = mainViewController())
        if (const auto mini = main->miniTuner(); mini.tunerSwitch)
            mini.tunerSwitch->setValue(on ? 1 : 0);
    if (on && !animationTimer_.isRunning()) {
        stayOnTicks_ = kStayOnTicks;
        animationTimer_.start(kTickSeconds, true, [this] { animationTick(); });
    } else if (!on && animationTimer_.isRunning()) {
        animationTimer_.stop();
        animationTick();
    }
}

void ToolsViewController::animationTick()
{
    std::string note;
    float cents = 0;
    bool detected = false;
    if (isOn(tunerActive)) {
        if (ITunerTools::shared().getTunerNote(note, cents)) {
            stayOnTicks_ = 0;
            // A reading that is not a number shows nothing rather than a stale bar.
            detected = std::isfinite(cents);
            if (!detected)
                cents = 0;
        } else if (stayOnTicks_ >= 1) {
            // Just switched on: an in-tune A until the first note, so the readout does not
            // flicker off while the player reaches for a string.
            --stayOnTicks_;
            static const std::string kInTune = "A";
            note = kInTune;
            cents = 0;
            detected = true;
        }
    }
    showReadouts(detected, note);
    panelReadout_.step(cents, detected, {tunerLevel, tunerLeftArrow, tunerRightArrow});
    const auto main = mainViewController();
    const MiniTunerViews mini = main ? main->miniTuner() : MiniTunerViews{};
    miniReadout_.step(cents, detected, {mini.bar, mini.leftArrow, mini.rightArrow});
}

void ToolsViewController::showReadouts(bool detected, const std::string& note)
{
    const auto main = mainViewController();
    const MiniTunerViews mini = main ? main->miniTuner() : MiniTunerViews{};
    for (const auto& label : {tunerNote, mini.note})
        if (label) {
            label->setHidden(!detected);
            // A label redraws on every text it is given: the same note is not given again.
            if (detected && label->text() != note)
                label->setText(note);
        }
    for (const auto& bar : {tunerLevel, mini.bar})
        if (bar)
            bar->setHidden(!detected);
}
