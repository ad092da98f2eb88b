/*
 * Maps the facade's channel numbers to wheel rows and back, keeps the title bar in step with the
 * wheel, and reports turns and closing to a weakly held delegate. refreshMIDIReceiveValue()
 * records the row the wheel opens on, didSelectRow() passes on later rows, and closeAndCancel()
 * hands the recorded one back. What travels through the delegate is a row, not a channel;
 * channelForRow() turns one into the other.
 */
#include "Application/Sources/ExternalControl/Pages/MIDIReceivePickerViewController.h"

#include "Application/Sources/Contracts/IExternalControl.h"
#include "MTK/Nxux/Widgets/PickerRowStyle.h"
#include "Platform/UI/Views/BarButtonItem.h"
#include "Platform/UI/Views/ClassRegistry.h"
#include "Platform/UI/Views/Label.h"

#include <vector>

using namespace Platform::UI;

namespace {
constexpr int kAllChannels = 16;
}

void MIDIReceivePickerViewController::registerClass(ClassRegistry& registry)
{
    using Self = MIDIReceivePickerViewController;
    registry.addClass<Self>(kClassName, "ViewController");
    registry.addOutlet(kClassName, "thePicker", &Self::thePicker);
    registry.addAction(kClassName, "closeAndSave", &Self::closeAndSave);
    registry.addAction(kClassName, "closeAndCancel", &Self::closeAndCancel);
}

// A stored channel outside 0 to 15 listens everywhere, as "All".
int MIDIReceivePickerViewController::rowForChannel(int channel)
{
    // Channel 0 gives row 1 and channel 15 gives row 16; the "all" value 16 fails the upper bound
    // and so gives row 0.
    return channel >= 0 && channel < kAllChannels ? channel + 1 : 0;
}

// The reverse for rows 0 to 16: row 0 gives 16, row 1 gives 0 and row 16 gives 15. The row is not
// range-checked here.
int MIDIReceivePickerViewController::channelForRow(int row) { return row == 0 ? kAllChannels : row - 1; }

void MIDIReceivePickerViewController::viewDidLoad()
{
    auto self = std::static_pointer_cast<MIDIReceivePickerViewController>(shared_from_this());
    if (thePicker) {
        thePicker->setRowHeight(kRowHeight);
        thePicker->setDataSource(self);
        thePicker->setDelegate(self);
    }
    theTitle_.leftBarButtonItem = BarButtonItem::make("Cancel", BarButtonStyle::Plain, self, "closeAndCancel");
    theTitle_.rightBarButtonItem = BarButtonItem::make("Done", BarButtonStyle::Done, self, "closeAndSave");
    theTitle_.hidesBackButton = true;
    // The bar stands on the wheel.
    navigationBar = std::make_shared<NavigationBar>();
    navigationBar->setBarStyle(BarStyle::Black);
    // Without a wheel the fallback rectangle has no height and starts at the view's bottom edge,
    // so the bar ends up along the bottom, 320 wide.
    const Rect wheel = thePicker ? thePicker->frame() : Rect(0, view()->bounds().height(), 320, 0);
    navigationBar->setFrame(
        Rect(wheel.minX(), wheel.minY() - NavigationBar::kHeight, wheel.width(), NavigationBar::kHeight));
    view()->addSubview(navigationBar);
    navigationBar->setItems({&theTitle_});
}

void MIDIReceivePickerViewController::refreshMIDIReceiveValue()
{
    oldMIDIReceive_ = rowForChannel(IExternalControl::shared().midiSettingGetChannel());
    // Asking for the view loads it on a first call, so the outlet and the bar are in place before
    // they are used below.
    view();
    if (thePicker) {
        thePicker->reloadAllComponents();
        styleRows();
        thePicker->selectRow(oldMIDIReceive_, 0, false);
    }
    updateTitleBar(oldMIDIReceive_);
}

void MIDIReceivePickerViewController::styleRows() { PickerRowStyle::apply(*thePicker, 0, TextAlignment::Center); }

void MIDIReceivePickerViewController::updateTitleBar(int row)
{
    // Row numbers double as the channel numbers shown: facade channel 9 is row 10 and reads "MIDI
    // Receive 10".
    theTitle_.title = row == 0 ? "MIDI Receive All" : "MIDI Receive " + std::to_string(row);
    if (navigationBar)
        navigationBar->setItems({&theTitle_});
}

std::string MIDIReceivePickerViewController::titleForRow(PickerView&, int row, int)
{
    return row == 0 ? "All" : std::to_string(row);
}

void MIDIReceivePickerViewController::didSelectRow(PickerView& picker, int, int)
{
    // The row is read from the wheel rather than from the arguments, so the delegate and the title
    // get the same one.
    const int row = picker.selectedRowInComponent(0);
    if (auto delegate = delegate_.lock())
        delegate->didSelectMIDIReceiveWithValue(row);
    updateTitleBar(row);
}

void MIDIReceivePickerViewController::closeAndCancel(Control*)
{
    // Turning the wheel does not change oldMIDIReceive_; opened on row 3 and turned to 7 and then
    // 9, it still hands back 3.
    if (auto delegate = delegate_.lock())
        delegate->didCancelMIDIReceiveWithValue(oldMIDIReceive_);
    // Without this check, view() would load the layout just to remove it.
    if (isViewLoaded())
        view()->removeFromSuperview();
}

void MIDIReceivePickerViewController::closeAndSave(Control*)
{
    // No row is passed because didSelectRow() has already sent each one out.
    if (auto delegate = delegate_.lock())
        delegate->willCloseMIDIReceiveWithValue();
    if (isViewLoaded())
        view()->removeFromSuperview();
}
