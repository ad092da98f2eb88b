#pragma once
// The morph panel: a finger mark on a pad sets the formant shift (across, 0 at the left) and
// the pitch shift (up, 0 at the bottom); two exclusive switches lock the mark to one axis,
// and holding one for 2 s learns that axis. Two invisible knobs hold the axes' values so
// that the unit's instant value and level strip follow the pad through knob0.

#include "Application/Sources/Stomps/StompPanel.h"
#include "Application/Sources/Stomps/UIMovePoint.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"

namespace Platform::UI {
class ClassRegistry;
}

class StompMorph final : public StompPanel, public UXNotifierKnobDelegate {
public:
    static void registerClass(Platform::UI::ClassRegistry& registry);
    std::string className() const override { return "StompMorph"; }

    const std::shared_ptr<UIMovePoint>& fingerMark() const { return fingerMark_; }
    const std::shared_ptr<CustomUXNotifierKnob>& fakeX() const { return fakeX_; }
    const std::shared_ptr<CustomUXNotifierKnob>& fakeY() const { return fakeY_; }
    // The layout's outlets, else the buttons of the two lock parameters.
    std::shared_ptr<UXButton> xSwitch() const;
    std::shared_ptr<UXButton> ySwitch() const;

    void viewDidLoad() override;
    void loadKnobs() override {}
    void loadButtons() override;
    void engineValuesToControls() override;
    void onButton(const std::shared_ptr<UXButton>& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    void releaseOutlets() override;
    void passKnobValue(UXKnob& knob) override;

    void onMorphDrag();
    void onXY(const std::shared_ptr<UXButton>& control);

private:
    Platform::UI::Size pad() const;
    float stored(int parameter) const;
    void focus(const std::shared_ptr<CustomUXNotifierKnob>& fake, float value);
    void supportSwitchesHoldTimeout(int axis);

    std::shared_ptr<UIMovePoint> fingerMark_;
    std::shared_ptr<UXSwitch> xSwitch_, ySwitch_;
    std::shared_ptr<CustomUXNotifierKnob> fakeX_, fakeY_;
};
