#pragma once
// Alerts shown in a window: each as an alert view, its first button the cancel button, the
// answer given when the user presses a button. Main thread.

#include "Platform/Alerts/AlertSink.h"

#include <memory>

namespace Platform::UI {

class Window;

class WindowAlertSink final : public AlertSink {
public:
    explicit WindowAlertSink(std::weak_ptr<Window> window) : window_(std::move(window)) {}

    using AlertSink::Show;
    void Show(const Alert& alert, Answer answer) override;

private:
    std::weak_ptr<Window> window_;
};

} // namespace Platform::UI
