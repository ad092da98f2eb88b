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
    for (int i = 1; i <= BoardSettingsBacklit::kStops; ++i)
        stops.push_back({std::to_string(i), i});
    return stops;
}

std::shared_ptr<Label> caption(const char* text)
{
    auto label = Label::make({});
    label->setText(text);
    label->setFont(Font::boldSystem(14));
    label->setTextColor(Color::white(1));
    label->setBackgroundColor(Color::clear());
    return label;
}

} // namespace

void BoardSettingsBacklit::registerClass(ClassRegistry& registry)
{
    using Self = BoardSettingsBacklit;
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "backlightSwitched", &Self::backlightSwitched);
    registry.addAction(kClassName, "intensityChanged", &Self::intensityChanged);
}

BoardSettingsBacklit::BoardSettingsBacklit()
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void BoardSettingsBacklit::viewDidLoad()
{
    const auto page = view();
    page->setBackgroundColor(Color::white(0));
    switchLabel_ = caption("Backlight");
    switch_ = std::make_shared<UXSwitch>();
    intensityLabel_ = caption("Intensity");
    slider_ = VornStepSlider::make({0, 0, 280, 60});
    slider_->setFont(Font::system(kStopsFontSize));
    slider_->setTextColor(kStopsTextColor);
    slider_->setValues(intensityStops());
    for (const View::Ptr& part : std::initializer_list<View::Ptr>{switchLabel_, switch_, intensityLabel_, slider_})
        page->addSubview(part);

    const auto self = shared_from_this();
    switch_->addTarget(self, "backlightSwitched", kValueChanged);
    slider_->addTarget(self, "intensityChanged", kValueChanged);
}

void BoardSettingsBacklit::viewWillAppear(bool /*animated*/)
{
    layOut();
    showBacklight();
}

// Placed at each showing: the page takes its size only once it is shown.
void BoardSettingsBacklit::layOut()
{
    const float width = view()->bounds().width();
    switchLabel_->setFrame({20, 20, width - 120, 40});
    switch_->setFrame({width - 90, 20, 70, 40});
    intensityLabel_->setFrame({20, 80, width - 40, 30});
    slider_->setFrame({20, 120, width - 40, 60});
}

// A stored intensity out of the stops shows at the nearest end.
void BoardSettingsBacklit::showBacklight()
{
    const bool on = board().isBacklightEnabled();
    switch_->setValue(on ? 1.0f : 0.0f);
    slider_->setSelectedIndex(std::clamp(board().getBacklightIntensity(), 0, kStops - 1));
    slider_->setAlpha(on ? 1.0f : kDisabledAlpha);
    slider_->setUserInteractionEnabled(on);
}

void BoardSettingsBacklit::backlightSwitched(Control*)
{
    board().setBacklightEnabled(switch_->value() != 0.0f);
    showBacklight();
}

void BoardSettingsBacklit::intensityChanged(Control*) { board().setBacklightIntensity(slider_->selectedIndex()); }
