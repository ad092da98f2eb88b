#pragma once
// The drum machine screen: the panel in which the player picks grooves on the rotary selector
// or in the groove lists, arranges them by drag and drop into the song's slots, sets fills
// and crash cymbals, loops part of the song, mixes the drum track, sets the tempo and exports
// the song. It owns no audio and no document: every change goes to the drum machine model,
// and the screen redraws from the model's callbacks, which it claims while shown. The studio's
// drum lane, when attached, is a second sequence strip kept in step with the screen's own.
//
// On a tablet it shows as a popover from the main screen's drums button; on a phone it is a
// page of the main screen. Main thread only.

#include "Application/Sources/Contracts/DrumMachineDelegates.h"
#include "Application/Sources/Contracts/IDrumsScreenHost.h"
#include "Application/Sources/DrumsMachine/Engine/DrumMachine.h"
#include "Application/Sources/DrumsMachine/Gui/DragAndDropProtocols.h"
#include "Application/Sources/DrumsMachine/Gui/MagicSnare.h"
#include "Application/Sources/DrumsMachine/Gui/SequenceScrollView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsBpmPicker.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsButton.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsControlDelegates.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsDelegates.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsInfoView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsListView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsMixView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsModalProgressView.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsPreviewManager.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsRotaryController.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenButtons.h"
#include "Application/Sources/DrumsMachine/Gui/TWDrumsScreenLinks.h"
#include "Application/Sources/Panels/PopoverInMainView.h"
#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/NXRandom.h"
#include "MTK/Nxux/NXTimer.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>
#include <string>

class TWDrumsViewController : public PopoverInMainView,
                              public DrumMachineDelegate,
                              public DragAndDropEventDelegate,
                              public TWDrumsFilesDelegate,
                              public ITWDrumsViewController,
                              public TWArcButtonDelegate,
                              public TWArcSliderDelegate,
                              public TWDrumsBpmPickerDelegate,
                              public TWDrumsEraserDelegate,
                              public TWDrumsModalProgressViewDelegate {
public:
    static constexpr double kTickSeconds = 0.05;
    static constexpr double kHoldBpmPickerSeconds = 1.0;
    static constexpr double kClearMessageSeconds = 0.3;
    static constexpr double kRandomizeDelaySeconds = 0.05;
    static constexpr double kSnareSlowStopSeconds = 0.2;
    static constexpr double kFlipSeconds = 0.25;
    static constexpr const char* kBackgroundImage = "DrumsBackground.png";
    static constexpr const char* kLoopHint =
        "Tap patterns\nto set loop length\nor tap Play button\nto set the whole sequence";
    static constexpr const char* kExportFailed = "The drum sequence could not be exported.";

    struct Setup {
        bool pad = true;
        bool fourInch = true; // a 4-inch phone (a tablet counts as one for the tall views)
        float screenScale = 2;
    };
    // The alerts (erase question, failed export) go to the sink; the random source makes the
    // random songs.
    TWDrumsViewController(Setup setup, Platform::AlertSink& alerts, NXRandom& random);
    ~TWDrumsViewController() override;
    std::string className() const override { return "TWDrumsViewController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(Platform::UI::InterfaceOrientation) const override { return false; }
    // Unseen (a tablet's hidden popover, a phone's other page) and not serving the studio's
    // drum lane, the screen lets its views and parts go; the next showing builds them again
    // from the model.
    void didReceiveMemoryWarning() override;

    // ---- what the main screen and the studio call
    // Not retained; null detaches the screen from every model.
    void setDrumMachine(DrumMachine* model);
    DrumMachine* drumMachine() const { return dm_; }
    // The main screen's side of the screen's life (held weakly).
    void setScreenHost(const std::shared_ptr<IDrumsScreenHost>& host) { screenHost_ = host; }
    // Phone page only: the bottom bar's y in the main view (0 on a tablet).
    void setBottomBarOffset(float offset) { bottomBarOffset_ = offset; }
    float bottomBarOffset() const { return bottomBarOffset_; }
    void drumsVisible(bool visible);
    Platform::UI::Size popoverContentSize() const override;
    void viewInPopoverDidShow() override;
    void viewInPopoverWillHide() override;
    void viewInPopoverDidHide() override;
    // The studio's drum lane, or none. Held weakly.
    void setExternalSequenceScrollView(const std::shared_ptr<SequenceScrollView>& strip);
    std::shared_ptr<SequenceScrollView> externalSequenceScrollView() const { return external_.lock(); }
    void clearAndRebuild();
    // Takes the model's callbacks (while this screen or the studio's drum lane shows).
    void claimModel();

    // ---- DrumMachineDelegate
    void onDrumMachineSoundsLoaded(DrumMachine*) override { continueLoadingAndRunning(); }
    void onDrumMachineStartsRender(DrumMachine*) override;
    void onDrumMachineRenderProgress(DrumMachine*, float progress) override;
    void onDrumMachineEndsRender(DrumMachine*) override;
    void onDrumMachineTransportChanged(DrumMachine*) override;
    void onDrumMachineSequenceReloaded(DrumMachine*) override;
    void onDrumMachineSequenceChanged(DrumMachine*) override;
    void onDrumMachineUpdatedBpm(DrumMachine*) override;
    void onDrumMachineRefreshProject(DrumMachine*) override;
    void continueLoadingAndRunning();
    void tick();

    // ---- TWDrumsFilesDelegate
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetCategories() override;
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetSubcategories() override;
    std::vector<DrumMachineFile::Ptr> onTWDrumsFilesGetPatterns() override;
    void onTWDrumsFilesSetSubcategories(const DrumMachineFile::Ptr& style) override;
    void onTWDrumsFilesSetPatterns(const DrumMachineFile::Ptr& substyle) override;
    DrumMachineFile::Ptr onTWDrumsFilesGetStyle() override { return subcategories_; }
    DrumMachineFile::Ptr onTWDrumsFilesGetSubstyle() override { return patterns_; }

    // ---- DragAndDropEventDelegate (TWDrumsViewControllerDrops.cpp)
    void onItemHasBeenSelected(DraggableItem& item) override;
    void onItemHasBeenPicked(const std::shared_ptr<DraggableSurface>& copy) override;
    void onItemIsBeingDragged(DraggableSurface& copy) override;
    bool onItemHasBeenDropped(DraggableSurface& copy) override;
    void onItemHasDone(DraggableSurface& copy) override;
    void deleteFill(DraggableItem& marker, ScrollViewItem& slot);

    // ---- commands (TWDrumsViewControllerCommands.cpp)
    void onTogglePlay();
    void onChangeLoopStatus();
    void loopSequence();
    void onLoopStatusChanged();
    void onRandomize();
    void doRandomize();
    void onToggleCymbal();
    void onEraseCommandSent() override;
    void onEraseSequence();
    void onCancelEraseSequence();
    void onToggleView();
    void onToggleMixView();
    void refreshMixViewButtons();
    bool onGetSolo();
    bool onGetMute();
    void onSetSolo(bool on);
    void onSetMute(bool on);
    float onGetFxAmount(int type);
    void onSetFxAmount(float amount, int type);
    void onExportDrumSequence();
    void onPlayPreview(const DrumMachineFile::Ptr& file) override;
    bool isPlaying() const override;

    // ---- tempo (TWDrumsViewControllerTempo.cpp)
    void onTapTempo();
    void onCancelBpmPickerRequest();
    void onOpenBpmPicker();
    void didSelectBPM(float bpm) override;
    float currentBPM() override;
    void bpmPickerDidClose(TWDrumsBpmPicker& picker) override;
    void modalProgressViewTouched() override { onTapTempo(); }

    // ---- the mix ring's segments and slider
    bool onArcButtonCanDrag(TWArcButton&) override { return true; }
    void onArcButtonTouchDown(TWArcButton& button) override;
    void onArcButtonTouchUp(TWArcButton& button) override;
    void onArcButtonTouchCancel(TWArcButton& button) override;
    void onArcButtonDragStart(TWArcButton&, Platform::UI::Point) override {}
    void onArcButtonDragMove(TWArcButton&, Platform::UI::Point) override {}
    void onArcButtonDragEnd(TWArcButton& button, Platform::UI::Point) override;
    void arcSliderValueChanged(float value) override;

    // ---- the screen's parts
    const std::shared_ptr<SequenceScrollView>& sequenceScrollView() const { return sequenceScrollView_; }
    const std::shared_ptr<TWDrumsRotaryController>& rotaryController() const { return rotaryController_; }
    const std::shared_ptr<TWDrumsPreviewManager>& previewManager() const { return previewManager_; }
    const Platform::UI::View::Ptr& rotaryView() const { return rotaryView_; }
    const std::shared_ptr<TWDrumsListView>& listView() const { return listView_; }
    const Platform::UI::View::Ptr& animationView() const { return animationView_; }
    const std::shared_ptr<TWDrumsMixView>& mixView() const { return mixView_; }
    const std::shared_ptr<TWDrumsInfoView>& infoView() const { return infoView_; }
    const std::shared_ptr<TWDrumsModalProgressView>& progressView() const { return progressView_; }
    const std::shared_ptr<MagicSnare>& magicSnare() const { return magicSnare_; }
    const std::shared_ptr<TWDrumsBpmPicker>& bpmPicker() const { return bpmPicker_; }
    const std::shared_ptr<TWDrumsTransportButton>& transportButton() const { return transportButton_; }
    const std::shared_ptr<TWDrumsTapTempoButton>& tapTempoButton() const { return tapTempoButton_; }
    const std::shared_ptr<TWDrumsButton>& listButton() const { return listButton_; }
    const std::shared_ptr<TWDrumsButton>& randomizeButton() const { return randomizeButton_; }
    const std::shared_ptr<TWDrumsLoopButton>& loopButton() const { return loopButton_; }
    const std::shared_ptr<Platform::UI::Button>& cymbalButton() const { return cymbalButton_; }
    const std::shared_ptr<UXSwitch>& mixButton() const { return mixButton_; }
    const Platform::UI::View::Ptr& mixButtonView() const { return mixButtonView_; }
    const Platform::UI::View::Ptr& cymbalButtonView() const { return cymbalButtonView_; }
    const Platform::UI::View::Ptr& loopButtonView() const { return loopButtonView_; }
    const Platform::UI::View::Ptr& transportButtonView() const { return transportButtonView_; }
    const std::shared_ptr<TWDrumsBottomBar>& bottomBar() const { return bottomBar_; }
    const Platform::UI::View::Ptr& bottomMask() const { return bottomMask_; }
    const Platform::UI::View::Ptr& base() const { return base_; }
    const Platform::UI::View::Ptr& titleBar() const { return titleBar_; }
    const std::shared_ptr<Platform::UI::ImageView>& background() const { return background_; }
    UXDeferredAlert& alerts() { return alert_; }

    bool isVisibleOnSubscroll() const { return isVisibleOnSubscroll_; }
    bool wantsSounds() const { return wantsSounds_; }
    bool isPreviewing() const { return isPreviewing_; }
    bool isLearningLoop() const { return isLearningLoop_; }
    int loopPointA() const { return loopPointA_; }
    int loopPointB() const { return loopPointB_; }
    bool isTickRunning() const { return timer_ && timer_->isRunning(); }
    bool isHoldBpmPickerRunning() const { return holdBpmPicker_ && holdBpmPicker_->isRunning(); }
    bool isRotaryShown() const { return rotaryView_ && rotaryView_->superview() == animationView_; }

private:
    template <typename T>
    std::shared_ptr<T> selfAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    void buildViews();
    void wireControls();
    void layOutForPad();
    void releaseModel();
    void releaseObjects();
    // A new slot view for a slot of the song, with this controller as its drag owner.
    std::shared_ptr<ScrollViewItem> newSlotView(const DrumMachineSequenceItem& slot);
    std::shared_ptr<ScrollViewItem> newSlotViewForFile(const DrumMachineFile::Ptr& file, SequenceScrollView& strip,
                                                       const Platform::UI::Rect& frame);
    void clearInfoMessage();
    bool isStudioShown() const;
    void showInfoForItem(DraggableSurface& copy);
    // The copy's frame as seen by the strip (true when it overlaps the strip's frame).
    bool copyIsOver(DraggableSurface& copy, const Platform::UI::View& target) const;
    bool dropIntoStrips(DraggableSurface& copy);
    bool dropOnTarget(DraggableSurface& copy, DraggableItem& source, const Platform::UI::View::Ptr& home, bool overExt);
    void removeSourceSlot(DraggableItem& source, const Platform::UI::View::Ptr& home);
    void copyTappedSlot(DraggableSurface& copy, DraggableItem& source, bool overExt);
    void flipTo(bool toList);
    void setMixSwitch(bool on);

    Setup setup_;
    NXRandom& random_;
    UXDeferredAlert alert_;
    std::weak_ptr<IDrumsScreenHost> screenHost_;
    DrumMachine* dm_ = nullptr;
    DrumMachineFile::Ptr subcategories_, patterns_;
    bool isVisibleOnSubscroll_ = false;
    bool wantsSounds_ = false;
    bool isPreviewing_ = false;
    bool isLearningLoop_ = false;
    int loopPointA_ = -1, loopPointB_ = -1;
    float bottomBarOffset_ = 0;
    std::unique_ptr<NXTimer> timer_, holdBpmPicker_;
    NXDelayedCalls delayed_;

    std::shared_ptr<SequenceScrollView> sequenceScrollView_;
    std::weak_ptr<SequenceScrollView> external_;
    std::shared_ptr<TWDrumsRotaryController> rotaryController_;
    std::shared_ptr<TWDrumsPreviewManager> previewManager_;
    Platform::UI::View::Ptr rotaryView_;
    std::shared_ptr<TWDrumsListView> listView_;
    Platform::UI::View::Ptr animationView_;
    std::shared_ptr<TWDrumsMixView> mixView_;
    std::shared_ptr<TWDrumsInfoView> infoView_;
    std::shared_ptr<TWDrumsModalProgressView> progressView_;
    std::shared_ptr<MagicSnare> magicSnare_;
    std::shared_ptr<TWDrumsBpmPicker> bpmPicker_;
    std::shared_ptr<TWDrumsTransportButton> transportButton_;
    std::shared_ptr<TWDrumsTapTempoButton> tapTempoButton_;
    std::shared_ptr<TWDrumsButton> listButton_, randomizeButton_;
    std::shared_ptr<TWDrumsLoopButton> loopButton_;
    std::shared_ptr<Platform::UI::Button> cymbalButton_;
    std::shared_ptr<UXSwitch> mixButton_;
    Platform::UI::View::Ptr mixButtonView_, cymbalButtonView_, loopButtonView_, transportButtonView_;
    std::shared_ptr<TWDrumsBottomBar> bottomBar_;
    Platform::UI::View::Ptr bottomMask_;
    Platform::UI::View::Ptr base_, titleBar_;
    std::shared_ptr<Platform::UI::ImageView> background_;
};
