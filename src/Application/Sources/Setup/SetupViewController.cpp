/*
 * Shows the audio and application settings and writes a change back as soon as its control is
 * touched. The settings stay in ISetupControls and IMainScreenEngine: viewDidLoad copies them into
 * the controls, and handlers whose change affects other controls read the state again afterwards.
 * The constructor registers outlets and actions by name before the layout can need them. A timer
 * that runs only between viewDidAppear and viewDidDisappear feeds the live meters. Outlets may be
 * null, so code that uses one tests it first.
 */
#include "Application/Sources/Setup/SetupViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/ISetupControls.h"
#include "Application/Sources/Contracts/ISharingServices.h"
#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Setup/SetupLevelLabel.h"
#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"
#include "Application/Sources/SharingScreens/SCSettingsViewController.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/BarButtonItem.h"

#include <cstdio>

using namespace Platform::UI;

namespace {

constexpr float kFourInchGrowth = 88;
// The input label while the routing host feeds the input.
constexpr const char* kRoutingServiceName = "Routing host";

// The match is exact; another route name, or an empty one, reads as unsupported.
std::string inputText(const std::string& route)
{
    if (route == "MicrophoneBuiltIn")
        return "Input:Built-in microphone";
    if (route == "MicrophoneWired")
        return "Input:Headset jack";
    if (route == "USBAudio")
        return "Input:Digital Audio";
    return "Input:Unsupported";
}

// T is deduced from the member pointer, so one helper serves outlets of different widget types.
template <typename T>
void outlet(ClassRegistry& registry, const char* name, std::shared_ptr<T> SetupViewController::*member)
{
    registry.addOutlet("SetupViewController", name, member);
}

} // namespace

// These strings are what ties the layout to the members. A new control needs an outlet here and,
// if it acts on touch, an action below and a row in viewDidLoad's wiring table, with the same
// spelling in each place.
void SetupViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<SetupViewController>("SetupViewController", "ViewController");
    // The outlets are grouped by widget type because the elements of one braced list must share a
    // single type; a member of another type needs its own loop or call.
    for (const auto& [name, member] : {std::pair{"volumeInSlider", &SetupViewController::volumeInSlider},
                                       std::pair{"volumeOutSlider", &SetupViewController::volumeOutSlider}})
        outlet(registry, name, member);
    for (const auto& [name, member] : {std::pair{"volumeInLabel", &SetupViewController::volumeInLabel},
                                       std::pair{"volumeOutLabel", &SetupViewController::volumeOutLabel},
                                       std::pair{"whatMicConnected", &SetupViewController::whatMicConnected},
                                       std::pair{"systemInfoLabel", &SetupViewController::systemInfoLabel},
                                       std::pair{"debugLabel", &SetupViewController::debugLabel}})
        outlet(registry, name, member);
    for (const auto& [name, member] : {std::pair{"volumeInMeter", &SetupViewController::volumeInMeter},
                                       std::pair{"volumeOutMeter", &SetupViewController::volumeOutMeter},
                                       std::pair{"meterIn", &SetupViewController::meterIn},
                                       std::pair{"meterOutLeft", &SetupViewController::meterOutLeft},
                                       std::pair{"meterOutRight", &SetupViewController::meterOutRight}})
        outlet(registry, name, member);
    for (const auto& [name, member] : {std::pair{"lowLatencyButton", &SetupViewController::lowLatencyButton},
                                       std::pair{"ultraLowLatencyButton", &SetupViewController::ultraLowLatencyButton}})
        outlet(registry, name, member);
    for (const auto& [name, member] :
         {std::pair{"abnormalBuffersizeLabel", &SetupViewController::abnormalBuffersizeLabel},
          std::pair{"scrollContent", &SetupViewController::scrollContent}})
        outlet(registry, name, member);
    for (const auto& [name, member] : {std::pair{"noFeedback", &SetupViewController::noFeedback},
                                       std::pair{"firstChannelSwitch", &SetupViewController::firstChannelSwitch},
                                       std::pair{"secondChannelSwitch", &SetupViewController::secondChannelSwitch},
                                       std::pair{"builtInMic", &SetupViewController::builtInMic},
                                       std::pair{"playbackMonitoring", &SetupViewController::playbackMonitoring},
                                       std::pair{"recorderPreRoll", &SetupViewController::recorderPreRoll},
                                       std::pair{"autoSleep", &SetupViewController::autoSleep},
                                       std::pair{"backgroundAudio", &SetupViewController::backgroundAudio},
                                       std::pair{"retainSettings", &SetupViewController::retainSettings}})
        outlet(registry, name, member);
    outlet(registry, "scrollView", &SetupViewController::scrollView);
    outlet(registry, "ftpButton", &SetupViewController::ftpButton);
    outlet(registry, "scButton", &SetupViewController::scButton);
    using Handler = void (SetupViewController::*)(Control*);
    // The list names its pair type because a braced list of braced pairs gives the compiler
    // nothing to deduce from. The colon in onInputChannel: is part of the name, so the wiring must
    // spell it too.
    for (const auto& [selector, handler] : std::initializer_list<std::pair<const char*, Handler>>{
             {"onVolumeInTouched", &SetupViewController::onVolumeInTouched},
             {"onVolumeOutTouched", &SetupViewController::onVolumeOutTouched},
             {"onLowLatency", &SetupViewController::onLowLatency},
             {"onUltraLowLatency", &SetupViewController::onUltraLowLatency},
             {"onNoFeedback", &SetupViewController::onNoFeedback},
             {"onInputChannel:", &SetupViewController::onInputChannel},
             {"onBuiltInMic", &SetupViewController::onBuiltInMic},
             {"onPlaybackMonitoring", &SetupViewController::onPlaybackMonitoring},
             {"onRecorderPreRoll", &SetupViewController::onRecorderPreRoll},
             {"onAutoSleep", &SetupViewController::onAutoSleep},
             {"onRetainSettings", &SetupViewController::onRetainSettings},
             {"onBackgroundAudio", &SetupViewController::onBackgroundAudio},
             {"onFTPSettings", &SetupViewController::onFTPSettings},
             {"onSCSettings", &SetupViewController::onSCSettings},
             {"onDone", &SetupViewController::onDone}})
        registry.addAction<SetupViewController>("SetupViewController", selector, handler);
}

SetupViewController::SetupViewController(bool fourInch, bool tablet)
    : ViewController("Setup"), fourInch_(fourInch), tablet_(tablet)
{
    // The comma expression registers the widget classes first and this class second, then yields
    // true. As a function-local static it runs for the first page only.
    static const bool registered =
        (registerWidgetClasses(ClassRegistry::shared()), registerClass(ClassRegistry::shared()), true);
    (void)registered;
    navigationItem().title = kTitle;
}

// Wires the controls, then fills them from the current settings. The order matters in places: the
// sliders get their levels before applyVolumeLabels reads them.
void SetupViewController::viewDidLoad()
{
    // The controls' actions, wired here so the layout renders under any owner.
    const auto self = shared_from_this();
    // The rows hold the controls as their common base type. An outlet that the layout left out is
    // a null entry here and is skipped by the loop.
    const std::pair<std::shared_ptr<Control>, const char*> wiring[] = {{volumeInSlider, "onVolumeInTouched"},
                                                                       {volumeOutSlider, "onVolumeOutTouched"},
                                                                       {lowLatencyButton, "onLowLatency"},
                                                                       {ultraLowLatencyButton, "onUltraLowLatency"},
                                                                       {noFeedback, "onNoFeedback"},
                                                                       {firstChannelSwitch, "onInputChannel:"},
                                                                       {secondChannelSwitch, "onInputChannel:"},
                                                                       {builtInMic, "onBuiltInMic"},
                                                                       {playbackMonitoring, "onPlaybackMonitoring"},
                                                                       {recorderPreRoll, "onRecorderPreRoll"},
                                                                       {autoSleep, "onAutoSleep"},
                                                                       {retainSettings, "onRetainSettings"},
                                                                       {backgroundAudio, "onBackgroundAudio"},
                                                                       {ftpButton, "onFTPSettings"},
                                                                       {scButton, "onSCSettings"}};
    // The two sliders report each change of value, so the level follows the finger; the other
    // controls act when the finger lifts inside them.
    for (const auto& [control, selector] : wiring)
        if (control)
            control->addTarget(self, selector,
                               control == volumeInSlider || control == volumeOutSlider ? kValueChanged
                                                                                       : kTouchUpInside);
    // The item is set first and the bar refreshed after it, so a bar that is already showing picks
    // up the Done button. Outside a navigation controller there is no bar to refresh.
    navigationItem().rightBarButtonItem = BarButtonItem::make("Done", BarButtonStyle::Done, self, "onDone");
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController()))
        navigation->updateNavigationBar();
    // The live meters stay dark at silence; the position bars show their lowest segment.
    for (const auto& meter : {meterIn, meterOutLeft, meterOutRight})
        if (meter)
            meter->setShowsAtZero(false);

    // Only the visible height grows here; the content keeps its own size, which is set as the
    // scroll range further down.
    if (fourInch_ && scrollView) {
        Rect frame = scrollView->frame();
        frame.size.height += kFourInchGrowth;
        scrollView->setFrame(frame);
    }
    updateLatencyObjects();
    if (autoSleep)
        autoSleep->setValue(ISetupControls::shared().autoSleep() ? 1.0f : 0.0f);
    updatePreferredChannelButtons();
    if (backgroundAudio)
        backgroundAudio->setValue(IMainScreenEngine::shared().backgroundAudio() ? 1.0f : 0.0f);
    if (systemInfoLabel)
        systemInfoLabel->setText(VornProductInformation(BundleInfo::ForEdition()).displayVersion());
    updateNoFeedbackMode();

    for (const auto& [slider, level] : {std::pair{volumeInSlider, ISetupControls::shared().levelIn()},
                                        std::pair{volumeOutSlider, ISetupControls::shared().levelOut()}})
        if (slider) {
            slider->setValue(level);
            // A double tap returns the slider to its middle, which the label shows as 0: 0.5 * 30
            // - 15.
            slider->setDoubleTapSetsValue(0.5f);
        }
    // Reads the sliders, so it has to come after the loop that sets them.
    applyVolumeLabels();
    updateMicConnected();
    if (scrollView && scrollContent) {
        // The content is a separate outlet, joined to the scroll view here. Its own bounds become
        // the content size, so scrolling reaches exactly to its end.
        scrollView->addSubview(scrollContent);
        scrollView->setContentSize(scrollContent->bounds().size);
    }
    if (debugLabel) {
        // The longest text, a negative ten-digit int in brackets, takes 13 characters and the
        // terminator, so 24 bytes hold it.
        char text[24];
        std::snprintf(text, sizeof text, "[%d]", ISetupControls::shared().indexForSystemPlatform());
        debugLabel->setText(text);
    }
    if (retainSettings)
        retainSettings->setValue(ISetupControls::shared().retainSettings() ? 1.0f : 0.0f);
    if (builtInMic) {
        builtInMic->setValue(ISetupControls::shared().inputMonitorMode() ? 1.0f : 0.0f);
        // A machine with no built-in microphone shows the switch dimmed and out of reach, still
        // with the stored value.
        if (!ISetupControls::shared().machineHasBuiltInMic())
            enableDimmed(builtInMic.get(), false);
    }
    if (playbackMonitoring)
        playbackMonitoring->setValue(ISetupControls::shared().playbackMonitorMode() ? 1.0f : 0.0f);
    if (recorderPreRoll)
        recorderPreRoll->setValue(ISetupControls::shared().recordPreRollEnabled() ? 1.0f : 0.0f);
}

void SetupViewController::viewDidAppear(bool)
{
    // Repeats until viewDidDisappear stops it, so a hidden page does not poll the engine. The
    // callback holds a plain this and does not keep the page alive, so the timer must not outlast
    // it.
    idleTimer_.start(kMeterSeconds, true, [this] { idleUpdate(); });
}

void SetupViewController::viewDidDisappear(bool) { idleTimer_.stop(); }

void SetupViewController::idleUpdate()
{
    // The zeros are what the meters show if the engine leaves a value unwritten. One call fetches
    // all three levels, so they belong to the same reading.
    float in = 0, left = 0, right = 0;
    IMainScreenEngine::shared().readMeters(in, left, right);
    for (const auto& [meter, value] :
         {std::pair{meterIn, in}, std::pair{meterOutLeft, left}, std::pair{meterOutRight, right}})
        if (meter)
            meter->setValue(value);
}

void SetupViewController::scrollToTop()
{
    if (scrollView)
        scrollView->setContentOffset({0, 0}, false);
}

// Shows the sliders' positions, not the engine's levels, so it must run after each change of a
// slider. At 0.8 the label reads +9 and the position bar is set to 0.8.
void SetupViewController::applyVolumeLabels()
{
    const std::pair<std::shared_ptr<UXLevelCursor>, std::pair<std::shared_ptr<Label>, std::shared_ptr<UXLevel>>>
        rows[] = {{volumeInSlider, {volumeInLabel, volumeInMeter}},
                  {volumeOutSlider, {volumeOutLabel, volumeOutMeter}}};
    for (const auto& [slider, shown] : rows) {
        // The slider is the source for both widgets beside it; without it neither is touched,
        // while a missing label or bar does not stop the other.
        if (!slider)
            continue;
        if (shown.first)
            shown.first->setText(setupLevelLabel(slider->value()));
        if (shown.second)
            shown.second->setValue(slider->value());
    }
}

void SetupViewController::onVolumeInTouched(Control*)
{
    // The level is stored first and the text follows; both take the slider's value, so they agree.
    if (volumeInSlider)
        ISetupControls::shared().setLevelIn(volumeInSlider->value());
    applyVolumeLabels();
}

void SetupViewController::onVolumeOutTouched(Control*)
{
    if (volumeOutSlider)
        ISetupControls::shared().setLevelOut(volumeOutSlider->value());
    applyVolumeLabels();
}

// The two latency buttons work as an either-or pair. The touched one clears the other and stores
// the choice; its own value is not set here.
void SetupViewController::onLowLatency(Control*)
{
    if (ultraLowLatencyButton)
        ultraLowLatencyButton->setValue(0);
    ISetupControls::shared().setUltraLowBufferSize(false);
}

void SetupViewController::onUltraLowLatency(Control*)
{
    if (lowLatencyButton)
        lowLatencyButton->setValue(0);
    ISetupControls::shared().setUltraLowBufferSize(true);
}

// Puts both buttons in step with the stored choice, so exactly one is lit, and decides whether the
// choice can be changed now.
void SetupViewController::updateLatencyObjects()
{
    const bool ultraLow = ISetupControls::shared().ultraLowBufferSize();
    if (lowLatencyButton)
        lowLatencyButton->setValue(ultraLow ? 0.0f : 1.0f);
    if (ultraLowLatencyButton)
        ultraLowLatencyButton->setValue(ultraLow ? 1.0f : 0.0f);
    // The buffer size can be chosen only while it is the normal one and neither the routing host
    // nor inter-app audio is connected. If one of the three conditions fails, the buttons still
    // show the setting but take no touches, and the notice appears.
    const bool choosable = ISetupControls::shared().isRunningNormalBuffersize() &&
                           !IMainScreenEngine::shared().isAudiobusConnected() &&
                           !IMainScreenEngine::shared().isInterAppAudioConnected();
    for (const auto& button : {lowLatencyButton, ultraLowLatencyButton})
        if (button)
            button->setUserInteractionEnabled(choosable);
    if (abnormalBuffersizeLabel)
        abnormalBuffersizeLabel->setHidden(choosable);
}

void SetupViewController::onNoFeedback(Control*)
{
    // The mode is changed through one interface and read back through the other, so the button
    // shows what the engine reports. The callback runs last, once the new mode is in force, and is
    // optional.
    ISetupControls::shared().toggleNoFeedback();
    updateNoFeedbackMode();
    if (showWhatListening_)
        showWhatListening_();
}

void SetupViewController::updateNoFeedbackMode()
{
    if (!noFeedback)
        return;
    const int mode = IMainScreenEngine::shared().noFeedbackMode();
    // A mode outside 0 to 2 falls back to the last image: both -1 and 3 pick index 2, which keeps
    // the lookup inside the table.
    const Image image = UXImagesPool::shared().imageNamed(kNoFeedbackImages[mode >= 0 && mode <= 2 ? mode : 2]);
    // The same image serves both states, so the button does not change its picture while it is
    // held down.
    noFeedback->setImage(image, kStateNormal);
    noFeedback->setImage(image, kStateHighlighted);
    noFeedback->setValue(static_cast<float>(mode));
    // With a USB input route the button is dimmed and cannot be pressed, though its image still
    // shows the mode.
    enableDimmed(noFeedback.get(), IMainScreenEngine::shared().currentInputRoute() != "USBAudio");
}

void SetupViewController::onInputChannel(Control* sender)
{
    // Channels count from 0. A sender other than the first switch, null included, selects channel
    // 1.
    ISetupControls::shared().setPreferredInputChannel(sender == firstChannelSwitch.get() ? 0 : 1);
    // Both switches are redrawn from the setting, which lights the chosen one and clears the
    // other.
    updatePreferredChannelButtons();
}

void SetupViewController::updatePreferredChannelButtons()
{
    auto& e = ISetupControls::shared();
    const bool monitor = e.inputMonitorMode();
    // A choice makes sense only with two or more input channels and with monitor mode off.
    const bool enabled = !monitor && e.deviceInputChannels() > 1;
    const int channel = e.getPreferredInputChannel();
    for (const auto& [button, index] : {std::pair{firstChannelSwitch, 0}, std::pair{secondChannelSwitch, 1}}) {
        if (!button)
            continue;
        button->setEnabled(enabled);
        // Monitor mode darkens both switches. A one-channel device only disables them: with
        // channel 0 preferred, the first stays lit but cannot be pressed.
        button->setValue(!monitor && channel == index ? 1.0f : 0.0f);
    }
}

void SetupViewController::onBuiltInMic(Control*)
{
    // The mode is stored before the updates below, because both of them read it back.
    if (builtInMic)
        ISetupControls::shared().setInputMonitorMode(isOn(*builtInMic));
    updateMicConnected();
    updatePreferredChannelButtons();
}

// Like the pre-roll, sleep and retain handlers below, this stores the state the switch now has, so
// the switch must have changed before its action is sent.
void SetupViewController::onPlaybackMonitoring(Control*)
{
    if (playbackMonitoring)
        ISetupControls::shared().setPlaybackMonitorMode(isOn(*playbackMonitoring));
}

void SetupViewController::onRecorderPreRoll(Control*)
{
    if (recorderPreRoll)
        ISetupControls::shared().setRecordPreRollEnabled(isOn(*recorderPreRoll));
}

void SetupViewController::onAutoSleep(Control*)
{
    if (autoSleep)
        ISetupControls::shared().setAutoSleep(isOn(*autoSleep));
}

void SetupViewController::onRetainSettings(Control*)
{
    if (retainSettings)
        ISetupControls::shared().setRetainSettings(isOn(*retainSettings));
}

void SetupViewController::onBackgroundAudio(Control*)
{
    // From the engine's own value, whatever the switch showed.
    ISetupControls::shared().setBackgroundAudio(!IMainScreenEngine::shared().backgroundAudio());
    // Read back after the change, so the switch shows the engine's actual state even if the
    // request had no effect.
    if (backgroundAudio)
        backgroundAudio->setValue(IMainScreenEngine::shared().backgroundAudio() ? 1.0f : 0.0f);
}

void SetupViewController::onDone(Control*)
{
    // Closing is left to the callback; with none set, Done does nothing.
    if (onDone_)
        onDone_();
}

void SetupViewController::onFTPSettings(Control*)
{
    // Made on first use and then kept, so the services are asked for only when the screen is first
    // opened, and later openings show the same object.
    if (!mpFTPSettings) {
        auto& sharing = ISharingServices::shared();
        mpFTPSettings = std::make_shared<FTPSettingsViewController>(
            sharing.sharingAccounts(), sharing.reachabilityAlerts(), IAppServices::shared().alerts(),
            sharing.sharingNetSettings(), tablet_);
    }
    openAccountScreen(mpFTPSettings);
}

void SetupViewController::onSCSettings(Control*)
{
    // Kept after the first opening in the same way; this screen also needs the upload service's
    // manager.
    if (!mpSCSettings) {
        auto& sharing = ISharingServices::shared();
        mpSCSettings = std::make_shared<SCSettingsViewController>(
            sharing.sharingAccounts(), sharing.soundCloudManager(), sharing.reachabilityAlerts(),
            IAppServices::shared().alerts(), tablet_);
    }
    openAccountScreen(mpSCSettings);
}

// Shows the screen as a sheet on a tablet and as the next page of the navigation stack on a phone.
// On a phone without a navigation controller it does nothing.
void SetupViewController::openAccountScreen(const std::shared_ptr<ViewController>& screen)
{
    if (tablet_) {
        // The style is set before presenting, since it decides how the screen comes up. If
        // something is already presented, the request is dropped.
        screen->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
        if (!presentedViewController())
            presentViewController(screen, true);
        return;
    }
    // The push happens only while this page is on top, so a second tap cannot push the same kept
    // screen twice.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parentViewController());
        navigation && navigation->topViewController().get() == this)
        navigation->pushViewController(screen, true);
}

// The control must not be null; callers test the outlet first. Enabling also restores full
// opacity, so the last caller decides both the look and the touch state.
void SetupViewController::enableDimmed(UXButton* control, bool enabled)
{
    control->setEnabled(enabled);
    control->setUserInteractionEnabled(enabled);
    control->setAlpha(enabled ? 1.0f : kDimmedAlpha);
}

// Brings the input label and the switches that depend on the audio route up to date. It reads the
// current state on each call and may be repeated.
void SetupViewController::updateMicConnected()
{
    const bool routing = IMainScreenEngine::shared().isAudiobusConnected();
    // While the routing host is connected its name takes the place of the hardware route, whatever
    // that route is.
    if (whatMicConnected)
        whatMicConnected->setText(routing ? std::string("Input:") + kRoutingServiceName
                                          : inputText(IMainScreenEngine::shared().currentInputRoute()));
    // Background audio cannot be switched while the routing host is connected; the switch keeps
    // its value and is only dimmed.
    if (backgroundAudio)
        enableDimmed(backgroundAudio.get(), !routing);
    if (builtInMic) {
        // Monitoring needs the built-in microphone as input and headphones as output. A headset's
        // own microphone fails the test even with headphones in use. A connected routing host
        // rules it out too, unless its output port is connected; the other conditions then still
        // apply.
        const bool usable = !(routing && !ISetupControls::shared().isAudiobusOutputPortConnected()) &&
                            ISetupControls::shared().machineHasBuiltInMic() &&
                            IMainScreenEngine::shared().currentInputRoute() == "MicrophoneBuiltIn" &&
                            ISetupControls::shared().currentOutputRoute() == "Headphones";
        enableDimmed(builtInMic.get(), usable);
        // Only a usable switch is set from the stored mode; a dimmed one keeps the value it last
        // showed.
        if (usable)
            builtInMic->setValue(ISetupControls::shared().inputMonitorMode() ? 1.0f : 0.0f);
    }
    // The channel switches depend on monitor mode and on the device's channel count, so they are
    // refreshed along with the route.
    updatePreferredChannelButtons();
}
