#pragma once
// The studio's transport bar: record, play and rewind (through the recorder screen, which
// drives the studio's transport), the metronome (a tap clicks it, a long press blinks it
// silently on the beat), the tempo (tap tempo, a long press opens the picker), the grid and
// navigator flags of the timeline, undo and redo of the open project, the project browser
// and a new project. It holds no transport of its own: its buttons only show the state the
// studio, the facade and the timeline hold. Created once by the main screen; main thread.

#include "Application/Sources/Daw/Gui/TimeLine/ChangeWrapper.h"
#include "Application/Sources/Tools/BpmPickerViewController.h"
#include "Application/Sources/Tools/TapTempo.h"
#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/Widgets/UXRowButton.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/UXVisualMetronome.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Containers/ScrollView.h"
#include "Platform/UI/Modals/PopoverController.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ITimeLineViewController;
class RecorderViewController;

namespace Platform::UI {
class ClassRegistry;
}

class TransportViewController : public Platform::UI::ViewController,
                                public ChangeListenerDelegate,
                                public BpmPickerDelegate,
                                public Platform::UI::PopoverControllerDelegate {
public:
    static constexpr double kLongPressSeconds = 1.0, kRewindShownSeconds = 0.5;
    // The blink is re-aligned only in the first tick of a beat: 0.04 s is 1,764 frames.
    static constexpr float kDisabledAlpha = 0.5f;
    // The studio's page among the phone's pages.
    static constexpr int kStudioPage = 9;

    struct Setup {
        bool tablet = false;
        bool fourInch = false;
    };
    explicit TransportViewController(Setup setup);
    // A phone's bar (the class registry makes one).
    TransportViewController();
    ~TransportViewController() override;
    std::string className() const override { return "TransportViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    void willRotateToInterfaceOrientation(Platform::UI::InterfaceOrientation to, double seconds) override;

    // Not owned; both outlive the bar.
    void setRecorderViewController(RecorderViewController* recorder) { recorder_ = recorder; }
    void setTimeLineViewController(ITimeLineViewController* timeline) { timeline_ = timeline; }
    // The main screen's page selector, asked on a memory warning (phone); may stay unset.
    void setStudioPageShown(std::function<bool()> shown) { studioPageShown_ = std::move(shown); }

    // ---- actions
    void hitRec();
    void hitPlay();
    void hitRewind();
    void hitMetro();
    void metronomeLongPress();
    void hitBpm();
    void hitNavigator();
    void hitGrid();
    void hitUndo();
    void hitRedo();
    void hitBrowser(Platform::UI::Control* sender);
    void hitNewDocument();

    // ---- state shown
    // A new undo listener on the open project, whose history starts empty.
    void rebuildFromProject();
    void updateButtons();
    void updateRecordButton();
    void updateRewindButton();
    void updateMetronomeButton();
    void updateBPMLabel();
    void updateUndoButtons();
    void handleMetronomeAnimation(bool on);
    void syncMetronomeAnimation();
    bool metronomeIsAnimating() const { return visualMetronome_.isAnimating(); }
    bool metronomeTimerRunning() const { return visualMetronome_.isSyncing(); }

    // ---- tempo picker
    void openBpmPicker();
    void didSelectBPM(float bpm) override;
    void popoverControllerDidDismissPopover(Platform::UI::PopoverController& popover) override;

    // ---- phone layout
    // While the channel strip's flap opens (its width) or closes (0).
    void updateButtonsPositionsToOffset(float offset);
    void updateScrollViewContentSize();

    void changeListenerCallback(juce::ChangeBroadcaster& broadcaster) override;

    // ---- outlets of "TransportViewController" and "iPad_TransportViewController"
    std::shared_ptr<UXSwitch> playButton, recordButton, metronomeButton, navigatorButton, gridButton;
    std::shared_ptr<UXRowButton> rewindButton;
    std::shared_ptr<UXButton> bpmButton, undoButton, redoButton, browserButton, newDocumentButton;
    std::shared_ptr<Platform::UI::ImageView> metronomeImage;
    std::shared_ptr<Platform::UI::Label> bpmLabel;
    std::shared_ptr<Platform::UI::ScrollView> scrollView;
    std::shared_ptr<BpmPickerViewController> bpmPickerViewController;
    std::shared_ptr<Platform::UI::PopoverController> bpmPickerPopover;

    const ChangeWrapper* undoListener() const { return changeListenerWrapper_.get(); }
    bool isLandscape() const { return landscape_; }

private:
    std::shared_ptr<TransportViewController> self();
    void restartVisualMetronome();
    void layoutForOrientation(bool landscape);
    void finishRotation(bool landscape);
    void releaseObjects();

    bool tablet_, fourInch_;
    bool landscape_ = false;
    RecorderViewController* recorder_ = nullptr;
    ITimeLineViewController* timeline_ = nullptr;
    std::function<bool()> studioPageShown_;
    std::unique_ptr<ChangeWrapper> changeListenerWrapper_;
    TapTempo tapper_;
    UXVisualMetronome visualMetronome_;
    NXDelayedCalls delayed_;
};
