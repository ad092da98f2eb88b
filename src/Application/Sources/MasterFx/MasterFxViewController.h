#pragma once
// The phone's master-effects page of the recorder's four-track chain: reverb, EQ and
// compressor, every control bound to one master parameter of the multitrack bridge (track
// 0), written as it moves and read back when the panel loads; the panel keeps no values of
// its own. While it shows, the compressor's two meters follow the chain 15 times a second.
// On a tablet the main screen makes one from the tablet layout, which it never shows.
// Main thread only.

#include "Application/Sources/Panels/PopoverInMainView.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ImageView.h"

#include <memory>

class IMasterEffects;

class MasterFxViewController : public PopoverInMainView {
public:
    static constexpr double kMeterSeconds = 1.0 / 15;
    static constexpr int kFirstParameter = 4, kLastParameter = 14;
    static constexpr const char* kFourInchBackground = "MasterBack4Inch.png";

    // Registers the panel's class and the widget kit's for its layout on first use.
    explicit MasterFxViewController(bool tablet = false, bool fourInch = false);
    std::string className() const override { return "MasterFxViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);
    // "MasterFx", or on a tablet "iPad_RecorderMasterPanel", whose outlets it partly lacks.
    void loadView() override;

    // Takes the bridge from the application engine, loads the controls, then moves the
    // sections for the 4-inch screen.
    void viewDidLoad() override;
    // Nothing before the view is loaded; then every control from its parameter, and every
    // knob's double tap to its factory position.
    void loadCurrentParams();
    void masterFxVisible(bool visible);
    bool isMeterTimerRunning() const { return meterTimer_.isRunning(); }
    void animationUpdate();
    // A control's action: its position to its parameter.
    void onControlChanged(int parameter);

    // The control of a master parameter (4 to 14), null for another, for one the layout
    // lacks, and on a tablet.
    std::shared_ptr<UXButton> control(int parameter) const;

    std::shared_ptr<UXSwitch> reverbOn, eqOn, compressorOn;
    std::shared_ptr<UXKnob> reverbDecay, reverbColor, reverbOutput, eqLow, eqMid, eqHigh, compressorComp,
        compressorOutput, compressorMeterGR, compressorMeterOut;
    std::shared_ptr<Platform::UI::View> reverbSectionView, eqSectionView, compressorSectionView;
    std::shared_ptr<Platform::UI::ImageView> background;

private:
    void moveForFourInch();

    bool tablet_, fourInch_;
    IMasterEffects* masterEffects_ = nullptr;
    Platform::Timer meterTimer_;
};
