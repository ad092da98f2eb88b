/*
 * Runs the transport bar: the actions pass each press to the recorder, the transport facade, the
 * metronome or the undo manager, and the update methods then set the buttons from what those
 * report. Play and record state is not kept here but read from the engine each time. Undo state
 * arrives as change messages through a wrapper that rebuildFromProject() has to create again for
 * each project. The view can be dropped when memory is short, so outlets may be null and the
 * handlers test them before use.
 */
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"

#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IStudioClips.h"
#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Daw/Gui/TimeLine/ITimeLineViewController.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineManager.h"
#include "Application/Sources/Daw/Gui/Transport/TransportPhoneLayout.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "DAW/Engine.h"
#include "DAW/Transport.h"
#include "MTK/Nxux/Widgets/UXImageCache.h"
#include "Platform/UI/Gestures/LongPressGestureRecognizer.h"
#include "Platform/UI/Modals/PopoverPlacement.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using Platform::UI::Rect;

namespace {

IStudioTransport& facade() { return IStudioTransport::shared(); }
IRecorderEngine& metronome() { return IRecorderEngine::shared(); }

// Goes from the clips service to its engine and gives null as soon as a link is missing. Callers
// read null as not playing, not recording and not looping.
Vorn::DAW::Transport* studioTransport()
{
    auto* engine = IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
    return engine ? engine->getTransport() : nullptr;
}

Vorn::DAW::Project* studioProject()
{
    auto* engine = IStudioClips::hasShared() ? IStudioClips::shared().studioEngine() : nullptr;
    return engine ? engine->getProject() : nullptr;
}

bool transportPlays()
{
    const auto* transport = studioTransport();
    return transport && transport->isPlaying();
}

void setValue(const std::shared_ptr<UXButton>& button, bool on)
{
    if (button)
        button->setValue(on ? 1.0f : 0.0f);
}

// Unlike setValue(), which shows on or off, this decides whether the button can be pressed and
// dims it when it cannot.
void setUsable(const std::shared_ptr<UXButton>& button, bool enabled, float disabledAlpha)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setAlpha(enabled ? 1.0f : disabledAlpha);
}

} // namespace

// The visual metronome gets two functions instead of values, so it reads the tempo and the frame
// counter as they are when it asks.
TransportViewController::TransportViewController(Setup setup)
    : ViewController(setup.tablet ? "iPad_TransportViewController" : "TransportViewController"), tablet_(setup.tablet),
      fourInch_(setup.fourInch),
      visualMetronome_([] { return facade().getBpm(); }, [] { return metronome().getAbsoluteFrameCounter(); })
{
    // A function-local static runs its initialiser once, so the class is registered by the first
    // controller built and later ones skip it. The comma expression only supplies the value true.
    static const bool registered = (registerClass(Platform::UI::ClassRegistry::shared()), true);
    (void)registered;
}

TransportViewController::TransportViewController() : TransportViewController(Setup{}) {}

// Members outlive the destructor's body, so the wrapper is cut off here, before destruction of the
// members begins, and cannot call back into a half-destroyed controller.
TransportViewController::~TransportViewController()
{
    releaseObjects();
    if (changeListenerWrapper_)
        changeListenerWrapper_->setDelegate(nullptr);
}

// Works only once a shared_ptr owns the controller, so it must not be called from the constructor;
// viewDidLoad() is its first use.
std::shared_ptr<TransportViewController> TransportViewController::self()
{
    return std::static_pointer_cast<TransportViewController>(shared_from_this());
}

void TransportViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Weak because the controller holds these buttons: a strong pointer kept by their gestures
    // would close a cycle and neither side would be freed.
    const std::weak_ptr<TransportViewController> weak = self();
    Platform::UI::LongPressGestureRecognizer::addPressAction(metronomeButton, kLongPressSeconds, weak,
                                                             &TransportViewController::metronomeLongPress);
    Platform::UI::LongPressGestureRecognizer::addPressAction(bpmButton, kLongPressSeconds, weak,
                                                             &TransportViewController::openBpmPicker);
    visualMetronome_.attach(metronomeImage, tablet_);
    if (tablet_ && scrollView)
        scrollView->setScrollEnabled(false);
}

void TransportViewController::didReceiveMemoryWarning()
{
    if (!isViewLoaded())
        return;
    // The tablet's bar counts as shown while it sits in a superview; the phone asks
    // studioPageShown_, and without that function the bar counts as hidden and its view is
    // dropped.
    const bool shown = tablet_ ? view()->superview() != nullptr : (studioPageShown_ && studioPageShown_());
    if (shown)
        return;
    view()->removeFromSuperview();
    setView(nullptr);
    releaseObjects();
}

// Stops the animation while its image is still held, then lets go of the outlets and the picker,
// which would otherwise keep the old controls alive after setView(nullptr). The undo listener
// stays: updateUndoButtons() skips buttons that are null.
void TransportViewController::releaseObjects()
{
    visualMetronome_.show(false);
    playButton = recordButton = metronomeButton = navigatorButton = gridButton = nullptr;
    rewindButton = nullptr;
    bpmButton = undoButton = redoButton = browserButton = newDocumentButton = nullptr;
    metronomeImage = nullptr;
    bpmLabel = nullptr;
    scrollView = nullptr;
    bpmPickerViewController = nullptr;
    bpmPickerPopover = nullptr;
}

// ---- transport

void TransportViewController::hitRec()
{
    if (recorder_)
        recorder_->hitRec();
    updateButtons();
    TimeLineManager::shared().setDisableAutoScroll(false);
}

void TransportViewController::hitPlay()
{
    if (recorder_)
        recorder_->hitPlay();
    // Asked after the recorder has handled the press, so a press that stops playback does not
    // restart the animation.
    if (transportPlays() && metronomeIsAnimating())
        restartVisualMetronome();
    updateButtons();
    TimeLineManager::shared().setDisableAutoScroll(false);
    if (timeline_)
        timeline_->checkProjectLength();
}

void TransportViewController::hitRewind()
{
    if (recorder_)
        recorder_->hitRewind();
    if (metronomeIsAnimating())
        restartVisualMetronome();
    if (rewindButton)
        rewindButton->setValue(1);
    // Rewind is a momentary action with no state to read back, so the button is lit by hand and
    // put out after a delay. The outlet is tested again because the view may have been dropped in
    // between.
    delayed_.performAfterDelay(kRewindShownSeconds, [this] {
        if (rewindButton)
            rewindButton->setValue(0);
    });
    if (timeline_)
        timeline_->scrollToCursor();
}

void TransportViewController::hitNewDocument()
{
    if (recorder_)
        recorder_->hitNewDocument();
}

void TransportViewController::hitBrowser(Platform::UI::Control* sender)
{
    if (!recorder_ || !sender || !isViewLoaded())
        return;
    auto* window = view()->window();
    const auto root = window ? window->rootViewController() : nullptr;
    if (!root)
        return;
    // The frame is in the coordinates of the sender's superview, so the conversion starts there: a
    // button at (10, 5) in a bar placed at (100, 700) in the root view gives the origin (110,
    // 705). The size is passed on unchanged.
    const auto frame = sender->frame();
    const auto origin = root->view()->convertPointFrom(frame.origin, sender->superview().get());
    recorder_->presentBrowserFromViewController(root, Rect(origin.x, origin.y, frame.width(), frame.height()));
}

// ---- grid, navigator, undo

void TransportViewController::hitNavigator()
{
    auto& manager = TimeLineManager::shared();
    manager.setNavigatorHidden(!manager.isNavigatorHidden());
    if (timeline_)
        timeline_->updateNavigatorVisibility(true);
    updateButtons();
}

void TransportViewController::hitGrid()
{
    auto& manager = TimeLineManager::shared();
    manager.setGridActive(!manager.isGridActive());
    updateButtons();
}

void TransportViewController::hitUndo()
{
    // The buttons are not refreshed here; the undo manager's change message does that through
    // changeListenerCallback().
    if (auto* project = studioProject())
        project->getUndoManager()->undo();
}

void TransportViewController::hitRedo()
{
    if (auto* project = studioProject())
        project->getUndoManager()->redo();
}

void TransportViewController::rebuildFromProject()
{
    // The old listener takes itself off its undo manager as it goes.
    changeListenerWrapper_.reset();
    // Looked up after the old listener is gone, so with no project open nothing goes on listening
    // to the previous one.
    auto* project = studioProject();
    if (!project)
        return;
    auto* undo = project->getUndoManager();
    // Emptied before the new listener is attached, so undo starts from the project as it stands.
    // The direct call to updateUndoButtons() below then shows both buttons disabled without
    // waiting for a message.
    undo->clearUndoHistory();
    changeListenerWrapper_ = std::make_unique<ChangeWrapper>(*project, *undo, this);
    updateUndoButtons();
}

// The sender does not matter, as the state is read again from the current project.
void TransportViewController::changeListenerCallback(juce::ChangeBroadcaster&) { updateUndoButtons(); }

void TransportViewController::updateUndoButtons()
{
    auto* project = studioProject();
    if (!project)
        return;
    auto* undo = project->getUndoManager();
    if (undoButton)
        undoButton->setEnabled(undo->canUndo());
    if (redoButton)
        redoButton->setEnabled(undo->canRedo());
}

// ---- what the buttons show

void TransportViewController::updateButtons()
{
    const auto* transport = studioTransport();
    if (transport && transport->isNonRealtime()) {
        // A bounce drives the transport: it neither plays nor records for the player.
        setValue(playButton, false);
        setValue(recordButton, false);
    } else {
        // Without a transport both buttons show off.
        setValue(playButton, transport && transport->isPlaying());
        setValue(recordButton, transport && transport->isRecording());
    }
    const auto& manager = TimeLineManager::shared();
    setValue(gridButton, manager.isGridActive());
    setValue(navigatorButton, !manager.isNavigatorHidden());
    updateMetronomeButton();
    updateBPMLabel();
    // Mode 2 is the one metronomeLongPress() sets and it alone runs the animation, while
    // updateMetronomeButton() lights the button for mode 1 only.
    handleMetronomeAnimation(facade().getMetronomeActive() == 2);
    updateRecordButton();
    updateRewindButton();
}

void TransportViewController::updateRecordButton()
{
    const auto* transport = studioTransport();
    // Recording is barred while the transport loops. With no transport the inner test is false and
    // the button stays usable; the rewind button follows the same pattern with recording as the
    // bar.
    setUsable(recordButton, !(transport && transport->isLooping()), kDisabledAlpha);
}

void TransportViewController::updateRewindButton()
{
    const auto* transport = studioTransport();
    setUsable(rewindButton, !(transport && transport->isRecording()), kDisabledAlpha);
}

void TransportViewController::updateMetronomeButton() { setValue(metronomeButton, facade().getMetronomeActive() == 1); }

void TransportViewController::updateBPMLabel()
{
    if (!bpmLabel)
        return;
    char text[32];
    // One decimal is shown: 120 gives "120.0" and 97.46 gives "97.5". snprintf() cuts off anything
    // longer than the buffer.
    std::snprintf(text, sizeof text, "%1.1f", static_cast<double>(facade().getBpm()));
    bpmLabel->setText(text);
}

// ---- metronome

void TransportViewController::hitMetro()
{
    // The tools panel no longer owns the metronome; this also switches it off.
    facade().setMetronomeActiveFromTools(false);
    // The visual metronome reads this counter, so it starts over only while the transport is
    // stopped; during playback the count goes on undisturbed.
    if (!transportPlays())
        metronome().resetmAbsoluteFrameCounter();
    // The button's own value picks the mode, 1 for non-zero and 0 for zero or a missing button.
    // Mode 2 cannot come from here, which is why the animation is switched off next.
    metronome().setMetronomeActive(metronomeButton && metronomeButton->value() != 0 ? 1 : 0);
    handleMetronomeAnimation(false);
    updateMetronomeButton();
}

void TransportViewController::metronomeLongPress()
{
    metronome().setMetronomeActive(2);
    handleMetronomeAnimation(true);
    updateMetronomeButton();
}

void TransportViewController::handleMetronomeAnimation(bool on) { visualMetronome_.show(on); }

void TransportViewController::restartVisualMetronome() { visualMetronome_.restart(); }

void TransportViewController::syncMetronomeAnimation() { visualMetronome_.sync(); }

// ---- tempo

void TransportViewController::hitBpm()
{
    // A tap that returns false leaves the tempo alone; CurrentBPM() is read only after one that
    // returns true.
    if (!tapper_.Tap())
        return;
    facade().setBpm(tapper_.CurrentBPM());
    if (metronomeIsAnimating())
        restartVisualMetronome();
    updateBPMLabel();
}

void TransportViewController::openBpmPicker()
{
    // The picker is kept between openings until releaseObjects() drops it, while the tablet's
    // popover is built anew each time.
    if (!bpmPickerViewController)
        bpmPickerViewController = std::make_shared<BpmPickerViewController>();
    bpmPickerViewController->setDelegate(std::static_pointer_cast<BpmPickerDelegate>(self()));
    if (tablet_) {
        if (!bpmButton)
            return;
        bpmPickerPopover = Platform::UI::PopoverController::make(bpmPickerViewController);
        bpmPickerPopover->setDelegate(std::static_pointer_cast<Platform::UI::PopoverControllerDelegate>(self()));
        bpmPickerPopover->setBackgroundColor(Platform::UI::Color::white(1.0f / 3, 0.8f));
        bpmPickerPopover->presentFromRect(bpmButton->frame(), *view(), Platform::UI::kPopoverArrowDown, true);
    } else {
        // The phone has no popover: the picker's view is laid over the studio's own view, so
        // without a timeline there is nowhere to put it and the method gives up.
        const auto studio = timeline_ ? timeline_->timeLineView() : nullptr;
        if (!studio)
            return;
        auto picker = bpmPickerViewController->view();
        // The width passed is the landscape screen's in points, 568 on a 4-inch phone and 480
        // otherwise.
        picker->setFrame(BpmPickerViewController::phoneFrame(fourInch_ ? 568.0f : 480.0f));
        studio->addSubview(picker);
    }
    // Done last, on a picker that is already in place, so a reused one shows the present tempo and
    // not the one from its previous opening.
    bpmPickerViewController->refreshBpmValue();
}

// The finite test comes first because std::clamp returns NaN unchanged, its comparisons all being
// false. A value that fails it leaves the tempo alone, yet the label, the button and the popover
// are still brought up to date below.
void TransportViewController::didSelectBPM(float bpm)
{
    // The picker's wheels stop at the tap tempo's limits; a value from elsewhere is held there.
    if (std::isfinite(bpm))
        facade().setBpm(std::clamp(bpm, TapTempo::kMinBpm, TapTempo::kMaxBpm));
    if (metronomeIsAnimating())
        restartVisualMetronome();
    updateBPMLabel();
    if (bpmButton)
        bpmButton->setValue(0);
    // Set only on the tablet; on the phone this step is skipped.
    if (bpmPickerPopover) {
        bpmPickerPopover->dismiss(true);
        bpmPickerPopover = nullptr;
    }
}

void TransportViewController::popoverControllerDidDismissPopover(Platform::UI::PopoverController& popover)
{
    // Covers a popover closed without a choice, which never reaches didSelectBPM(): the tempo
    // button is put out here instead, once the cast confirms that the popover held the picker.
    if (std::dynamic_pointer_cast<BpmPickerViewController>(popover.contentViewController()) && bpmButton)
        bpmButton->setValue(0);
    bpmPickerPopover = nullptr;
}
