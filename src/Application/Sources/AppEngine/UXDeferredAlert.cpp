/*
 * The two short forms end in the full showWithTitle, which shows the alert through the sink and,
 * when a policy is set, queues the action of the button it picks.
 */
#include "Application/Sources/AppEngine/UXDeferredAlert.h"

namespace {
constexpr double kActionDelaySeconds = 0.1;
}

void UXDeferredAlert::showWithMessage(const std::string& message)
{
    showWithTitle({}, message, Button{"Done", {}});
}

void UXDeferredAlert::showWithTitle(const std::string& title, const std::string& message)
{
    showWithTitle(title, message, Button{"Done", {}});
}

void UXDeferredAlert::showWithTitle(const std::string& title, const std::string& message, Button cancel, std::vector<Button> others)
{
    if (cancel.title.empty())
        cancel.title = "Done";
    // Cancel goes in front so that a policy's answer indexes this list directly: 0 is cancel, 1
    // the first of the others.
    others.insert(others.begin(), std::move(cancel));
    Platform::Alert alert{title, message, {}};
    for (const auto& button : others)
        alert.buttons.push_back(button.title);
    sink_.Show(alert);

    if (!policy_)
        return;
    const auto pressed = policy_(alert);
    if (!pressed || *pressed < 0 || *pressed >= static_cast<int>(others.size()))
        return;
    if (Action action = others[static_cast<size_t>(*pressed)].action)
        delayed_.performAfterDelay(kActionDelaySeconds, std::move(action));
}
