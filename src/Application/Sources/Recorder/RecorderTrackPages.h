#pragma once
// The recorder's per-track pages, each loaded from its own layout: the phone's channel
// strip, and the tablet's pre page (arm, solo, mute, fx, needle and clip LED) and knob page
// (volume and pan, or the two sends). They only hold their controls: the recorder screen
// connects them and reads and writes the values. Main thread.

#include "MTK/Nxux/Widgets/AnalogMeter.h"
#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>

class RecorderTrackChannelStripViewController : public Platform::UI::ViewController {
public:
    // On a 4-inch phone the strip grows by 88 points and its lower controls move down.
    explicit RecorderTrackChannelStripViewController(bool fourInch = false);
    std::string className() const override { return "RecorderTrackChannelStripViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);
    void viewDidLoad() override;

    std::shared_ptr<UXSwitch> fxButton, muteButton, soloButton, recArmButton;
    std::shared_ptr<Platform::UI::ImageView> fxLedOff, fxLedOn, recArmLed;
    std::shared_ptr<UXKnob> amountReverbKnob, panKnob, analogMeter;
    std::shared_ptr<UXLevelCursorVerticalBottom> volumeSlider;
    std::shared_ptr<Platform::UI::Label> recArmLabel;

private:
    bool fourInch_;
};

class RecorderTrackPreViewController : public Platform::UI::ViewController {
public:
    // The arm button's states: unarmed, armed and recording, armed.
    static constexpr float kUnarmed = 0, kRecording = 1, kArmed = 2;

    RecorderTrackPreViewController();
    std::string className() const override { return "RecorderTrackPreViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    std::shared_ptr<UXButton> recArm;
    std::shared_ptr<UXSwitch> solo, mute, fx;
    std::shared_ptr<AnalogMeter> analogMeter;
    std::shared_ptr<Platform::UI::ImageView> clipLed;
};

class RecorderTrackVolumeViewController : public Platform::UI::ViewController {
public:
    // "iPad_RecorderTrackVolume" or "iPad_RecorderTrackSends".
    explicit RecorderTrackVolumeViewController(std::string layoutName = "iPad_RecorderTrackVolume");
    std::string className() const override { return "RecorderTrackVolumeViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The recorder uses the first two knobs; the other outlets may be present and stay inert.
    std::shared_ptr<UXKnob> aknob0, aknob1, aknob2, aknob3, aknob4, meter;
    std::shared_ptr<UXLevelCursorVerticalBottom> volume;
    std::shared_ptr<Platform::UI::ImageView> aled;
};
