/*
 * Chooses the window's sink or the headless one and builds the alerts on it; both sinks are
 * members, so the chosen reference stays valid.
 */
#include "Application/Sources/Startup/ProgramAlerts.h"

ProgramAlerts::ProgramAlerts(const std::shared_ptr<Platform::UI::Window>& window, std::ostream& echo,
                             UXDeferredAlert::AnswerPolicy headlessPolicy)
    : headless_(&echo), window_(window),
      sink_(window ? static_cast<Platform::AlertSink&>(window_) : static_cast<Platform::AlertSink&>(headless_)),
      alerts_(sink_)
{
    // With a window the user answers, so the policy is dropped.
    if (!window)
        alerts_.setAnswerPolicy(std::move(headlessPolicy));
}
