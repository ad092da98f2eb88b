/*
 * Drives one stomp or amp panel: it collects the controls a layout connects, turns their touches
 * into rig rows and shows values that change elsewhere. Outlets are filled while the layout loads,
 * viewDidLoad then copies them into the knob, button and slider lists, and later methods work on
 * those lists. A control's tag is its parameter number. The first button is the bypass, whose
 * touches are handed to the unit, while other controls write their row here. Holding a control
 * starts MIDI learn.
 */
#include "Application/Sources/Units/StompAmpModule.h"
#include "Application/Sources/Contracts/ChainSections.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/Contracts/IRigControls.h"
#include "Application/Sources/Editions/Layout/ProductUI.h"
#include "Application/Sources/Contracts/IMainViewController.h"
#include "Application/Sources/Units/RigScreenClasses.h"
#include "Application/Sources/Units/RigScreenSupport.h"
#include "Application/Sources/Units/UnitLevelViewController.h"
#include "Application/Sources/Units/UnitViewController.h"
#include "MTK/Nxux/Widgets/UXSelector.h"
#include "MTK/Nxux/Widgets/UXSharedMappedImages.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>

using namespace Platform::UI;

namespace {

// Two-state values count as on only above one half.
constexpr float kOnThreshold = 0.5f;
constexpr const char* kEmptyPanelNib = "StompEmpty";

} // namespace

StompAmpModule::StompAmpModule() { RigScreens::ensureClassesRegistered(); }

void StompAmpModule::registerClass(ClassRegistry& registry)
{
    registry.addClass<StompAmpModule>("StompAmpModule", "ViewController");
    // Registers one outlet per array slot: with prefix knob and count 3, the names knob0 to knob2
    // would fill slots 0 to 2 of the array. The setter captures index and member by value because
    // it runs after this call has returned.
    const auto numbered = [&registry](const std::string& prefix, auto member, int count) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            registry.addOutlet("StompAmpModule", prefix + std::to_string(i),
                               [i, member](Responder& owner, const View::Ptr& view) {
                                   auto* panel = dynamic_cast<StompAmpModule*>(&owner);
                                   if (!panel)
                                       return false;
                                   auto& slot = (panel->*member)[i];
                                   using Kind = typename std::decay_t<decltype(slot)>::element_type;
                                   auto typed = std::dynamic_pointer_cast<Kind>(view);
                                   // A null view is accepted and empties the slot; a view of the
                                   // wrong class is refused and the slot keeps what it had.
                                   if (view && !typed)
                                       return false;
                                   slot = std::move(typed);
                                   return true;
                               });
    };
    numbered("knob", &StompAmpModule::knobOutlets_, kKnobOutlets);
    numbered("switch", &StompAmpModule::switchOutlets_, kSwitchOutlets);
    numbered("slider", &StompAmpModule::sliderOutlets_, kSliderOutlets);
    registry.addOutlet("StompAmpModule", "onOffSwitch", &StompAmpModule::onOffSwitch_);
    registry.addOutlet("StompAmpModule", "onOffLed", &StompAmpModule::onOffLed_);
    const auto action = [&registry](const char* selector,
                                    void (StompAmpModule::*method)(const std::shared_ptr<UXButton>&)) {
        registry.addAction("StompAmpModule", selector, [method](Responder& target, Control* sender) {
            auto* panel = dynamic_cast<StompAmpModule*>(&target);
            if (!panel)
                return;
            // The sender arrives as a raw pointer, so controlFor finds its owning pointer. A
            // sender in none of the lists is ignored.
            if (auto control = panel->controlFor(sender))
                (panel->*method)(control);
        });
    };
    action("onKnob:", &StompAmpModule::onKnob);
    action("onButton:", &StompAmpModule::onButton);
    action("onSlider:", &StompAmpModule::onSlider);
}

void StompAmpModule::loadView()
{
    if (nib_.empty()) {
        ViewController::loadView();
        return;
    }
    setView(LayoutLoader::shared().load(nib_, *this).root);
}

// Needs the outlets already connected, since the three loads read them; called earlier they would
// build empty lists. The base class is told last, when the controls are ready.
void StompAmpModule::viewDidLoad()
{
    knobCachedImageFilm_ = {};
    loadKnobs();
    loadButtons();
    loadSliders();
    ViewController::viewDidLoad();
}

std::shared_ptr<UXButton> StompAmpModule::controlFor(const Control* sender) const
{
    for (const auto* list : {&buttons_, &sliders_})
        for (const auto& control : *list)
            if (control.get() == sender)
                return control;
    for (const auto& knob : knobs_)
        if (knob.get() == sender)
            return knob;
    return nullptr;
}

// ---- arrays and connections

void StompAmpModule::loadKnobsArray()
{
    knobs_.clear();
    for (const auto& knob : knobOutlets_) {
        // The first gap ends the list: with knob0, knob1 and knob3 connected, two knobs are kept,
        // and knob3 gets no hold timer and no value refresh. Layouts must number these outlets
        // without gaps.
        if (!knob)
            break;
        knobs_.push_back(knob);
    }
}

void StompAmpModule::loadButtonsArray()
{
    buttons_.clear();
    // The bypass must sit at the front, since other methods take buttons_.front() for it. A layout
    // without onOffSwitch therefore gets no buttons at all, even if its numbered switches are
    // connected.
    if (!onOffSwitch_)
        return;
    buttons_.push_back(onOffSwitch_);
    for (const auto& button : switchOutlets_) {
        if (!button)
            break;
        buttons_.push_back(button);
    }
}

void StompAmpModule::loadSlidersArray()
{
    sliders_.clear();
    for (const auto& slider : sliderOutlets_) {
        if (!slider)
            break;
        sliders_.push_back(slider);
    }
}

template <typename Control>
void StompAmpModule::armHoldTimer(const std::shared_ptr<Control>& control)
{
    // Held weakly because the control stores this action: a strong pointer would make the control
    // own itself and never be freed.
    std::weak_ptr<UXButton> held = control;
    control->setTimerAction(
        shared_from_this(),
        [held](Responder& target, const UXButton::Object&) {
            if (auto still = held.lock())
                static_cast<StompAmpModule&>(target).onHoldTimeOut(still);
        },
        nullptr, kHoldSeconds);
}

void StompAmpModule::setupKnobsConnections()
{
    const auto matrix =
        UXSharedMappedImages::shared().mappedFromSample(knobsFilmSampleName(), knobsFilmImageName(), false);
    for (const auto& knob : knobs_) {
        knob->setUseMappedImagesMatrix(matrix);
        knob->setMatrixIsVerticalThenHorizontal(false);
        knob->displaceFilmForCurrentValue();
        armHoldTimer(knob);
    }
}

void StompAmpModule::setupButtonsConnections()
{
    for (const auto& button : buttons_)
        armHoldTimer(button);
}

void StompAmpModule::setUpSlidersConnections()
{
    for (const auto& slider : sliders_)
        armHoldTimer(slider);
}

void StompAmpModule::loadKnobs()
{
    loadKnobsArray();
    setupKnobsConnections();
}

void StompAmpModule::loadButtons()
{
    loadButtonsArray();
    setupButtonsConnections();
}

void StompAmpModule::loadSliders()
{
    loadSlidersArray();
    setUpSlidersConnections();
}

std::set<std::string> StompAmpModule::knobsFilmImageNamesSet() const
{
    std::set<std::string> names;
    for (const auto& knob : knobs_)
        if (const auto& matrix = knob->useMappedImagesMatrix())
            names.insert(matrix->matrixName);
    return names;
}

std::set<std::string> StompAmpModule::knobsFilmSampleNamesSet() const
{
    std::set<std::string> names;
    for (const auto& knob : knobs_)
        if (const auto& matrix = knob->useMappedImagesMatrix())
            names.insert(matrix->sampleName);
    return names;
}

// ---- the road of a control

int StompAmpModule::section() const
{
    const auto owner = unit();
    return owner ? owner->engineSection() : 0;
}

// Sliders come here too. Without a unit nothing is written; with one, the row is set first, so the
// new value is in place when the focus moves.
void StompAmpModule::onKnob(const std::shared_ptr<UXButton>& control)
{
    if (auto owner = unit()) {
        IRigControls::shared().setRow(rowOf(*control), control->value());
        owner->focusedChangeToControl(control);
    }
}

void StompAmpModule::onSlider(const std::shared_ptr<UXButton>& control) { onKnob(control); }

void StompAmpModule::showLedFor(bool bypassHighlighted)
{
    // An empty slot plays nothing, so its LED never lights.
    if (onOffLed_)
        onOffLed_->setHidden(bypassHighlighted || nib_ == kEmptyPanelNib);
}

void StompAmpModule::onButton(const std::shared_ptr<UXButton>& control)
{
    if (buttons_.empty() || !control)
        return;
    const auto& bypass = buttons_.front();
    // Matched by tag, so a control carrying the bypass's parameter number takes this road. No row
    // is written here; the unit is handed the switch instead.
    if (control->tag() == bypass->tag()) {
        reflectStompAmpBypass(static_cast<int>(bypass->value()) != 0);
        if (auto owner = unit())
            owner->touchedStompAmpBypass(bypass);
        showLedFor(bypass->isHighlighted());
        return;
    }
    IRigControls::shared().setRow(rowOf(*control), control->value());
}

void StompAmpModule::engineValuesToControls()
{
    auto& e = IRigControls::shared();
    const auto refresh = [&](const std::shared_ptr<UXButton>& control) {
        control->setValue(e.rowPosition(rowOf(*control)));
        control->setDoubleTapSetsValue(e.rowFactoryPosition(rowOf(*control)));
    };
    for (const auto& knob : knobs_)
        refresh(knob);
    for (const auto& button : buttons_) {
        refresh(button);
        if (button->tag() == buttons_.front()->tag())
            showLedFor(buttons_.front()->isHighlighted());
    }
    for (const auto& slider : sliders_)
        refresh(slider);
}

// Applies a bypass state by one of three routes. A switch on an animated panel changes with the
// background and sends no action; a plain switch sends its value-changed action, as a touch would;
// with no buttons, only an amp writes its bypass row here. After each route the unit, if there is
// one, and the panel reflect the state.
void StompAmpModule::bypassWasTouched(bool bypassed)
{
    const float value = bypassed ? 1.0f : 0.0f;
    if (!buttons_.empty()) {
        buttons_.front()->setValue(value);
        if (ampHasAnimations())
            updateBackgroundImage();
        else
            buttons_.front()->sendActionsForControlEvents(kValueChanged);
    } else if (section() == ChainSections::kAmp) {
        IRigControls::shared().setRow(rowOf(ChainSections::kAmpBypassRow), value);
    }
    if (auto owner = unit())
        owner->reflectModuleBypass(bypassed);
    reflectStompAmpBypass(bypassed);
}

// A phone keeps the link in the unit's level view, a tablet in the main view controller. A missing
// step on the way gives null, meaning that no control is linked.
std::shared_ptr<UXButton> StompAmpModule::currentInstantLink() const
{
    const auto owner = unit();
    if (!owner)
        return nullptr;
    if (owner->product().idiomIsPhone())
        return owner->levelAndBypass() ? owner->levelAndBypass()->link() : nullptr;
    const auto main = owner->mainViewController();
    return main ? main->getInstantLinkObject() : nullptr;
}

std::shared_ptr<UXButton> StompAmpModule::controlForParameter(int parameter, bool twoState) const
{
    const auto first = [parameter](const auto& list) -> std::shared_ptr<UXButton> {
        for (const auto& control : list)
            if (control->tag() == parameter)
                return control;
        return nullptr;
    };
    // A switch parameter is looked up among the buttons alone. For the rest, knobs go before
    // sliders, so a tag used by both finds the knob.
    if (twoState)
        return first(buttons_);
    if (auto knob = first(knobs_))
        return knob;
    return first(sliders_);
}

// Takes just the parameter number and reads the value back from its row. Switches are snapped to 0
// or 1, with 0.5 counting as off and 0.51 as on; knobs and sliders take the value as it is. A
// parameter without a control on this panel is ignored.
void StompAmpModule::onMidiGuiParameterChanged(int parameter)
{
    auto& e = IRigControls::shared();
    const float value = e.rowPosition(rowOf(parameter));
    std::shared_ptr<UXButton> control;
    if (e.rowIsSwitch(rowOf(parameter))) {
        if (!buttons_.empty() && buttons_.front()->tag() == parameter) {
            bypassWasTouched(value > kOnThreshold);
            // Called directly because bypassWasTouched sends no action on an animated panel, where
            // touchedStompAmpBypass and the LED would otherwise be missed.
            onButton(buttons_.front());
            return;
        }
        control = controlForParameter(parameter, true);
        if (!control)
            return;
        control->setValue(value > kOnThreshold ? 1.0f : 0.0f);
    } else {
        control = controlForParameter(parameter, false);
        if (!control)
            return;
        control->setValue(value);
    }
    if (control == currentInstantLink())
        if (auto owner = unit())
            owner->focusedStompAmpControl(control);
}

bool StompAmpModule::parameterIsAutomated(int parameter) const
{
    auto& e = IExternalControl::shared();
    const int s = section();
    const bool midi = e.parameterIsAssociated(parameter, s, false);
    // A board association counts only with an external pedal tied to the parameter or with board
    // associations enabled. With neither, it leaves this false.
    const bool board =
        e.parameterIsAssociated(parameter, s, true) &&
        (e.stompDeckExternalPedalAssociatedToParameter(parameter, s) || e.stompDeckAssociationsEnabled());
    return board || midi;
}

// Green means MIDI and board together, blue the board alone, amber MIDI alone. Amber also comes
// back when nothing is associated, so a caller must test parameterIsAutomated first, as
// onMidiGuiParameterAutomated does.
Color StompAmpModule::colorForAutomatedParameter(int parameter) const
{
    auto& e = IExternalControl::shared();
    const int s = section();
    const bool board =
        e.parameterIsAssociated(parameter, s, true) &&
        (e.stompDeckExternalPedalAssociatedToParameter(parameter, s) || e.stompDeckAssociationsEnabled());
    if (board)
        return e.parameterIsAssociated(parameter, s, false) ? Color::rgba(0, 1, 0, 1)
                                                            : Color::rgba(0.3f, 0.58f, 0.96f, 1);
    return Color::rgba(1.0f, 0.8f, 0.0f, 1);
}

void StompAmpModule::onMidiGuiParameterAutomated(int parameter)
{
    const bool automated = parameterIsAutomated(parameter);
    const Color color = automated ? colorForAutomatedParameter(parameter) : Color::clear();
    const auto control = controlForParameter(parameter, IRigControls::shared().rowIsSwitch(rowOf(parameter)));
    if (!control)
        return;
    control->setColorHighlight(color);
    const auto useTint = [&control](bool on) {
        if (auto* knob = dynamic_cast<UXKnob*>(control.get()))
            knob->setUseColorHighlight(on);
        else if (auto* button = dynamic_cast<UXSwitch*>(control.get()))
            button->setUseColorHighlight(on);
    };
    // Off and on again: a tint that only changed colour is drawn anew.
    useTint(false);
    useTint(automated);
}

void StompAmpModule::onHoldTimeOut(const std::shared_ptr<UXButton>& control)
{
    auto& e = IExternalControl::shared();
    // A learn already running is left alone, so holding a second control does not replace the
    // first.
    if (!control || e.midiLearnActive())
        return;
    e.midiLearnStartSection(section(), control->tag());
}

void StompAmpModule::logMissingOutlet(const std::string& outlet)
{
    // One line per outlet and panel object, however often the step is repeated.
    if (std::find(missingLogged_.begin(), missingLogged_.end(), outlet) != missingLogged_.end())
        return;
    missingLogged_.push_back(outlet);
    RigScreens::log(className() + ": the layout has no " + outlet + "; that step is skipped");
}

// ---- life cycle

void StompAmpModule::unitWillRemove()
{
    // A hold timer left running could fire after the removal and start MIDI learn from a panel
    // that is no longer in use.
    for (const auto* list : {&buttons_, &sliders_})
        for (const auto& control : *list)
            control->stopTimer();
    for (const auto& knob : knobs_)
        knob->stopTimer();
}

void StompAmpModule::flushKnobImages()
{
    for (const auto& knob : knobs_) {
        knob->clearBoundFilmStrip();
        knob->resetBoundFilmStrip();
    }
    // Emptied after the release, so a second flush cannot release the same film twice.
    if (!knobCachedImageFilm_.isNull()) {
        UXImagesPool::shared().imageRelease(knobCachedImageFilm_);
        knobCachedImageFilm_ = {};
    }
}

void StompAmpModule::releaseOutlets()
{
    // Must come before the clears, since it walks knobs_. Lists and outlets both own the controls,
    // so both have to be emptied before a control can be freed.
    flushKnobImages();
    knobs_.clear();
    buttons_.clear();
    sliders_.clear();
    knobOutlets_ = {};
    switchOutlets_ = {};
    sliderOutlets_ = {};
    onOffSwitch_.reset();
    onOffLed_.reset();
}

// On a phone, gives up the view of a panel that is not the one shown. mapIndex turns the
// selector's position into a section; with no selector the result is -1, so a panel in section 5
// counts as hidden. The shown panel keeps its outlets and view.
void StompAmpModule::didReceiveMemoryWarning()
{
    const auto owner = unit();
    if (owner && owner->product().idiomIsPhone() && isViewLoaded()) {
        const auto main = owner->mainViewController();
        const auto selector = main ? main->mainSelector() : nullptr;
        const int shown = selector ? selector->mapIndex(selector->selected()) : -1;
        if (shown != owner->engineSection()) {
            releaseOutlets();
            setView(nullptr);
        }
    }
    ViewController::didReceiveMemoryWarning();
}
