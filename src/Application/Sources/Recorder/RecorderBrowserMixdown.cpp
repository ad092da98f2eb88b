// The project browser's mixdown and exports: the question, the replace question for an
// existing mix, the progress panel, the render and its ends (done, error, cancel), each of
// which gives the studio back to real time and the recorder its listener, then the sender
// for the targets that send the mix away.

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IRecorderEngine.h"
#include "Application/Sources/Contracts/IRecorderMultiTrax.h"
#include "Application/Sources/Recorder/RecorderBrowser.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Folders/Folders.h"

#include <filesystem>

namespace {

IRecorderMultiTrax* studio() { return IRecorderEngine::shared().recorderMultiTrax(); }
UXDeferredAlert& alerts() { return IAppServices::shared().alerts(); }

// The progress panel over the interface, whose cancel button stops the export.
class ExportPanel final : public UserInterfaceTask {
public:
    ExportPanel(Platform::UI::ViewController::Ptr parent, UserInterfaceTaskViewController::Ptr progress,
                std::function<void()> cancel)
        : UserInterfaceTask(std::move(parent), std::move(progress)), cancel_(std::move(cancel))
    {
    }
    void abort() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

RecorderMixSender::Target senderTarget(RecorderBrowser::Task task)
{
    switch (task) {
    case RecorderBrowser::Task::Email: return RecorderMixSender::Target::Email;
    case RecorderBrowser::Task::Ftp: return RecorderMixSender::Target::Ftp;
    default: return RecorderMixSender::Target::SoundCloud;
    }
}

bool sends(RecorderBrowser::Task task)
{
    return task == RecorderBrowser::Task::Email || task == RecorderBrowser::Task::Ftp ||
           task == RecorderBrowser::Task::SoundCloud;
}

} // namespace

RecorderBrowser::~RecorderBrowser()
{
    // Only a browser that handed the studio its listener has anything to take back.
    auto* bridge = IRecorderEngine::hasShared() ? studio() : nullptr;
    sender_.reset();
    closePanel();
    if (!bridge || bridge->Delegate() != &multiTraxEvents_)
        return;
    bridge->BounceTracksAbort();
    leaveBounce();
    if (bridge->Delegate() == &multiTraxEvents_)
        bridge->SetDelegate(nullptr);
}

void RecorderBrowser::onMixdown()
{
    if (!hasSelection() || task_ != Task::None)
        return;
    stopPreview();
    const std::string name = selectedName();
    const std::weak_ptr<RecorderBrowser> weak = self();
    alerts().showWithTitle("", "Mixdown \"" + name + "\" to \"" + name + " Mix\" ?", {"Cancel", {}},
                           {{"Mixdown", [weak] {
                                 if (const auto live = weak.lock())
                                     live->doMixdown();
                             }}});
}

void RecorderBrowser::renderPrepareForMix(Task task)
{
    const auto recorder = recorder_.lock();
    if (!recorder || !hasSelection() || task_ != Task::None)
        return;
    recorder->doStop();
    mixName_ = selectedName();
    const auto file = mixName_ + " mix.wav";
    encoderSourcePath_ = (IAppServices::shared().folders().Documents() / file).string();
    std::error_code ignored;
    if (!std::filesystem::exists(encoderSourcePath_, ignored)) {
        task_ = task;
        renderStartMix();
        return;
    }
    const std::weak_ptr<RecorderBrowser> weak = self();
    alerts().showWithTitle("File exists", "Replace existing file \"" + file + "\" ?", {"Cancel", {}},
                           {{"Replace", [weak, task] {
                                 if (const auto live = weak.lock(); live && live->task_ == Task::None) {
                                     live->task_ = task;
                                     live->renderStartMix();
                                 }
                             }}});
}

void RecorderBrowser::renderStartMix()
{
    auto* bridge = studio();
    const auto recorder = recorder_.lock();
    if (!bridge || !recorder) {
        task_ = Task::None;
        return;
    }
    // The panel opens over the recorder's view, whose loading attaches the recorder's
    // listener: loaded first, it cannot take the render's listener away.
    recorder->view();
    cancelled_ = false;
    progress_ = 0;
    encodedPath_.clear();
    bridge->SetDelegate(&multiTraxEvents_);
    if (!bridge->BounceTracksTo(encoderSourcePath_, true)) {
        // Nothing started: nothing to show, and nothing left in bounce mode.
        task_ = Task::None;
        leaveBounce();
        return;
    }
    rendering_ = true;
    openPanel();
    showPhase(kProcessingTitle, kProcessingText);
}

void RecorderBrowser::exportTo(Task task)
{
    if (task_ == Task::None && hasSelection() && RecorderMixSender::ready(senderTarget(task)))
        renderPrepareForMix(task);
}

// ---- the panel

void RecorderBrowser::openPanel()
{
    const auto recorder = recorder_.lock();
    if (!recorder || panel_)
        return;
    const std::weak_ptr<RecorderBrowser> weak = self();
    // Over the recorder: the browser holds the panel, which must not hold the browser.
    panel_ = std::make_unique<ExportPanel>(recorder, recorder->taskProgressView(), [weak] {
        if (const auto live = weak.lock())
            live->onCancelProgressOperation();
    });
    panel_->openProgressView();
}

void RecorderBrowser::showPhase(const std::string& title, const std::string& text)
{
    const auto* progress = panel_ ? panel_->progressViewController().get() : nullptr;
    if (!progress)
        return;
    if (progress->titleLabel)
        progress->titleLabel->setText(title);
    if (progress->mainDescription)
        progress->mainDescription->setText(text);
}

void RecorderBrowser::showProgress(float fraction)
{
    progress_ = fraction;
    if (panel_ && panel_->progressViewController())
        panel_->progressViewController()->setProgress(fraction);
}

void RecorderBrowser::closePanel()
{
    if (const auto panel = std::move(panel_))
        panel->closeProgressView();
}

void RecorderBrowser::leaveBounce()
{
    if (auto* bridge = studio()) {
        bridge->SetBounceMode(false, false);
        bridge->ReturnToRealtime();
    }
    if (const auto recorder = recorder_.lock())
        recorder->resetMultiTraxEvents();
}

void RecorderBrowser::multiTraxBounceProgress(float percent)
{
    // A mix that is encoded after its render fills the first half of the meter.
    const bool encodes = sends(task_) && RecorderMixSender::encodes(senderTarget(task_));
    showProgress(percent / (encodes ? 200.0f : 100.0f));
}

void RecorderBrowser::multiTraxBounceDone()
{
    if (!rendering_)
        return;
    rendering_ = false;
    leaveBounce();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(encoderSourcePath_, ignored)) {
        // The studio said done but wrote nothing: nothing to hand on.
        task_ = Task::None;
        closePanel();
        alerts().showWithMessage(kMixdownFailed);
        return;
    }
    if (sends(task_)) {
        sendMix();
        return;
    }
    const auto keep = self();
    delayed_.performAfterDelay(kEndOfTasksSeconds, [keep] { keep->performEndOfTasks(); });
}

void RecorderBrowser::multiTraxBounceError()
{
    rendering_ = false;
    leaveBounce();
    closePanel();
    const bool cancelled = cancelled_;
    task_ = Task::None;
    // A cancel ends with the engine's error report: the player asked for it, nothing failed.
    if (!cancelled)
        alerts().showWithMessage(kMixdownFailed);
}

void RecorderBrowser::sendMix()
{
    const std::weak_ptr<RecorderBrowser> weak = self();
    RecorderMixSender::Owner owner;
    owner.phase = [weak](const std::string& title, const std::string& text) {
        if (const auto live = weak.lock())
            live->showPhase(title, text);
    };
    owner.progress = [weak](float fraction) {
        if (const auto live = weak.lock())
            live->showProgress(fraction);
    };
    owner.ended = [weak] {
        if (const auto live = weak.lock())
            live->senderEnded();
    };
    sender_ = std::make_shared<RecorderMixSender>(senderTarget(task_), std::move(owner));
    sender_->send(encoderSourcePath_, mixName_);
}

void RecorderBrowser::senderEnded()
{
    task_ = Task::None;
    closePanel();
    encodedPath_ = sender_ ? sender_->encodedPath() : "";
    // The sender is still inside the call that ended it: it goes once that call is over.
    if (auto ended = std::move(sender_))
        delayed_.performAfterDelay(0.0, [ended] {});
}

void RecorderBrowser::performEndOfTasks()
{
    const Task ended = task_;
    task_ = Task::None;
    closePanel();
    if (ended == Task::Song)
        alerts().showWithMessage(kSongDone);
    else if (ended == Task::FileSharing)
        alerts().showWithMessage(kFileSharingDone);
}

void RecorderBrowser::onCancelProgressOperation()
{
    if (task_ == Task::None)
        return;
    cancelled_ = true;
    task_ = Task::None;
    if (rendering_) {
        rendering_ = false;
        if (auto* bridge = studio())
            bridge->BounceTracksAbort();
        leaveBounce();
    }
    if (const auto sender = std::move(sender_))
        sender->cancel();
    closePanel();
}
