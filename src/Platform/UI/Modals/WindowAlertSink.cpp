/*
 * Turns each alert into an AlertView over a weakly held window and passes the pressed index to the
 * answer. If the window is gone, nothing shows and the answer isn't called.
 */
#include "Platform/UI/Modals/WindowAlertSink.h"

#include "Platform/UI/Modals/AlertView.h"
#include "Platform/UI/Views/Window.h"

namespace Platform::UI {

void WindowAlertSink::Show(const Alert& alert, Answer answer)
{
    auto window = window_.lock();
    if (!window)
        return;
    // An alert without buttons gets a single "Done".
    const std::string cancel = alert.buttons.empty() ? std::string("Done") : alert.buttons.front();
    std::vector<std::string> others;
    if (alert.buttons.size() > 1)
        others.assign(alert.buttons.begin() + 1, alert.buttons.end());
    auto view = AlertView::make(alert.title, alert.message, cancel, std::move(others));
    view->setClicked([answer = std::move(answer)](int index) {
        if (answer)
            answer(index);
    });
    view->show(*window);
}

} // namespace Platform::UI
