// The project browser's mixdown: the question, the replace question for an existing mix,
// the render and its ends (done, error, cancel), each of which gives the studio back to
// real time and the recorder its listener.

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

} // namespace

RecorderBrowser::~RecorderBrowser()
{
    // Only a browser that handed the studio its listener has anything to take back.
    auto* bridge = IRecorderEngine::hasShared() ? studio() : nullptr;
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
    const auto file = selectedName() + " mix.wav";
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
    if (!bridge) {
        task_ = Task::None;
        return;
    }
    cancelled_ = false;
    progress_ = 0;
    bridge->SetDelegate(&multiTraxEvents_);
    if (!bridge->BounceTracksTo(encoderSourcePath_, true)) {
        // Nothing started: nothing to show, and nothing left in bounce mode.
        task_ = Task::None;
        leaveBounce();
    }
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

void RecorderBrowser::multiTraxBounceProgress(float percent) { progress_ = percent / 100.0f; }

void RecorderBrowser::multiTraxBounceDone()
{
    leaveBounce();
    const auto keep = self();
    delayed_.performAfterDelay(kEndOfTasksSeconds, [keep] { keep->performEndOfTasks(); });
}

void RecorderBrowser::multiTraxBounceError()
{
    leaveBounce();
    const bool cancelled = cancelled_;
    task_ = Task::None;
    // A cancel ends with the engine's error report: the player asked for it, nothing failed.
    if (!cancelled)
        alerts().showWithMessage(kMixdownFailed);
}

void RecorderBrowser::performEndOfTasks()
{
    const Task ended = task_;
    task_ = Task::None;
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
    if (auto* bridge = studio())
        bridge->BounceTracksAbort();
    leaveBounce();
}
