#pragma once
// A two-wheel tempo picker: whole beats per minute from 55 to 240 and a tenth. The screen
// that opens it adds its view over itself, sets the delegate and calls refreshBpmValue; Done
// reports the dialled tempo, Cancel the one it opened with, and both take the view away. The
// picker never sets the tempo itself.

#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Containers/PickerViewDataSource.h"
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Views/NavigationItem.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>
#include <utility>

namespace Platform::UI {
class ClassRegistry;
}

class BpmPickerDelegate {
public:
    virtual ~BpmPickerDelegate() = default;
    virtual void didSelectBPM(float bpm) = 0;
};

class BpmPickerViewController : public Platform::UI::ViewController,
                                public Platform::UI::PickerViewDataSource,
                                public Platform::UI::PickerViewDelegate {
public:
    static constexpr int kMinBpm = 55, kWholeRows = 186, kTenthRows = 10;
    static constexpr float kRowHeight = 40, kTabletHeight = 218;

    BpmPickerViewController() : ViewController("BpmPickerViewController") {}
    std::string className() const override { return "BpmPickerViewController"; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The wheels' rows for a tempo: whole beats from 55, and tenths.
    static std::pair<int, int> rowsForBpm(float bpm);
    // Where the view stands over a phone screen of that height (its layout is the tall one's).
    static Platform::UI::Rect phoneFrame(float screenHeight);

    // Not owned.
    void setDelegate(std::weak_ptr<BpmPickerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Reads the engine's tempo, turns the wheels to it and titles the bar.
    void refreshBpmValue();
    void closeAndSave(Platform::UI::Control* sender);
    void closeAndCancel(Platform::UI::Control* sender);
    void updateTitleBar(float bpm);
    float oldBpm() const { return oldBpm_; }
    float newBpm() const { return newBpm_; }
    const std::string& title() const { return theTitle_.title; }

    int numberOfComponentsInPickerView(Platform::UI::PickerView&) override { return 2; }
    int numberOfRowsInComponent(Platform::UI::PickerView&, int component) override;
    std::string titleForRow(Platform::UI::PickerView&, int row, int component) override;
    std::optional<float> widthForComponent(Platform::UI::PickerView& picker, int component) override;
    void didSelectRow(Platform::UI::PickerView& picker, int row, int component) override;

    void viewDidLoad() override;

    // Outlet.
    std::shared_ptr<Platform::UI::PickerView> thePicker;
    // Made over the wheels when the view loads.
    std::shared_ptr<Platform::UI::NavigationBar> navigationBar;

private:
    void close(float reported);
    void styleRows();

    Platform::UI::NavigationItem theTitle_;
    std::weak_ptr<BpmPickerDelegate> delegate_;
    float oldBpm_ = 0, newBpm_ = 0;
};
