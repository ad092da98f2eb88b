#include "Application/Sources/ExternalControl/Pages/KelvoSDBoardViewController.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/BoardName.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/UI/Gestures/TapGestureRecognizer.h"
#include "Platform/UI/Layout/LayoutLoader.h"

#include <algorithm>
#include <cmath>

using namespace Platform::UI;
namespace Notice = StompdeckNotifications;
using Self = KelvoSDBoardViewController;

namespace {

StompdeckEngine& board() { return IExternalControl::shared().stompdeck(); }

bool boardReady()
{
    const StompdeckEngine& engine = board();
    return engine.isBluetoothReady() && engine.isBluetoothConnected() && engine.isBluetoothServiceInitialized();
}

// The lamps under the picture's four switches, A to D from the left.
constexpr float kLampTop = 128, kLampWidth = 44, kLampHeight = 14, kLampSpacing = 78, kFirstLampX = 21;

} // namespace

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

void Self::viewDidLoad()
{
    const auto page = view();
    const auto bounds = page->bounds();
    page->setBackgroundColor(Color::clear());
    const auto& images = LayoutLoader::shared();

    boardBackground_ = ImageView::make(images.imageNamed(kBoardImage));
    boardBackground_->setFrame(bounds);
    boardBackground_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
    page->addSubview(boardBackground_);
    // The landscape picture stands in for the portrait one where a layout turns the page.
    landscapeBoardBackground_ = ImageView::make(images.imageNamed(kLandscapeBoardImage));
    landscapeBoardBackground_->setFrame(bounds);
    landscapeBoardBackground_->setHidden(true);
    page->addSubview(landscapeBoardBackground_);

    for (std::size_t i = 0; i < lamps_.size(); ++i) {
        auto lamp =
            Button::make({kFirstLampX + kLampSpacing * static_cast<float>(i), kLampTop, kLampWidth, kLampHeight});
        lamp->setBackgroundImage(Image::filled(1, 1, 1, Color::white(0.25f)), kStateNormal);
        lamp->setBackgroundImage(Image::filled(1, 1, 1, Color{1, 0.2f, 0.15f, 1}), kStateSelected);
        lamp->setUserInteractionEnabled(false);
        page->addSubview(lamp);
        lamps_[i] = std::move(lamp);
    }

    nameField_ = TextField::make({12, 10, 200, 28});
    nameField_->setFont(Font::boldSystem(16));
    nameField_->setTextColor(Color::white(1));
    nameField_->setDelegate(std::static_pointer_cast<Self>(shared_from_this()));
    page->addSubview(nameField_);

    proximityLevel_ = ImageView::make();
    proximityLevel_->setFrame({bounds.width() - 92, 14, 24, 18});
    page->addSubview(proximityLevel_);
    batteryLevel_ = ImageView::make();
    batteryLevel_->setFrame({bounds.width() - 62, 14, 12, 18});
    batteryLevel_->setBackgroundColor(Color::white(0.6f));
    page->addSubview(batteryLevel_);
    batteryView_ = std::make_shared<View>();
    batteryView_->setFrame({bounds.width() - 60, 16, 0, 14});
    batteryView_->setBackgroundColor(Color{0.3f, 0.85f, 0.3f, 1});
    page->addSubview(batteryView_);
    batteryLevelLabel_ = Label::make({bounds.width() - 46, 14, 42, 18});
    batteryLevelLabel_->setFont(Font::system(13));
    batteryLevelLabel_->setTextColor(Color::white(1));
    page->addSubview(batteryLevelLabel_);

    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->addAction([this](GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            handleSingleTap();
    });
    page->addGestureRecognizer(tap);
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
    follow(Notice::kServiceInitialized, &Self::didInitializeBluetoothService);
}

void Self::viewWillDisappear(bool /*animated*/)
{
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
    view();
    boardBackground_->setAlpha(ready ? 1.0f : 0.75f);
    landscapeBoardBackground_->setAlpha(ready ? 1.0f : 0.7f);
    for (const auto& lamp : lamps_) {
        lamp->setEnabled(ready);
        lamp->setAlpha(alphaForBoardStatus(ready));
    }
    for (View* status : {static_cast<View*>(proximityLevel_.get()), static_cast<View*>(batteryLevel_.get()),
                         static_cast<View*>(batteryLevelLabel_.get()), batteryView_.get()})
        status->setHidden(!ready);
    nameField_->setText(BoardName::shown(board().getConnectedDeviceName()));
}

void Self::startUpdateTimer()
{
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
    if (bars == lastFrame_)
        return;
    lastFrame_ = bars;
    ++barsImageChanges_;
    proximityLevel_->setImage(LayoutLoader::shared().imageNamed(kBarsImagePrefix + std::to_string(bars)));
}

void Self::didUpdateBatteryLevel(const Platform::Notification& notice)
{
    const auto level = stompdeckInfoValue(notice, Notice::kBatteryLevelValueKey);
    if (!level || std::isnan(*level))
        return;
    const int percent = static_cast<int>(std::clamp(*level, 0.0, 100.0));
    batteryLevelLabel_->setText(std::to_string(percent) + "%");
    Rect fill = batteryView_->frame();
    fill.size.width = static_cast<float>(percent) * (kBatteryFullWidth / 100.0f);
    batteryView_->setFrame(fill);
}

bool Self::shouldChangeCharactersInRange(TextField& field, TextRange range, const std::string& replacement)
{
    return BoardName::acceptsEdit(field.text(), range, replacement);
}

bool Self::textFieldShouldReturn(TextField& field)
{
    board().renameConnectedDevice(field.text());
    field.resignFirstResponder();
    return true;
}

void Self::endNameEditing()
{
    if (nameField_ && nameField_->isEditing()) {
        // Leaving is no return: the name the board has comes back.
        nameField_->resignFirstResponder();
        nameField_->setText(BoardName::shown(board().getConnectedDeviceName()));
    }
}

void Self::handleSingleTap()
{
    if (!board().isBluetoothConnected() && delegate_)
        delegate_->boardViewControllerDidTaptoSynch(*this);
}
