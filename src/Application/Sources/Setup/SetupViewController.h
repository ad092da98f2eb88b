#pragma once
// The setup page: input and output levels with live meters, the buffer size, the
// no-feedback mode, the input channel, microphone and playback monitoring, the recorder's
// pre-roll, auto sleep, background audio and retained knob settings, and the version line.
// Every setting lives in the application engine, which stores and applies it: the page
// reads the engine's values into its controls and calls its setters. Main thread only.

#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXRadioSingle.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <functional>
#include <memory>
#include <string>

class SetupViewController : public Platform::UI::ViewController {
public:
    static constexpr double kMeterSeconds = 0.04;
    static constexpr float kDimmedAlpha = 0.7f;
    static constexpr const char* kNoFeedbackImages[3] = {"SetupOnOFF.png", "SetupOnON.png", "SetupAutoON.png"};

    // Registers the page's class and the widget kit's for its layout on first use.
    explicit SetupViewController(bool fourInch = false, bool tablet = false);
    std::string className() const override { return "SetupViewController"; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The main screen's headphones-or-speakers question, asked after a no-feedback change.
    void setShowWhatListening(std::function<void()> ask) { showWhatListening_ = std::move(ask); }
    // What the navigation bar's Done does: whoever shows the page takes it away.
    void setOnDone(std::function<void()> done) { onDone_ = std::move(done); }
    static constexpr const char* kTitle = "Settings";

    void onVolumeInTouched(Platform::UI::Control* = nullptr);
    void onVolumeOutTouched(Platform::UI::Control* = nullptr);
    void onLowLatency(Platform::UI::Control* = nullptr);
    void onUltraLowLatency(Platform::UI::Control* = nullptr);
    void onNoFeedback(Platform::UI::Control* = nullptr);
    void onInputChannel(Platform::UI::Control* sender);
    void onBuiltInMic(Platform::UI::Control* = nullptr);
    void onPlaybackMonitoring(Platform::UI::Control* = nullptr);
    void onRecorderPreRoll(Platform::UI::Control* = nullptr);
    void onAutoSleep(Platform::UI::Control* = nullptr);
    void onRetainSettings(Platform::UI::Control* = nullptr);
    void onBackgroundAudio(Platform::UI::Control* = nullptr);
    // The FTP and upload-service account pages, made on the first tap from the application's
    // sharing services: pushed on the page's navigation controller, or on a tablet presented
    // over it as form sheets.
    void onFTPSettings(Platform::UI::Control* = nullptr);
    void onSCSettings(Platform::UI::Control* = nullptr);
    void onDone(Platform::UI::Control* = nullptr);

    void applyVolumeLabels();
    void updateLatencyObjects();
    void updateNoFeedbackMode();
    void updatePreferredChannelButtons();
    void updateMicConnected();
    void buffersizeChangeDetected() { updateLatencyObjects(); }
    void idleUpdate();
    void scrollToTop();

    std::shared_ptr<UXLevelCursor> volumeInSlider, volumeOutSlider;
    std::shared_ptr<Platform::UI::Label> volumeInLabel, volumeOutLabel, whatMicConnected, systemInfoLabel, debugLabel;
    std::shared_ptr<UXLevel> volumeInMeter, volumeOutMeter, meterIn, meterOutLeft, meterOutRight;
    std::shared_ptr<UXRadioSingle> lowLatencyButton, ultraLowLatencyButton;
    std::shared_ptr<Platform::UI::View> abnormalBuffersizeLabel, scrollContent;
    std::shared_ptr<UXSwitch> noFeedback, firstChannelSwitch, secondChannelSwitch, builtInMic, playbackMonitoring,
        recorderPreRoll, autoSleep, backgroundAudio, retainSettings;
    std::shared_ptr<Platform::UI::ScrollView> scrollView;
    std::shared_ptr<Platform::UI::Button> ftpButton, scButton;
    // Owned by the page once opened; null before.
    std::shared_ptr<Platform::UI::ViewController> mpFTPSettings, mpSCSettings;

    static void registerClass(Platform::UI::ClassRegistry& registry);

private:
    static bool isOn(const UXButton& control) { return static_cast<int>(control.value()) != 0; }
    void enableDimmed(UXButton* control, bool enabled);
    void openAccountScreen(const std::shared_ptr<Platform::UI::ViewController>& screen);

    bool fourInch_, tablet_;
    std::function<void()> showWhatListening_, onDone_;
    Platform::Timer idleTimer_;
};
