#pragma once
// Which of the board's switches or external inputs triggers each of the nine global
// controls: a row each with the source ("A" to "D", "Ext. 1", "Ext. 2") or, with none, a
// learn button, and a clear button. A switch turns the global controls off, greying the rows
// out. A learn runs through the external-control facade and shows its source once it
// completes; learn and clear do nothing while a learn runs.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <string>

class UXSwitch;

namespace Platform::UI {
class ClassRegistry;
class Control;
} // namespace Platform::UI

class BoardSettingsGlobalControls final : public Platform::UI::ViewController {
public:
    static constexpr const char* kClassName = "BoardSettingsGlobalControls";
    static constexpr const char* kTitle = "Global Controls";
    static constexpr const char* kLearnCompleteNotification = "kMidiSettingLearnComplete";
    static constexpr const char* kCloseLearnNotification = "kCloseMidiLiveAssociation";
    static constexpr float kDisabledAlpha = 0.4f;
    // The facade's ids of the global controls, the tags of their rows' buttons.
    enum GlobalControl {
        kPresetUp = 0,
        kPresetDown = 1,
        kTuner = 2,
        kPlay = 3,
        kRecord = 4,
        kRewind = 5,
        kBankUp = 6,
        kBankDown = 7,
        kSwitchMode = 8
    };
    static constexpr std::size_t kRowCount = 9;

    // What a row shows for a source: "A" to "D" for the switches, "Ext. 1" and "Ext. 2" for
    // the inputs, the number itself for anything else.
    static std::string sourceText(int source);

    // The view comes from the layout of the class's name.
    explicit BoardSettingsGlobalControls(bool tablet);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    const std::shared_ptr<UXSwitch>& enableSwitch() const { return switch_; }
    // The parts of a control's row, by the control's id (its buttons' tag).
    const std::shared_ptr<Platform::UI::Label>& sourceLabel(GlobalControl control) const;
    const std::shared_ptr<Platform::UI::Button>& learnButton(GlobalControl control) const;
    const std::shared_ptr<Platform::UI::Button>& clearButton(GlobalControl control) const;

private:
    struct Row {
        std::shared_ptr<Platform::UI::Label> name, source;
        std::shared_ptr<Platform::UI::Button> learn, clear;
    };

    const Row& row(GlobalControl control) const;
    void showSources();
    void showEnabled();
    void enableSwitched(Platform::UI::Control*);
    void learnPressed(Platform::UI::Control* sender);
    void clearPressed(Platform::UI::Control* sender);

    const bool tablet_;
    std::shared_ptr<UXSwitch> switch_;
    std::array<Row, kRowCount> rows_;
    Platform::NotificationObserver learnCompleteObserver_;
};
