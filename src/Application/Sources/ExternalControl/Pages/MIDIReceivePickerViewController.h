#pragma once
// The receive-channel wheel laid over the MIDI Setup page: row 0 for every channel, rows 1
// to 16 for the channels. Turning the wheel applies the row at once through the delegate;
// Cancel hands back the row it opened on, Done keeps what was turned to. Both take the view
// away.

#include "Platform/UI/Containers/PickerView.h"
#include "Platform/UI/Containers/PickerViewDataSource.h"
#include "Platform/UI/Navigation/NavigationBar.h"
#include "Platform/UI/Views/NavigationItem.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

namespace Platform::UI {
class ClassRegistry;
}

class MIDIReceivePickerDelegate {
public:
    virtual ~MIDIReceivePickerDelegate() = default;
    virtual void didSelectMIDIReceiveWithValue(int row) = 0;
    virtual void didCancelMIDIReceiveWithValue(int row) = 0;
    virtual void willCloseMIDIReceiveWithValue() {}
};

class MIDIReceivePickerViewController final : public Platform::UI::ViewController,
                                              public Platform::UI::PickerViewDataSource,
                                              public Platform::UI::PickerViewDelegate {
public:
    static constexpr const char* kClassName = "MIDIReceivePickerViewController";
    static constexpr int kRows = 17;
    static constexpr float kRowHeight = 40, kComponentWidth = 300;

    MIDIReceivePickerViewController() : ViewController(kClassName) {}
    std::string className() const override { return kClassName; }
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // The facade's channel (0 to 15, 16 for all) and the wheel's row, both ways.
    static int rowForChannel(int channel);
    static int channelForRow(int row);

    // Not owned.
    void setDelegate(std::weak_ptr<MIDIReceivePickerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Reads the facade's channel, turns the wheel to it and titles the bar.
    void refreshMIDIReceiveValue();
    void closeAndSave(Platform::UI::Control* sender = nullptr);
    void closeAndCancel(Platform::UI::Control* sender = nullptr);
    int oldMIDIReceive() const { return oldMIDIReceive_; }
    const std::string& title() const { return theTitle_.title; }

    int numberOfComponentsInPickerView(Platform::UI::PickerView&) override { return 1; }
    int numberOfRowsInComponent(Platform::UI::PickerView&, int) override { return kRows; }
    std::string titleForRow(Platform::UI::PickerView&, int row, int component) override;
    std::optional<float> widthForComponent(Platform::UI::PickerView&, int) override { return kComponentWidth; }
    void didSelectRow(Platform::UI::PickerView& picker, int row, int component) override;

    void viewDidLoad() override;

    // Outlet.
    std::shared_ptr<Platform::UI::PickerView> thePicker;
    // Made over the wheel when the view loads.
    std::shared_ptr<Platform::UI::NavigationBar> navigationBar;

private:
    void updateTitleBar(int row);
    void styleRows();

    Platform::UI::NavigationItem theTitle_;
    std::weak_ptr<MIDIReceivePickerDelegate> delegate_;
    int oldMIDIReceive_ = 0;
};
