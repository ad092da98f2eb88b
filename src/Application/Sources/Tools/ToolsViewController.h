#pragma once
// The tools panel: the basic tuner's readout (note, segmented bar, arrows) with its on and
// mute switches, which also drives the main screen's mini tuner; the tempo fader, its text
// (which opens the BPM picker) and the tap button; the metronome switch; the demo songs
// (play, and a button stepping through the eight songs and the automatic demo that plays
// them all in turn); and the door to the full tuner, which it embeds. A popover of 320 x 443
// on a tablet, a page of the strip on a phone. It reaches the audio side only through the
// application engine. Main thread only.

#include "Application/Sources/Contracts/ISongPlayer.h"
#include "Application/Sources/Panels/PopoverInMainView.h"
#include "Application/Sources/Pitchwise/PitchwiseParent.h"
#include "Application/Sources/Tools/BpmPickerViewController.h"
#include "Application/Sources/Tools/TapTempo.h"
#include "Application/Sources/Tools/TunerReadout.h"
#include "MTK/Nxux/Widgets/UXLevel.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/PhoneAudioDecoder/AudioFileConverterDelegate.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ProgressView.h"

#include <memory>
#include <string>

class AudioFileConverter;
class PitchwiseViewController;
namespace Platform {
class UserDefaults;
}
namespace Platform::UI {
class ClassRegistry;
}

class ToolsViewController final : public PopoverInMainView,
                                  public BpmPickerDelegate,
                                  public AudioFileConverterDelegate,
                                  public KelvoAppPlayerDelegate,
                                  public IPitchwiseParent {
public:
    static constexpr double kTickSeconds = 0.04;
    static constexpr int kStayOnTicks = 12;
    static constexpr float kMinBpm = 55, kBpmSpan = 185;
    static constexpr float kDimmedFaderAlpha = 0.3f, kDimmedTapAlpha = 0.5f;
    static constexpr int kSongs = 8, kAutoDemo = 8;
    static constexpr double kAutoDemoGapSeconds = 0.2;
    static constexpr const char* kDemoIndexKey = "demoIndex";
    static constexpr const char* kDemoFolder = "demoSongs";
    static constexpr float kTallPhoneGrowth = 88;
    static constexpr float kPopoverWidth = 320, kPopoverHeight = 443, kFooterHeight = 32, kTabletTitleHeight = 44;

    struct Setup {
        bool tablet = false, fourInch = false;
        // The edition's application identifier ("tonewellpadfull"): the mini tuner's scale
        // and the full tuner's launcher depend on it.
        std::string edition;
        // Where the full tuner keeps its settings; null keeps them for this run only.
        Platform::UserDefaults* defaults = nullptr;
    };

    // As the layout tools create it: a phone page without an edition.
    ToolsViewController();
    explicit ToolsViewController(Setup setup);
    ~ToolsViewController() override;
    std::string className() const override { return "ToolsViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);
    void loadView() override;
    void viewDidLoad() override;

    // ---- actions
    void onTunerActive(Platform::UI::Control* = nullptr);
    void onTunerMute(Platform::UI::Control* = nullptr);
    void onTapTempo(Platform::UI::Control* = nullptr);
    void onOpenBpmPicker(Platform::UI::Control* = nullptr);
    void onMetronomeLevelTouched(Platform::UI::Control* = nullptr);
    void onMetronomeActive(Platform::UI::Control* = nullptr);
    void onDemoPlay(Platform::UI::Control* = nullptr);
    void onDemoChanged(Platform::UI::Control* = nullptr);
    void onPitchwise(Platform::UI::Control* = nullptr);

    // ---- called by others
    void tunerRemoteTrigger();
    void tunerRemoteTriggerWithValue(bool on) override;
    void pitchwiseClosed() override;
    void toolsVisible(bool visible);
    Platform::UI::Size popoverContentSize() const override { return {kPopoverWidth, kPopoverHeight}; }
    void viewInPopoverDidShow() override { updateMetronomeActiveAndBpm(); }
    void viewInPopoverDidHide() override;
    void updateMetronomeActiveAndBpm();
    void updateBpmTo(float bpm);
    void didSelectBPM(float bpm) override;
    void decodeProgress(float percent) override;
    void decodeDone() override;
    void decodeFailedWithError(const std::string& message) override;
    void playerPositionChanged() override {}
    void playTransportStopped() override;

    // ---- the readout, one tick of 0.04 s while the tuner is on
    void animationTick();
    bool isReadoutRunning() const { return animationTimer_.isRunning(); }
    const TunerReadout& panelReadout() const { return panelReadout_; }
    const TunerReadout& miniReadout() const { return miniReadout_; }

    // ---- demo songs
    int currentDemoIndex() const { return currentDemoIndex_; }
    int currentAutoDemoIndex() const { return currentAutoDemoIndex_; }
    bool isConverting() const { return audioConverter_ != nullptr; }
    // The demo button's images for a choice (0 to 7 a song, 8 the automatic demo).
    static std::pair<std::string, std::string> demoImageNames(int choice);

    const std::shared_ptr<PitchwiseViewController>& pitchwise() const { return pitchwise_; }
    const std::shared_ptr<BpmPickerViewController>& bpmPicker() const { return bpmPickerViewController_; }
    const TapTempo& tapper() const { return tapper_; }

    // Outlets.
    std::shared_ptr<UXSwitch> tunerActive, tunerMute, metronomeActive, demoPlay;
    std::shared_ptr<UXBarLevel> tunerLevel;
    std::shared_ptr<UXLevel> barLevel;
    std::shared_ptr<UXButton> pitchwiseButton, tapButton, demoChange;
    std::shared_ptr<Platform::UI::Label> tunerNote, tunerLabel, bpmDisplay, metronomeLabel, demoLabel, demoDecodeLabel;
    // The tablet popover's title: the panel's name, or the full tuner's while it shows.
    std::shared_ptr<Platform::UI::Label> titleLabel;
    static constexpr const char* kTitle = "Tools";
    static constexpr const char* kTunerTitle = "Tuner";
    std::shared_ptr<Platform::UI::ImageView> tunerLeftArrow, tunerRightArrow, tunerBackground, tunerArrowsBackground,
        bpmDisplayBackground;
    std::shared_ptr<Platform::UI::View> tunerSeparatorLine, demoSeparatorLine;
    std::shared_ptr<Platform::UI::Button> bpmDisplayButton;
    std::shared_ptr<Platform::UI::ProgressView> demoDecodeProgress;

private:
    void tunerApply();
    void moveControlsDownForTallPhone();
    void applyDemoButtonImages();
    void doDemoPlay();
    void doDemoStop();
    void hideDecodeProgress();
    void retireConverter();
    void startDemoConversion(const std::string& name, const std::string& destination);
    bool isDemoPlaying() const;
    void showReadouts(bool detected, const std::string& note);
    std::shared_ptr<ToolsViewController> self()
    {
        return std::static_pointer_cast<ToolsViewController>(shared_from_this());
    }

    Setup setup_;
    TapTempo tapper_;
    Platform::Timer animationTimer_;
    int stayOnTicks_ = 0;
    TunerReadout panelReadout_, miniReadout_;
    int currentDemoIndex_ = 0, currentAutoDemoIndex_ = 0;
    std::unique_ptr<AudioFileConverter> audioConverter_, retiredConverter_;
    bool startingConversion_ = false;
    std::shared_ptr<PitchwiseViewController> pitchwise_;
    std::shared_ptr<BpmPickerViewController> bpmPickerViewController_;
};
