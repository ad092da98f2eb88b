#pragma once
// A long operation a panel starts for the user (importing, decoding, copying, receiving
// uploads). While its progress view is open the audio engine is stopped and the cancel
// button aborts the task. This is the task base the import tasks build on; the progress
// view and the engine are reached through small interfaces until the screens exist.
// Main thread only.

#include <functional>
#include <string>

namespace Platform {
class AlertSink;
}

// The progress view a panel lends its task.
class UserInterfaceTaskView {
public:
    virtual ~UserInterfaceTaskView() = default;
    // Shown with the meter at 0 and the activity indicator running; the cancel button then
    // calls `onCancel` until the view is hidden.
    virtual void show(std::function<void()> onCancel) = 0;
    virtual void hide() = 0;
    virtual void setProgress(float fraction) = 0;
    virtual void setProgressHidden(bool hidden) = 0;
    virtual void setAuxText1(const std::string& text) = 0;
};

// What a task stops and starts again around its progress view.
class UserInterfaceTaskEngine {
public:
    virtual ~UserInterfaceTaskEngine() = default;
    virtual void stop() = 0;
    virtual void play() = 0;
};

struct UserInterfaceTaskContext {
    UserInterfaceTaskView& view;
    UserInterfaceTaskEngine& engine;
    Platform::AlertSink& alerts;
};

class UserInterfaceTask {
public:
    explicit UserInterfaceTask(const UserInterfaceTaskContext& context) : context_(context) {}
    virtual ~UserInterfaceTask();
    UserInterfaceTask(const UserInterfaceTask&) = delete;
    UserInterfaceTask& operator=(const UserInterfaceTask&) = delete;

    virtual void run() {}
    // Cancels the work, cleans up and closes the progress view.
    virtual void abort() {}

    // Opening twice or closing twice does nothing more; closing a view that never opened
    // leaves the engine alone.
    virtual void openProgressView();
    virtual void closeProgressView();
    bool progressOpened() const { return progressOpened_; }

protected:
    UserInterfaceTaskView& view() { return context_.view; }
    Platform::AlertSink& alerts() { return context_.alerts; }

private:
    UserInterfaceTaskContext context_;
    bool progressOpened_ = false;
};
