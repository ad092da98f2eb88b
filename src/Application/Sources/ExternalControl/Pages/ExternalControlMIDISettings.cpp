/*
 * Shows the controller number learned for each global control, starts learning, clears numbers and
 * sets the receive channel. The kRows table ties a control's index to its label and buttons, and
 * registration, wiring, refresh and lookup are loops over it. A learn press only starts the
 * learning; the learn-complete notification, observed from appearing to disappearing, refreshes
 * the rows later. A channel choice comes back from the wheel through the delegate calls, goes to
 * the facade and is read back for the label.
 */
#include "Application/Sources/ExternalControl/Pages/ExternalControlMIDISettings.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;

namespace {
// The MIDI table of the global controls, not the foot controller's.
constexpr bool kMidiTable = false;
// Kept apart from 0, which is a real controller number and is shown as "0".
constexpr int kNothingLearned = -1;
} // namespace

using Self = ExternalControlMIDISettings;

// The table is static and shared by the page's instances, so it holds member pointers and
// this->*row.label picks the instance's own widget. Row position is not the control's index:
// kTuner is 2 but stands first, so lookups compare the control field.
const std::array<Self::Row, Self::kRowCount> Self::kRows{{
    {kTuner, &Self::ccLabelTuner, &Self::ccButtonTuner, &Self::ccClearTuner, "ccLabelTuner", "ccButtonTuner",
     "ccClearTuner"},
    {kPlay, &Self::ccLabelPlay, &Self::ccButtonPlay, &Self::ccClearPlay, "ccLabelPlay", "ccButtonPlay", "ccClearPlay"},
    {kRewind, &Self::ccLabelRewind, &Self::ccButtonRewind, &Self::ccClearRewind, "ccLabelRewind", "ccButtonRewind",
     "ccClearRewind"},
    {kRecord, &Self::ccLabelRecord, &Self::ccButtonRecord, &Self::ccClearRecord, "ccLabelRecord", "ccButtonRecord",
     "ccClearRecord"},
    {kPresetUp, &Self::ccLabelPresetUp, &Self::ccButtonPresetUp, &Self::ccClearPresetUp, "ccLabelPresetUp",
     "ccButtonPresetUp", "ccClearPresetUp"},
    {kPresetDown, &Self::ccLabelPresetDown, &Self::ccButtonPresetDown, &Self::ccClearPresetDown, "ccLabelPresetDown",
     "ccButtonPresetDown", "ccClearPresetDown"},
}};

void ExternalControlMIDISettings::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addOutlet(kClassName, "midiChannelButton", &Self::midiChannelButton);
    registry.addOutlet(kClassName, "midiChannelLabel", &Self::midiChannelLabel);
    for (const Row& row : kRows) {
        registry.addOutlet(kClassName, row.labelOutlet, row.label);
        registry.addOutlet(kClassName, row.learnOutlet, row.learn);
        registry.addOutlet(kClassName, row.clearOutlet, row.clear);
    }
    registry.addAction(kClassName, "onSettingChannel:", &Self::onSettingChannel);
    registry.addAction(kClassName, "onSettingLearn:", &Self::onSettingLearn);
    registry.addAction(kClassName, "onSettingClear:", &Self::onSettingClear);
}

ExternalControlMIDISettings::ExternalControlMIDISettings(bool tablet)
    : ViewController(kClassName), tablet_(tablet), picker_(std::make_shared<MIDIReceivePickerViewController>())
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void ExternalControlMIDISettings::viewDidLoad()
{
    // shared_from_this() needs an owning shared_ptr, which does not exist yet in the constructor,
    // so the targets are set here.
    const auto self = shared_from_this();
    if (midiChannelButton)
        midiChannelButton->addTarget(self, "onSettingChannel:", kTouchUpInside);
    for (const Row& row : kRows) {
        if (const auto& learn = this->*row.learn)
            learn->addTarget(self, "onSettingLearn:", kTouchUpInside);
        if (const auto& clear = this->*row.clear)
            clear->addTarget(self, "onSettingClear:", kTouchUpInside);
    }
    updateMIDIReceiveLabel();
    updateMIDIsettings();
}

void ExternalControlMIDISettings::viewWillAppear(bool)
{
    // The callback holds a plain this, so the observer is removed when the page disappears.
    learnCompleteObserver_ = IAppServices::shared().notifications().AddObserver(
        kLearnCompleteNotification, [this](const Platform::Notification&) { updateMIDIsettings(); });
}

void ExternalControlMIDISettings::viewDidDisappear(bool)
{
    // A global learn armed from here does not outlive the page on a tablet.
    if (tablet_)
        IAppServices::shared().notifications().Post(kCloseLearnNotification, this);
    learnCompleteObserver_.Remove();
}

// Gives null for a control outside the table, and also for a row whose outlet the layout did not
// connect.
std::shared_ptr<Label> ExternalControlMIDISettings::labelFor(GlobalControl control) const
{
    for (const Row& row : kRows)
        if (row.control == control)
            return this->*row.label;
    return nullptr;
}

std::shared_ptr<Button> ExternalControlMIDISettings::learnButtonFor(GlobalControl control) const
{
    for (const Row& row : kRows)
        if (row.control == control)
            return this->*row.learn;
    return nullptr;
}

void ExternalControlMIDISettings::updateMIDIsettings()
{
    if (!isViewLoaded())
        return;
    const auto& control = IExternalControl::shared();
    // Label and learn button are never visible together: 64 shows "64" and hides the button, -1
    // hides the label and brings the button back.
    for (const Row& row : kRows) {
        const int learned = control.midiSettingGetCC(row.control, kMidiTable);
        const bool none = learned == kNothingLearned;
        if (const auto& label = this->*row.label) {
            label->setHidden(none);
            if (!none)
                label->setText(std::to_string(learned));
        }
        if (const auto& learn = this->*row.learn)
            learn->setHidden(!none);
    }
}

void ExternalControlMIDISettings::onSettingLearn(Control* sender)
{
    auto& control = IExternalControl::shared();
    // The tag goes to the facade as the control's index, so tags in the layout must match
    // GlobalControl: 4 learns record.
    if (sender && !control.midiSettingLearnActive())
        control.midiSettingLearnStart(sender->tag(), kMidiTable);
}

void ExternalControlMIDISettings::onSettingClear(Control* sender)
{
    auto& control = IExternalControl::shared();
    if (!sender || control.midiSettingLearnActive())
        return;
    control.midiSettingClear(sender->tag(), kMidiTable);
    // No notification is awaited after a clear; the rows are read again at once.
    updateMIDIsettings();
}

void ExternalControlMIDISettings::updateMIDIReceiveLabel()
{
    if (!midiChannelLabel)
        return;
    // Wheel rows and the facade's channel values are numbered differently, so the picker converts
    // both ways. Row 0 reads "All"; row 5 reads "5".
    const int row = MIDIReceivePickerViewController::rowForChannel(IExternalControl::shared().midiSettingGetChannel());
    midiChannelLabel->setText(row == 0 ? "All" : std::to_string(row));
}

void ExternalControlMIDISettings::updateSettingMidiChannel(int row)
{
    // The picker's cancel arrives here as well, with the row to be set.
    IExternalControl::shared().midiSettingSetChannel(MIDIReceivePickerViewController::channelForRow(row));
    updateMIDIReceiveLabel();
}

void ExternalControlMIDISettings::onSettingChannel(Control*) { openMIDIReceivePicker(); }

void ExternalControlMIDISettings::openMIDIReceivePicker()
{
    // The delegate is set at each opening, since the constructor could not yet share this page.
    // The wheel's view is fetched and placed before its value is refreshed.
    picker_->setDelegate(std::static_pointer_cast<ExternalControlMIDISettings>(shared_from_this()));
    const auto page = view();
    const auto wheel = picker_->view();
    wheel->setFrame(page->bounds());
    page->addSubview(wheel);
    picker_->refreshMIDIReceiveValue();
}
