#pragma once
// The tablet's master panel of the recorder's eight-track chain: two sends of eight effects,
// the three-band parametric EQ and the compressor with its needle meter. Every control
// carries its track and parameter in its tag (track | parameter << 4, track 0 here), writes
// its position to the multitrack bridge as it moves, shows the value's text in the main
// screen's instant display, and is read back when a project loads. Each send's adjust
// parameter has two controls, a knob and a five-position selector for the delay effects;
// the send's effect decides which shows. The recorder creates the panel, hands it the
// bridge and calls initControls. Main thread only.

#include "MTK/Nxux/Widgets/AnalogMeter.h"
#include "MTK/Nxux/Widgets/UXKnob.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/ViewController.h"

#include <map>
#include <memory>
#include <string>

class IMasterEffects;
class IMainViewController;

class PadMasterSlidingViewController : public Platform::UI::ViewController {
public:
    static constexpr int kEffectPositions = 8, kDelayPositions = 5;
    static constexpr float kEffectPointsPerPosition = 20, kEffectTapStep = 0.125f;
    // The first effect of each send that is a delay, with its stepped adjust control.
    static constexpr int kFirstDelayEffect = 5;
    static constexpr int kSend1Effect = 10, kSend2Effect = 16;

    PadMasterSlidingViewController();
    std::string className() const override { return "PadMasterSlidingViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // Neither is owned.
    void setMasterEffects(IMasterEffects* effects) { masterEffects_ = effects; }
    void setMainViewController(IMainViewController* main) { main_ = main; }

    static int objectTagForTrack(int track, int parameter) { return track | (parameter << 4); }
    static void setObjectTag(UXButton& control, int track, int parameter);
    static int trackFromObjectTag(int tag) { return tag & 15; }
    static int paramFromObjectTag(int tag) { return tag >> 4; }

    // Tags the control, makes its value changes touches of this panel, and gives its double
    // tap the parameter's factory position.
    void bindObject(UXButton& control, int track, int parameter);
    void bindObjectToMasterParam(UXButton& control, int parameter) { bindObject(control, 0, parameter); }
    // Configures the selectors and the meter and binds every control; loads the view.
    void initControls();

    void setObjectFromMasterParam(UXButton& control);
    void onTrackParamTouch(Platform::UI::Control* sender);
    void loadCurrentParams();
    // For a send's effect parameter (10 or 16): shows the send's adjust control for its
    // effect and reloads the send's controls; any other parameter changes nothing.
    void checkMasterSend(int parameter);

    // The control of an outlet name of the layout (e.g. "send1Effect"), null when missing.
    std::shared_ptr<UXButton> control(const std::string& outlet) const;
    std::shared_ptr<AnalogMeter> compMeter;

private:
    std::map<std::string, std::shared_ptr<UXButton>> controls_;
    IMasterEffects* masterEffects_ = nullptr;
    IMainViewController* main_ = nullptr;
};
