#pragma once
// One mixer channel strip of the studio, beside the timeline: the selected track's fader,
// pan, mute, solo, sends, the tablet's three-band EQ and master-effects button, and its
// level meter refreshed fifteen times a second (a needle on the tablet, LEDs on the phone).
// Every control writes straight into the studio; the strip reads it back when it shows.
// This base holds what the audio tracks' and the drum track's strips share. Main thread.

#include "Application/Sources/Catalogue/TWLFloatConverterCustom.h"
#include "MTK/Nxux/Widgets/AnalogMeter.h"
#include "MTK/Nxux/Widgets/UXCursorFader.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

class IMainViewController;
namespace Platform::UI {
class ClassRegistry;
}
class IRecorderMultiTrax;
class ITimeLineViewController;

class ChannelStripViewController : public Platform::UI::ViewController {
public:
    static constexpr double kMeterSeconds = 1.0 / 15.0;
    // Mixer parameter numbers of the studio.
    static constexpr int kVolumeParam = 1, kPanParam = 2, kSend1Param = 3, kSend2Param = 4;
    static constexpr int kEqLowParam = 20, kEqMidParam = 23, kEqHighParam = 26;
    // Where a double tap puts the tablet's fader and EQ knobs.
    static constexpr float kFactoryVolume = 0.7273f, kFlatEq = 0.5f;
    // The tablet's needle: how it hangs and how far it swings, in degrees.
    static constexpr float kNeedleDisplace = 21, kNeedleRotation = -23.5f, kNeedleLeft = -47, kNeedleRight = 50;
    // A 4-inch phone's portrait strip, in points more than the layout's.
    static constexpr float kFourInchTaller = 88;

    struct Setup {
        bool tablet = false;
        bool fourInch = false;
    };
    ChannelStripViewController(std::string layoutName, Setup setup);
    ~ChannelStripViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Not owned; set by the container that shows the strip.
    void setTimeLineViewController(ITimeLineViewController* timeline) { timeline_ = timeline; }
    void setMainViewController(std::weak_ptr<IMainViewController> main) { main_ = std::move(main); }

    // Loads every control from the studio.
    virtual void updateGui() {}
    // The 1/15-s meter refresh while the strip shows.
    void activateTimer(bool on);
    bool timerActive() const { return timer_.isRunning(); }
    void playTick();
    // The tablet's instant-value display shows the studio's text for the parameter; track -1
    // is the drum track. Nothing on the phone.
    void displayValueForTrack(int track, int parameter);
    void masterTouched(Platform::UI::Control* sender);
    // A 4-inch phone in portrait: the layout's frames grow and move to the taller screen.
    void adaptTo4InchDisplay();

    // The tablet's needle position for a linear level; at rest for no level, NaN or less.
    float meterPosition(float level) const;

    // ---- outlets shared by both strips
    std::shared_ptr<Platform::UI::ImageView> mixerBackground, clipLed;
    std::shared_ptr<UXLevelCursorVerticalBottom> volumeSlider;
    std::shared_ptr<UXKnob> panKnob, send1Knob, send2Knob, eqHiKnob, eqMidKnob, eqLowKnob, analogMeter;
    std::shared_ptr<UXSwitch> muteButton, soloButton;
    std::shared_ptr<AnalogMeter> padMeter;
    std::shared_ptr<UXButton> masterButton;

protected:
    // The outlets and the master button's action both kinds of strip name in their layouts.
    static void registerSharedOutlets(Platform::UI::ClassRegistry& registry, const std::string& className);
    // A control's value as its action reads it (0 for none).
    static float valueOf(const Platform::UI::Control* sender);
    // The phone's fader shows its value in this label while touched.
    void setFaderText(const std::string& text);
    IRecorderMultiTrax* multiTrax() const;
    bool tablet() const { return tablet_; }
    ITimeLineViewController* timeline() const { return timeline_; }
    std::shared_ptr<IMainViewController> mainViewController() const { return main_.lock(); }
    // The strip's track in the studio's numbering of display texts (-1 the drum track).
    virtual int displayTrack() const = 0;
    virtual float level() const = 0;
    virtual bool levelClips() const = 0;
    // The 4-inch phone's background, and what else of the layout moves there.
    virtual const char* fourInchBackground() const = 0;
    virtual void adaptControlsTo4InchDisplay() {}

private:
    bool tablet_, fourInch_;
    ITimeLineViewController* timeline_ = nullptr;
    std::weak_ptr<IMainViewController> main_;
    std::unique_ptr<FloatConverterCustom> trackLevelDisplayMapper_;
    std::shared_ptr<Platform::UI::Label> faderLabel_;
    Platform::Timer timer_;
};
