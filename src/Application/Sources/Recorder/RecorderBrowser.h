#pragma once
// The project browser: the one list of the recorder's projects (the folders of its working
// folder), which opens, previews, deletes, duplicates and copies the project the player
// picks. The recorder screen makes a new one every time it opens it; on a tablet it shows
// in a popover, on a phone over the main view. Main thread.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "Application/Sources/Recorder/MultiTraxEvents.h"
#include "Application/Sources/Recorder/RecorderMixSender.h"
#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"
#include "MTK/Nxux/Widgets/UXCustomTableListHelper.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Modals/ActionSheet.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class RecorderViewController;
namespace Platform::UI {
class ClassRegistry;
}

class RecorderBrowser : public Platform::UI::ViewController,
                        public UXCustomTableListHelperDelegate,
                        public RecorderTraxEventsDelegate,
                        public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr double kOpenDelaySeconds = 0.2, kNewProjectDelaySeconds = 0.25;
    static constexpr Platform::UI::Rect kFrame{0, 0, 320, 480};

    RecorderBrowser(std::weak_ptr<RecorderViewController> recorder, bool tablet);
    // A render still reporting to this browser is abandoned: no one would show its end.
    ~RecorderBrowser() override;
    std::string className() const override { return "RecorderBrowser"; }
    // The layout's outlets and its bar's commands.
    static void registerClass(Platform::UI::ClassRegistry& registry);
    // The list in the layout's list area, above the bar of commands.
    void loadView() override;
    void viewDidLoad() override { loadList(); }

    // ---- presentation
    void presentWithPopoverInController(const Platform::UI::ViewController::Ptr& controller,
                                        const Platform::UI::Rect& frame);
    // The phone's: over the main view at the frame.
    void presentInMainView(const Platform::UI::Rect& frame);
    void onCloseBrowser();
    // The popover holds the browser: it is let go when it closes, however it closes, and by the
    // browser's owner before a new browser takes its place or the owner goes.
    void releasePopover();
    void popoverControllerDidDismissPopover(Platform::UI::PopoverController&) override { popover_.reset(); }
    // An outside tap closes the popover, except under an export's mask.
    bool popoverControllerShouldDismissPopover(Platform::UI::PopoverController&) override { return !panel_; }
    const std::shared_ptr<Platform::UI::PopoverController>& popover() const { return popover_; }

    // ---- the list
    // Reads the projects again; the open project's row is selected, else the selection
    // stays, brought back within the list.
    void loadList();
    const std::vector<std::string>& files() const { return files_; }
    // -1 for none.
    int selected() const { return helper_->selected(); }
    const std::shared_ptr<UXCustomTableListHelper>& helper() const { return helper_; }
    const std::shared_ptr<Platform::UI::TableView>& table() const { return table_; }
    // A row selected itself: as a tap on it.
    void onHelperSelectionChanged() override;
    // A row's own selection, without opening it; rows outside the list are ignored.
    void selectCell(int row);
    // A row's tap: the preview stops and the row opens a moment later.
    void onSelect(int row);
    // A row's double tap: the browser closes at once and the row opens a moment later.
    void onLoad(int row);
    void loadSelected();

    // ---- the layout's outlets
    Platform::UI::View::Ptr listArea;
    std::shared_ptr<UXSwitch> playButton;
    std::shared_ptr<UXButton> deleteButton, duplicateButton, exportButton, closeButton;

    // ---- preview: the selected project plays from its start
    void onTogglePlay(bool on);
    void stopPreview();
    bool previewOn() const { return previewOn_; }

    // ---- commands on the selected project (nothing without a selection)
    void onDelete();
    void onDuplicate();
    void onCopy();

    // ---- the mix of the selected project into "<name> mix.wav" in the Documents folder
    // (RecorderBrowserMixdown.cpp), then, for the targets that send it away, on to its
    // sender. An existing mix is replaced only after a question, and only by a render that
    // ended well: the studio writes its file whole or not at all. While an export runs, a
    // progress panel masks the interface; its cancel button stops the export wherever it is.
    enum class Task { None, Song, FileSharing, Email, Ftp, SoundCloud };
    static constexpr double kEndOfTasksSeconds = 2.0;
    static constexpr const char* kMixdownFailed = "Mixdown failed.";
    static constexpr const char* kSongDone = "Your mix has been copied to the SONG player.";
    static constexpr const char* kFileSharingDone = "Your mix is ready in the Documents folder.";
    static constexpr const char* kProcessingTitle = "Processing audio";
    static constexpr const char* kProcessingText = "Your mix is being exported.";
    static constexpr const char* kExportTitle = "Export Method";
    // Asks, then renders for the song player.
    void onMixdown();
    void doMixdown() { renderPrepareForMix(Task::Song); }
    void doExportFileSharing() { renderPrepareForMix(Task::FileSharing); }
    void doExportEmail() { exportTo(Task::Email); }
    void doExportFtp() { exportTo(Task::Ftp); }
    void doExportSoundCloud() { exportTo(Task::SoundCloud); }
    // The export menu, as the machine allows: without M4A encoding, neither e-mail nor the
    // upload service. Shown in the browser's window; kept for its answer.
    void onExport();
    std::vector<std::string> exportMethods() const;
    const std::shared_ptr<Platform::UI::ActionSheet>& exportSheet() const { return exportSheet_; }
    void onCancelProgressOperation();
    Task task() const { return task_; }
    // The export's meter, 0 to 1, while it runs.
    float progress() const { return progress_; }
    bool panelOpen() const { return panel_ != nullptr; }
    const std::string& mixdownPath() const { return encoderSourcePath_; }
    // The M4A of the export that encodes one.
    std::string encodedPath() const { return sender_ ? sender_->encodedPath() : encodedPath_; }
    void multiTraxBounceProgress(float percent) override;
    void multiTraxBounceDone() override;
    void multiTraxBounceError() override;

private:
    std::shared_ptr<RecorderBrowser> self();
    void renderPrepareForMix(Task task);
    void renderStartMix();
    // The checks a sending target makes before its render.
    void exportTo(Task task);
    void openPanel();
    void showPhase(const std::string& title, const std::string& text);
    void showProgress(float fraction);
    void closePanel();
    void sendMix();
    void senderEnded();
    // The studio back in real time with the recorder listening again.
    void leaveBounce();
    void performEndOfTasks();
    bool hasSelection() const { return selected() >= 0 && selected() < static_cast<int>(files_.size()); }
    std::string selectedName() const { return hasSelection() ? files_[static_cast<std::size_t>(selected())] : ""; }
    bool openSelected();
    // Asks the question with Cancel and the button, which runs the action while the browser is there.
    void confirmThen(const std::string& question, const std::string& button, void (RecorderBrowser::*action)());
    void doDelete();
    void deleteSelected();
    void doDuplicate();

    std::weak_ptr<RecorderViewController> recorder_;
    bool tablet_;
    std::vector<std::string> files_;
    // The rows and the one selection.
    std::shared_ptr<UXCustomTableListHelper> helper_ = UXCustomTableListHelper::helper();
    std::shared_ptr<Platform::UI::TableView> table_;
    bool previewOn_ = false;
    std::shared_ptr<Platform::UI::PopoverController> popover_;
    Task task_ = Task::None;
    float progress_ = 0;
    bool cancelled_ = false, rendering_ = false;
    // The project whose mix is exported, its WAV and its M4A.
    std::string mixName_, encoderSourcePath_, encodedPath_;
    std::unique_ptr<UserInterfaceTask> panel_;
    std::shared_ptr<RecorderMixSender> sender_;
    std::shared_ptr<Platform::UI::ActionSheet> exportSheet_;
    MultiTraxEvents multiTraxEvents_{this};
    NXDelayedCalls delayed_;
};
