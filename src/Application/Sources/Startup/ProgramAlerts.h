#pragma once
// The program's alerts. A run with an interface shows them in its window, where the user
// presses their buttons (a drawing of the interface shows them too, as the window would);
// a run without one keeps them headless, echoes each as a line to the error stream and
// answers by the policy given (TONEWELL_ALERT_ANSWER), since nobody can press a button.

#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Alerts/AlertSink.h"
#include "Platform/UI/Modals/WindowAlertSink.h"

#include <iosfwd>
#include <memory>

namespace Platform::UI {
class Window;
}

class ProgramAlerts {
public:
    // `window` is null for a run without an interface.
    ProgramAlerts(const std::shared_ptr<Platform::UI::Window>& window, std::ostream& echo,
                  UXDeferredAlert::AnswerPolicy headlessPolicy);
    ProgramAlerts(const ProgramAlerts&) = delete;
    ProgramAlerts& operator=(const ProgramAlerts&) = delete;

    UXDeferredAlert& alerts() { return alerts_; }
    // Where an alert goes at once, in the window or headless.
    Platform::AlertSink& sink() { return sink_; }

private:
    Platform::HeadlessAlertSink headless_;
    Platform::UI::WindowAlertSink window_;
    Platform::AlertSink& sink_;
    UXDeferredAlert alerts_;
};
