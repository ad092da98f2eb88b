/*
 * Connects a switch and a stepped slider to the backlight state held by the stompdeck engine. The
 * page keeps no copy: showBacklight reads the engine each time the page appears and after each use
 * of the switch, and the two actions write to it. The slider can be moved only while the backlight
 * is on.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsBacklit.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/VornStepSlider.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform::UI;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

constexpr float kStopsFontSize = 12;
const Color kStopsTextColor = Color::white(0.58f);

std::vector<VornStepSliderStop> intensityStops()
{
    std::vector<VornStepSliderStop> stops;
    // Labels run from 1 while the engine's intensity is the index from 0, so the stop labelled 1
    // is intensity 0.
    for (int i = 1; i <= BoardSettingsBacklit::kStops; ++i)
        stops.push_back({std::to_string(i), i});
    return stops;
}

} // namespace

void BoardSettingsBacklit::registerClass(ClassRegistry& registry)
{
    using Self = BoardSettingsBacklit;
    // The action names are repeated as selectors in viewDidLoad and must stay the same in both
    // places.
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "backlightSwitched", &Self::backlightSwitched);
    registry.addAction(kClassName, "intensityChanged", &Self::intensityChanged);
    registry.addOutlet(kClassName, "backlightSwitch", &Self::switch_);
    registry.addOutlet(kClassName, "intensitySlider", &Self::slider_);
}

BoardSettingsBacklit::BoardSettingsBacklit() : ViewController(kClassName)
{
    // Has to happen before the view loads, as viewDidLoad uses the outlets at once.
    registerExternalControlClasses();
    setTitle(kTitle);
}

void BoardSettingsBacklit::viewDidLoad()
{
    slider_->setFont(Font::system(kStopsFontSize));
    slider_->setTextColor(kStopsTextColor);
    // The stops are in place before showBacklight selects one of them by index.
    slider_->setValues(intensityStops());
    const auto self = shared_from_this();
    switch_->addTarget(self, "backlightSwitched", kValueChanged);
    slider_->addTarget(self, "intensityChanged", kValueChanged);
}

void BoardSettingsBacklit::viewWillAppear(bool /*animated*/) { showBacklight(); }

// A stored intensity out of the stops shows at the nearest end.
void BoardSettingsBacklit::showBacklight()
{
    // Read once, so that the switch, the dimming and the slider's response to touches agree.
    const bool on = board().isBacklightEnabled();
    switch_->setValue(on ? 1.0f : 0.0f);
    // Limits only what is shown; the engine's stored intensity is not written here.
    slider_->setSelectedIndex(std::clamp(board().getBacklightIntensity(), 0, kStops - 1));
    slider_->setAlpha(on ? 1.0f : kDisabledAlpha);
    // With the backlight off the slider still shows the intensity, dimmed, but takes no touches.
    slider_->setUserInteractionEnabled(on);
}

void BoardSettingsBacklit::backlightSwitched(Control*)
{
    board().setBacklightEnabled(switch_->value() != 0.0f);
    // Reads the state back from the engine, so the controls show what it holds and not merely what
    // was switched.
    showBacklight();
}

// The index is passed on unshifted, matching the way showBacklight reads it.
void BoardSettingsBacklit::intensityChanged(Control*) { board().setBacklightIntensity(slider_->selectedIndex()); }
