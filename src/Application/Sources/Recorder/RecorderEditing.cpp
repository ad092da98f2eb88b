// The recorder's editing half: copy of the armed track or of the mix to the pasteboard,
// paste into the armed track, bounce of every track into track 1, the project browser, and
// the export of the drum machine's rendered sequence.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/CopyPasteViewController.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderEditName.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/LAF/LAF_AudioEAFReader.h"
#include "MTK/Nxux/NXFileManager.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXAudioPasteboard.h"
#include "MTK/PhoneAudioDecoder/AudioConverter.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Modals/PopoverPlacement.h"

#include <filesystem>

namespace {

constexpr Platform::UI::Rect kPadProgressFrame{0, 0, 1024, 768};
constexpr float kPhoneBrowserTop = 23, kPhoneBrowserWidth = 320;
constexpr float kDisabledButtonAlpha = 0.7f;

UXDeferredAlert& alerts() { return IAppServices::shared().alerts(); }

// Copy and paste pass through the private temporary folder of the user's folders.
struct Pasteboard {
    // The pasteboard is built from `files`, and members are initialised in declaration order, so
    // `files` must stay declared first.
    NXFileManager files{IAppServices::shared().folders()};
    UXAudioPasteboard board{files};
};

// Looks and behaviour change together, so a disabled button is also drawn at 0.7 opacity. A null
// button is skipped, which lets the callers work without checking whether the layout has one.
void setButtonEnabled(const std::shared_ptr<UXButton>& button, bool enabled)
{
    if (!button)
        return;
    button->setAlpha(enabled ? 1.0f : kDisabledButtonAlpha);
    button->setEnabled(enabled);
}

} // namespace

std::string RecorderViewController::privateFolder() const
{
    return IAppServices::shared().folders().Private().string();
}

// Only caches the answer. The paste button changes when applyMixerPageEditingRule() or
// updatePasteButton() runs next.
void RecorderViewController::refreshCanPaste() { canPaste_ = Pasteboard().board.hasItemsToPaste(); }

void RecorderViewController::updateCopyButton(bool enabled) { setButtonEnabled(mpCopyButton, enabled); }
void RecorderViewController::updatePasteButton(bool enabled) { setButtonEnabled(mpPasteButton, enabled); }

// Copy needs only the mixer page, paste also needs something on the pasteboard. With the mixer
// shown and canPaste_ false, copy is enabled at opacity 1.0 while paste is disabled at 0.7; with
// the mixer hidden both are disabled.
void RecorderViewController::applyMixerPageEditingRule()
{
    updateCopyButton(mixerVisible_);
    updatePasteButton(mixerVisible_ && canPaste_);
}

// ---- the tablet's popover

void RecorderViewController::hitCopyPastePopoverButton()
{
    // The content controller is made once and kept, while the popover around it is made anew at
    // each press.
    if (!copypasteViewController)
        copypasteViewController = std::make_shared<CopyPasteViewController>(self());
    copypastePopover = Platform::UI::PopoverController::make(copypasteViewController);
    copypastePopover->setDelegate(copypasteViewController);
    copypastePopover->setBackgroundColor(popoverBackgroundColor());
    copypastePopover->setPopoverContentSize(copypasteViewController->preferredSize());
    copypastePopover->presentFromRect(kCopyPastePopoverFrame, *view(), Platform::UI::kPopoverArrowDown, true);
}

// Copes with a popover that was never opened and with a missing button, so copy, paste and bounce
// call it without checking first.
void RecorderViewController::closeCopyPastePopover()
{
    if (copypastePopover)
        copypastePopover->dismiss(false);
    if (copypastePopoverButton)
        copypastePopoverButton->setValue(0);
}

// ---- copy

UserInterfaceTaskViewController::Ptr RecorderViewController::taskProgressView()
{
    // Built on first use and then shared by copies and bounces, so whatever differs between runs,
    // such as the title, must be set on each run as startTask() does.
    if (!progressViewController) {
        progressViewController = std::make_shared<UserInterfaceTaskViewController>();
        progressViewController->setView(
            Platform::UI::LayoutLoader::shared()
                .load(tablet_ ? "iPad_RecorderBounce2" : "RecorderBounce2", *progressViewController)
                .root);
        if (tablet_ && progressViewController->view())
            progressViewController->view()->setFrame(kPadProgressFrame);
    }
    return progressViewController;
}

void RecorderViewController::hitCopy()
{
    auto* studio = multiTrax();
    // A negative number means that no track is armed. The number is read once, before the
    // transport stops, and the render uses that same track.
    const int armed = getArmedTrack();
    if (!studio || armed < 0)
        return;
    closeCopyPastePopover();
    doStop();
    auto task = std::make_unique<BounceSingleTrack>(self(), taskProgressView(), *studio, privateFolder());
    // This flag is what sends the finished file to the pasteboard in didEndBounce(); without it
    // the task would count as a plain bounce.
    task->setRunForCopy(true);
    task->setBounceTrack(armed);
    // The render starts from a rig without the tails of what it played last.
    IRecorderEngine::shared().resetDspEngine();
    startTask(std::move(task), kCopyingTitle);
}

void RecorderViewController::didSelectCopy()
{
    auto* studio = multiTrax();
    if (!studio)
        return;
    if (browser)
        browser->onCloseBrowser();
    doStop();
    // The task class is the one used for the bounce into track 1; the copy flag set below is what
    // tells the two runs apart when they end.
    auto task = std::make_unique<BounceAllTracks>(self(), taskProgressView(), *studio, privateFolder());
    task->setRunForCopy(true);
    startTask(std::move(task), kCopyingTitle);
}

void RecorderViewController::startTask(std::unique_ptr<BounceAllTracks> task, const char* title)
{
    // The progress view opens over this screen's view, whose loading attaches this screen's
    // listener: loaded first, it cannot take the task's listener away mid-render.
    view();
    // The delegate is set and the task is owned by uiTask_ before run(), so a report made during
    // run() already finds this screen listening. The assignment also destroys the task of the
    // previous run.
    task->setDelegate(this);
    uiTask_ = std::move(task);
    uiTask_->run();
    // The callers in this file pass taskProgressView() to the task's constructor, so the
    // controller exists by now; only its label may be missing.
    if (progressViewController->titleLabel)
        progressViewController->titleLabel->setText(title);
}

// Called for bounces and copies alike. The flag is cleared once the copy has been tried, so a
// second call for the same task would not copy again, and an empty path leaves the pasteboard
// alone. The studio goes back to real time in either case, after the file has been handled.
void RecorderViewController::didEndBounce(BounceAllTracks& task)
{
    if (task.runForCopy() && !task.bouncingPath().empty()) {
        // A pasteboard that refuses the render leaves paste as it was.
        if (Pasteboard().board.copyAudioFile(task.bouncingPath())) {
            canPaste_ = true;
            updatePasteButton(true);
        }
        task.setRunForCopy(false);
    }
    if (auto* studio = multiTrax())
        studio->ReturnToRealtime();
}

void RecorderViewController::didResetMixerToDefault(BounceAllTracks& task)
{
    // The pointer form of the cast gives null for any task that is not a single-track render.
    // Copying one track therefore leaves the mixer as it is, while a bounce or a copy of the whole
    // mix goes on to the overload without arguments.
    if (dynamic_cast<BounceSingleTrack*>(&task) == nullptr)
        didResetMixerToDefault();
}

// Runs after copies as well as bounces, since startTask() makes this screen the delegate of both;
// nothing here depends on the copy flag.
void RecorderViewController::didReleaseBounce(BounceAllTracks&)
{
    if (bounceButton)
        bounceButton->setValue(0);
    resetMultiTraxEvents();
    updateButtons();
    refreshRecPlayDuration();
}

// ---- bounce to track 1

void RecorderViewController::hitBounce()
{
    // The handlers hold the screen weakly, so an open question does not keep it alive and an
    // answer given after it has gone does nothing.
    const std::weak_ptr<RecorderViewController> weak = self();
    alerts().showWithTitle("", kBounceQuestion,
                           {"Cancel",
                            [weak] {
                                if (const auto me = weak.lock())
                                    me->doBounceCancel();
                            }},
                           {{"Bounce", [weak] {
                                 if (const auto me = weak.lock())
                                     me->doBounceStart();
                             }}});
    updateLoopControlsStatus(true);
}

// Puts the button out when no render follows. When one does run, didReleaseBounce() puts it out
// instead.
void RecorderViewController::doBounceCancel()
{
    if (bounceButton)
        bounceButton->setValue(0);
}

void RecorderViewController::doBounceStart()
{
    closeCopyPastePopover();
    // Only a phone showing another page has to wait for the scroll. The tablet, a screen without a
    // host and a phone already on the recorder's page start at once.
    if (tablet_ || !host_ || host_->recorderPageSelected()) {
        continueBounceStart();
        return;
    }
    const std::weak_ptr<RecorderViewController> weak = self();
    host_->selectRecorderPageThen([weak](bool onRecorderPage) {
        if (const auto me = weak.lock()) {
            if (onRecorderPage)
                me->continueBounceStart();
            else
                me->doBounceCancel(); // the player went elsewhere: the button goes out
        }
    });
}

void RecorderViewController::continueBounceStart()
{
    // The studio is asked for here and not in doBounceStart(), because the page scroll may have
    // taken time in between. The copy flag is left unset, so didEndBounce() does not touch the
    // pasteboard.
    auto* studio = multiTrax();
    if (!studio)
        return;
    doStop();
    startTask(std::make_unique<BounceAllTracks>(self(), taskProgressView(), *studio, privateFolder()),
              kProcessingTitle);
}

// ---- paste

void RecorderViewController::hitPaste()
{
    if (!multiTrax() || getArmedTrack() < 0)
        return;
    // Only a track that already holds data needs the question; an empty one is filled straight
    // away.
    if (!checkDataForTrack(getArmedTrack())) {
        doPaste();
        return;
    }
    const std::weak_ptr<RecorderViewController> weak = self();
    alerts().showWithTitle("", kPasteQuestion, {"No", {}}, {{"Yes", [weak] {
                                                                 if (const auto me = weak.lock())
                                                                     me->doPaste();
                                                             }}});
}

void RecorderViewController::doPaste()
{
    // The armed track is read again because the question may have been open for a while. From here
    // on the number is fixed: arming another track during the conversion does not redirect the
    // paste.
    const int track = getArmedTrack();
    if (!multiTrax() || track < 0)
        return;
    closeCopyPastePopover();
    const auto pasted = Pasteboard().board.pasteAudioFile();
    if (!pasted)
        return;
    // The lock is taken after the early returns above, since it is the completion handler below
    // that lifts it. A return placed between the two would leave the interface locked.
    if (host_)
        host_->disableGuiForBounce(true);
    // The converter needs the extension to write a WAV file.
    const std::string destination = *pasted + "_source.wav";
    // Carries the result from the converting lambda to the one that follows it; a plain local
    // captured by reference would be gone once doPaste() returns. The converting lambda captures
    // just the two paths and this flag, so it touches nothing of the screen.
    auto converted = std::make_shared<bool>(false);
    const std::weak_ptr<RecorderViewController> weak = self();
    pasteQueue_.async(
        [source = *pasted, destination, converted] { *converted = convertAudioFile(source, destination); },
        [weak, destination, converted, track] {
            const auto me = weak.lock();
            if (!me)
                return;
            // A failed conversion needs no clean-up here, as convertAudioFile() has already
            // removed its output. The lock is lifted after success and failure alike.
            if (*converted)
                me->replaceTrackWith(destination, true, track);
            if (me->host_)
                me->host_->disableGuiForBounce(false);
        });
}

bool RecorderViewController::convertAudioFile(const std::string& source, const std::string& destination)
{
    AudioConverter converter;
    converter.SetMonoOutput(true);
    // Progress() is called again and again until it reports the end or fails. If Start() fails,
    // the loop is never entered and `ok` stays false.
    bool ok = converter.Start(source, destination), done = false;
    while (ok && !done)
        ok = converter.Progress(nullptr, &done);
    converter.Abort();
    // A source without frames makes no take either.
    if (ok && LAF::AudioEAFReader::GetDurationFramesForPath(destination.c_str()) > 0)
        return true;
    // Reached after a failed conversion and after one that produced no frames. The error_code form
    // of remove() does not throw when the file was never written.
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
    return false;
}

// Stops the transport before the track's audio is exchanged and reloads the document whether or
// not the exchange worked. When the studio refuses the file, a temporary one is deleted here; a
// file that is not temporary is never deleted.
bool RecorderViewController::replaceTrackWith(const std::string& path, bool isTemporary, int track)
{
    auto* studio = multiTrax();
    if (!studio)
        return false;
    doStop();
    const bool replaced = studio->DocumentReplaceTrack(track, path, isTemporary);
    if (!replaced && isTemporary) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    reloadDocument();
    return replaced;
}

void RecorderViewController::copyPlayerPath(const std::string& path, bool isTemporary, int track)
{
    replaceTrackWith(path, isTemporary, track);
}

// ---- project browser

void RecorderViewController::presentBrowserFromViewController(const Platform::UI::ViewController::Ptr& presenter,
                                                              const Platform::UI::Rect& frame)
{
    if (host_)
        host_->unselectSong();
    // The open project is saved before the new browser is made, so the list is taken after the
    // save.
    if (auto* studio = multiTrax())
        studio->DocumentSave();
    // A new browser each time: it lists the projects as they are now.
    if (browser)
        browser->releasePopover();
    browser = std::make_shared<RecorderBrowser>(self(), tablet_);
    if (tablet_) {
        browser->presentWithPopoverInController(presenter, frame);
        return;
    }
    const auto main = mainViewController() ? mainViewController()->view() : nullptr;
    const float height = main ? main->bounds().height() : 0.0f;
    // The browser fills the main view below the top 23 points: a view 480 high gives it a height
    // of 457.
    browser->presentInMainView({0, kPhoneBrowserTop, kPhoneBrowserWidth, height - kPhoneBrowserTop});
}

void RecorderViewController::openNameEditorForNewDocument(bool newDocument)
{
    const auto main = mainViewController() ? mainViewController()->view() : nullptr;
    // No editor opens during a recording, nor without a main view to put it in.
    if (isRecording() || !main)
        return;
    editName = std::make_shared<RecorderEditName>(self(), newDocument, tablet_);
    // Asking for view() loads the layout that supplies documentName, so the field can take the
    // focus only after this line.
    main->addSubview(editName->view());
    editName->documentName->becomeFirstResponder();
}

void RecorderViewController::hitBrowser()
{
    // A missing button gives an empty rectangle. The frame matters only on the tablet, where it
    // anchors the popover; the phone ignores it.
    presentBrowserFromViewController(self(), browserOpenButton ? browserOpenButton->frame() : Platform::UI::Rect{});
}

// ---- the drum machine's export

void RecorderViewController::fileRenderedAtPath(const std::string& path)
{
    // The path is copied into each handler because the answer may come after this method has
    // returned. Cancel deletes the file, and Copy deletes it once the pasteboard has taken it.
    const std::weak_ptr<RecorderViewController> weak = self();
    alerts().showWithTitle(kExportTitle, "",
                           {"Cancel",
                            [weak, path] {
                                if (const auto me = weak.lock())
                                    me->fileRenderAtPathDoCancel(path);
                            }},
                           {{"Copy",
                             [weak, path] {
                                 if (const auto me = weak.lock())
                                     me->fileRenderAtPathDoCopy(path);
                             }},
                            // The file stays in Documents, where file sharing shows it.
                            {"File Sharing", {}}});
}

void RecorderViewController::fileRenderAtPathDoCopy(const std::string& path)
{
    // A refused copy returns before the deletion below, so the rendered file survives the failure.
    if (!Pasteboard().board.copyAudioFile(path)) {
        alerts().showWithMessage(kCopyFailed);
        return;
    }
    canPaste_ = true;
    updatePasteButton(true);
    fileRenderAtPathDoCancel(path);
}

void RecorderViewController::fileRenderAtPathDoCancel(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
