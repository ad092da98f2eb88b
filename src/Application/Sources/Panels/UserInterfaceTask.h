#pragma once
// A long operation a panel starts for the user (importing, decoding, copying, receiving
// uploads, bouncing). While its progress view is open the rest of the interface is masked,
// the audio engine is stopped and the cancel button aborts the task. Subclasses start their
// work in run (or an entry point of their own) and cancel it in abort. Main thread only.

#include "Application/Sources/Panels/UserInterfaceTaskViewController.h"
#include "Platform/UI/Modals/PopoverController.h"

#include <memory>

class UserInterfaceTask {
public:
    UserInterfaceTask(Platform::UI::ViewController::Ptr parentViewController,
                      UserInterfaceTaskViewController::Ptr progressViewController);
    virtual ~UserInterfaceTask();
    UserInterfaceTask(const UserInterfaceTask&) = delete;
    UserInterfaceTask& operator=(const UserInterfaceTask&) = delete;

    // Made with its parent and progress view, then started.
    template <typename Task, typename... Extra>
    static std::unique_ptr<Task> runInViewController(Platform::UI::ViewController::Ptr parent,
                                                     UserInterfaceTaskViewController::Ptr progress, Extra&&... extra)
    {
        auto task = std::make_unique<Task>(std::move(parent), std::move(progress), std::forward<Extra>(extra)...);
        task->run();
        return task;
    }

    virtual void run() {}
    // Cancels the work, cleans up and closes the progress view.
    virtual void abort() {}

    // Opening twice or closing twice does nothing more; closing a view that never opened
    // leaves the engine and the mask alone.
    virtual void openProgressView();
    virtual void closeProgressView();
    bool progressOpened() const { return progressOpened_; }

    const Platform::UI::ViewController::Ptr& parentViewController() const { return parent_; }
    const UserInterfaceTaskViewController::Ptr& progressViewController() const { return progress_; }

private:
    class CancelTarget;
    // The parent panel's popover while it is shown as one (tablet).
    std::shared_ptr<Platform::UI::PopoverController> shownPopover() const;

    Platform::UI::ViewController::Ptr parent_;
    UserInterfaceTaskViewController::Ptr progress_;
    // What the cancel button calls while the view is open; it holds the task weakly.
    std::shared_ptr<CancelTarget> cancelTarget_;
    bool progressOpened_ = false;
};
