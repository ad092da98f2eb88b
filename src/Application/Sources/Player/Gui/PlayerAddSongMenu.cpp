// The player panel's add-song menu and its sources: Wi-Fi upload, the songs folder shared
// with the desktop, and the music library.

#include "Application/Sources/Player/Gui/PlayerAddSong.h"
#include "Application/Sources/Player/Gui/PlayerControlState.h"
#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Player/Import/AVImporterTask.h"

#include <algorithm>

using namespace PlayerControlState;

namespace {

constexpr const char* kImport = "Import";

} // namespace

ImportTaskContext PlayerViewController::taskContext(const UserInterfaceTaskViewController::Ptr& progress)
{
    // shared_from_this needs the panel to be owned by a shared_ptr already, so no task can be
    // started from its constructor.
    return {std::static_pointer_cast<ViewController>(shared_from_this()), progress, alerts_};
}

void PlayerViewController::runTask(std::unique_ptr<UserInterfaceTask> task)
{
    // The old task ends before the new one starts.
    uiTask_ = std::move(task);
    // The task is held in a member, so it can go on after run returns.
    uiTask_->run();
}

void PlayerViewController::onAddSong()
{
    stopPlay();
    // A supplied freeBytes function takes the place of measuring the songs folder's volume.
    const std::uint64_t free = sources_.freeBytes ? sources_.freeBytes() : PlayerAddSong::FreeBytes(folders_.songs);
    // The order matters: the library is dereferenced only once it is known to be present.
    const bool library = sources_.library && sources_.picker && AVImporterTask::isAVImportAvailable(*sources_.library);
    auto menu = PlayerAddSong::MenuFor(free, library);
    if (menu.lowStorage) {
        alerts_.Show({"", PlayerAddSong::kLowStorage, {"OK"}});
        return;
    }
    // The button is a switch, so a press that turns it off only resets it. A layout without the
    // button also ends here.
    if (!isOn(addSongButton)) {
        resetAddSongButton();
        return;
    }
    // Rotating the reversed range moves the last entry to the front: Wi-Fi, File Sharing, Cancel
    // becomes Cancel, Wi-Fi, File Sharing.
    if (!tablet_)
        std::rotate(menu.buttons.rbegin(), menu.buttons.rbegin() + 1, menu.buttons.rend()); // Cancel first
    // The answer may come after the panel is gone, so the callback holds it weakly and then does
    // nothing.
    std::weak_ptr<PlayerViewController> weak = std::static_pointer_cast<PlayerViewController>(shared_from_this());
    // Copied after the rotation, so the index that comes back matches the order on screen.
    const auto buttons = menu.buttons;
    alerts_.Show({kImport, "", menu.buttons}, [weak, buttons](int index) {
        if (const auto panel = weak.lock(); panel && index >= 0 && index < static_cast<int>(buttons.size()))
            panel->chooseSource(buttons[static_cast<std::size_t>(index)]);
    });
}

// Sources are matched by title because their positions vary with the device and the library.
// Cancel falls through to the reset.
void PlayerViewController::chooseSource(const std::string& title)
{
    if (title == PlayerAddSong::kWiFi)
        onWiFiImport();
    else if (title == PlayerAddSong::kFileSharing)
        onFileSharingImport();
    else if (title == PlayerAddSong::kMusicLibrary)
        onPodLibraryImport();
    else
        resetAddSongButton();
}

void PlayerViewController::onWiFiImport()
{
    // Without an onWiFi function the import goes ahead; one that returns false stops it.
    if (!sources_.makeServer || (sources_.onWiFi && !sources_.onWiFi())) {
        resetAddSongButton();
        return;
    }
    runTask(std::make_unique<WebImportTask>(taskContext(webWait), *this, sources_.makeServer, sources_.webResources));
}

void PlayerViewController::onFileSharingImport()
{
    // This source runs no task, so the button is reset at once and only the explanation is shown.
    resetAddSongButton();
    alerts_.Show({PlayerAddSong::kFileSharing, PlayerAddSong::FileSharingText(folders_.songs), {"OK"}});
}

void PlayerViewController::onPodLibraryImport()
{
    // Both are dereferenced below, so they are checked here as well as when the menu is made.
    if (!sources_.library || !sources_.picker) {
        resetAddSongButton();
        return;
    }
    runTask(std::make_unique<AVImporterTask>(taskContext(extractWait), *this, *sources_.library, *sources_.picker,
                                             folders_.temporary.string()));
    resetAddSongButton();
}
