/*
 * Shows which switch or external input triggers each of the nine global controls, and lets the
 * user learn or clear it. kRowControls maps a layout row to the facade's id, which is also the tag
 * of the row's two buttons, so a press goes to the facade without looking up its row. showSources
 * reads the sources back on appearing, after a clear and when a learn completes, while showEnabled
 * greys the rows by the switch's value. The learn observer lives from viewWillAppear to
 * viewDidDisappear.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsGlobalControls.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/SlotOutlet.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;
using Self = BoardSettingsGlobalControls;

namespace {

// The foot controller's table of the global controls, not the MIDI one.
constexpr bool kBoardTable = true;
// The facade's answer for a control without a source. showSources tests for exactly this value;
// another negative number would be shown as text.
constexpr int kNothingLearned = -1;
// Sources 0 to 3 are the switches and 4 to 5 the inputs; sourceText relies on the inputs following
// the switches directly.
constexpr int kSwitchCount = 4;
constexpr int kInputCount = 2;

// The controls in the layout's order of its rows, top to bottom.
constexpr std::array<Self::GlobalControl, Self::kRowCount> kRowControls{
    Self::kTuner,      Self::kPlay,   Self::kRewind,   Self::kRecord,    Self::kPresetUp,
    Self::kPresetDown, Self::kBankUp, Self::kBankDown, Self::kSwitchMode};

void styleButton(Button& button, int tag)
{
    button.setTitleColor(Color::white(1));
    button.setTitleFont(Font::boldSystem(13));
    button.setTag(tag);
}

} // namespace

std::string Self::sourceText(int source)
{
    // Source 2 gives 'A' + 2, the one-letter text "C".
    if (source >= 0 && source < kSwitchCount)
        return std::string(1, static_cast<char>('A' + source));
    // Source 5 gives 5 - 4 + 1 = 2, so "Ext. 2".
    if (source >= kSwitchCount && source < kSwitchCount + kInputCount)
        return "Ext. " + std::to_string(source - kSwitchCount + 1);
    return std::to_string(source);
}

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "enableSwitched", &Self::enableSwitched);
    registry.addAction(kClassName, "learnPressed", &Self::learnPressed);
    registry.addAction(kClassName, "clearPressed", &Self::clearPressed);
    registry.addOutlet(kClassName, "enableSwitch", &Self::switch_);
    // The layout numbers its rows from 1 in the order of kRowControls: "learn3" fills rows_[2],
    // the row of kRewind.
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const std::string n = std::to_string(i + 1);
        addSlotPartOutlet(registry, kClassName, "name" + n, &Self::rows_, i, &Row::name);
        addSlotPartOutlet(registry, kClassName, "source" + n, &Self::rows_, i, &Row::source);
        addSlotPartOutlet(registry, kClassName, "learn" + n, &Self::rows_, i, &Row::learn);
        addSlotPartOutlet(registry, kClassName, "clear" + n, &Self::rows_, i, &Row::clear);
    }
}

Self::BoardSettingsGlobalControls(bool tablet) : ViewController(kClassName), tablet_(tablet)
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    const auto self = shared_from_this();
    switch_->addTarget(self, "enableSwitched", kValueChanged);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Row& r = rows_[i];
        // The tag is the control's id and not the row's index: the first row's buttons carry 2,
        // for kTuner.
        styleButton(*r.learn, kRowControls[i]);
        styleButton(*r.clear, kRowControls[i]);
        r.learn->addTarget(self, "learnPressed", kTouchUpInside);
        r.clear->addTarget(self, "clearPressed", kTouchUpInside);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    // The lambda holds a bare pointer to the page, so viewDidDisappear has to remove the observer.
    learnCompleteObserver_ = IAppServices::shared().notifications().AddObserver(
        kLearnCompleteNotification, [this](const Platform::Notification&) { showSources(); });
    // Set before showEnabled, which takes its state from the switch and not from the engine.
    switch_->setValue(IExternalControl::shared().stompdeck().allowGlobalControls() ? 1.0f : 0.0f);
    showSources();
    showEnabled();
}

void Self::viewDidDisappear(bool /*animated*/)
{
    // A learn armed from here does not outlive the page on a tablet.
    if (tablet_)
        IAppServices::shared().notifications().Post(kCloseLearnNotification, this);
    learnCompleteObserver_.Remove();
}

const Self::Row& Self::row(GlobalControl control) const
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (kRowControls[i] == control)
            return rows_[i];
    // Each of the nine ids has its row above; another value gets the first row, so that there is a
    // row to refer to.
    return rows_[0];
}

const std::shared_ptr<Label>& Self::sourceLabel(GlobalControl control) const { return row(control).source; }
const std::shared_ptr<Button>& Self::learnButton(GlobalControl control) const { return row(control).learn; }
const std::shared_ptr<Button>& Self::clearButton(GlobalControl control) const { return row(control).clear; }

void Self::showSources()
{
    // The outlets are filled from the layout, so before the view is loaded there are no labels or
    // buttons to update.
    if (!isViewLoaded())
        return;
    const auto& facade = IExternalControl::shared();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const int source = facade.midiSettingGetCC(kRowControls[i], kBoardTable);
        const bool none = source == kNothingLearned;
        // A row shows either its source or its learn button, never both; the clear button's
        // visibility is left alone.
        rows_[i].source->setHidden(none);
        rows_[i].source->setText(none ? std::string() : sourceText(source));
        rows_[i].learn->setHidden(!none);
    }
}

void Self::showEnabled()
{
    const bool on = switch_->value() != 0.0f;
    // Each part is copied into a View pointer, so labels and buttons go through one loop. Alpha
    // and touches are separate from the hidden state that showSources sets, so the two methods do
    // not undo each other.
    for (const Row& r : rows_)
        for (const View::Ptr& part : std::initializer_list<View::Ptr>{r.name, r.source, r.learn, r.clear}) {
            part->setAlpha(on ? 1.0f : kDisabledAlpha);
            part->setUserInteractionEnabled(on);
        }
}

void Self::enableSwitched(Control*)
{
    const bool on = switch_->value() != 0.0f;
    auto& facade = IExternalControl::shared();
    // The engine keeps the setting that viewWillAppear reads back; the facade is told separately
    // to switch the associations.
    facade.stompdeck().setAllowGlobalControls(on);
    facade.enableStompdeckGlobalAssociations(on);
    showEnabled();
}

void Self::learnPressed(Control* sender)
{
    // Nothing is redrawn here: the new source appears when the learn-complete notification runs
    // showSources.
    auto& facade = IExternalControl::shared();
    if (sender && !facade.midiSettingLearnActive())
        facade.midiSettingLearnStart(sender->tag(), kBoardTable);
}

void Self::clearPressed(Control* sender)
{
    auto& facade = IExternalControl::shared();
    if (!sender || facade.midiSettingLearnActive())
        return;
    // A clear does not wait for a notification, so the rows are read again right after it.
    facade.midiSettingClear(sender->tag(), kBoardTable);
    showSources();
}
