#pragma once
// The root screen and the engine's delegate. Built once at launch: it starts the engine,
// creates every panel and the rig units, applies the edition's default models and starts
// playback half a second later; its view lays the rig out side by side (tablet) or as a
// strip of 320-point pages chosen on a selector (phone), under a splash that stays until
// the interface and the last project are ready. It answers the engine's callbacks (route
// prompts, MIDI learn, global controls, program changes, refreshes) and offers the panels
// the instant-value display, the meters, the rig refresh and the bounce lock.
//
// Main thread only, except onMidiGuiSettingParameter (the render thread: the call is put in
// a fixed mailbox and handled on the main thread in order) and
// onInterAppAudioConnectionChanged (any thread: handed to the main thread).

#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/KelvoAppEngineDelegate.h"
#include "Application/Sources/Contracts/BounceInterface.h"
#include "Application/Sources/Contracts/IDrumsScreenHost.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsViewController.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlViewController.h"
#include "Application/Sources/ExternalControl/Pages/MidiLiveAssociation.h"
#include "Application/Sources/MainScreen/DelayedPlayback.h"
#include "Application/Sources/MainScreen/GlobalControlLatches.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/MainScreen/InfoViewController.h"
#include "Application/Sources/MainScreen/MainScreenMenu.h"
#include "MTK/GlobalMenu/GlobalMenuNewsCircle.h"
#include "Application/Sources/MainScreen/PageScrollEnd.h"
#include "Application/Sources/Daw/Gui/Transport/TransportViewController.h"
#include "Application/Sources/MainScreen/Standins/InterAppTransportStandin.h"
#include "Application/Sources/Daw/Gui/TimeLine/TimeLineViewController.h"
#include "Application/Sources/Presets/PresetsViewController.h"
#include "Application/Sources/MasterFx/MasterFxViewController.h"
#include "Application/Sources/Player/Gui/PlayerViewController.h"
#include "Application/Sources/Recorder/RecorderHost.h"
#include "Application/Sources/Recorder/RecorderViewController.h"
#include "Application/Sources/Setup/SetupViewController.h"
#include "Application/Sources/Units/AmpViewController.h"
#include "Application/Sources/Units/StompViewController.h"
#include "Application/Sources/Tools/ToolsViewController.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/RunLoop/MainThreadWake.h"
#include "Platform/RunLoop/RealtimeMailbox.h"
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Gestures/PanGestureRecognizer.h"
#include "Platform/UI/Navigation/NavigationController.h"
#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MainViewController final : public Platform::UI::ViewController,
                                 public IMainViewController,
                                 public KelvoAppEngineDelegate,
                                 public BounceInterface,
                                 public RecorderHost,
                                 public GlobalMenuDelegate,
                                 public IDrumsScreenHost {
public:
    static constexpr const char* kSkipBootAlertKey = "skipbootalert";
    static constexpr const char* kLearnCompleteNotification = "kMidiSettingLearnComplete";
    static constexpr const char* kProgramChangeNotification = "kMidiProgramChange";
    static constexpr const char* kCloseLearnNotification = "kCloseMidiLiveAssociation";
    static constexpr const char* kHeadphonesRoute = "MicrophoneWired";
    static constexpr double kRoutePromptDelaySeconds = 2.0;
    static constexpr double kInstantValueSeconds = 2.0;
    static constexpr float kInstantValueWidth = 240; // the box's narrowest
    static constexpr float kInstantValueTextSize = 17;
    static constexpr double kMetersSeconds = 0.04;
    static constexpr double kLearnCompleteDelaySeconds = 0.5;
    static constexpr float kInterAppDimmedAlpha = 0.3f;
    static constexpr std::size_t kGlobalControlMailboxSize = 1024;
    // Phone section ids of the strip's pages beyond the rig.
    static constexpr int kToolsPage = 0, kAmpPage = 5, kSongPage = 6, kDrumsPage = 7, kRecorderPage = 8,
                         kStudioPage = 9;

    // Runs the start-up at once (engine, children, units, defaults, delayed playback, the
    // project); the view loads later, when the window shows it. `afterPlay` runs once the
    // delayed play was asked of the engine.
    static std::shared_ptr<MainViewController> create(const ProductUI& product, std::function<void()> afterPlay = {});
    ~MainViewController() override;

    std::string className() const override { return "MainViewController"; }
    void loadView() override;
    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;
    // A tablet turns between its two landscapes; a phone turns freely only on the studio's
    // page while the menu is closed, and elsewhere keeps its portrait picture whole.
    bool shouldAutorotateToInterfaceOrientation(Platform::UI::InterfaceOrientation to) const override;
    void didReceiveMemoryWarning() override;

    // ---- IMainViewController
    Platform::UI::View::Ptr view() override { return ViewController::view(); }
    // The engine loads the text without the drum machine's state (the song stays) and the
    // rig is refreshed; showAmp turns to the amp page and closes the presets panel. An
    // empty text loads nothing.
    void loadPreset(const std::string& preset, bool showAmp) override;
    // The help tips of the visible panel's screen id, after every change of panel.
    void displayHelpTipsIfNecessary() override;
    std::shared_ptr<UXButton> presetOpenButton() override { return presetOpenButton_; }
    void setPlayerFooterHidden(bool hidden) override;
    void closeHelpTips() override;
    MiniTunerViews miniTuner() override
    {
        return {tunerNote, tunerLevel, tunerLeftArrow, tunerRightArrow, tunerSwitch};
    }
    void recorderUpdateBPMLabel() override { recorder->updateBPMLabel(); }
    bool recorderMetronomeIsAnimating() override { return recorder->metronomeIsAnimating(); }
    void recorderHandleMetronomeAnimation(bool animate) override { recorder->handleMetronomeAnimation(animate); }
    void recorderUpdateMetronomeButton() override { recorder->updateMetronomeButton(); }
    void recorderResetMultiTraxEvents() override { recorder->resetMultiTraxEvents(); }
    void recorderHitPaste() override
    {
        if (recorder)
            recorder->hitPaste();
    }
    // The studio's drum lane asks the drum screen, which owns the question, to erase the sequence.
    void drumsOnEraseCommandSent() override
    {
        if (drumsController)
            drumsController->onEraseCommandSent();
    }

    // ---- start-up and layout
    void postCompleteGui();
    void postCompleteGuiRemoveSplash();
    void applySectionsDefaults();
    void applyDefaultModels() override { applySectionsDefaults(); }
    // Section 1 to 5 (on a phone 4 is nil); null for any other.
    UnitViewController* unitForEngineSection(int section) const;
    void reloadUnitView(int section);
    void continueProjectLoading();
    void reloadDawProject() override;
    int getSelectedEngineSection() const { return selectedEngineSection_; }
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    // Plays now instead of half a second after construction (an offline render).
    void startPlaybackNow() { playback_->playNow(); }
    bool isSplashShown() const;

    // ---- what the panels call
    void setInstantLinkObject(const std::shared_ptr<UXButton>& control) override;
    std::shared_ptr<UXButton> getInstantLinkObject() override { return instantLinkObject_.lock(); }
    void displayInstantValue(const std::string& text) override;
    // The phone's page selector (null on a tablet) and the picture behind the tablet's amp.
    std::shared_ptr<UXSelector> mainSelector() override { return mainSelector_; }
    std::shared_ptr<Platform::UI::ImageView> ampBackground() override { return ampBackground_; }
    void displayInstantValueHide();
    void presetRecalled() override;
    void displayInOutMeters(bool on);
    void metersTimerCallback();
    void handleInOutLedsTap();
    // The studio and the recorder cover the screen with it while a freeze run renders.
    void disableGuiForBounce(bool disable) override;
    // ---- RecorderHost
    std::shared_ptr<MasterFxViewController> masterEffectsPanel() override { return masterFx; }
    bool recorderPageSelected() override { return selectedPhoneSection() == kRecorderPage; }
    // Runs `then` at once on the recorder's page; otherwise selects that page and runs it
    // when the scroll there ends, provided the recorder's page still shows.
    void selectRecorderPageThen(std::function<void(bool onRecorderPage)> then) override;
    bool showWhatListeningOnAlert();
    void setupMIDIValues();
    std::shared_ptr<MidiLiveAssociation> midiLiveAssociation() const { return midiLiveAssociation_; }
    void setMidiLiveAssociation(std::shared_ptr<MidiLiveAssociation> overlay)
    {
        midiLiveAssociation_ = std::move(overlay);
    }
    // Main thread: handles every waiting global control now (the wake-up does it too).
    void drainGlobalControls();

    // ---- panel navigation
    static constexpr const char* kSlideForMoreViewedKey = "slideForMoreViewed";
    static constexpr const char* kInterAppRefusal = "This section is not available during Inter-App Audio sessions.";
    static constexpr double kFlapSeconds = 0.3;
    // The phone's page selector: the section id of the touched item.
    void selectorTouched(int sectionId);
    void onRigOpen() override;
    void onPresetsOpen();
    void onToolsOpen();
    void onDrumsOpen();
    void onSongOpen();
    void onShowRecorder();
    void onShowStudio();
    void onShowMidiBrowser();
    void onMenuOpen()
    {
        if (menu)
            menu->display();
    }
    void onHelpOpen();
    void onMiniTunerTouch() { tools->tunerRemoteTrigger(); }
    void onSlideForMoreTouched();
    void newsCirclePressed()
    {
        if (menu)
            menu->displayNews();
    }
    void askMailReport();
    void closeRecorder();
    void closeStudio();
    void displayMasterEffect() override;
    std::shared_ptr<UXButton> rigSwitch() override;
    void showMasterFX();
    void hideMasterFX();
    // ---- IDrumsScreenHost
    void drumsPopoverClosed() override;
    bool isStudioShown() override;
    void displayTipsIfNecessary(const std::string& page) override;
    void displayInterAppAudioAlert();
    // The phone's inter-app transport flap: a leftward drag tucks it away, any other pulls
    // it out.
    void handleFlapDrag(const Platform::UI::PanGestureRecognizer& drag);
    // The song player's panel over the engine's song player, its page on the strip, and
    // whether that page is the one that shows.
    void createPlayer();
    void placePlayerView();
    void setPlayerVisible(bool visible);
    void attachDrumsController();
    void loadDrumsView();
    void loadRecorderView();
    void loadStudioView();
    void loadStudioTransportView();
    void updateShowRecorderButton();
    void updateShowStudioButton();
    void updateSlideForMoreView();
    void openToolsFromNews();
    void createMenu();
    // The menu's delegate.
    void menuOpened() override {}
    void menuClosed() override;
    void menuDidUpdateNews(int count) override;
    std::string appStoreAppName() const override;
    bool isMenuCreated() const { return menuCreated_; }

    // ---- help
    static constexpr const char* kInitialHelpViewedKey = "initialHelpViewed";
    // The help button's action: help on or off, and the tips follow.
    void helpPressed();
    // The help screen of what shows now; none while a phone's menu is open or for a page
    // without tips.
    std::optional<std::string> helpScreenId() const;

    // ---- KelvoAppEngineDelegate
    void KelvoAudioRouteChanged() override;
    void KelvoTiltChanged(float tilt) override;
    void buffersizeChangeDetected() override;
    void onAppEngineUpdatedBpm() override {}
    void onInterAppAudioConnectionChanged() override;
    void updateGUIForCNFXBypass() override;
    void onMidiGuiLearnStarted() override;
    void onMidiGuiLearnSuccess() override;
    void onMidiGuiSectionParameterChanged(int section, int parameter) override;
    void onMidiGuiSectionParameterAutomated(int section, int parameter) override;
    void onMidiProgramChange(int program) override;
    void onMidiGuiSettingParameter(int setting, float value) override;
    std::string getTitleForProductCode(const std::string& productCode) override;
    void loadPresetFailedWithError(const std::string& error) override;

    // ---- children, units and outlets (tests and the other screens reach them)
    const ProductUI& product() const { return product_; }
    bool hasDrums() const { return drums_; }
    bool hasStudio() const { return studio_; }
    // The menu's settings page: pushed on the menu's own stack, where its own pages follow.
    std::shared_ptr<SetupViewController> setup;
    std::shared_ptr<TWDrumsViewController> drumsController;
    std::shared_ptr<ExternalControlViewController> externalControlBrowser;
    std::shared_ptr<ToolsViewController> tools;
    // Null while the engine has no song player.
    std::shared_ptr<PlayerViewController> player;
    std::shared_ptr<PresetsViewController> presets;
    std::shared_ptr<RecorderViewController> recorder;
    std::shared_ptr<MasterFxViewController> masterFx;
    std::shared_ptr<InfoViewController> infoViewController;
    std::shared_ptr<InterAppTransportStandin> interAppTransportViewController;
    std::shared_ptr<TimeLineViewController> timeLineController;
    std::shared_ptr<TransportViewController> timeLineBottomBar;
    // Made once, a run-loop turn after the view.
    std::shared_ptr<GlobalMenuViewController> menu;
    std::shared_ptr<GlobalMenuNewsCircle> newsCircle;
    std::shared_ptr<StompViewController> stomp0, stomp1, stomp2, stomp3;
    std::shared_ptr<AmpViewController> amp;

    std::shared_ptr<Platform::UI::Button> helpButton;
    // The hint's tab, which says there is more of the page strip and goes when touched.
    std::shared_ptr<Platform::UI::Button> slideForMoreTab;
    std::shared_ptr<UXSwitch> rigOpenButton, mpMidiButton, toolsOpenButton, playerOpenButton, drumsOpenButton,
        showRecorderButton, showStudioButton, menuButton;
    std::shared_ptr<Platform::UI::ImageView> mainBackground;
    Platform::UI::View::Ptr spinningView, allDisableCover, allDisableCoverSubview, slideForMore, inOutLedsView,
        instantValueDisplayView;
    std::shared_ptr<UXLevel> meterIn, meterOutLeft, meterOutRight;
    // The mini tuner, which the tools panel drives while its tuner is on.
    std::shared_ptr<UXBarLevel> tunerLevel;
    std::shared_ptr<Platform::UI::Label> tunerNote;
    std::shared_ptr<Platform::UI::ImageView> tunerLeftArrow, tunerRightArrow;
    std::shared_ptr<UXSwitch> tunerSwitch;
    std::shared_ptr<Platform::UI::Label> instantValueDisplayLabel;
    std::shared_ptr<Platform::UI::ActivityIndicator> audioRouteActivity;
    std::shared_ptr<Platform::UI::ScrollView> scroller, mainSelectorScroller;
    std::shared_ptr<PageScrollEnd> pageScrollEnd = std::make_shared<PageScrollEnd>();

    bool isRoutePromptPending() const { return audioRoutePendingUserChoice_; }
    bool isRouteTimerRunning() const { return routeTimer_.has_value(); }
    bool areMetersRunning() const { return metersTimer_.has_value(); }
    const GlobalControlLatches& globalControlLatches() const { return latches_; }

private:
    struct GlobalControl {
        int index;
        float value;
    };

    explicit MainViewController(const ProductUI& product);
    // The actions the footer's buttons and the help button send, by selector.
    static const std::vector<std::pair<const char*, void (MainViewController::*)()>>& footerActions();
    void initialise(std::function<void()> afterPlay);
    std::shared_ptr<MainViewController> self()
    {
        return std::static_pointer_cast<MainViewController>(shared_from_this());
    }
    std::vector<UnitViewController*> units() const;
    void attachStompsAndAmp();
    void createStudioControllers();
    void attachViewsToMainView();
    void attachViewsToScroller();
    void setupPhoneScroller();
    void setupBackground();
    void buildScreenViews();
    void placeInterAppTransport();
    void buildMiniTuner(Platform::UI::View& root, float footerY);
    void buildSlideForMoreHint();

    void audioHardwareHeadphonesStatus(bool plugged);
    void routeChangeDelayed();
    void routeChangeCanProceed();
    void selectedHeadphones();
    void selectedSpeakers();
    void didShowInputWarning();
    void cancelRouteTimer();
    void applyInterAppAudioDimming();
    void handleGlobalControl(int index, float value);
    void performGlobalControl(int index);
    void delayedSettingLearnComplete();
    void closeMidiLiveAssociation();
    int selectedPhoneSection() const;
    void selectPhoneAmpPage();
    void revealSelectorNeighbours(int position);

    std::shared_ptr<UXSwitch> presetOpenButton_;
    ProductUI product_;
    bool tablet_, fourInch_, drums_, studio_;
    int selectedEngineSection_ = ChainSections::kAmp;
    std::unique_ptr<DelayedPlayback> playback_;

    bool currentHeadphonesPluggedStatus_ = false;
    bool audioRoutePendingUserChoice_ = false;
    std::optional<Platform::RunLoop::EntryId> routeTimer_, metersTimer_, instantValueTimer_;
    std::weak_ptr<UXButton> instantLinkObject_;
    std::shared_ptr<UXSelector> mainSelector_;
    std::shared_ptr<Platform::UI::ImageView> ampBackground_;
    std::shared_ptr<MidiLiveAssociation> midiLiveAssociation_;
    GlobalControlLatches latches_;
    Platform::RealtimeMailbox<GlobalControl, kGlobalControlMailboxSize> globalControls_;
    std::unique_ptr<Platform::MainThreadWake> globalControlsWake_;
    Platform::NotificationObserver closeLearnObserver_;
    bool bounceLocked_ = false;
    bool menuCreated_ = false;
    MainScreenMenu menuServices_;
    // The drum screen's random songs.
    NXRandom drumsRandom_;
    // Whether the section cannot run now, hosted by inter-app audio.
    bool refusedDuringInterApp(const std::shared_ptr<UXSwitch>& button);
};
