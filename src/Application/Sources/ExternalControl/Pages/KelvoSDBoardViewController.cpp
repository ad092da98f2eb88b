/*
 * Mirrors the connected board's state on the page and sends a new name back to it.
 * visibilityChanged draws the engine's present state, starts a repeating timer and subscribes to
 * notices; viewWillDisappear undoes the last two. The timer only asks for signal and battery: the
 * readings come back as notices, and their handlers unpack and draw them. A notice without a
 * usable value leaves the display as it was.
 */
#include "Application/Sources/ExternalControl/Pages/KelvoSDBoardViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/BoardName.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/SlotOutlet.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Layout/LayoutLoader.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Notice = StompdeckNotifications;
using Self = KelvoSDBoardViewController;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

// All three must hold: a board that is linked but whose service is not yet set up still counts as
// not ready.
bool boardReady()
{
    const StompdeckEngine& engine = board();
    return engine.isBluetoothReady() && engine.isBluetoothConnected() && engine.isBluetoothServiceInitialized();
}

} // namespace

// Each bound belongs to the better step: -99 gives 1 bar, -90 gives 2 and -70 gives 3, while -95
// gives 1 and -80 gives 2. NaN has to be caught first, since every comparison with it is false and
// it would fall through to 3 bars.
int Self::barsForRSSI(double rssi)
{
    if (std::isnan(rssi) || rssi < -99)
        return 0;
    if (rssi < -90)
        return 1;
    if (rssi < -70)
        return 2;
    return 3;
}

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "boardBackground", &Self::boardBackground_);
    registry.addOutlet(kClassName, "landscapeBoardBackground", &Self::landscapeBoardBackground_);
    // Binds boardButton0 to boardButton3 to the slots of lamps_; the count must match the array's
    // size.
    for (std::size_t i = 0; i < 4; ++i)
        addSlotOutlet(registry, kClassName, "boardButton" + std::to_string(i), &Self::lamps_, i);
    registry.addOutlet(kClassName, "proximityLevel", &Self::proximityLevel_);
    registry.addOutlet(kClassName, "batteryLevel", &Self::batteryLevel_);
    registry.addOutlet(kClassName, "batteryLevelLabel", &Self::batteryLevelLabel_);
    registry.addOutlet(kClassName, "batteryView", &Self::batteryView_);
    registry.addOutlet(kClassName, "nameField", &Self::nameField_);
}

Self::KelvoSDBoardViewController() : ViewController(kClassName) { registerExternalControlClasses(); }

void Self::viewDidLoad()
{
    // The lit look hangs on the selected state, so the LED handlers need only set that flag.
    for (const auto& lamp : lamps_) {
        lamp->setBackgroundImage(Image::filled(1, 1, 1, Color::white(0.25f)), kStateNormal);
        lamp->setBackgroundImage(Image::filled(1, 1, 1, Color{1, 0.2f, 0.15f, 1}), kStateSelected);
    }
    nameField_->setFont(Font::boldSystem(16));
    nameField_->setDelegate(std::static_pointer_cast<Self>(shared_from_this()));
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer& gesture) {
        // Only the ended state counts, so other states reported by the recognizer do not act as
        // taps.
        if (gesture.state() == GestureState::Ended)
            handleSingleTap();
    });
    view()->addGestureRecognizer(tap);
    // No result of barsForRSSI equals -1, so the first reading after loading sets the image
    // whatever it is.
    lastFrame_ = -1;
}

void Self::visibilityChanged()
{
    view();
    updateBoardStatus(boardReady());
    startUpdateTimer();
    observers_.clear();
    follow(Notice::kServiceDidChangeLeds, &Self::didChangeLeds);
    follow(Notice::kServiceDidResetLeds, &Self::didResetLeds);
    follow(Notice::kServiceDidUpdateRSSI, &Self::didUpdateProximityLevel);
    follow(Notice::kBatteryServiceDidUpdateLevel, &Self::didUpdateBatteryLevel);
    // A board set up while the page is visible is asked for its readings at once, not at the next
    // tick.
    follow(Notice::kServiceInitialized, &Self::didInitializeBluetoothService);
}

void Self::viewWillDisappear(bool /*animated*/)
{
    // Without this a hidden page would go on asking the board every five seconds.
    stopUpdateTimer();
    observers_.clear();
}

void Self::follow(const char* name, void (Self::*action)(const Platform::Notification&))
{
    observers_.push_back(IAppServices::shared().notifications().AddObserver(
        name, [this, action](const Platform::Notification& notice) { (this->*action)(notice); }));
}

void Self::updateBoardStatus(bool ready)
{
    // This method is public and may be called before the page was ever shown; asking for the view
    // first makes sure the outlets are set.
    view();
    boardBackground_->setAlpha(ready ? 1.0f : 0.75f);
    landscapeBoardBackground_->setAlpha(ready ? 1.0f : 0.7f);
    for (const auto& lamp : lamps_) {
        lamp->setEnabled(ready);
        lamp->setAlpha(alphaForBoardStatus(ready));
    }
    // The casts give the list one element type, as the outlets are of different classes;
    // batteryView_ is a plain View already.
    for (View* status : {static_cast<View*>(proximityLevel_.get()), static_cast<View*>(batteryLevel_.get()),
                         static_cast<View*>(batteryLevelLabel_.get()), batteryView_.get()})
        status->setHidden(!ready);
    nameField_->setText(BoardName::shown(board().getConnectedDeviceName()));
}

void Self::startUpdateTimer()
{
    // Starting again replaces a running timer, so repeated calls do not add up.
    stopUpdateTimer();
    updateTimer_.start(kUpdateSeconds, true, [this] { askSignalAndBattery(); });
}

void Self::stopUpdateTimer() { updateTimer_.stop(); }

void Self::askSignalAndBattery()
{
    board().readConnectedDeviceRSSI();
    board().readConnectedDeviceBatteryLevel();
}

void Self::didChangeLeds(const Platform::Notification& notice)
{
    // Without readable LED values the lamps keep their last state instead of going dark.
    const auto leds = stompdeckLeds(notice);
    if (!leds)
        return;
    for (std::size_t i = 0; i < lamps_.size(); ++i)
        lamps_[i]->setSelected((*leds)[i]);
}

void Self::didResetLeds(const Platform::Notification&)
{
    for (const auto& lamp : lamps_)
        lamp->setSelected(false);
}

void Self::didUpdateProximityLevel(const Platform::Notification& notice)
{
    const auto rssi = stompdeckInfoValue(notice, Notice::kRSSIValueKey);
    if (!rssi)
        return;
    const int bars = barsForRSSI(*rssi);
    // Readings of -80 and then -85 both give 2 bars, so the second one does not load and set the
    // image again.
    if (bars == lastFrame_)
        return;
    lastFrame_ = bars;
    ++barsImageChanges_;
    // The images are named by prefix and count, BT0 to BT3.
    proximityLevel_->setImage(LayoutLoader::shared().imageNamed(kBarsImagePrefix + std::to_string(bars)));
}

void Self::didUpdateBatteryLevel(const Platform::Notification& notice)
{
    const auto level = stompdeckInfoValue(notice, Notice::kBatteryLevelValueKey);
    // NaN would pass through the clamp, and converting it to int is undefined, so it is dropped
    // here. The signal handler lets NaN through, where it means 0 bars.
    if (!level || std::isnan(*level))
        return;
    // The fraction is cut off, not rounded: 87.9 shows as 87%.
    const int percent = static_cast<int>(std::clamp(*level, 0.0, 100.0));
    batteryLevelLabel_->setText(std::to_string(percent) + "%");
    Rect fill = batteryView_->frame();
    // The bar is 8 points wide when full, so 50 percent gives 4. Only the width changes; position
    // and height stay as they were.
    fill.size.width = static_cast<float>(percent) * (kBatteryFullWidth / 100.0f);
    batteryView_->setFrame(fill);
}

bool Self::shouldChangeCharactersInRange(TextField& field, TextRange range, const std::string& replacement)
{
    return BoardName::acceptsEdit(field.text(), range, replacement);
}

bool Self::textFieldShouldReturn(TextField& field)
{
    // Return is the one way a typed name reaches the board; leaving through endNameEditing
    // discards it.
    board().renameConnectedDevice(field.text());
    field.resignFirstResponder();
    return true;
}

void Self::endNameEditing()
{
    // The field is null until the view loads, and the panel may call this before then.
    if (nameField_ && nameField_->isEditing()) {
        // Leaving is no return: the name the board has comes back.
        nameField_->resignFirstResponder();
        nameField_->setText(BoardName::shown(board().getConnectedDeviceName()));
    }
}

void Self::handleSingleTap()
{
    // A tap matters only while no board is connected; otherwise it does nothing.
    if (!board().isBluetoothConnected() && delegate_)
        delegate_->boardViewControllerDidTaptoSynch(*this);
}
