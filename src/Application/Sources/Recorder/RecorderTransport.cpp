// The recorder's transport: play and stop, record with pre-roll and punch, rewind, the loop,
// the metronome and the tempo, and arming a track, which freezes the one it leaves.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/ISetupControls.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

IRecorderEngine& engine() { return IRecorderEngine::shared(); }
IStudioTransport& transport() { return IStudioTransport::shared(); }

// Valid indexes run from 0 to kTracks - 1, so the -1 that stands for no track is refused too.
bool validTrack(int track) { return track >= 0 && track < RecorderViewController::kTracks; }

} // namespace

// Anything but a stopped transport counts as playing. Without a studio the answer is false, so
// callers need no test of their own.
bool RecorderViewController::isPlaying() const
{
    auto* studio = multiTrax();
    return studio && !studio->IsTransportStopped();
}

bool RecorderViewController::isRecording() const
{
    auto* studio = multiTrax();
    return studio && studio->IsTransportRecording();
}

// Returns -1 when there is no studio; callers treat any negative value as no armed track.
int RecorderViewController::getArmedTrack() const
{
    auto* studio = multiTrax();
    return studio ? studio->GetArmedTrack() : -1;
}

bool RecorderViewController::checkDataForTrack(int track) const
{
    auto* studio = multiTrax();
    return studio && studio->TrackHasData(track);
}

// Looks for a track that is frozen and was edited since. An edited track that is not frozen does
// not count, as it has no freeze to renew.
bool RecorderViewController::anyTracksNeedFreeze() const
{
    auto* studio = multiTrax();
    if (!studio)
        return false;
    for (int track = 0; track < kTracks; ++track)
        if (studio->IsFreezed(track) && studio->WasEdited(track))
            return true;
    return false;
}

void RecorderViewController::freezeEditedTracks()
{
    if (auto* studio = multiTrax())
        studio->FreezeEditedTracks();
}

// ---- play, stop, record

void RecorderViewController::hitPlay()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    if (isPlaying()) {
        // hitRec disables the loop controls when recording is switched on; this stop ends the
        // recording, so they come back here.
        if (recordButton && recordButton->value() != 0)
            updateLoopControlsStatus(true);
        doStop();
        // The pre-roll is disarmed a little after the stop, not within it.
        delayed_.performAfterDelay(kDisarmPrerollSeconds, [this] { disarmRecordPreRoll(); });
        return;
    }
    // Kept before the loop jump below can move the position, so that hitRewind can return to where
    // this playback began.
    lastPlayPositionForRewind_ = studio->Position();
    // Outdated freezes are renewed before anything plays. This press then only starts that work:
    // both buttons fall back to off, and playback needs another press.
    if (anyTracksNeedFreeze()) {
        for (const auto& button : {playButton, recordButton})
            if (button)
                button->setValue(0);
        freezeEditedTracks();
        return;
    }
    if (studio->IsLoopActive())
        studio->SetPosition(studio->GetLoopStart());
    doPlay();
}

// The common start for play, record, rewind and preview. It leaves a running transport alone, so
// callers may use it without asking first.
void RecorderViewController::doPlay()
{
    auto* studio = multiTrax();
    if (!studio || isPlaying())
        return;
    // Re-arms the click at the start of playback.
    const int status = transport().getMetronomeActive();
    // Switching to 0 and back to the same mode is what restarts the click. Mode 2 is the visual
    // metronome, so only that mode restarts the animation as well.
    if (status != 0) {
        engine().setMetronomeActive(0);
        engine().setMetronomeActive(status);
        if (status == 2)
            restartVisualMetronome();
    }
    studio->TransportPlay();
    engine().refreshTransportPlaybackMode();
    refreshRecPlayDuration();
    tapesAnimate(true);
    updateButtons();
    engine().drumsPlayFromExternal();
    engine().setTransportTrigger(IRecorderEngine::kPlaybackTrigger, true);
}

// Also used with the transport already at rest, for example before a track is erased or a document
// is shown. Stopping playback ends a recording too, through doStopRecord.
void RecorderViewController::doStop()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    studio->TransportStop();
    engine().refreshTransportPlaybackMode();
    refreshRecPlayDuration();
    tapesAnimate(false);
    doStopRecord();
    updateButtons();
    engine().drumsStopFromExternal();
    engine().setTransportTrigger(IRecorderEngine::kPlaybackTrigger, false);
}

// The record trigger is cleared outside the test, so it goes off even when the studio had already
// left recording by itself.
void RecorderViewController::doStopRecord()
{
    auto* studio = multiTrax();
    if (studio && studio->IsTransportRecording()) {
        studio->TransportRecordStop();
        engine().refreshTransportPlaybackMode();
        updateButtons();
    }
    engine().setTransportTrigger(IRecorderEngine::kRecordTrigger, false);
}

void RecorderViewController::disarmRecordPreRoll()
{
    if (auto* studio = multiTrax())
        studio->ArmRecordPreroll(0);
}

// Preview goes through hitRewind first, so it starts from the rewind point or the loop start and
// not from wherever the cursor stands.
void RecorderViewController::togglePlayForPreview()
{
    if (isPlaying()) {
        doStop();
        return;
    }
    hitRewind();
    doPlay();
}

// One button, four cases, chosen by the transport's state: playing and recording punches out,
// playing alone punches in, recording without playback withdraws the recording, and neither starts
// a new take.
void RecorderViewController::hitRec()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Loop editing is locked while the record button is on. The button already has its new value
    // when this runs.
    updateLoopControlsStatus(!recordButton || recordButton->value() == 0);
    // Both states are read once, before any call below changes them.
    const bool playing = isPlaying(), recording = isRecording();
    if (playing && recording) {
        // Punch out.
        doStopRecord();
        delayed_.performAfterDelay(kDisarmPrerollSeconds, [this] { disarmRecordPreRoll(); });
        return;
    }
    if (playing) {
        // Punch in, compensating the latency the input has now.
        if (studio->GetArmedTrack() < 0) {
            // Nothing can be recorded without an armed track, so the buttons are redrawn from the
            // real state and the press has no other effect.
            updateButtons();
            return;
        }
        // Measured at each punch in and handed over before recording starts, so the take begins
        // with the current value.
        studio->SetRecordLatencySamples(engine().getRecordingLatencySamples());
        studio->TransportRecordStart();
        engine().refreshTransportPlaybackMode();
        updateButtons();
        engine().setTransportTrigger(IRecorderEngine::kRecordTrigger, true);
        return;
    }
    // The studio is set to record but the transport stands still, so there is no playback to stop.
    if (recording) {
        studio->TransportRecordStop();
        engine().setTransportTrigger(IRecorderEngine::kRecordTrigger, false);
        updateButtons();
        return;
    }
    // The same rule as in hitPlay: outdated freezes are renewed first, and the take needs another
    // press.
    if (anyTracksNeedFreeze()) {
        for (const auto& button : {playButton, recordButton})
            if (button)
                button->setValue(0);
        freezeEditedTracks();
        return;
    }
    if (studio->GetArmedTrack() < 0) {
        updateButtons();
        return;
    }
    studio->TransportRecordStart();
    // Clears a pre-roll left from an earlier take; it is armed again below only if the setting
    // asks for it.
    disarmRecordPreRoll();
    // Remembered from before the start, because the choice of a click for the pre-roll depends on
    // whether the metronome was off at this moment.
    const int metronomeBefore = transport().getMetronomeActive();
    const bool preRoll = ISetupControls::shared().recordPreRollEnabled();
    if (preRoll) {
        // The rounding call takes an int, so a longer position is held at INT32_MAX instead of
        // wrapping to a negative number.
        const int position = static_cast<int>(std::min<int64_t>(studio->Position(), INT32_MAX));
        // The take starts on a beat, so that a pre-roll counted in whole beats lines up with it.
        studio->SetPosition(engine().drumsFramePositionRoundToBeat(position));
        studio->ArmRecordPreroll(engine().drumsFramesForBeats(kPrerollBeats));
    }
    studio->TransportRecordStart();
    engine().refreshTransportPlaybackMode();
    doPlay();
    updateButtons();
    // With the metronome off, a click is switched on for the pre-roll alone. If it was already on,
    // it keeps its own mode.
    if (preRoll && metronomeBefore == 0)
        engine().setMetronomeActiveDuringPreroll();
    engine().setTransportTrigger(IRecorderEngine::kRecordTrigger, true);
}

// ---- rewind

void RecorderViewController::hitRewind()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Only a running recording is interrupted. Plain playback jumps without stopping, while a
    // recording ends here and goes on below as playback, since doPlay does not start recording.
    const bool resume = isPlaying() && isRecording();
    if (resume)
        doStop();
    if (rewindButton)
        rewindButton->setValue(1);
    // The button is lit briefly and put out by hitRewindEnd, as the rewind itself takes no time.
    delayed_.performAfterDelay(kRewindShownSeconds, [this] { hitRewindEnd(); });
    // With a loop, rewind goes to its start. Otherwise it goes to where playback last began, or to
    // zero if the position is less than a quarter second past that point or before it. With the
    // mark at 10 s and the position at 12 s, 10.25 is below 12, so the first press goes to 10 s; a
    // second press there finds 10.25 above 10 and goes to 0.
    if (studio->IsLoopActive())
        lastPlayPositionForRewind_ = studio->GetLoopStart();
    else if (static_cast<double>(lastPlayPositionForRewind_) + 0.25 * kSampleRate >=
             static_cast<double>(studio->Position()))
        lastPlayPositionForRewind_ = 0;
    studio->SetPosition(static_cast<int>(std::clamp<int64_t>(lastPlayPositionForRewind_, 0, INT32_MAX)));
    // Redrawn here because playTick moves the cursor and the time only while the transport plays.
    setCursorsValue(playFramesToDisplay(studio->Position()));
    updateTimeCursor();
    updateTimeLabel();
    // The cursor holds a fraction of the whole length and the tape wants seconds: 0.5 of 240 s
    // gives 120 s.
    tapesSetPosition((timeCursor ? timeCursor->value() : 0.0f) * playbackTotalSeconds_);
    if (resume)
        doPlay();
    if (metronomeIsAnimating())
        restartVisualMetronome();
}

void RecorderViewController::hitRewindEnd()
{
    if (rewindButton)
        rewindButton->setValue(0);
}

// ---- loop

void RecorderViewController::checkMarkersSet()
{
    // Sends both markers as they stand, without testing them. Every change of loopStart_ or
    // loopEnd_ from the loop buttons has to be followed by this call to reach the studio.
    if (auto* studio = multiTrax())
        studio->SetLoopPoints(loopStart_, loopEnd_);
}

void RecorderViewController::hitLoop()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    const bool on = mpLoopButton && mpLoopButton->value() == 1;
    // The markers go to the studio before the loop is switched, so that it starts with the current
    // ones.
    checkMarkersSet();
    studio->SetLoopActive(on);
    // Looping and recording exclude each other: an active loop disables the record button, and
    // hitRec disables the loop controls.
    updateRecControlsStatus(!on);
    engine().drumsLoopUpdatedFromExternal();
    // Asks the studio instead of trusting the button, so the position jumps only if the loop
    // really is active.
    if (studio->IsLoopActive())
        studio->SetPosition(studio->GetLoopStart());
}

void RecorderViewController::hitLoopIn()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    const int p =
        engine().drumsFramePositionRoundToBeat(static_cast<int>(std::min<int64_t>(studio->Position(), INT32_MAX)));
    // An in point equal to the out point would give a loop of no length, so the press is ignored
    // and the old marker stays.
    if (p == loopEnd_)
        return;
    loopStart_ = p;
    checkMarkersSet();
    engine().drumsLoopUpdatedFromExternal();
}

void RecorderViewController::hitLoopOut()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    const int p =
        engine().drumsFramePositionRoundToBeat(static_cast<int>(std::min<int64_t>(studio->Position(), INT32_MAX)));
    // As with the in point, a loop of no length is refused.
    if (p == loopStart_)
        return;
    loopEnd_ = p;
    checkMarkersSet();
    engine().drumsLoopUpdatedFromExternal();
    // A new out point sends an active loop back to its start, whereas a new in point leaves the
    // position alone.
    if (studio->IsLoopActive())
        studio->SetPosition(studio->GetLoopStart());
}

void RecorderViewController::updateLoopButtons()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    if (mpLoopButton)
        mpLoopButton->setValue(studio->IsLoopActive() ? 1.0f : 0.0f);
    // Here the studio is the source and the members follow it, the reverse of the in and out
    // buttons.
    loopStart_ = studio->GetLoopStart();
    loopEnd_ = studio->GetLoopEnd();
    checkMarkersSet();
}

// Locks the loop buttons and dims them to match; a control the layout does not have is passed
// over.
void RecorderViewController::updateLoopControlsStatus(bool enabled)
{
    for (const auto& control : std::initializer_list<std::shared_ptr<UXButton>>{mpLoopButton, mpLoopInButton,
                                                                                mpLoopOutButton, loopPopoverButton})
        if (control) {
            control->setEnabled(enabled);
            control->setAlpha(enabled ? 1.0f : kDisabledAlpha);
        }
}

void RecorderViewController::updateRecControlsStatus(bool enabled)
{
    if (!recordButton)
        return;
    recordButton->setEnabled(enabled);
    recordButton->setAlpha(enabled ? 1.0f : kDisabledAlpha);
}

// ---- metronome

void RecorderViewController::hitMetro()
{
    // The tools panel no longer owns the metronome; this also switches it off.
    transport().setMetronomeActiveFromTools(false);
    // The same counter feeds the visual metronome, so it is reset only while the transport stands
    // still.
    if (!isPlaying())
        engine().resetmAbsoluteFrameCounter();
    // A tap chooses between 0, off, and 1, the plain click. It also ends mode 2, so the animation
    // is hidden whichever way the button goes.
    engine().setMetronomeActive(metronomeButton && metronomeButton->value() != 0 ? 1 : 0);
    handleMetronomeAnimation(false);
    updateMetronomeButton();
}

// A long press selects mode 2, the visual metronome. The button then shows as off, because
// updateMetronomeButton lights it for mode 1 alone.
void RecorderViewController::metronomeLongPress()
{
    engine().setMetronomeActive(2);
    handleMetronomeAnimation(true);
    updateMetronomeButton();
}

void RecorderViewController::handleMetronomeAnimation(bool on) { visualMetronome_.show(on); }

bool RecorderViewController::metronomeIsAnimating() const { return visualMetronome_.isAnimating(); }

void RecorderViewController::restartVisualMetronome() { visualMetronome_.restart(); }

void RecorderViewController::syncMetronomeAnimation() { visualMetronome_.sync(); }

void RecorderViewController::updateMetronomeButton()
{
    if (metronomeButton)
        metronomeButton->setValue(transport().getMetronomeActive() == 1 ? 1.0f : 0.0f);
}

// ---- tempo

void RecorderViewController::hitBPM()
{
    // A tap that gives no tempo yet leaves the current one as it is.
    if (!tapper_.Tap())
        return;
    transport().setBpm(tapper_.CurrentBPM());
    if (metronomeIsAnimating())
        restartVisualMetronome();
    updateBPMLabel();
}

void RecorderViewController::openBpmPicker()
{
    // Made on first use and kept, so later openings reuse the same picker.
    if (!bpmPicker)
        bpmPicker = std::make_shared<BpmPickerViewController>();
    bpmPicker->setDelegate(std::static_pointer_cast<BpmPickerDelegate>(self()));
    auto picker = bpmPicker->view();
    const auto main = mainViewController();
    // The phone lays the picker over the main view. The tablet, or a phone without a main view,
    // uses the recorder's own view, with the picker's bottom edge at 675: 416 plus its height of
    // 259.
    if (!tablet_ && main && main->view()) {
        picker->setFrame(fourInch_ ? Platform::UI::Rect(0, 0, 320, 568) : Platform::UI::Rect(0, -88, 320, 480));
        main->view()->addSubview(picker);
    } else {
        // Over the tempo button, where the tablet's popover stood.
        picker->setFrame({503, 675 - 259, 320, 259});
        view()->addSubview(picker);
    }
    // The picker is reused and the tempo may have changed by tapping since it was last open, so
    // its value is read again.
    bpmPicker->refreshBpmValue();
}

// Choosing a tempo also closes the picker and releases the tempo button.
void RecorderViewController::didSelectBPM(float bpm)
{
    transport().setBpm(bpm);
    if (metronomeIsAnimating())
        restartVisualMetronome();
    updateBPMLabel();
    if (mpBPMButton)
        mpBPMButton->setValue(0);
    // Asking whether the view is loaded first avoids loading it merely to remove it.
    if (bpmPicker && bpmPicker->isViewLoaded())
        bpmPicker->view()->removeFromSuperview();
}

void RecorderViewController::updateBPMLabel()
{
    if (!mpBPMLabel)
        return;
    char text[32];
    // Always one decimal, so a tempo of 120 reads "120.0".
    std::snprintf(text, sizeof text, "%1.1f", static_cast<double>(transport().getBpm()));
    mpBPMLabel->setText(text);
}

// ---- arming and freeze

void RecorderViewController::trackRecArmHit(Platform::UI::Control* sender)
{
    auto* studio = multiTrax();
    if (!studio || !sender)
        return;
    // The control's tag carries the track index; it is checked below before use.
    const int track = sender->tag();
    auto* button = dynamic_cast<UXButton*>(sender);
    const int armed = studio->GetArmedTrack();
    if (!validTrack(track) || isPlaying() || isRecording()) {
        // The arming does not change while the transport runs: the phone's switch shows it.
        if (!tablet_ && button)
            button->setValue(track == armed ? 1.0f : 0.0f);
        return;
    }
    // The tap has already flipped the phone's switch, so it is put back to on.
    if (track == armed) {
        // A track cannot be disarmed from the screen.
        if (!tablet_ && button)
            button->setValue(1);
        return;
    }
    // With no track armed there is nothing to freeze and the new one is armed at once. Otherwise
    // the change goes through startTrackFreeze, which may finish later.
    if (armed < 0)
        studio->SetArm(track, true);
    else
        startTrackFreeze(armed, track);
    updateButtons();
    refreshRecPlayDuration();
}

// Hands the arming from one track to the next. A track without data is switched at once; one with
// data is rendered first, and the switch is completed in multiTraxBounceDone or undone in
// multiTraxBounceError. The caller must have made sure that a studio exists.
void RecorderViewController::startTrackFreeze(int armed, int next)
{
    auto* studio = multiTrax();
    doStop();
    // The track being left has its preset saved before another one is loaded over the live
    // settings.
    studio->SavePresetXmlForTrack(armed);
    if (!studio->TrackHasData(armed)) {
        studio->SetArm(next, true);
        studio->LoadPresetXmlForTrack(next);
        if (host_)
            host_->presetRecalled();
        updateButtons();
        return;
    }
    // The controls stay locked until finishFreezeUi, which both outcomes of the render reach.
    if (host_)
        host_->disableGuiForBounce(true);
    // A freezingTrack_ of 0 or more marks a freeze in progress. The two effect flags are noted
    // now, because the render switches effects on and the end of it has to restore them.
    freezingTrack_ = armed;
    freezingTrackHasFx_ = studio->IsFx(armed);
    nextArmedTrack_ = next;
    nextArmedTrackHasFx_ = studio->IsFx(next);
    // Reports must come to this screen, whichever listener was set before; without them the freeze
    // would never be completed.
    studio->SetDelegate(&events_);
    studio->SetFx(armed, true);
    // A render that cannot start reports nothing: it ends here as a failed one.
    if (!studio->StartFreeze(armed))
        multiTraxBounceError();
}

// The last step of a freeze, successful or not: it unlocks the controls and redraws what the
// studio may have changed.
void RecorderViewController::finishFreezeUi()
{
    if (host_)
        host_->disableGuiForBounce(false);
    if (host_)
        host_->presetRecalled();
    updateButtons();
    if (auto* studio = multiTrax())
        setCursorsValue(playFramesToDisplay(studio->Position()));
    updateTimeCursor();
    updateTimeLabel();
}

void RecorderViewController::multiTraxBounceDone()
{
    auto* studio = multiTrax();
    // Without a freeze of our own in progress, the report belongs to some other bounce and is
    // ignored here.
    if (!studio || freezingTrack_ < 0)
        return;
    // Both members are cleared as they are read, so a repeated report stops at the test above.
    // Leaving track 2 for track 5 gives frozen 2 and next 5, with -1 left in both members.
    const int frozen = std::exchange(freezingTrack_, -1), next = std::exchange(nextArmedTrack_, -1);
    studio->FinishFreeze(frozen);
    studio->SetFx(frozen, freezingTrackHasFx_);
    // The incoming track gives up its freeze before it is armed, then gets its effect state and
    // preset back.
    studio->Unfreeze(next);
    studio->SetArm(next, true);
    studio->SetFx(next, nextArmedTrackHasFx_);
    studio->LoadPresetXmlForTrack(next);
    finishFreezeUi();
    studio->SetBounceMode(false, false);
    studio->ReturnToRealtime();
}

void RecorderViewController::multiTraxBounceError()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    // Bounce mode is left even when the failed render was not a freeze; only the recovery below
    // needs one in progress.
    studio->SetBounceMode(false, false);
    if (freezingTrack_ < 0)
        return;
    // The track that was to be frozen stays armed with its rig live, as it was; its old
    // freeze file and clip stay, the studio never installs a failed render.
    const int frozen = std::exchange(freezingTrack_, -1);
    nextArmedTrack_ = -1;
    studio->ReturnToRealtime();
    studio->SetFx(frozen, freezingTrackHasFx_);
    studio->SetArm(frozen, true);
    studio->LoadPresetXmlForTrack(frozen);
    finishFreezeUi();
    IAppServices::shared().alerts().showWithMessage(kFreezeFailed);
}
