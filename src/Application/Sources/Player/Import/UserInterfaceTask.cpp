#include "Application/Sources/Player/Import/UserInterfaceTask.h"

UserInterfaceTask::~UserInterfaceTask()
{
    // The panel drops a task that is done; one still open gives the engine back.
    closeProgressView();
}

void UserInterfaceTask::openProgressView()
{
    if (progressOpened_)
        return;
    context_.engine.stop();
    context_.view.show([this] { abort(); });
    context_.view.setProgress(0.0f);
    progressOpened_ = true;
}

void UserInterfaceTask::closeProgressView()
{
    if (!progressOpened_)
        return;
    context_.engine.play();
    context_.view.hide();
    progressOpened_ = false;
}
