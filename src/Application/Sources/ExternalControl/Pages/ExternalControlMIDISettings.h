#pragma once
// The MIDI Setup page: the receive channel of the global controls, chosen on a wheel laid
// over the page, and the six global controls MIDI can learn (tuner, play, rewind, record,
// preset up and down). A row shows its learned controller number, or its learn button
// while it has none. Learn and clear presses wait until no global learn runs.

#include "Application/Sources/ExternalControl/Pages/MIDIReceivePickerViewController.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <memory>

class ExternalControlMIDISettings final : public Platform::UI::ViewController, public MIDIReceivePickerDelegate {
public:
    static constexpr const char* kClassName = "ExternalControlMIDISettings";
    static constexpr const char* kTitle = "MIDI Setup";
    static constexpr const char* kLearnCompleteNotification = "kMidiSettingLearnComplete";
    static constexpr const char* kCloseLearnNotification = "kCloseMidiLiveAssociation";
    // The facade's global-control indexes the rows carry as their buttons' tags.
    enum GlobalControl { kPresetUp = 0, kPresetDown = 1, kTuner = 2, kPlay = 3, kRecord = 4, kRewind = 5 };
    static constexpr int kRowCount = 6;

    explicit ExternalControlMIDISettings(bool tablet);
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void onSettingChannel(Platform::UI::Control* sender = nullptr);
    void onSettingLearn(Platform::UI::Control* sender);
    void onSettingClear(Platform::UI::Control* sender);
    void updateMIDIsettings();

    void didSelectMIDIReceiveWithValue(int row) override { updateSettingMidiChannel(row); }
    void didCancelMIDIReceiveWithValue(int row) override { updateSettingMidiChannel(row); }

    // A row's label and learn button, by the global control it shows.
    std::shared_ptr<Platform::UI::Label> labelFor(GlobalControl control) const;
    std::shared_ptr<Platform::UI::Button> learnButtonFor(GlobalControl control) const;
    const std::shared_ptr<MIDIReceivePickerViewController>& midiReceivePickerViewController() const { return picker_; }

    std::shared_ptr<Platform::UI::Button> midiChannelButton;
    std::shared_ptr<Platform::UI::Label> midiChannelLabel;
    std::shared_ptr<Platform::UI::Label> ccLabelTuner, ccLabelPlay, ccLabelRewind, ccLabelRecord, ccLabelPresetUp,
        ccLabelPresetDown;
    std::shared_ptr<Platform::UI::Button> ccButtonTuner, ccButtonPlay, ccButtonRewind, ccButtonRecord, ccButtonPresetUp,
        ccButtonPresetDown;
    // Each row's clear button, tagged like its learn button.
    std::shared_ptr<Platform::UI::Button> ccClearTuner, ccClearPlay, ccClearRewind, ccClearRecord, ccClearPresetUp,
        ccClearPresetDown;

private:
    struct Row {
        GlobalControl control;
        std::shared_ptr<Platform::UI::Label> ExternalControlMIDISettings::*label;
        std::shared_ptr<Platform::UI::Button> ExternalControlMIDISettings::*learn;
        std::shared_ptr<Platform::UI::Button> ExternalControlMIDISettings::*clear;
        const char *labelOutlet, *learnOutlet, *clearOutlet;
    };
    static const std::array<Row, kRowCount> kRows;

    void updateMIDIReceiveLabel();
    void updateSettingMidiChannel(int row);
    void openMIDIReceivePicker();

    const bool tablet_;
    std::shared_ptr<MIDIReceivePickerViewController> picker_;
    Platform::NotificationObserver learnCompleteObserver_;
};
