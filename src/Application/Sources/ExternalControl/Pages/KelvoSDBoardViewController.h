#pragma once
// The foot controller as a picture at the top of its panel: the four switch lamps lit as
// the board's LEDs, the signal as bars, the battery as a percentage and a fill bar, and the
// board's name in a field through which the player renames it. While the page is visible
// signal and battery are asked again every five seconds.

#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/UI/Text/TextField.h"
#include "Platform/UI/Text/TextFieldDelegate.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/ImageView.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ViewController.h"

#include <array>
#include <vector>

class KelvoSDBoardViewController;

namespace Platform::UI {
class ClassRegistry;
} // namespace Platform::UI

// What the page tells of a tap while no board is connected; optional.
class KelvoSDBoardDelegate {
public:
    virtual ~KelvoSDBoardDelegate() = default;
    virtual void boardViewControllerDidTaptoSynch(KelvoSDBoardViewController&) {}
};

class KelvoSDBoardViewController final : public Platform::UI::ViewController, public Platform::UI::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "KelvoSDBoardViewController";
    static constexpr const char* kBoardImage = "StompdeckBoard";
    static constexpr const char* kLandscapeBoardImage = "StompdeckBoard-Landscape";
    static constexpr const char* kBarsImagePrefix = "BT";
    static constexpr double kUpdateSeconds = 5.0;
    // The fill bar is this wide at 100 percent.
    static constexpr float kBatteryFullWidth = 8;

    // The view comes from the layout of the class's name.
    KelvoSDBoardViewController();
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);
    void setDelegate(KelvoSDBoardDelegate* delegate) { delegate_ = delegate; }

    // Signal bars, 0 to 3, for an RSSI in dBm.
    static int barsForRSSI(double rssi);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // The panel stacked the page: show the board's state and follow it until the page goes.
    void visibilityChanged();
    void updateBoardStatus(bool ready);
    static float alphaForBoardStatus(bool ready) { return ready ? 1.0f : 0.5f; }
    void startUpdateTimer();
    void stopUpdateTimer();
    // Leaves the name field without renaming the board.
    void endNameEditing();

    bool shouldChangeCharactersInRange(Platform::UI::TextField& field, Platform::UI::TextRange range,
                                       const std::string& replacement) override;
    bool textFieldShouldReturn(Platform::UI::TextField& field) override;

    const std::shared_ptr<Platform::UI::ImageView>& boardBackground() const { return boardBackground_; }
    const std::shared_ptr<Platform::UI::ImageView>& landscapeBoardBackground() const
    {
        return landscapeBoardBackground_;
    }
    const std::shared_ptr<Platform::UI::Button>& boardButton(int index) const
    {
        return lamps_[static_cast<std::size_t>(index)];
    }
    const std::shared_ptr<Platform::UI::ImageView>& proximityLevel() const { return proximityLevel_; }
    const std::shared_ptr<Platform::UI::ImageView>& batteryLevel() const { return batteryLevel_; }
    const std::shared_ptr<Platform::UI::Label>& batteryLevelLabel() const { return batteryLevelLabel_; }
    const std::shared_ptr<Platform::UI::View>& batteryView() const { return batteryView_; }
    const std::shared_ptr<Platform::UI::TextField>& nameField() const { return nameField_; }
    // The bars last shown, -1 before any reading; and how often the bars' image was set.
    int shownBars() const { return lastFrame_; }
    int barsImageChanges() const { return barsImageChanges_; }
    bool isUpdateTimerRunning() const { return updateTimer_.isRunning(); }

private:
    void follow(const char* name, void (KelvoSDBoardViewController::*action)(const Platform::Notification&));
    void didChangeLeds(const Platform::Notification& notice);
    void didResetLeds(const Platform::Notification&);
    void didUpdateProximityLevel(const Platform::Notification& notice);
    void didUpdateBatteryLevel(const Platform::Notification& notice);
    void didInitializeBluetoothService(const Platform::Notification&) { askSignalAndBattery(); }
    void askSignalAndBattery();
    void handleSingleTap();

    KelvoSDBoardDelegate* delegate_ = nullptr;
    std::shared_ptr<Platform::UI::ImageView> boardBackground_, landscapeBoardBackground_;
    std::array<std::shared_ptr<Platform::UI::Button>, 4> lamps_;
    std::shared_ptr<Platform::UI::ImageView> proximityLevel_, batteryLevel_;
    std::shared_ptr<Platform::UI::Label> batteryLevelLabel_;
    std::shared_ptr<Platform::UI::View> batteryView_;
    std::shared_ptr<Platform::UI::TextField> nameField_;
    Platform::Timer updateTimer_;
    int lastFrame_ = -1;
    int barsImageChanges_ = 0;
    std::vector<Platform::NotificationObserver> observers_;
};
