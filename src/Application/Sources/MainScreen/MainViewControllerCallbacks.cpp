// The engine's callbacks: the route prompts, tilt, buffer-size and inter-app changes,
// MIDI learn, the global controls, program changes and refreshes.

#include "Application/Sources/MainScreen/MainViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"

#include <cctype>

using namespace Platform::UI;

namespace {

// The values are the setting indexes that onMidiGuiSettingParameter() receives, carried unchanged
// through the mailbox and the latches to performGlobalControl(): 2 is the tuner, 8 the board mode.
// Reordering or inserting an entry re-routes every control after it.
enum GlobalControlIndex {
    kPresetUp,
    kPresetDown,
    kTuner,
    kPlay,
    kRecord,
    kRewind,
    kBankUp,
    kBankDown,
    kBoardMode,
};

} // namespace

void MainViewController::KelvoAudioRouteChanged()
{
    // This runs ahead of the null check on setup, so the headphones state is recorded even at the
    // first read.
    audioHardwareHeadphonesStatus(IMainScreenEngine::shared().currentInputRoute() == kHeadphonesRoute);
    // The first read comes before the panels exist.
    if (setup) {
        setup->updateNoFeedbackMode();
        setup->updateMicConnected();
    }
}

// Harmless with no timer waiting. The handle is dropped as well, so a later call can't cancel the
// same timer twice.
void MainViewController::cancelRouteTimer()
{
    if (routeTimer_)
        Platform::RunLoop::main().cancel(*routeTimer_);
    routeTimer_.reset();
}

// Only the step from unplugged to plugged starts the prompt: cover, timer, routeChangeDelayed(),
// the questions, and routeChangeCanProceed() to lift the cover. Unplugging takes all of this back
// at once.
void MainViewController::audioHardwareHeadphonesStatus(bool plugged)
{
    const bool changed = plugged != currentHeadphonesPluggedStatus_;
    if (changed && plugged) {
        // A headset with a microphone may howl through the speaker: the screen stays blocked
        // and the input muted until the user says what they listen on.
        currentHeadphonesPluggedStatus_ = true;
        // Without the views only the covering is skipped; the timer below is still set.
        if (audioRouteActivity) {
            audioRouteActivity->setHidden(false);
            audioRouteActivity->startAnimating();
            allDisableCover->setHidden(false);
            // The spinner goes to the front of the cover's parent, otherwise the cover could hide
            // it.
            if (auto parent = allDisableCover->superview())
                parent->bringSubviewToFront(audioRouteActivity);
        }
        // Plugging in again within the delay restarts it, so one prompt follows and not two.
        cancelRouteTimer();
        routeTimer_ = Platform::RunLoop::main().schedule(
            kRoutePromptDelaySeconds, 0,
            [this] {
                // The fired timer forgets its handle first, so the cancelRouteTimer() in
                // routeChangeDelayed() finds nothing to cancel.
                routeTimer_.reset();
                routeChangeDelayed();
            },
            this);
        // Leaving here skips the hardwareUnmute() below; on this path routeChangeCanProceed() does
        // it.
        return;
    }
    if (!plugged) {
        currentHeadphonesPluggedStatus_ = false;
        cancelRouteTimer();
        if (audioRouteActivity) {
            audioRouteActivity->stopAnimating();
            audioRouteActivity->setHidden(true);
            allDisableCover->setHidden(true);
        }
    }
    IMainScreenEngine::shared().hardwareUnmute();
}

void MainViewController::routeChangeDelayed()
{
    cancelRouteTimer();
    // One question at a time. If the headset is plugged in again while an alert is open, the
    // answer to that alert lifts the cover for both.
    if (audioRoutePendingUserChoice_)
        return;
    audioRoutePendingUserChoice_ = true;
    if (!showWhatListeningOnAlert())
        routeChangeCanProceed();
}

// Returns whether the question was put. On false no answer will ever come, so the caller must go
// on by itself. It is skipped when the user has turned it off, when the headphones are already out
// again, or when the no-feedback mode is not 2; the two answers set it to 1 and 0.
bool MainViewController::showWhatListeningOnAlert()
{
    if (IAppServices::shared().userDefaults().BoolForKey(kSkipBootAlertKey) || !currentHeadphonesPluggedStatus_ ||
        IMainScreenEngine::shared().noFeedbackMode() != 2)
        return false;
    // The alert may outlive this screen, so its buttons hold a weak pointer and do nothing once
    // the screen is gone.
    const std::weak_ptr<MainViewController> weak = self();
    auto call = [weak](void (MainViewController::*method)()) -> UXDeferredAlert::Action {
        return [weak, method] {
            if (auto live = weak.lock())
                ((*live).*method)();
        };
    };
    IAppServices::shared().alerts().showWithTitle(
        "", "Are you listening to Tonewell on:", {"Headphones", call(&MainViewController::selectedHeadphones)},
        {{"Speakers", call(&MainViewController::selectedSpeakers)}});
    return true;
}

// The cover stays up through this second alert: only its OK reaches didShowInputWarning(). The
// speakers answer has no warning to confirm and goes there directly.
void MainViewController::selectedHeadphones()
{
    IMainScreenEngine::shared().setNoFeedbackMode(1, true);
    setup->updateNoFeedbackMode();
    const std::weak_ptr<MainViewController> weak = self();
    IAppServices::shared().alerts().showWithTitle(
        "WARNING!",
        "Lower the volume now if you're listening to Tonewell using Kelvo or Headphones that include a microphone.",
        {"OK", [weak] {
             if (auto live = weak.lock())
                 live->didShowInputWarning();
         }});
}

void MainViewController::selectedSpeakers()
{
    IMainScreenEngine::shared().setNoFeedbackMode(0, true);
    setup->updateNoFeedbackMode();
    didShowInputWarning();
}

// The screen is released before the last question, so sound doesn't wait for that answer. "No"
// sets the key that showWhatListeningOnAlert() tests first; "Yes" stores nothing.
void MainViewController::didShowInputWarning()
{
    routeChangeCanProceed();
    IAppServices::shared().alerts().showWithTitle(
        "", "Continue showing this message each time a device is connected?",
        {"No", [] { IAppServices::shared().userDefaults().SetBool(kSkipBootAlertKey, true); }}, {{"Yes", {}}});
}

// The common end of the prompt, asked or skipped. Clearing the pending flag lets the next plug-in
// ask again.
void MainViewController::routeChangeCanProceed()
{
    audioRoutePendingUserChoice_ = false;
    IMainScreenEngine::shared().hardwareUnmute();
    if (audioRouteActivity) {
        audioRouteActivity->stopAnimating();
        audioRouteActivity->setHidden(true);
        allDisableCover->setHidden(true);
    }
}

void MainViewController::KelvoTiltChanged(float tilt)
{
    for (StompViewController* unit : {stomp0.get(), stomp1.get(), stomp2.get(), stomp3.get()})
        if (unit)
            unit->tiltChanged(tilt);
}

// Capitalises the first letter after white space and lowers the rest: "DELUXE pack" becomes
// "Deluxe Pack". Other separators don't start a word, so "a-b" becomes "A-b".
std::string MainViewController::getTitleForProductCode(const std::string& productCode)
{
    std::string title = productCode;
    bool wordStart = true;
    for (char& c : title) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = std::isspace(u) != 0;
    }
    return title;
}

void MainViewController::loadPresetFailedWithError(const std::string& error)
{
    IAppServices::shared().alerts().showWithTitle("Load Preset Failed", error);
}

void MainViewController::buffersizeChangeDetected() { setup->buffersizeChangeDetected(); }

// May be called from any thread. Views are touched on the main one only, so elsewhere the work is
// posted, with a weak pointer in case the screen goes before it runs.
void MainViewController::onInterAppAudioConnectionChanged()
{
    auto& loop = Platform::RunLoop::main();
    if (!loop.isMainThread()) {
        const std::weak_ptr<MainViewController> weak = self();
        loop.postFromAnyThread([weak] {
            if (auto live = weak.lock())
                live->applyInterAppAudioDimming();
        });
        return;
    }
    applyInterAppAudioDimming();
}

void MainViewController::applyInterAppAudioDimming()
{
    if (!isViewLoaded())
        return;
    // Audiobus being connected as well cancels the dimming, though refusedDuringInterApp() looks
    // at the inter-app connection alone.
    const bool dim =
        IMainScreenEngine::shared().isInterAppAudioConnected() && !IMainScreenEngine::shared().isAudiobusConnected();
    const float alpha = dim ? kInterAppDimmedAlpha : 1.0f;
    if (tablet_) {
        for (const auto& button : {showRecorderButton, showStudioButton, drumsOpenButton, playerOpenButton})
            button->setAlpha(alpha);
        return;
    }
    for (int section : {kRecorderPage, kStudioPage, kDrumsPage, kSongPage}) {
        // Editions without the studio or the drums have no such item to dim.
        if ((section == kStudioPage && !studio_) || (section == kDrumsPage && !drums_))
            continue;
        const int position = mainSelector_->unmapIndex(section);
        const auto& items = mainSelector_->items();
        // The position is checked before it indexes the items, and an item may have no image.
        if (position >= 0 && position < static_cast<int>(items.size()) &&
            items[static_cast<std::size_t>(position)]->theImage)
            items[static_cast<std::size_t>(position)]->theImage->setAlpha(alpha);
    }
    // A phone already on a section that has just become unavailable is moved to the amp. The test
    // needs the song, drums, recorder and studio constants to stay between kSongPage and
    // kStudioPage.
    const int shown = selectedPhoneSection();
    if (dim && shown >= kSongPage && shown <= kStudioPage)
        selectPhoneAmpPage();
}

void MainViewController::updateGUIForCNFXBypass()
{
    amp->engineStompAmpToControl();
    masterFx->loadCurrentParams();
}

void MainViewController::onMidiGuiLearnStarted()
{
    // A second start while learning keeps the overlay that is up.
    if (midiLiveAssociation_)
        return;
    auto overlay = std::make_shared<MidiLiveAssociation>(tablet_);
    // This member is what keeps the overlay alive, so closing it is also what allows the next
    // learn to start.
    overlay->setOnClose([this] { midiLiveAssociation_.reset(); });
    midiLiveAssociation_ = overlay;
    auto root = view();
    const Rect bounds = root->bounds();
    auto place = [&](const View::Ptr& in) {
        auto overlayView = overlay->view();
        in->addSubview(overlayView);
        overlayView->setFrame(bounds);
        if (tablet_)
            overlayView->setCenter(Point{in->bounds().midX(), in->bounds().midY()});
    };
    // A phone has one place for the overlay. On a tablet, learning a live control covers the main
    // screen, while learning a setting covers the browser it was started from.
    if (!tablet_ || IExternalControl::shared().midiLearnActive())
        place(root);
    else if (IExternalControl::shared().midiSettingLearnActive())
        place(externalControlBrowser->view());
}

void MainViewController::onMidiGuiLearnSuccess()
{
    // Closing the overlay lets go of it: hold it until the call returns.
    if (const auto overlay = midiLiveAssociation_)
        overlay->hideTimed();
    Platform::RunLoop::main().performAfter(kLearnCompleteDelaySeconds, this, 1,
                                           [this] { delayedSettingLearnComplete(); });
}

// The learn is completed before observers are told, so they find it finished.
void MainViewController::delayedSettingLearnComplete()
{
    IExternalControl::shared().midiSettingLearnComplete();
    IAppServices::shared().notifications().Post(kLearnCompleteNotification, this);
}

// Runs on kCloseLearnNotification, which setupMIDIValues() subscribes to. Only a tablet's setting
// learn is cancelled. The local copy keeps the overlay alive if onCancel() closes it and resets
// the member.
void MainViewController::closeMidiLiveAssociation()
{
    if (const auto overlay = midiLiveAssociation_;
        tablet_ && IExternalControl::shared().midiSettingLearnActive() && overlay)
        overlay->onCancel();
}

void MainViewController::onMidiGuiSectionParameterChanged(int section, int parameter)
{
    // A section without a unit on this screen gives null and the change is dropped.
    if (UnitViewController* unit = unitForEngineSection(section))
        unit->onMidiGuiParameterChanged(parameter);
}

void MainViewController::onMidiGuiSectionParameterAutomated(int section, int parameter)
{
    if (UnitViewController* unit = unitForEngineSection(section))
        unit->onMidiGuiParameterAutomated(parameter);
}

void MainViewController::onMidiProgramChange(int program)
{
    presets->onMidiProgramChange(program);
    IAppServices::shared().notifications().Post(kProgramChangeNotification, this);
}

void MainViewController::setupMIDIValues()
{
    mpMidiButton->setValue(0);
    latches_.reset();
    closeLearnObserver_ = IAppServices::shared().notifications().AddObserver(
        kCloseLearnNotification, [this](const auto&) { closeMidiLiveAssociation(); });
}

// First half of the path: the control is queued and the main side woken. drainGlobalControls()
// later takes it out and acts on it.
void MainViewController::onMidiGuiSettingParameter(int setting, float value)
{
    // The render thread: nothing here allocates, locks or waits. A full mailbox drops the
    // control, as the controller's own queue would.
    if (globalControls_.push({setting, value}) && globalControlsWake_)
        globalControlsWake_->wake();
}

void MainViewController::drainGlobalControls()
{
    globalControls_.drain([this](const GlobalControl& control) { handleGlobalControl(control.index, control.value); });
}

void MainViewController::handleGlobalControl(int index, float value)
{
    // The range is checked before the latches are asked, so they never see an index beyond their
    // count. While bounce-locked, controls are discarded, not kept for later.
    if (bounceLocked_ || index < 0 || index >= GlobalControlLatches::kCount)
        return;
    // The latch decides from the value whether this message counts as a press; the action itself
    // takes no value.
    if (latches_.shouldAct(index, value))
        performGlobalControl(index);
}

void MainViewController::performGlobalControl(int index)
{
    switch (index) {
    case kPresetUp: presets->onMidiNextPreset(); break;
    case kPresetDown: presets->onMidiPreviousPreset(); break;
    case kTuner: tools->tunerRemoteTrigger(); break;
    case kPlay:
        // Play, record and rewind go to the studio's transport where there is one, otherwise to
        // the recorder.
        if (studio_ && timeLineBottomBar)
            timeLineBottomBar->hitPlay();
        else
            recorder->hitPlay();
        break;
    case kRecord:
        if (studio_ && timeLineBottomBar)
            timeLineBottomBar->hitRec();
        else
            recorder->hitRec();
        break;
    case kRewind:
        // Rewinding under a take would cut it; the press still counts.
        if (recorder->isRecording())
            break;
        if (studio_ && timeLineBottomBar)
            timeLineBottomBar->hitRewind();
        else
            recorder->hitRewind();
        break;
    case kBankUp: IExternalControl::shared().handleMidiBankPrevious(); break;
    case kBankDown: IExternalControl::shared().handleMidiBankNext(); break;
    case kBoardMode: IExternalControl::shared().handleBoardSwitchMode(); break;
    default: break;
    }
}
