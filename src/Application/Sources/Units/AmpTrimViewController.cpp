/*
 * Builds three sliders and their labels in code and ties them to the trimming parameters of the
 * amp section. Values flow from the engine to the controls in updateValues, and from a moved
 * slider back to the engine and its own label in sliderMoved. The slider's tag is the trim number
 * that links both directions.
 */
#include "Application/Sources/Units/AmpTrimViewController.h"

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/PassThroughView.h"

#include <cstdio>

using namespace Platform::UI;

namespace {

constexpr float kSliderY[] = {10, 80, 140}, kLabelY[] = {50, 120, 180};

// One decimal is kept, so -12.34 reads "-12.3".
std::string trimText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02.1f", static_cast<double>(value));
    return text;
}

} // namespace

AmpTrimViewController::AmpTrimViewController() { RigScreens::ensureClassesRegistered(); }

void AmpTrimViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<AmpTrimViewController>("AmpTrimViewController", "ViewController");
    registry.addAction("AmpTrimViewController", "sliderMoved:", &AmpTrimViewController::sliderMoved);
}

void AmpTrimViewController::loadView() { setView(std::make_shared<PassThroughView>()); }

void AmpTrimViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white(0, 0.4f));
    for (int trim = 0; trim < kTrims; ++trim) {
        const auto k = static_cast<std::size_t>(trim);
        auto slider = Slider::make({10, kSliderY[k], 200, 40});
        // The tag must equal the array index, because sliderMoved uses it both as the trim number
        // and to find the label.
        slider->setTag(trim);
        slider->setMinimumValue(kLowest);
        slider->setMaximumValue(kHighest);
        // The action name must match the one given to registerClass, and shared_from_this needs
        // the controller to be held by a shared_ptr before its view loads.
        slider->addTarget(shared_from_this(), "sliderMoved:", kValueChanged);
        view()->addSubview(slider);
        auto label = Label::make({10, kLabelY[k], 100, 20});
        label->setBackgroundColor(Color::white(1));
        label->setTextColor(Color::white(0));
        label->setTextAlignment(TextAlignment::Center);
        view()->addSubview(label);
        sliders_[k] = std::move(slider);
        labels_[k] = std::move(label);
    }
    updateValues();
}

// Reads the sliders without a null check, so the view must be loaded first.
void AmpTrimViewController::updateValues()
{
    auto& engine = IRigControls::shared();
    for (int trim = 0; trim < kTrims; ++trim) {
        const auto k = static_cast<std::size_t>(trim);
        const float value = engine.getTrimmingParameter(trim, ChainSections::kAmp);
        sliders_[k]->setValue(value);
        labels_[k]->setText(trimText(value));
    }
}

void AmpTrimViewController::sliderMoved(Control* sender)
{
    auto* slider = dynamic_cast<Slider*>(sender);
    // A sender that is no slider, or whose tag is outside 0 to 2, is ignored before the tag can
    // index the labels.
    if (!slider || slider->tag() < 0 || slider->tag() >= kTrims)
        return;
    IRigControls::shared().setTrimmingParameter(slider->tag(), slider->value(), ChainSections::kAmp);
    labels_[static_cast<std::size_t>(slider->tag())]->setText(trimText(slider->value()));
}
