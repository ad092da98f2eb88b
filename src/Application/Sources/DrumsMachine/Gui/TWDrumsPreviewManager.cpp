/*
 * Turns presses on patterns into delayed play calls on the screen controller, where a null file
 * means stop. The file is remembered as soon as it is requested, so a waiting preview and a
 * sounding one look the same to callers. Delayed calls are queued on the main run loop under this
 * object's address, which lets cancelRequest and the destructor drop them before they can reach a
 * dead object.
 */
#include "Application/Sources/DrumsMachine/Gui/TWDrumsPreviewManager.h"

#include "Platform/RunLoop/RunLoop.h"

TWDrumsPreviewManager::TWDrumsPreviewManager() { setDefaultValues(); }

TWDrumsPreviewManager::~TWDrumsPreviewManager() { Platform::RunLoop::main().cancelPerforms(this); }

void TWDrumsPreviewManager::setDefaultValues()
{
    isPreviewEnabled_ = true;
    isPreviewAllowed_ = true;
}

void TWDrumsPreviewManager::play(const DrumMachineFile::Ptr& file) const
{
    if (auto controller = controller_.lock())
        controller->onPlayPreview(file);
}

template <typename Call>
void TWDrumsPreviewManager::tellClients(Call call) const
{
    // Both clients are locked before the loop starts, so neither can vanish while the other is
    // being told.
    for (const auto& client : {rotaryController_.lock(), listController_.lock()})
        if (client)
            call(*client);
}

bool TWDrumsPreviewManager::onStartPreview(const DrumMachineFile::Ptr& file)
{
    if (!isPreviewAllowed_ || !isPreviewEnabled_)
        return false;
    return doStartPreview(file);
}

bool TWDrumsPreviewManager::doStartPreview(const DrumMachineFile::Ptr& file)
{
    if (file && file == currentlyPlayingFile_.lock()) {
        doStopPreview();
        return false;
    }
    // Without this, an earlier press still waiting would play as well as the new one.
    cancelRequest();
    currentlyPlayingFile_ = file;
    // Held weakly: a pattern released during the delay is simply not played.
    std::weak_ptr<DrumMachineFile> pending = file;
    Platform::RunLoop::main().performAfter(kStartSeconds, this, 0, [this, pending] {
        if (auto due = pending.lock())
            play(due);
    });
    return true;
}

void TWDrumsPreviewManager::doStopPreview()
{
    cancelRequest();
    // The controller is told first, so currentPreview still names the file during that call.
    play(nullptr);
    currentlyPlayingFile_.reset();
}

void TWDrumsPreviewManager::cancelRequest() { Platform::RunLoop::main().cancelPerforms(this); }

bool TWDrumsPreviewManager::isPreviewingFile(const DrumMachineFile::Ptr& file) const
{
    return file && file == currentlyPlayingFile_.lock();
}

void TWDrumsPreviewManager::onSetTWDrumsFilePreviewEnabled(bool enabled)
{
    const auto controller = controller_.lock();
    // A running drum machine turns even a request to enable into a disable, and the clients hear
    // that final value.
    if (controller && controller->isPlaying())
        enabled = false;
    isPreviewEnabled_ = enabled;
    cancelRequest();
    currentlyPlayingFile_.reset();
    tellClients([enabled](TWDrumsPreviewClient& client) { client.previewStatusChanged(enabled); });
    if (!enabled)
        play(nullptr);
}

void TWDrumsPreviewManager::setPreviewAllowed(bool allowed)
{
    // The clients are told before the flag changes, so isPreviewAllowed still gives the old value
    // inside their callbacks.
    tellClients([allowed](TWDrumsPreviewClient& client) { client.previewActiveChanged(allowed); });
    isPreviewAllowed_ = allowed;
    cancelRequest();
    currentlyPlayingFile_.reset();
    play(nullptr);
}

void TWDrumsPreviewManager::onPreviewTWDrumsFile(const DrumMachineFile::Ptr& file) { play(file); }
