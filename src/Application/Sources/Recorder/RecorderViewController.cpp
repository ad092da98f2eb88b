// The recorder's core: creation, attachment, visibility, the two ticks, the time display and
// cursor, and the project documents.

#include "Application/Sources/Recorder/RecorderViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IMainScreenEngine.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/MasterFx/MasterFxViewController.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "MTK/Nxux/NXStringHelpers.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Folders/Folders.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

// The visual metronome gets functions instead of values, so it reads the tempo and frame counter
// afresh at each use. The event adapter holds a plain pointer to this object, which the destructor
// has to clear.
RecorderViewController::RecorderViewController(Setup setup)
    : tablet_(setup.tablet), fourInch_(setup.fourInch), host_(setup.host), events_(this),
      visualMetronome_([] { return IStudioTransport::shared().getBpm(); },
                       [] { return IRecorderEngine::shared().getAbsoluteFrameCounter(); })
{
    // The comma expression lets a void call initialize the static, so the class is registered
    // once, before the first view is loaded.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
    activateTimer(true);
}

RecorderViewController::RecorderViewController() : RecorderViewController(Setup{}) {}

RecorderViewController::~RecorderViewController()
{
    // The studio must not report to a listener that is gone.
    if (auto* studio = multiTrax(); studio && studio->Delegate() == &events_)
        studio->SetDelegate(nullptr);
    events_.setDelegate(nullptr);
    if (browser)
        browser->releasePopover();
}

// Null when the engine or its studio does not exist. Callers ask again each time and test the
// result, so the screen keeps working without audio.
IRecorderMultiTrax* RecorderViewController::multiTrax() const
{
    return IRecorderEngine::hasShared() ? IRecorderEngine::shared().recorderMultiTrax() : nullptr;
}

// Needs the controller to be owned by a shared_ptr already, so it cannot be used in the
// constructor or destructor.
std::shared_ptr<RecorderViewController> RecorderViewController::self()
{
    return std::static_pointer_cast<RecorderViewController>(shared_from_this());
}

// The main switch for both timers: with it off, the display tick stops too. Switching on twice
// does not restart the save interval.
void RecorderViewController::activateTimer(bool on)
{
    if (!on)
        saveTimer_.stop();
    else if (!saveTimer_.isRunning())
        saveTimer_.start(kSaveSeconds, true, [this] { saveTick(); });
    followVisibility();
}

// Keeps one rule: the display timer runs exactly while the save timer runs and the page is
// visible. Call it after either condition changes; repeated calls do no harm.
void RecorderViewController::followVisibility()
{
    // The display tick only redraws the recorder's page: hidden, it would wake the main
    // thread fifteen times a second for nothing.
    if (!saveTimer_.isRunning() || !isRecorderVisible_)
        timer_.stop();
    else if (!timer_.isRunning())
        timer_.start(kTickSeconds, true, [this] { playTick(); });
}

void RecorderViewController::attachToMultitrax()
{
    resetMultiTraxEvents();
    const auto documents = IAppServices::shared().folders().Documents();
    // Failure to create the folder is not reported here, and the error_code form keeps it from
    // throwing. A folder that already exists is no error.
    std::error_code ignored;
    std::filesystem::create_directories(documents, ignored);
    workingFolder_ = documents.string() + "/";
    if (auto* studio = multiTrax())
        studio->SetWorkingFolder(workingFolder_);
}

// The studio has one listener, so this takes the reports back for the recorder after another
// screen has used them.
void RecorderViewController::resetMultiTraxEvents()
{
    if (auto* studio = multiTrax())
        studio->SetDelegate(&events_);
}

void RecorderViewController::loadView()
{
    // The controller is passed as the owner, so that the layout can fill its outlets while
    // loading.
    setView(Platform::UI::LayoutLoader::shared().load(tablet_ ? "iPad_Recorder" : "Recorder", *this).root);
}

// Can run more than once, since a memory warning may drop the view and a later use loads it again.
void RecorderViewController::viewDidLoad()
{
    PopoverInMainView::viewDidLoad();
    attachToMultitrax();
    // Comes before the cursor and tape are set, because their scale depends on the total length it
    // works out.
    refreshRecPlayDuration();
    updateTimeCursor();
    updateTimeLabel();
    tapesSetPosition(0);
    transportShare();
    if (tablet_)
        padInit();
    else
        phoneInit();
    loadCurrentParams();
    // Runs last, so it adjusts the page after phoneInit has set it up.
    if (fourInch_ && !tablet_)
        adaptTo4InchDisplay();
}

void RecorderViewController::viewWillAppear(bool animated)
{
    PopoverInMainView::viewWillAppear(animated);
    if (auto* studio = multiTrax(); studio && documentNameLabel)
        documentNameLabel->setText(studio->GetDocumentName());
    updateLoopControlsStatus(!isRecording());
    refreshCanPaste();
}

void RecorderViewController::didReceiveMemoryWarning()
{
    if (isViewLoaded()) {
        // On the tablet the page is unseen when its view has no parent. On the phone the host
        // decides, and without a host the page counts as unseen.
        const bool unseen = tablet_ ? !view()->superview() : !(host_ && host_->recorderPageSelected());
        if (unseen) {
            // The outlets are shared pointers and would keep the old controls alive after the root
            // view is gone, so they are let go first.
            unlinkSubobjects();
            setView(nullptr);
        }
    }
    PopoverInMainView::didReceiveMemoryWarning();
}

// Called as the page comes and goes. The display tick rests while the page is hidden, so on return
// everything it shows is read afresh from the studio.
void RecorderViewController::recorderVisible(bool visible)
{
    isRecorderVisible_ = visible;
    followVisibility();
    if (!tablet_) {
        if (mpBottomBar)
            mpBottomBar->setHidden(!visible);
        // The mixer follows its button: shown at once if the button is on, otherwise taken away
        // after a short delay.
        if (visible && isViewLoaded() && mixer) {
            if (mpMixerButton && mpMixerButton->value() != 0)
                showMixer();
            else
                delayed_.performAfterDelay(0.4, [this] {
                    // Checked again when the delay is over, because the mixer may have been opened
                    // in the meantime.
                    if (!mixerVisible_ && mixer)
                        mixer->removeFromSuperview();
                });
            mixerVisible_ = mpMixerButton && mpMixerButton->value() != 0;
            applyMixerPageEditingRule();
        }
    }
    // A hidden or unloaded page has nothing to redraw, and this also avoids loading the view for
    // it.
    if (!visible || !isViewLoaded())
        return;
    loadCurrentParams();
    updateButtons();
    if (auto* studio = multiTrax())
        setCursorsValue(playFramesToDisplay(studio->Position()));
    updateTimeCursor();
    updateTimeLabel();
    updateBPMLabel();
    updateMetronomeButton();
    // Only mode 2 animates, so a change of mode made while the page was hidden is picked up here.
    handleMetronomeAnimation(IStudioTransport::shared().getMetronomeActive() == 2);
    updateLoopButtons();
    // Must follow updateLoopButtons, which has just set the loop button from the studio; read
    // earlier, the button could hold an old state.
    updateRecControlsStatus(!mpLoopButton || mpLoopButton->value() == 0);
}

// ---- ticks

void RecorderViewController::playTick()
{
    if (!isViewLoaded())
        return;
    // Cursor and time move only during playback, but the meters below are refreshed on every tick.
    if (isPlaying()) {
        if (auto* studio = multiTrax())
            setCursorsValue(playFramesToDisplay(studio->Position()));
        updateTimeCursor();
        updateTimeLabel();
    }
    updateMeters();
}

void RecorderViewController::saveTick()
{
    // Writes only when the document was touched, so an idle project causes no disk work.
    if (auto* studio = multiTrax(); studio && studio->Touched())
        studio->DocumentSave();
}

// ---- display

float RecorderViewController::playFramesToDisplay(int64_t frames) const
{
    // Written as a negated test so that a length that is not a number is caught together with zero
    // and negative ones. With no length to divide by, the cursor shows the end while playing and
    // the start otherwise.
    if (!(playbackTotalSeconds_ > 0))
        return isPlaying() ? 1.0f : 0.0f;
    // A position of 60 s in a project of 240 s gives 0.25. The frames are divided in double first,
    // since a float cannot hold large frame counts exactly.
    const float fraction = static_cast<float>(static_cast<double>(frames) / kSampleRate) / playbackTotalSeconds_;
    // Only the upper end is limited here; setCursorsValue takes care of negative results.
    return std::min(fraction, 1.0f);
}

// The finite test comes before the clamp, because std::clamp would let a value that is not a
// number through.
void RecorderViewController::setCursorsValue(float value)
{
    // The cursors hold 0 to 1 whatever the studio answers.
    const float shown = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (timeCursor)
        timeCursor->setValue(shown);
}

void RecorderViewController::refreshRecPlayDuration()
{
    if (auto* studio = multiTrax()) {
        // A negative answer becomes zero, which playFramesToDisplay handles. Without a studio the
        // last known length stays.
        const int64_t frames = std::max<int64_t>(0, studio->MaxRecordFrames());
        playbackTotalSeconds_ = static_cast<float>(static_cast<double>(frames) / kSampleRate);
    }
    if (tape)
        tape->setTapeDuration(playbackTotalSeconds_);
    padTape.setTapeDuration(playbackTotalSeconds_);
}

void RecorderViewController::updateTimeLabel()
{
    auto* studio = multiTrax();
    const int64_t position = studio ? std::max<int64_t>(0, studio->Position()) : 0;
    // Cut down to whole seconds, so the display moves on only when a second is complete.
    const int64_t secs = static_cast<int64_t>(static_cast<double>(position) / kSampleRate);
    if (!tablet_) {
        if (timeLabel) {
            char text[48];
            // Hours, minutes and seconds: 3725 s reads "01:02:05".
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(secs / 3600),
                          static_cast<long long>((secs / 60) % 60), static_cast<long long>(secs % 60));
            timeLabel->setText(text);
        }
        return;
    }
    if (!timeDigits)
        return;
    // One value per digit wheel, from the units of the seconds up to the tens of the hours. 3725 s
    // gives 5, 0, 2, 0, 1, 0, which is 01:02:05 read backwards. The hours start over after 99.
    const int64_t wheels[6] = {secs % 10,        (secs / 10) % 6,    (secs / 60) % 10,
                               (secs / 600) % 6, (secs / 3600) % 10, (secs / 36000) % 10};
    // The wheels are matched by their order in the layout, so the first subview must be the units
    // of the seconds. Subviews of another type are skipped but still use up their place.
    const auto& digits = timeDigits->subviews();
    for (std::size_t i = 0; i < 6 && i < digits.size(); ++i)
        if (const auto wheel = std::dynamic_pointer_cast<UXButton>(digits[i]))
            wheel->setValue(static_cast<float>(wheels[i]));
}

// Copies the main cursor to the marker and the fine cursor, so timeCursor has to be set before
// this is called.
void RecorderViewController::updateTimeCursor()
{
    if (!timeCursor)
        return;
    if (timeMarker)
        timeMarker->setValue(timeCursor->value());
    if (timeCursorFine)
        timeCursorFine->setValue(timeCursor->value());
}

void RecorderViewController::hitTimeCursor(Platform::UI::Control* sender)
{
    if (!timeCursor)
        return;
    // The main cursor is the reference for everything below, so a move of the fine one is copied
    // into it first.
    if (timeCursorFine && sender == timeCursorFine.get())
        timeCursor->setValue(timeCursorFine->value());
    const float v = timeCursor->value();
    tapesSetPosition(v * playbackTotalSeconds_);
    // The fraction is turned back into frames: 0.25 of a 240 s project is 60 s times the sample
    // rate.
    if (auto* studio = multiTrax())
        studio->SetPosition(static_cast<int>(playbackTotalSeconds_ * kSampleRate * v));
    // While playing, playTick does this redraw on its next turn.
    if (!isPlaying()) {
        updateTimeLabel();
        updateTimeCursor();
    }
}

// padTape is a plain member and exists on both devices, while the tape view is an outlet that may
// be absent.
void RecorderViewController::tapesSetPosition(float seconds)
{
    if (tape)
        tape->setPosition(seconds, true);
    padTape.setPosition(seconds, true);
}

void RecorderViewController::tapesAnimate(bool start)
{
    if (start) {
        if (tape)
            tape->animateStart();
        padTape.animateStart();
    } else {
        if (tape)
            tape->animateStop();
        padTape.animateStop();
    }
}

// ---- projects

void RecorderViewController::reloadDocument()
{
    // Brings the whole screen in line with the document the studio now holds. It opens nothing
    // itself: opening, creating and renaming come first, then this.
    auto* studio = multiTrax();
    if (!studio)
        return;
    const std::string name = studio->GetDocumentName();
    if (documentNameLabel)
        documentNameLabel->setText(name);
    if (host_)
        if (const auto panel = host_->masterEffectsPanel())
            panel->loadCurrentParams();
    loadCurrentParams();
    auto& defaults = IAppServices::shared().userDefaults();
    // Remembered under the name it has now, so a renamed project is also the one reopened next
    // time.
    defaults.SetString(kLastDocumentKey, name);
    // The transport is stopped before the loop and the position are reset beneath it.
    doStop();
    lastPlayPositionForRewind_ = 0;
    // The old document's markers are forgotten; updateLoopButtons further down reads the new ones
    // from the studio.
    loopStart_ = loopEnd_ = -1;
    studio->SetLoopActive(false);
    studio->SetPosition(0);
    if (mpLoopButton)
        mpLoopButton->setValue(0);
    setCursorsValue(0);
    updateButtons();
    // The new document can have another length, so the scale is renewed before the cursor and time
    // are drawn.
    refreshRecPlayDuration();
    updateTimeCursor();
    updateTimeLabel();
    if (host_) {
        host_->reloadDawProject();
        host_->presetRecalled();
    }
    updateLoopButtons();
    // Reads the loop button, so it has to stay after updateLoopButtons.
    updateRecControlsStatus(!mpLoopButton || mpLoopButton->value() == 0);
    IRecorderEngine::shared().applyDspNoFeedback();
}

// True means that a new document was made. False covers both a reopened project and a complete
// failure, and only the failure shows an alert.
bool RecorderViewController::openLastProjectOrCreateDefault()
{
    auto* studio = multiTrax();
    if (!studio)
        return false;
    const std::string last = IAppServices::shared().userDefaults().StringForKey(kLastDocumentKey).value_or("");
    if (!last.empty() && studio->DocumentOpen(last)) {
        reloadDocument();
        return false;
    }
    if (createNewDocument(newDocumentName())) {
        reloadDocument();
        return true;
    }
    IAppServices::shared().alerts().showWithMessage(kOpenFailed);
    return false;
}

void RecorderViewController::saveAndReloadCurrentPreset()
{
    if (auto* studio = multiTrax()) {
        const int armed = studio->GetArmedTrack();
        // Saved before it is loaded, so the reload brings back the current settings instead of an
        // older preset.
        studio->SavePresetXmlForTrack(armed);
        studio->LoadPresetXmlForTrack(armed);
    }
}

std::string RecorderViewController::newDocumentName() const
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form of the iterator does not throw, and the loop stops at the first error.
    for (std::filesystem::directory_iterator entry(workingFolder_, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    // If the folder cannot be listed, the first number is used, since the names already taken are
    // unknown.
    if (error)
        return std::string(kUntitledPrefix) + "1";
    const std::string name = NXString::nextSequentialName(names, kUntitledPrefix);
    return name.empty() ? std::string(kUntitledPrefix) + "1" : name;
}

bool RecorderViewController::createNewDocument(const std::string& name)
{
    auto* studio = multiTrax();
    // A refused creation returns before the reload, so the screen keeps showing the document it
    // had.
    if (!studio || !studio->DocumentNew(name))
        return false;
    reloadDocument();
    // A drum document is added only where the application supports the cadencer.
    if (IMainScreenEngine::shared().applicationSupportsCadencer())
        IRecorderEngine::shared().drumsNewDefaultDocument();
    return true;
}

bool RecorderViewController::renameCurrentDocument(const std::string& name)
{
    auto* studio = multiTrax();
    // On failure nothing is reloaded and the old name stays on screen.
    if (!studio || !studio->DocumentRename(name))
        return false;
    reloadDocument();
    return true;
}

bool RecorderViewController::isDocumentNameAvailable(const std::string& name) const
{
    // The lookup does not throw; if it fails, the name counts as available.
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::path(workingFolder_) / name, error);
}

void RecorderViewController::applyDefaultsToModel()
{
    if (host_)
        host_->applyDefaultModels();
}

// ---- erase and wipe

void RecorderViewController::eraseTrack(int track)
{
    // The alert may still be open when the screen is gone. A weak pointer neither keeps the
    // controller alive for it nor leaves it a dangling one.
    const std::weak_ptr<RecorderViewController> weak = self();
    // "NO" leaves the track: the hold covered nothing to take away.
    IAppServices::shared().alerts().showWithTitle("", "Do you want to ERASE this Track?", {"NO", {}},
                                                  {{"YES", [weak, track] {
                                                        if (const auto me = weak.lock())
                                                            me->doEraseTrack(track);
                                                    }}});
}

void RecorderViewController::doEraseTrack(int track)
{
    // Playback and recording end before the track's audio is taken away.
    doStop();
    if (auto* studio = multiTrax())
        studio->EraseAudio(track);
    updateButtons();
    // Erasing can change the length, so this precedes the redraw of cursor and time.
    refreshRecPlayDuration();
    updateTimeCursor();
    updateTimeLabel();
}

void RecorderViewController::onCleanAll()
{
    // Weak for the same reason as in eraseTrack: the answer may come after the screen is gone.
    const std::weak_ptr<RecorderViewController> weak = self();
    IAppServices::shared().alerts().showWithTitle("Restart from zero ?", "", {"Cancel", {}},
                                                  {{"Wipe!", [weak] {
                                                        if (const auto me = weak.lock())
                                                            me->wipeAll();
                                                    }}});
}

void RecorderViewController::wipeAll()
{
    // hitPlay acts as a toggle, so calling it during playback stops the transport and also handles
    // the loop controls and the pre-roll.
    if (playButton && playButton->value() != 0)
        hitPlay();
    if (auto* studio = multiTrax(); studio && studio->Position() > 0)
        hitRewind();
    // The studio keeps every track: restarting from zero removes nothing.
    refreshRecPlayDuration();
}

// Lets go of every control the layout supplied, so that the view can be freed. A new outlet has to
// be added here, or it would hold on to its part of the old view.
void RecorderViewController::unlinkSubobjects()
{
    playButton = recordButton = metronomeButton = mpLoopButton = loopPopoverButton = mpMixerButton = mpMasterButton =
        nullptr;
    rewindButton = bounceButton = nullptr;
    mpCopyButton = mpPasteButton = browserOpenButton = nullptr;
    copypastePopoverButton = nullptr;
    metronomeImage = mpMeterViewBackground = mpMeterViewBackground2 = mixerBackground = mixerBackground2 =
        mixerCoverImage = nullptr;
    mpBPMButton = mpLoopInButton = mpLoopOutButton = nullptr;
    mpBPMLabel = timeLabel = documentNameLabel = nullptr;
    mpLoopBar = timeDigits = mpBottomBar = mpTransportBar = mpMeterView = mpMeterView2 = mixer = nullptr;
    timeCursor = timeCursorFine = nullptr;
    timeMarker = nullptr;
    tape = nullptr;
    padTapeStrip = padWheelLeft = padWheelRight = padRecMechanism = slidePanelTitles = nullptr;
    mpMetersScrollView = mixerScrollView = mixerScroller = nullptr;
    padSliderSelector = nullptr;
    mpAnalogMeters = {};
    metersRecArmLeds = {};
    trackLabels = {};
    tracksChannelStrips.clear();
    tracksPre.clear();
    tracksVolume.clear();
    tracksSends.clear();
    masterObject = nullptr;
    // padTape outlives the view, so the strips it was given are taken from it separately.
    padTape.setFilmStrips(nullptr, nullptr, nullptr, nullptr);
}
