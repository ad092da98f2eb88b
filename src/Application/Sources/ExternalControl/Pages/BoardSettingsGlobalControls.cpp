#include "Application/Sources/ExternalControl/Pages/BoardSettingsGlobalControls.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/Contracts/IExternalControl.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckEngine.h"
#include "MTK/Nxux/Widgets/UXSwitch.h"
#include "Platform/UI/Views/ClassRegistry.h"

using namespace Platform::UI;
using Self = BoardSettingsGlobalControls;

namespace {

// The foot controller's table of the global controls, not the MIDI one.
constexpr bool kBoardTable = true;
constexpr int kNothingLearned = -1;
constexpr int kSwitchCount = 4;
constexpr int kInputCount = 2;
constexpr float kRowHeight = 36;
constexpr float kRowsTop = 70;

struct RowSpec {
    Self::GlobalControl control;
    const char* name;
};
constexpr std::array<RowSpec, Self::kRowCount> kRowSpecs{{
    {Self::kTuner, "Tuner"},
    {Self::kPlay, "Play"},
    {Self::kRewind, "Rewind"},
    {Self::kRecord, "Record"},
    {Self::kPresetUp, "Preset Up"},
    {Self::kPresetDown, "Preset Down"},
    {Self::kBankUp, "Bank Up"},
    {Self::kBankDown, "Bank Down"},
    {Self::kSwitchMode, "Switch Mode"},
}};

std::shared_ptr<Label> whiteLabel(const std::string& text, float size)
{
    auto label = Label::make({}, text);
    label->setFont(Font::boldSystem(size));
    label->setTextColor(Color::white(1));
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<Button> titledButton(const char* title, int tag)
{
    auto button = Button::make();
    button->setTitle(title);
    button->setTitleColor(Color::white(1));
    button->setTitleFont(Font::boldSystem(13));
    button->setTag(tag);
    return button;
}

} // namespace

std::string Self::sourceText(int source)
{
    if (source >= 0 && source < kSwitchCount)
        return std::string(1, static_cast<char>('A' + source));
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
}

Self::BoardSettingsGlobalControls(bool tablet) : tablet_(tablet)
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    const auto page = view();
    page->setBackgroundColor(Color::white(0));
    const auto self = shared_from_this();
    switchLabel_ = whiteLabel("Global Controls", 14);
    switch_ = std::make_shared<UXSwitch>();
    switch_->addTarget(self, "enableSwitched", kValueChanged);
    page->addSubview(switchLabel_);
    page->addSubview(switch_);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        Row& r = rows_[i];
        r.name = whiteLabel(kRowSpecs[i].name, 13);
        r.source = whiteLabel({}, 13);
        r.learn = titledButton("Learn", kRowSpecs[i].control);
        r.clear = titledButton("Clear", kRowSpecs[i].control);
        r.learn->addTarget(self, "learnPressed", kTouchUpInside);
        r.clear->addTarget(self, "clearPressed", kTouchUpInside);
        for (const View::Ptr& part : std::initializer_list<View::Ptr>{r.name, r.source, r.learn, r.clear})
            page->addSubview(part);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    layOut();
    learnCompleteObserver_ = IAppServices::shared().notifications().AddObserver(
        kLearnCompleteNotification, [this](const Platform::Notification&) { showSources(); });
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

// Placed at each showing: the page takes its size only once it is shown.
void Self::layOut()
{
    const float width = view()->bounds().width();
    switchLabel_->setFrame({20, 20, width - 120, 36});
    switch_->setFrame({width - 90, 20, 70, 36});
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const float y = kRowsTop + kRowHeight * static_cast<float>(i);
        rows_[i].name->setFrame({20, y, width * 0.45f - 20, kRowHeight});
        rows_[i].source->setFrame({width * 0.45f, y, width * 0.25f, kRowHeight});
        rows_[i].learn->setFrame({width * 0.45f, y, width * 0.25f, kRowHeight});
        rows_[i].clear->setFrame({width * 0.72f, y, width * 0.25f, kRowHeight});
    }
}

const Self::Row& Self::row(GlobalControl control) const
{
    for (std::size_t i = 0; i < kRowCount; ++i)
        if (kRowSpecs[i].control == control)
            return rows_[i];
    return rows_[0];
}

const std::shared_ptr<Label>& Self::sourceLabel(GlobalControl control) const { return row(control).source; }
const std::shared_ptr<Button>& Self::learnButton(GlobalControl control) const { return row(control).learn; }
const std::shared_ptr<Button>& Self::clearButton(GlobalControl control) const { return row(control).clear; }

void Self::showSources()
{
    if (!isViewLoaded())
        return;
    const auto& facade = IExternalControl::shared();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const int source = facade.midiSettingGetCC(kRowSpecs[i].control, kBoardTable);
        const bool none = source == kNothingLearned;
        rows_[i].source->setHidden(none);
        rows_[i].source->setText(none ? std::string() : sourceText(source));
        rows_[i].learn->setHidden(!none);
    }
}

void Self::showEnabled()
{
    const bool on = switch_->value() != 0.0f;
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
    facade.stompdeck().setAllowGlobalControls(on);
    facade.enableStompdeckGlobalAssociations(on);
    showEnabled();
}

void Self::learnPressed(Control* sender)
{
    auto& facade = IExternalControl::shared();
    if (sender && !facade.midiSettingLearnActive())
        facade.midiSettingLearnStart(sender->tag(), kBoardTable);
}

void Self::clearPressed(Control* sender)
{
    auto& facade = IExternalControl::shared();
    if (!sender || facade.midiSettingLearnActive())
        return;
    facade.midiSettingClear(sender->tag(), kBoardTable);
    showSources();
}
