#pragma once
// Three trim sliders of the amp section (input, pre, output; trims 0, 1, 2), from -60 to 60,
// each with the value's text beneath. Its background lets touches through, so only the
// sliders take them.

#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/Slider.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <memory>

namespace Platform::UI {
class ClassRegistry;
}

class AmpTrimViewController : public Platform::UI::ViewController {
public:
    static constexpr int kTrims = 3;
    static constexpr float kLowest = -60, kHighest = 60;

    AmpTrimViewController();
    std::string className() const override { return "AmpTrimViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void updateValues();
    void sliderMoved(Platform::UI::Control* slider);

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<Platform::UI::Slider>& slider(int trim) const
    {
        return sliders_.at(static_cast<std::size_t>(trim));
    }
    const std::shared_ptr<Platform::UI::Label>& label(int trim) const
    {
        return labels_.at(static_cast<std::size_t>(trim));
    }

private:
    std::array<std::shared_ptr<Platform::UI::Slider>, kTrims> sliders_; // input, pre, output
    std::array<std::shared_ptr<Platform::UI::Label>, kTrims> labels_;
};
