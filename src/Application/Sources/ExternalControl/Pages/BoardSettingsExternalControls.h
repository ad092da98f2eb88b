#pragma once
// The board's two external inputs, a column each: the type (switch or expression pedal),
// the switch mode (latch or momentary; greyed out and untouchable for a pedal), and the
// output range as two faders, minimum and maximum, in percent. A button's tag names its
// input: 1 for input 1, anything else input 2. A minimum above the maximum is kept as it is.

#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>

class BoardSettingsRangeFader;

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class BoardSettingsExternalControls final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "BoardSettingsExternalControls";
    static constexpr const char* kTitle = "External Controls";
    static constexpr float kDisabledAlpha = 0.4f;
    static constexpr int kInputCount = 2;

    // The parts of one input's column; input 0 is the board's "Ext. 1". The faders fill the
    // frames the layout leaves for them.
    struct Column {
        std::shared_ptr<Platform::UI::Label> title;
        std::shared_ptr<Platform::UI::Button> switchType, pedalType, latchMode, momentaryMode;
        std::shared_ptr<Platform::UI::View> minimumFrame, maximumFrame;
        std::shared_ptr<BoardSettingsRangeFader> minimum, maximum;
    };

    // The view comes from the layout of the class's name.
    BoardSettingsExternalControls();
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const Column& column(int input) const { return columns_[input == 0 ? 0 : 1]; }

private:
    void showInput(int input);
    void switchTypePressed(Platform::UI::Control* sender);
    void pedalTypePressed(Platform::UI::Control* sender);
    void latchModePressed(Platform::UI::Control* sender);
    void momentaryModePressed(Platform::UI::Control* sender);
    void minimumChanged(Platform::UI::Control* sender);
    void maximumChanged(Platform::UI::Control* sender);

    std::array<Column, kInputCount> columns_;
};
