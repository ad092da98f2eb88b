/*
 * Opens and closes the progress view around a long task and keeps the touch mask, the transport
 * and the cancel button in step with it. Both directions check progressOpened_, so an open is
 * undone once at most. A press on cancel goes from the button through CancelTarget to the task's
 * virtual abort, which leaves the way of stopping to the subclass. With a popover the progress
 * view goes inside the panel's view, otherwise it is added to the main view through the mask.
 */
#include "Application/Sources/Panels/UserInterfaceTask.h"

#include "Application/Sources/Contracts/IStudioTransport.h"
#include "Application/Sources/Panels/PopoverInMainView.h"
#include "MTK/Nxux/Widgets/UXTouchMask.h"
#include "Platform/UI/Views/ClassRegistry.h"

using Platform::UI::kTouchUpInside;

namespace {
constexpr const char* kCancelClass = "UserInterfaceTaskCancel";
constexpr const char* kAbort = "abort";
} // namespace

// The cancel button's target: a responder the button can call by selector, passing the
// press on to the task while its progress view is open.
class UserInterfaceTask::CancelTarget final : public Platform::UI::Responder {
public:
    explicit CancelTarget(UserInterfaceTask& task) : task_(task)
    {
        // A function-local static runs its initialiser once, so the first task made defines the
        // class and later ones skip it.
        static const bool registered = [] {
            auto& registry = Platform::UI::ClassRegistry::shared();
            registry.defineClass(kCancelClass, "Responder");
            registry.addAction<CancelTarget>(kCancelClass, kAbort, &CancelTarget::pressed);
            return true;
        }();
        (void)registered;
    }
    std::string className() const override { return kCancelClass; }
    void pressed(Platform::UI::Control*) { task_.abort(); }

private:
    // A plain reference: the task holds this target through cancelTarget_, and closeProgressView
    // takes it off the button.
    UserInterfaceTask& task_;
};

UserInterfaceTask::UserInterfaceTask(Platform::UI::ViewController::Ptr parentViewController,
                                     UserInterfaceTaskViewController::Ptr progressViewController)
    : parent_(std::move(parentViewController)), progress_(std::move(progressViewController)),
      cancelTarget_(std::make_shared<CancelTarget>(*this))
{
}

// A parent that is null or not a PopoverInMainView gives null, so a popover returned here also
// proves that parent_ is set.
std::shared_ptr<Platform::UI::PopoverController> UserInterfaceTask::shownPopover() const
{
    const auto panel = std::dynamic_pointer_cast<PopoverInMainView>(parent_);
    return panel ? panel->popover() : nullptr;
}

// Inside a destructor the virtual call runs this class's closeProgressView, even where a subclass
// overrides it.
UserInterfaceTask::~UserInterfaceTask()
{
    // The panel drops a task that is done; one still open gives the engine and the screen back.
    closeProgressView();
}

void UserInterfaceTask::openProgressView()
{
    if (progressOpened_)
        return;
    const auto mask = UXTouchMask::presentInMainView();
    if (const auto popover = shownPopover(); popover && progress_) {
        // Inside the panel's popover, which the mask keeps from being tapped away.
        if (mask)
            popover->setDelegate(mask);
        parent_->view()->addSubview(progress_->view());
    } else if (progress_) {
        UXTouchMask::addViewToMain(progress_->view(), parent_ ? parent_->view() : nullptr);
    }
    if (IStudioTransport::hasShared())
        IStudioTransport::shared().stop();
    // The outlets are filled from the layout, which loads when the view is first shown, so they
    // are read after the view was added above.
    if (progress_) {
        progress_->setProgress(0.0f);
        if (const auto& spinner = progress_->activityIndicator) {
            spinner->setHidden(false);
            spinner->startAnimating();
        }
        if (const auto& cancel = progress_->cancelButton)
            cancel->addTarget(cancelTarget_, kAbort, kTouchUpInside);
    }
    progressOpened_ = true;
}

void UserInterfaceTask::closeProgressView()
{
    if (!progressOpened_)
        return;
    UXTouchMask::dismiss();
    // While open, the mask may have been the popover's delegate; here the panel takes that role
    // again.
    if (const auto popover = shownPopover())
        popover->setDelegate(std::dynamic_pointer_cast<PopoverInMainView>(parent_));
    if (IStudioTransport::hasShared())
        IStudioTransport::shared().play();
    if (progress_) {
        if (const auto& cancel = progress_->cancelButton)
            cancel->removeTarget(cancelTarget_.get(), kAbort, kTouchUpInside);
        progress_->view()->removeFromSuperview();
    }
    progressOpened_ = false;
}
