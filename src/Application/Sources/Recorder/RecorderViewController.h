#pragma once
// The eight-track recorder: one screen over the studio that plays, records (with a pre-roll
// and punch in and out), rewinds and loops, clicks or blinks the metronome, taps the tempo,
// shows the time and a draggable cursor, and holds the projects. Only the armed track runs
// the live rig, so arming another track first freezes the one it leaves (renders it through
// its own rig) and then loads the new track's rig. It shows each track's arm, solo, mute,
// fx, volume, pan and sends with meters: on a phone a meter panel, a mixer page of eight
// strips and the master page; on a tablet eight pre pages and a sliding mixer of volume and
// pan, sends and the master panel. The tape turns with the transport.
//
// Created once by the main screen and kept for the whole run; page 8 of the phone's pages,
// the tablet's full-screen recorder panel. The studio's transport bar, the MIDI global
// controls and the routing host's triggers play, record and rewind through it. Main thread
// only; the studio's reports come through its MultiTraxEvents on the main run loop.

#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Player/Import/RecorderTrackTarget.h"
#include "Application/Sources/Recorder/BounceAllTracks.h"
#include "Application/Sources/Recorder/MultiTraxEvents.h"
#include "Application/Sources/Recorder/PadTapeAnimation.h"
#include "Application/Sources/Recorder/RecorderDrumHost.h"
#include "Application/Sources/Recorder/RecorderDisplayMappers.h"
#include "Application/Sources/Recorder/RecorderTrackPages.h"
#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"
#include "Application/Sources/Recorder/TapeCassetteView.h"
#include "Application/Sources/Tools/BpmPickerViewController.h"
#include "Application/Sources/Tools/TapTempo.h"
#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "MTK/Nxux/Widgets/UXVisualMetronome.h"
#include "Platform/RunLoop/SerialQueue.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/ScrollView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CopyPasteViewController;
class IRecorderMultiTrax;
class PadMasterSlidingViewController;
class RecorderBrowser;
class RecorderEditName;
class RecorderHost;

class RecorderViewController : public PopoverInMainView,
                               public RecorderTraxEventsDelegate,
                               public BpmPickerDelegate,
                               public BounceAllTracksDelegate,
                               public RecorderTrackTarget,
                               public Platform::UI::ScrollViewDelegate {
public:
    static constexpr int kTracks = 8;
    static constexpr float kSampleRate = 44100.0f;
    static constexpr double kTickSeconds = 1.0 / 15.0, kSaveSeconds = 5.0;
    static constexpr double kLongPressSeconds = 1.0, kRewindShownSeconds = 0.5, kDisarmPrerollSeconds = 0.1;
    static constexpr double kPhoneEraseHoldSeconds = 3.0, kPadEraseHoldSeconds = 4.0;
    static constexpr int kPrerollBeats = 8;
    // The first 40 ms of a beat, in frames: the visual metronome is re-aligned only there.
    static constexpr float kDisabledAlpha = 0.5f;
    static constexpr const char* kLastDocumentKey = "LastRecorderDocument";
    static constexpr const char* kUntitledPrefix = "Untitled ";
    static constexpr const char* kOpenFailed = "Errors opening default recorder project.";
    static constexpr const char* kFreezeFailed = "Track freeze failed.";
    // Mixer parameters of the studio.
    static constexpr int kVolumeParam = 1, kPanParam = 2, kSend1Param = 3, kSend2Param = 4;
    static constexpr float kPadPageStep = 113, kPadPreX = 50, kPadPreY = 283;
    static constexpr std::array<float, kTracks> kPhoneStripX{0, 80, 159, 238, 320, 400, 479, 558};

    struct Setup {
        bool tablet = false;
        bool fourInch = false;
        // The main screen (not owned; may be null in tests, then nothing is asked of it).
        RecorderHost* host = nullptr;
    };
    explicit RecorderViewController(Setup setup);
    // A phone's screen with no main screen (the layout tools make one).
    RecorderViewController();
    ~RecorderViewController() override;
    std::string className() const override { return "RecorderViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;
    Platform::UI::Size popoverContentSize() const override { return {320, 600}; }

    // ---- what the main screen and the other screens call
    void attachToMultitrax();
    void recorderVisible(bool visible);
    bool isRecorderVisible() const { return isRecorderVisible_; }
    // On: the save tick runs, and the display tick while the recorder is visible.
    void activateTimer(bool on);
    bool timersActive() const { return saveTimer_.isRunning(); }
    void forceSaveOnSuspend() { saveTick(); }
    // True only when a new project had to be created.
    bool openLastProjectOrCreateDefault();
    void saveAndReloadCurrentPreset();
    void reloadDocument();
    bool createNewDocument(const std::string& name);
    bool renameCurrentDocument(const std::string& name);
    bool isDocumentNameAvailable(const std::string& name) const;
    std::string newDocumentName() const;
    void applyDefaultsToModel();
    const std::string& workingFolder() const { return workingFolder_; }
    void resetMultiTraxEvents();
    // The progress panel this screen's long tasks and the browser's exports show.
    UserInterfaceTaskViewController::Ptr taskProgressView();
    MultiTraxEvents& multiTraxEvents() { return events_; }
    // What the drum machine's engine delegate is while the recorder hosts it.
    RecorderDrumHost& drumHost() { return drumHost_; }
    // The tablet's sliding panels: 0 volume and pan, 1 sends, 2 master.
    int padSliderSelection() const { return padSliderSelector ? padSliderSelector->selected() : 0; }
    void selectPadPage(int page);

    // ---- transport
    void hitPlay();
    void hitRec();
    void hitRewind();
    void togglePlayForPreview();
    void doPlay();
    void doStop();
    bool isPlaying() const;
    bool isRecording() const;
    int getArmedTrack() const;
    bool checkDataForTrack(int track) const override;
    bool anyTracksNeedFreeze() const;
    void freezeEditedTracks();
    void updateButtons();

    // ---- loop, metronome, tempo
    void hitLoop();
    void hitLoopIn();
    void hitLoopOut();
    void updateLoopButtons();
    void updateLoopControlsStatus(bool enabled);
    void updateRecControlsStatus(bool enabled);
    void hitMetro();
    void metronomeLongPress();
    void handleMetronomeAnimation(bool on);
    bool metronomeIsAnimating() const;
    void syncMetronomeAnimation();
    void updateMetronomeButton();
    void hitBPM();
    void openBpmPicker();
    void didSelectBPM(float bpm) override;
    void updateBPMLabel();

    // ---- display
    // The 1/15-s tick: the cursor and time while playing, then the meters; nothing while
    // hidden.
    void playTick();
    void hitTimeCursor(Platform::UI::Control* sender);
    float playFramesToDisplay(int64_t frames) const;
    void refreshRecPlayDuration();
    void updateTimeLabel();
    void updateTimeCursor();
    float playbackTotalSeconds() const { return playbackTotalSeconds_; }
    int loopStart() const { return loopStart_; }
    int loopEnd() const { return loopEnd_; }

    // ---- tracks: arming, erase
    void trackRecArmHit(Platform::UI::Control* sender);
    void eraseTrack(int track);
    void doEraseTrack(int track);
    void onCleanAll();
    void wipeAll();

    // ---- mixer and meters
    static int objectTagForTrack(int track, int param) { return track | (param << 4); }
    static int trackFromObjectTag(int tag) { return tag & 15; }
    static int paramFromObjectTag(int tag) { return tag >> 4; }
    void loadCurrentParams();
    void didResetMixerToDefault();
    void trackSoloHit(Platform::UI::Control* sender);
    void trackMuteHit(Platform::UI::Control* sender);
    void trackFxHit(Platform::UI::Control* sender);
    void trackVolumeHit(Platform::UI::Control* sender);
    void trackPanHit(Platform::UI::Control* sender);
    void trackReverbHit(Platform::UI::Control* sender);
    void onTrackParamTouch(Platform::UI::Control* sender);
    void bindObject(UXButton& control, int track, int param);
    void setObjectFromMasterParam(UXButton& control);
    void hitMixer();
    void hitMaster();
    void showMixer();
    void hideMixer();
    void showMasterFX();
    void hideMasterFX();
    void sliderSelectorTouched();
    void updateMeters();
    const RecorderDisplayMappers& displayMappers() const { return mappers_; }
    bool isMixerVisible() const { return mixerVisible_; }
    bool isMasterFxVisible() const { return masterFxVisible_; }

    // ---- editing: copy and paste of audio, bounce to track 1, drum exports
    // (RecorderEditing.cpp)
    static constexpr const char* kPasteQuestion =
        "Audio on the selected track will be replaced and cannot be undone, continue?";
    static constexpr const char* kBounceQuestion =
        "Bounce all tracks to track 1? \n Warning: this operation can't be undone";
    static constexpr const char* kCopyingTitle = "Copying audio";
    static constexpr const char* kProcessingTitle = "Processing audio";
    static constexpr const char* kExportTitle = "Export Sequence";
    static constexpr const char* kCopyFailed = "Errors copying to clipboard.";
    static constexpr int kRecorderPage = 8;
    static constexpr Platform::UI::Rect kCopyPastePopoverFrame{827, 675, 256, 31};
    void hitCopy();
    void hitPaste();
    void doPaste();
    // Into the take format (mono, the channels' mean; 16-bit; 44,100 Hz; WAV). False, with
    // no destination left behind, when any read or write fails (the file layer refuses a file
    // shorter than its header says) or no frame came out.
    static bool convertAudioFile(const std::string& source, const std::string& destination);
    // False, with the track as it was, when the studio cannot take the file.
    bool replaceTrackWith(const std::string& path, bool isTemporary, int track);
    void copyPlayerPath(const std::string& path, bool isTemporary, int track) override;
    bool canPaste() const { return canPaste_; }
    // Reads whether the pasteboard holds audio.
    void refreshCanPaste();
    void updateCopyButton(bool enabled);
    void updatePasteButton(bool enabled);
    // The phone copies and pastes from its mixer page only: both buttons follow that page
    // each time it shows or hides (paste also wants something on the pasteboard).
    void applyMixerPageEditingRule();
    void hitCopyPastePopoverButton();
    void hitBounce();
    void doBounceStart();
    void continueBounceStart();
    void doBounceCancel();
    void didEndBounce(BounceAllTracks& task) override;
    void didResetMixerToDefault(BounceAllTracks& task) override;
    void didReleaseBounce(BounceAllTracks& task) override;
    // The project browser's copy: the whole mix to the pasteboard.
    void didSelectCopy();
    void presentBrowserFromViewController(const Platform::UI::ViewController::Ptr& presenter,
                                          const Platform::UI::Rect& frame);
    void hitBrowser();
    // The project browser last opened; it lives until the next one replaces it.
    std::shared_ptr<RecorderBrowser> browser;
    // The name editor over the main view, for a new project or to rename the open one;
    // nothing while recording.
    void hitNewDocument() { openNameEditorForNewDocument(true); }
    void hitRecorderName() { openNameEditorForNewDocument(false); }
    void openNameEditorForNewDocument(bool newDocument);
    std::shared_ptr<RecorderEditName> editName;
    // The drum machine's rendered sequence: the export choice, then its actions.
    void fileRenderedAtPath(const std::string& path);
    void fileRenderAtPathDoCopy(const std::string& path);
    void fileRenderAtPathDoCancel(const std::string& path);
    BounceAllTracks* uiTask() const { return uiTask_.get(); }
    // Waits for a paste's conversion (tests).
    void waitForPasteConversion() { pasteQueue_.waitUntilIdle(); }
    std::shared_ptr<UXButton> mpCopyButton, mpPasteButton, browserOpenButton;
    std::shared_ptr<UXRowButton> bounceButton;
    std::shared_ptr<UXSwitch> copypastePopoverButton;
    std::shared_ptr<CopyPasteViewController> copypasteViewController;
    std::shared_ptr<Platform::UI::PopoverController> copypastePopover;
    UserInterfaceTaskViewController::Ptr progressViewController;

    // ---- RecorderTraxEventsDelegate
    void multiTraxHadStop() override { doStop(); }
    void multiTraxBounceDone() override;
    void multiTraxBounceError() override;

    // ---- ScrollViewDelegate
    void scrollViewWillBeginDragging(Platform::UI::ScrollView& scrollView) override;
    void scrollViewDidScroll(Platform::UI::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(Platform::UI::ScrollView& scrollView) override;

    // ---- outlets of "Recorder" and "iPad_Recorder"
    std::shared_ptr<UXSwitch> playButton, recordButton, metronomeButton, mpLoopButton, loopPopoverButton;
    std::shared_ptr<UXRowButton> rewindButton;
    std::shared_ptr<Platform::UI::ImageView> metronomeImage;
    std::shared_ptr<UXButton> mpBPMButton, mpLoopInButton, mpLoopOutButton;
    std::shared_ptr<Platform::UI::Label> mpBPMLabel, timeLabel, documentNameLabel;
    std::shared_ptr<Platform::UI::View> mpLoopBar, timeDigits, mpBottomBar, mpTransportBar;
    std::shared_ptr<UXLevel> timeCursor, timeCursorFine;
    std::shared_ptr<UXLevelCursor> timeMarker;
    std::shared_ptr<TapeCassetteView> tape;
    // The tablet's tape film strips, handed to padTape.
    std::shared_ptr<UXKnob> padTapeStrip, padWheelLeft, padWheelRight, padRecMechanism;
    // Phone mixer and meter panel.
    std::shared_ptr<Platform::UI::ScrollView> mpMetersScrollView, mixerScrollView, mixerScroller;
    std::shared_ptr<Platform::UI::View> mpMeterView, mpMeterView2, mixer;
    std::shared_ptr<Platform::UI::ImageView> mpMeterViewBackground, mpMeterViewBackground2, mixerBackground,
        mixerBackground2, mixerCoverImage;
    std::shared_ptr<UXSwitch> mpMixerButton, mpMasterButton;
    std::array<std::shared_ptr<UXKnob>, kTracks> mpAnalogMeters;
    std::array<std::shared_ptr<Platform::UI::ImageView>, kTracks> metersRecArmLeds;
    std::array<std::shared_ptr<Platform::UI::Label>, kTracks> trackLabels;
    // Tablet panels.
    std::shared_ptr<UXSelector> padSliderSelector;
    std::shared_ptr<UXKnob> slidePanelTitles;

    // The track pages (built in viewDidLoad) and the tablet's master panel.
    std::vector<std::shared_ptr<RecorderTrackChannelStripViewController>> tracksChannelStrips;
    std::vector<std::shared_ptr<RecorderTrackPreViewController>> tracksPre;
    std::vector<std::shared_ptr<RecorderTrackVolumeViewController>> tracksVolume, tracksSends;
    std::shared_ptr<PadMasterSlidingViewController> masterObject;
    std::shared_ptr<BpmPickerViewController> bpmPicker;
    PadTapeAnimation padTape;

private:
    // The drum machine's host reads and drives the transport, the loop and the tempo.
    friend class RecorderDrumHost;
    IRecorderMultiTrax* multiTrax() const;
    std::shared_ptr<RecorderViewController> self();
    void saveTick();
    void followVisibility();
    void disarmRecordPreRoll();
    void doStopRecord();
    void hitRewindEnd();
    void startTrackFreeze(int armed, int next);
    void finishFreezeUi();
    void restartVisualMetronome();
    void checkMarkersSet();
    void tapesSetPosition(float seconds);
    void tapesAnimate(bool start);
    void updateRecArmLedAnimation(bool on, int track);
    void setCursorsValue(float value);
    void connectAction(const std::shared_ptr<Platform::UI::Control>& control, const std::string& selector);
    void transportShare();
    void phoneInit();
    void padInit();
    void phoneAddChannelStrips();
    void padAddSlidingPanels();
    void adaptTo4InchDisplay();
    void loadTrackParams();
    void unlinkSubobjects();
    void closeCopyPastePopover();
    void startTask(std::unique_ptr<BounceAllTracks> task, const char* title);
    std::string privateFolder() const;

    bool tablet_, fourInch_;
    RecorderHost* host_;
    MultiTraxEvents events_;
    RecorderDrumHost drumHost_{*this};
    RecorderDisplayMappers mappers_;
    std::string workingFolder_;
    float playbackTotalSeconds_ = 100.0f;
    int64_t lastPlayPositionForRewind_ = 0;
    int loopStart_ = -1, loopEnd_ = -1;
    TapTempo tapper_;
    bool isRecorderVisible_ = false;
    int freezingTrack_ = -1, nextArmedTrack_ = -1;
    bool freezingTrackHasFx_ = false, nextArmedTrackHasFx_ = false;
    bool mixerVisible_ = false, masterFxVisible_ = false, scrollViewMovesSliderSelector_ = false;
    Platform::Timer timer_, saveTimer_;
    UXVisualMetronome visualMetronome_;
    NXDelayedCalls delayed_;
    bool canPaste_ = false;
    std::unique_ptr<BounceAllTracks> uiTask_;
    // A paste's conversion: off the main loop, which never waits for it.
    Platform::SerialQueue pasteQueue_;
};
