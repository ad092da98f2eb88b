/*
 * Drives the tablet's master panel from two tables, one listing the controls with their parameters
 * and one grouping the controls of each send. Outlets collect the widgets by name, and
 * initControls then tags and binds them. From there a touch finds its parameter in the widget's
 * tag, writes it to the bridge and refreshes the send if its effect changed. The bridge should be
 * set before initControls, because binding takes the factory positions from it.
 */
#include "Application/Sources/MasterFx/PadMasterSlidingViewController.h"

#include "Application/Sources/Contracts/IMasterEffects.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/MasterFx/MasterControlPosition.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "MTK/Nxux/Widgets/WidgetClasses.h"

#include <cmath>
#include <vector>

using namespace Platform::UI;

namespace {

constexpr const char* kClass = "PadMasterSlidingViewController";

// The widget class an outlet accepts; isOfKind checks it as the layout connects.
enum class Kind { Switch, Knob, Selector };

// Two rows may share a parameter: 9 and 15 each have a knob and a stepped selector.
struct Row {
    const char* outlet;
    int parameter;
    Kind kind;
};

// Every control of the eight-track chain with its master parameter.
constexpr Row kRows[] = {
    {"send1On", 5, Kind::Switch},
    {"send1Input", 6, Kind::Knob},
    {"send1Mix", 7, Kind::Knob},
    {"send1Output", 8, Kind::Knob},
    {"send1Adjust", 9, Kind::Knob},
    {"send1AdjustDelay", 9, Kind::Selector},
    {"send1Effect", 10, Kind::Selector},
    {"send2On", 11, Kind::Switch},
    {"send2Input", 12, Kind::Knob},
    {"send2Mix", 13, Kind::Knob},
    {"send2Output", 14, Kind::Knob},
    {"send2Adjust", 15, Kind::Knob},
    {"send2AdjustDelay", 15, Kind::Selector},
    {"send2Effect", 16, Kind::Selector},
    {"eqOn", 17, Kind::Switch},
    {"eqLowFreq", 18, Kind::Knob},
    {"eqLowQ", 19, Kind::Knob},
    {"eqLowGain", 20, Kind::Knob},
    {"eqMidFreq", 21, Kind::Knob},
    {"eqMidQ", 22, Kind::Knob},
    {"eqMidGain", 23, Kind::Knob},
    {"eqHigFreq", 24, Kind::Knob},
    {"eqHigQ", 25, Kind::Knob},
    {"eqHigGain", 26, Kind::Knob},
    {"compOn", 27, Kind::Switch},
    {"compRatio", 28, Kind::Knob},
    {"compAttach", 29, Kind::Knob},
    {"compThres", 30, Kind::Knob},
    {"compMakeup", 31, Kind::Knob},
};

// The controls that depend on one send's effect. The strings are outlet names and must match those
// in kRows, or the lookup finds nothing.
struct Send {
    int effect;
    const char* selector;
    const char* adjustKnob;
    const char* adjustDelay;
    const char* levels[3];
};

constexpr Send kSends[] = {
    {PadMasterSlidingViewController::kSend1Effect,
     "send1Effect",
     "send1Adjust",
     "send1AdjustDelay",
     {"send1Input", "send1Mix", "send1Output"}},
    {PadMasterSlidingViewController::kSend2Effect,
     "send2Effect",
     "send2Adjust",
     "send2AdjustDelay",
     {"send2Input", "send2Mix", "send2Output"}},
};

// A null view is of no kind, since the casts give null; the outlet setter lets null through
// separately.
bool isOfKind(const View::Ptr& view, Kind kind)
{
    switch (kind) {
    case Kind::Switch: return std::dynamic_pointer_cast<UXSwitch>(view) != nullptr;
    case Kind::Knob: return std::dynamic_pointer_cast<UXKnob>(view) != nullptr;
    case Kind::Selector: return std::dynamic_pointer_cast<UXKnobTrigger>(view) != nullptr;
    }
    return false;
}

} // namespace

void PadMasterSlidingViewController::registerClass(ClassRegistry& registry)
{
    registry.addClass<PadMasterSlidingViewController>(kClass, "ViewController");
    for (const Row& row : kRows)
        registry.addOutlet(kClass, row.outlet, [row](Responder& owner, const View::Ptr& view) {
            auto* panel = dynamic_cast<PadMasterSlidingViewController*>(&owner);
            // A view of the wrong class is refused, while a null view is accepted and clears the
            // entry.
            if (!panel || (view && !isOfKind(view, row.kind)))
                return false;
            panel->controls_[row.outlet] = std::dynamic_pointer_cast<UXButton>(view);
            return true;
        });
    registry.addOutlet(kClass, "compMeter", &PadMasterSlidingViewController::compMeter);
    registry.addAction<PadMasterSlidingViewController>(
        kClass, "onTrackParamTouch:", &PadMasterSlidingViewController::onTrackParamTouch);
}

PadMasterSlidingViewController::PadMasterSlidingViewController() : ViewController("iPad_RecorderMasterPanel")
{
    static const bool registered =
        (registerWidgetClasses(ClassRegistry::shared()), registerClass(ClassRegistry::shared()), true);
    (void)registered;
}

std::shared_ptr<UXButton> PadMasterSlidingViewController::control(const std::string& outlet) const
{
    // Uses find because indexing the map would insert an entry for an unknown name, which a const
    // method cannot do.
    const auto found = controls_.find(outlet);
    return found == controls_.end() ? nullptr : found->second;
}

void PadMasterSlidingViewController::setObjectTag(UXButton& control, int track, int parameter)
{
    // The low four bits hold the track, so it must stay within 0 to 15. Track 0 with parameter 10
    // gives tag 160, and 160 >> 4 gives 10 again.
    control.setTag(objectTagForTrack(track, parameter));
}

void PadMasterSlidingViewController::bindObject(UXButton& control, int track, int parameter)
{
    // The tag comes before the target, as onTrackParamTouch learns track and parameter from it
    // alone.
    setObjectTag(control, track, parameter);
    control.addTarget(shared_from_this(), "onTrackParamTouch:", kValueChanged);
    if (masterEffects_)
        control.setDoubleTapSetsValue(masterControlPosition(masterEffects_->GetMasterFactoryParam(parameter)));
}

void PadMasterSlidingViewController::initControls()
{
    // Loads the layout first; until then the control lookups below return null and nothing would
    // be configured.
    view();
    std::vector<std::shared_ptr<UXKnobTrigger>> effects;
    for (const Send& send : kSends)
        if (auto effect = std::dynamic_pointer_cast<UXKnobTrigger>(control(send.selector))) {
            effect->setTriggerValuesCount(kEffectPositions);
            effect->setMouseToControlRatio(kEffectPointsPerPosition);
            effects.push_back(std::move(effect));
        }
    if (compMeter) {
        compMeter->setDisplaceOffset(29);
        compMeter->setRotationOffset(-29);
        compMeter->setDegreesLeft(-50);
        compMeter->setDegreesRight(50);
        compMeter->setValue(0.1f);
    }
    // Outlets the layout did not connect are passed over, so a partial layout still binds the
    // rest.
    for (const Row& row : kRows)
        if (const auto c = control(row.outlet))
            bindObjectToMasterParam(*c, row.parameter);
    for (const Send& send : kSends)
        if (auto delay = std::dynamic_pointer_cast<UXKnobTrigger>(control(send.adjustDelay)))
            delay->setTriggerValuesCount(kDelayPositions);
    // After binding: a double tap and the tap cycle exclude each other, and a tap on an
    // effect selector steps to the next effect.
    for (const auto& effect : effects)
        effect->setSingleTapCycleIncrement(kEffectTapStep);
}

void PadMasterSlidingViewController::setObjectFromMasterParam(UXButton& control)
{
    if (masterEffects_)
        control.setValue(masterControlPosition(
            masterEffects_->GetMasterParam(trackFromObjectTag(control.tag()), paramFromObjectTag(control.tag()))));
}

void PadMasterSlidingViewController::onTrackParamTouch(Control* sender)
{
    auto* touched = dynamic_cast<UXButton*>(sender);
    if (!touched || !masterEffects_)
        return;
    const int parameter = paramFromObjectTag(touched->tag());
    // The write must come first: checkMasterSend reads the effect back from the bridge, and the
    // display text is asked of it too.
    masterEffects_->SetMasterParam(trackFromObjectTag(touched->tag()), parameter, touched->value());
    checkMasterSend(parameter);
    if (main_)
        main_->displayInstantValue(masterEffects_->GetDisplayTextForMasterFx(parameter));
}

void PadMasterSlidingViewController::loadCurrentParams()
{
    // Both controls of a shared parameter take its value here; the send checks afterwards decide
    // which of the two is visible.
    for (const Row& row : kRows)
        if (const auto c = control(row.outlet))
            setObjectFromMasterParam(*c);
    checkMasterSend(kSend1Effect);
    checkMasterSend(kSend2Effect);
}

void PadMasterSlidingViewController::checkMasterSend(int parameter)
{
    // Stays null for a parameter that is no send's effect, which ends the call below. Touches on
    // ordinary knobs therefore cost just this search.
    const Send* send = nullptr;
    for (const Send& s : kSends)
        if (s.effect == parameter)
            send = &s;
    if (!send || !masterEffects_)
        return;
    const float effects = static_cast<float>(kEffectPositions - 1);
    // Turns the 0 to 1 position into the nearest effect index from 0 to 7. A stored 0.7 gives 4.9,
    // rounded to 5, the first delay; 0.6 gives 4.2, rounded to 4, so the knob shows. A value that
    // is not a number counts as effect 0.
    const long effect = std::lround(masterControlPosition(masterEffects_->GetMasterParam(0, parameter)) * effects);
    const bool delay = effect >= kFirstDelayEffect;
    const auto knob = control(send->adjustKnob), stepped = control(send->adjustDelay);
    if (knob)
        knob->setHidden(delay);
    if (stepped)
        stepped->setHidden(!delay);
    // A touch on one adjust control writes the parameter but does not move its hidden twin, so the
    // one now shown is read back to avoid an old position.
    if (const auto shown = delay ? stepped : knob)
        setObjectFromMasterParam(*shown);
    for (const char* level : send->levels)
        if (const auto c = control(level))
            setObjectFromMasterParam(*c);
}
