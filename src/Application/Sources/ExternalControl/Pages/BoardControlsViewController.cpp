/*
 * Keeps the board page in step with the stompdeck engine, which holds the mode, the banks and the
 * global controls. Loading the view builds the tiles and meters inside the layout's frames and
 * then subscribes to the notices. Most notices and both mode buttons lead to a refresh that reads
 * the engine again, while LED and pedal notices carry their own values straight to the tiles and
 * meters. Tile index, switch and controller number are the same number, 0 to 3, and the external
 * inputs follow at 4 and 5.
 */
#include "Application/Sources/ExternalControl/Pages/BoardControlsViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/SlotOutlet.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <cmath>
#include <utility>

using namespace Platform::UI;
namespace Notice = StompdeckNotifications;
using Self = BoardControlsViewController;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

// What the main screen posts when a learn completes or a program change arrives.
constexpr const char* kLearnComplete = "kMidiSettingLearnComplete";
constexpr const char* kProgramChange = "kMidiProgramChange";

const Color kModeSelected = Color::white(0.67f);

} // namespace

// The outlet and action names are the strings by which members are reached from outside the code,
// so they must agree with the layout, and the action names also with the selectors in viewDidLoad.
void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "presetButton", &Self::presetButton_);
    registry.addOutlet(kClassName, "directFxButton", &Self::directFxButton_);
    registry.addOutlet(kClassName, "slidersView", &Self::slidersView_);
    // Gives tileA to tileD for indices 0 to 3; the labels and meters below count from 1 instead.
    for (std::size_t i = 0; i < 4; ++i)
        addSlotOutlet(registry, kClassName, std::string("tile") + "ABCD"[i], &Self::tileFrames_, i);
    for (std::size_t input = 0; input < 2; ++input) {
        addSlotOutlet(registry, kClassName, "sliderLabel" + std::to_string(input + 1), &Self::sliderLabels_, input);
        addSlotOutlet(registry, kClassName, "meter" + std::to_string(input + 1), &Self::meterFrames_, input);
    }
    registry.addAction(kClassName, "presetPressed", &Self::presetPressed);
    registry.addAction(kClassName, "directFxPressed", &Self::directFxPressed);
}

// Pads by hand: 7 gives 007, 42 gives 042 and 128 stays 128. A negative number gets no padding.
std::string Self::bankTextFromNumber(int number)
{
    if (number >= 0 && number <= 9)
        return "00" + std::to_string(number);
    if (number >= 10 && number <= 99)
        return "0" + std::to_string(number);
    return std::to_string(number);
}

// The classes are registered here, ahead of the view's loading, because viewDidLoad relies on the
// outlets being filled.
Self::BoardControlsViewController() : ViewController(kClassName) { registerExternalControlClasses(); }

void Self::viewDidLoad()
{
    // Each selector must be an action name added in registerClass.
    for (const auto& [mode, selector] :
         {std::pair{presetButton_, "presetPressed"}, {directFxButton_, "directFxPressed"}}) {
        mode->setTitleColor(Color::white(0), kStateSelected);
        // shared_from_this needs the page to be owned by a shared_ptr by the time its view loads.
        mode->addTarget(shared_from_this(), selector, kTouchUpInside);
    }
    // A tile takes its frame's colour and fills it.
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        View& holder = *tileFrames_[i];
        // The colour is read before the holder is cleared on the next line; a holder without one
        // gives a white tile.
        auto tile = std::make_shared<BoardControlButton>(holder.backgroundColor().value_or(Color::white(1)));
        holder.setBackgroundColor(Color::clear());
        tile->setFrame(holder.bounds());
        tile->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        // Touches must not toggle the tile, since its lit state belongs to the LED notices in
        // didChangeLeds.
        tile->setInvertSelectionOnTouch(false);
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->addAction([this, i](GestureRecognizer& gesture) {
            if (gesture.state() == GestureState::Ended)
                buttonPressed(static_cast<int>(i));
        });
        tile->addGestureRecognizer(tap);
        holder.addSubview(tile);
        tiles_[i] = std::move(tile);
    }
    for (std::size_t input = 0; input < sliders_.size(); ++input) {
        auto meter = std::make_shared<BoardControlSlider>();
        meter->setFrame(meterFrames_[input]->bounds());
        meter->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        meterFrames_[input]->addSubview(meter);
        sliders_[input] = std::move(meter);
    }

    // Subscribed last, because the handlers use the tiles and meters without checking that they
    // exist.
    follow(Notice::kModeChanged, &Self::didChangeMode);
    follow(Notice::kProgramChangeBankNumberChanged, &Self::didChangeBank);
    follow(Notice::kControlChangeBankNumberChanged, &Self::didChangeBank);
    follow(Notice::kProgramChangeBanksRangeChanged, &Self::didChangeBanksRange);
    follow(Notice::kExtSwitchValueChanged, &Self::didChangeExtPedalValue);
    follow(Notice::kServiceDidChangeLeds, &Self::didChangeLeds);
    follow(kLearnComplete, &Self::didLearnOrChangeProgram);
    follow(kProgramChange, &Self::didLearnOrChangeProgram);
}

void Self::follow(const char* name, void (Self::*action)(const Platform::Notification&))
{
    // The callback holds a plain pointer to the page, so a subscription must not outlive it; the
    // observers are kept as a member for that reason.
    observers_.push_back(IAppServices::shared().notifications().AddObserver(
        name, [this, action](const Platform::Notification& notice) { (this->*action)(notice); }));
}

void Self::viewWillAppear(bool /*animated*/) { updateGUI(); }

void Self::updateGUI()
{
    // The result is dropped: the call is there to have the view loaded, as the tiles and labels
    // used below are set up with it.
    view();
    updateBanksLabels();
    updateSlidersLabels();
}

// Changes only the look of the tiles and the two buttons; the engine's mode is set in
// presetPressed and directFxPressed.
void Self::setPresetMode(bool programChange)
{
    view();
    for (const auto& tile : tiles_)
        tile->setPresetMode(programChange);
    presetButton_->setSelected(programChange);
    presetButton_->setBackgroundColor(programChange ? kModeSelected : Color::clear());
    directFxButton_->setSelected(!programChange);
    directFxButton_->setBackgroundColor(programChange ? Color::clear() : kModeSelected);
}

void Self::presetPressed(Control*)
{
    // The engine is changed first, since updateGUI reads the mode back from it.
    board().setProgramChangeMode(true);
    updateGUI();
}

void Self::directFxPressed(Control*)
{
    board().setProgramChangeMode(false);
    updateGUI();
}

void Self::updateBanksLabels()
{
    const StompdeckEngine& engine = board();
    const bool programChange = engine.isProgramChangeMode();
    // Gives all tiles the style of the mode, and has to come before the loop, where a tile with a
    // global control is set back to the name style on its own.
    setPresetMode(programChange);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int index = static_cast<int>(i);
        // The engine counts programs from 0 and the tile from 1, so value 0 shows as 001.
        if (programChange)
            tiles_[i]->setText(bankTextFromNumber(engine.getCurrentProgramChangeBankPCValueForControl(index) + 1));
        else
            updateBoardControlButton(*tiles_[i], index);
        // Comes after the mode's own text because a global control takes precedence over it in
        // both modes.
        if (engine.allowGlobalControls() && engine.switchAssignedToGlobalControl(index)) {
            tiles_[i]->setPresetMode(false);
            tiles_[i]->setText(engine.getGlobalControlNameForSwitch(index));
        }
    }
}

void Self::updateBoardControlButton(BoardControlButton& tile, int index)
{
    const std::string name = IExternalControl::shared().midiAssociationGetEntryNameForCC(index);
    // The placeholder for a controller without association becomes a blank tile;
    // updateSlidersLabels shows the name as it comes.
    tile.setText(name == kEmptyAssociation ? std::string() : name);
}

void Self::updateSlidersLabels()
{
    const StompdeckEngine& engine = board();
    for (std::size_t input = 0; input < sliderLabels_.size(); ++input) {
        // Inputs 0 and 1 are controllers 4 and 5.
        const int control = kFirstInputControl + static_cast<int>(input);
        if (engine.allowGlobalControls() && engine.switchAssignedToGlobalControl(control))
            sliderLabels_[input]->setText(engine.getGlobalControlNameForSwitch(control));
        else
            sliderLabels_[input]->setText(IExternalControl::shared().midiAssociationGetEntryNameForCC(control));
    }
}

void Self::buttonPressed(int index)
{
    const StompdeckEngine& engine = board();
    // In program-change mode a tile stands for a program, so there is no association to remove.
    if (index < 0 || index >= static_cast<int>(tiles_.size()) || engine.isProgramChangeMode())
        return;
    // The tile shows a global control here, not the association that would be deleted.
    if (engine.allowGlobalControls() && engine.switchAssignedToGlobalControl(index))
        return;
    // The alert may still be open after the page is gone; with a weak pointer it does not keep the
    // page alive, and Ok then does nothing.
    const std::weak_ptr<Self> weak = std::static_pointer_cast<Self>(shared_from_this());
    IAppServices::shared().alerts().showWithTitle(kRemoveTitle, kRemoveMessage, UXDeferredAlert::Button{"Cancel", {}},
                                                  {UXDeferredAlert::Button{"Ok", [weak, index] {
                                                                               if (const auto page = weak.lock())
                                                                                   page->removeAssociation(index);
                                                                           }}});
}

void Self::removeAssociation(int index)
{
    auto& control = IExternalControl::shared();
    // Looked up when the player confirms and not when the tile was tapped, so the entry index is
    // current; a negative one means the association no longer exists.
    const int entry = control.midiAssociationGetIndexFromCC(index);
    if (entry < 0)
        return;
    constexpr bool kFromFootController = true;
    control.midiAssociationDeleteEntry(entry, kFromFootController);
    // Only this tile is blanked, without a full refresh.
    tiles_[static_cast<std::size_t>(index)]->setText({});
}

void Self::resetMeters()
{
    for (const auto& meter : sliders_)
        meter->setValue(0);
}

void Self::didChangeMode(const Platform::Notification&)
{
    // The meters drop to 0 and stay there until the next pedal notice, because updateGUI refreshes
    // only their labels.
    resetMeters();
    updateGUI();
}

void Self::didChangeExtPedalValue(const Platform::Notification& notice)
{
    const auto input = stompdeckInfoValue(notice, Notice::kExtSwitchIndexKey);
    const auto level = stompdeckInfoValue(notice, Notice::kExtSwitchValueKey);
    // A notice lacking either value is ignored and the meters keep their levels.
    if (!input || !level)
        return;
    // Any index other than 0 goes to the second meter, which keeps the access inside the array;
    // setValue limits the level.
    sliders_[*input == 0 ? 0 : 1]->setValue(static_cast<float>(*level));
}

void Self::didChangeLeds(const Platform::Notification& notice)
{
    const auto leds = stompdeckLeds(notice);
    // Without LED states in the notice the tiles keep their present lighting.
    if (!leds)
        return;
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setSelected((*leds)[i]);
}
