#pragma once
// The song player's panel: the songs of Documents as a list of rows, the transport (play,
// loop whole or between markers A and B), volume, position, speed and pitch cursors, the
// voice canceller, and the delete and copy-to-recorder actions. A song the file player
// cannot play as it is gets decoded once into its converted copy, which plays in its place.
// While the panel shows it checks the songs folder every 5 seconds and rebuilds the list
// when the folder changed. Selecting a row only marks it; play loads it. Main thread only.

#include "Application/Sources/Contracts/ISongPlayer.h"
#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Panels/UserInterfaceTask.h"
#include "Application/Sources/Player/Gui/PlayerImportSources.h"
#include "Application/Sources/Player/Gui/PlayerItemViewController.h"
#include "Application/Sources/Player/Import/PlayerScreenHost.h"
#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Views/Label.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RecorderTrackTarget;

struct PlayerFolders {
    std::filesystem::path songs;     // Documents
    std::filesystem::path converted; // decoded copies
    std::filesystem::path temporary; // the tasks' scratch files
};

class PlayerViewController final : public PopoverInMainView, public PlayerScreenHost, public KelvoAppPlayerDelegate {
public:
    static constexpr double kFolderCheckSeconds = 5;
    static constexpr float kWidth = 320, kFooterHeight = 32, kPopoverHeight = 600;
    static constexpr float kDemoRoutingGrey = 0.75f; // the position label's white in demo routing
    static constexpr const char* kWarning = "WARNING";
    static constexpr const char* kCantPlay = "Can't play audio file.";
    static constexpr const char* kDeleteQuestion = "Delete song ?";
    static constexpr const char* kDelete = "Delete";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kNoSongToCopy = "Import one song and select it to move to a recorder's track.";

    // The recorder may be null until the studio exists: the copy then does nothing.
    PlayerViewController(ISongPlayer& player, Platform::AlertSink& alerts, PlayerFolders folders, bool tablet,
                         RecorderTrackTarget* recorder = nullptr);
    ~PlayerViewController() override;
    std::string className() const override { return "PlayerViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // "Player", or on a tablet "iPad_Player".
    void loadView() override;
    // Creates the folders, becomes the player's delegate, sets the controls from the player
    // and builds the list.
    void viewDidLoad() override;

    Platform::UI::Size popoverContentSize() const override { return {kWidth, kPopoverHeight}; }
    void viewInPopoverDidShow() override;
    void viewInPopoverDidHide() override;
    // On a tablet the popover is the panel's whole screen: shown, it is visible.
    void viewAsPopoverVisibilityChanged(bool visible) override;
    // Loaded but not on screen (a tablet's popover not shown, a phone's other page): the
    // panel is hidden, its task, rows and outlets let go and its view dropped, to be loaded
    // again when it shows.
    void didReceiveMemoryWarning() override;

    // Shown: the footer stands at the bottom of a screen `screenHeight` high (the popover's
    // height on a tablet), the folder is checked at once and then every 5 seconds. Hidden:
    // the footer goes and the checks stop. Nothing when unchanged.
    void playerVisible(bool visible, float screenHeight);
    bool isFolderCheckRunning() const { return folderCheck_.isRunning(); }
    // Cancels whichever task runs, as its cancel button would.
    void forceStopAddSong();
    // The add-song sources; none until set.
    void setImportSources(PlayerImportSources sources) { sources_ = std::move(sources); }
    // No row selected, nothing loaded.
    void unselectSong();

    // Actions of the controls.
    void hitSong(int index);
    void onPlay();
    void onLoop();
    void onSetA();
    void onSetB();
    void onVolumeTouched();
    void onPositionTouched();
    void onTimeTouched();
    void onPitchTouched();
    void onVoiceCancel();
    void onDeleteSong();
    void onToRec();
    // Switches the file player between song and demo routing, stopped and to be loaded
    // again; the position reads light grey in demo routing.
    void hackTriggerMode();
    // The add-song menu: below 20 MiB free only the storage warning; otherwise the sources
    // and Cancel, in an alert on a phone (Cancel first) or a sheet on a tablet (Cancel last).
    void onAddSong();
    void onWiFiImport();
    void onFileSharingImport();
    void onPodLibraryImport();

    void refreshSongsList();

    // What the tasks ask.
    std::string songReadyDestination() const override { return folders_.songs.string(); }
    std::string convertedAudioFilesFolder() const override { return folders_.converted.string(); }
    bool isPlayable(const std::string& path) const override;
    void resetAddSongButton() override;
    void checkRefreshSongs() override;
    void onSongsImportDone() override {}
    void playAgainDecoded() override;

    // As the file player's delegate.
    void playerPositionChanged() override;
    void playTransportStopped() override;

    int songSelectedIndex() const { return songSelectedIndex_; }
    bool songLoaded() const { return songLoaded_; }
    const std::vector<std::string>& songListPaths() const { return songListPaths_; }
    const std::vector<std::shared_ptr<PlayerItemViewController>>& songRows() const { return songListSubviews_; }
    UserInterfaceTask* task() const { return uiTask_.get(); }
    // A task holds its panel (its progress shows over it) and the panel keeps its last task:
    // whoever owns the panel lets the task go before it lets the panel go.
    void releaseTask() { uiTask_.reset(); }

    std::shared_ptr<UXSwitch> addSongButton, playButton, loopButton, setAbutton, setBbutton, voiceCancel;
    std::shared_ptr<UXLevelCursor> volumeCursor, positionCursor, timeCursor, pitchCursor;
    std::shared_ptr<Platform::UI::Label> durationTime, positionTime, timeLabel;
    std::shared_ptr<Platform::UI::ScrollView> songsScroll;
    std::shared_ptr<Platform::UI::View> footerView;
    // The progress views the tasks show, each from its layout: decode, Wi-Fi, music library
    // and copy.
    UserInterfaceTaskViewController::Ptr decodeWait =
        std::make_shared<UserInterfaceTaskViewController>("PlayerDecodeWait");
    UserInterfaceTaskViewController::Ptr webWait = std::make_shared<UserInterfaceTaskViewController>("PlayerWebWait");
    UserInterfaceTaskViewController::Ptr extractWait =
        std::make_shared<UserInterfaceTaskViewController>("PlayerExtractWait");
    UserInterfaceTaskViewController::Ptr toRecWait =
        std::make_shared<UserInterfaceTaskViewController>("PlayerToRecWait");

private:
    void releaseViews();
    void playSongIndex(int index, bool tryDecode);
    bool playPath(const std::string& path);
    void clearSelection();
    void stopPlay();
    void refreshSpeedLabel();
    void doDeleteSelection();
    std::filesystem::file_time_type folderDate() const;
    ImportTaskContext taskContext(const UserInterfaceTaskViewController::Ptr& progress);
    void runTask(std::unique_ptr<UserInterfaceTask> task);
    void chooseSource(const std::string& title);

    ISongPlayer& player_;
    Platform::AlertSink& alerts_;
    PlayerFolders folders_;
    bool tablet_;
    RecorderTrackTarget* recorder_;
    PlayerImportSources sources_;

    std::vector<std::shared_ptr<PlayerItemViewController>> songListSubviews_;
    std::vector<std::string> songListPaths_;
    int songSelectedIndex_ = 0;
    bool songLoaded_ = false;
    bool visible_ = false;
    std::filesystem::file_time_type lastFolderDate_{};
    Platform::Timer folderCheck_;
    std::unique_ptr<UserInterfaceTask> uiTask_;
};
