#include "Application/Sources/ExternalControl/Pages/BoardSettingsPedalsCalibration.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/ExternalControl/Pages/BoardControlSlider.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDCalibrationViewController.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;
using Self = BoardSettingsPedalsCalibration;
namespace Notice = StompdeckNotifications;

namespace {
constexpr int kFirstInputTag = 1;
} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "startPressed", &Self::startPressed);
}

Self::BoardSettingsPedalsCalibration()
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    const auto page = view();
    page->setBackgroundColor(Color::white(0));
    const auto self = shared_from_this();
    for (std::size_t i = 0; i < kInputCount; ++i) {
        titles_[i] = Label::make({}, "EXT. PEDAL " + std::to_string(i + 1));
        titles_[i]->setFont(Font::boldSystem(14));
        titles_[i]->setTextColor(Color::white(1));
        titles_[i]->setBackgroundColor(Color::clear());
        meters_[i] = std::make_shared<BoardControlSlider>();
        starts_[i] = Button::make();
        starts_[i]->setTitle("Start");
        starts_[i]->setTitleColor(Color::white(1));
        starts_[i]->setTitleFont(Font::boldSystem(14));
        starts_[i]->setTag(kFirstInputTag + static_cast<int>(i));
        starts_[i]->addTarget(self, "startPressed", kTouchUpInside);
        for (const View::Ptr& part : std::initializer_list<View::Ptr>{titles_[i], meters_[i], starts_[i]})
            page->addSubview(part);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    layOut();
    levelObserver_ = IAppServices::shared().notifications().AddObserver(
        Notice::kExtSwitchValueChanged, [this](const Platform::Notification& notice) { levelChanged(notice); });
}

void Self::viewWillDisappear(bool /*animated*/)
{
    levelObserver_.Remove();
    if (dialog_)
        dialog_->close();
}

// Placed at each showing: the page takes its size only once it is shown.
void Self::layOut()
{
    const float width = view()->bounds().width();
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const float y = 20 + 110 * static_cast<float>(i);
        titles_[i]->setFrame({20, y, width - 40, 30});
        meters_[i]->setFrame({20, y + 35, width - 140, 30});
        starts_[i]->setFrame({width - 110, y + 30, 90, 40});
    }
}

// The engine sends no level for an input being calibrated, so its meter stands still.
void Self::levelChanged(const Platform::Notification& notice)
{
    const auto input = stompdeckInfoValue(notice, Notice::kExtSwitchIndexKey);
    const auto level = stompdeckInfoValue(notice, Notice::kExtSwitchValueKey);
    if (input && level)
        meter(*input == 0 ? 0 : 1)->setValue(static_cast<float>(*level));
}

void Self::startPressed(Control* sender)
{
    if (dialog_ || !sender)
        return;
    const int input = sender->tag() == kFirstInputTag ? 0 : 1;
    dialog_ = std::make_shared<KelvoSDCalibrationViewController>(input, [this] { dialog_.reset(); });
    dialog_->openOver(view());
}
