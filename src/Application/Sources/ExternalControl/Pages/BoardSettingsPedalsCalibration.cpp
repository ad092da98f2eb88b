/*
 * Shows a level meter for each external input and opens the calibration dialog from that input's
 * Start button. Level notices reach levelChanged between viewWillAppear and viewWillDisappear and
 * move the meter of the input they name. A Start press stores a dialog in dialog_, which doubles
 * as the flag that keeps a second one from opening until the dialog's callback clears it.
 */
#include "Application/Sources/ExternalControl/Pages/BoardSettingsPedalsCalibration.h"

#include "Application/Sources/Contracts/IAppServices.h"
#include "Application/Sources/ExternalControl/Pages/BoardControlSlider.h"
#include "Application/Sources/ExternalControl/Pages/ExternalControlClasses.h"
#include "Application/Sources/ExternalControl/Pages/KelvoSDCalibrationViewController.h"
#include "Application/Sources/ExternalControl/Pages/SlotOutlet.h"
#include "Application/Sources/ExternalControl/Pages/StompdeckInfo.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/UI/Views/ClassRegistry.h"

#include <string>

using namespace Platform::UI;
using Self = BoardSettingsPedalsCalibration;
namespace Notice = StompdeckNotifications;

namespace {
// Input 0 has tag 1 and input 1 tag 2; startPressed turns the tag back into the index.
constexpr int kFirstInputTag = 1;
} // namespace

void Self::registerClass(ClassRegistry& registry)
{
    registry.defineClass(kClassName, "ViewController");
    registry.addAction(kClassName, "startPressed", &Self::startPressed);
    // The layout counts from 1: "startButton2" fills starts_[1]. The meters have no outlet, being
    // made in viewDidLoad.
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const std::string n = std::to_string(i + 1);
        addSlotOutlet(registry, kClassName, "pedalTitle" + n, &Self::titles_, i);
        addSlotOutlet(registry, kClassName, "meterFrame" + n, &Self::meterFrames_, i);
        addSlotOutlet(registry, kClassName, "startButton" + n, &Self::starts_, i);
    }
}

Self::BoardSettingsPedalsCalibration() : ViewController(kClassName)
{
    registerExternalControlClasses();
    setTitle(kTitle);
}

void Self::viewDidLoad()
{
    const auto self = shared_from_this();
    for (std::size_t i = 0; i < kInputCount; ++i) {
        // A meter fills the frame the layout leaves for it.
        View& holder = *meterFrames_[i];
        meters_[i] = std::make_shared<BoardControlSlider>();
        meters_[i]->setFrame(holder.bounds());
        meters_[i]->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
        holder.addSubview(meters_[i]);
        starts_[i]->setTitleFont(Font::boldSystem(14));
        starts_[i]->setTag(kFirstInputTag + static_cast<int>(i));
        starts_[i]->addTarget(self, "startPressed", kTouchUpInside);
    }
}

void Self::viewWillAppear(bool /*animated*/)
{
    // The lambda holds a bare pointer to the page, so the observer is removed when the page
    // leaves.
    levelObserver_ = IAppServices::shared().notifications().AddObserver(
        Notice::kExtSwitchValueChanged, [this](const Platform::Notification& notice) { levelChanged(notice); });
}

void Self::viewWillDisappear(bool /*animated*/)
{
    // dialog_ is not reset here; that is left to the callback given to the dialog in startPressed.
    levelObserver_.Remove();
    if (dialog_)
        dialog_->close();
}

// The engine sends no level for an input being calibrated, so its meter stands still.
void Self::levelChanged(const Platform::Notification& notice)
{
    // Both values must be present, since a missing index could not be told from an input. Index 0
    // moves the first meter, any other the second.
    const auto input = stompdeckInfoValue(notice, Notice::kExtSwitchIndexKey);
    const auto level = stompdeckInfoValue(notice, Notice::kExtSwitchValueKey);
    if (input && level)
        meter(*input == 0 ? 0 : 1)->setValue(static_cast<float>(*level));
}

void Self::startPressed(Control* sender)
{
    // A press while a dialog is held is ignored, whichever input it is for.
    if (dialog_ || !sender)
        return;
    const int input = sender->tag() == kFirstInputTag ? 0 : 1;
    // The callback drops the page's reference to the dialog, and with it the block on further
    // Start presses.
    dialog_ = std::make_shared<KelvoSDCalibrationViewController>(input, [this] { dialog_.reset(); });
    dialog_->openOver(view());
}
