/*
 * Builds a platform alert from a title, a message and buttons, and runs the pressed button's
 * action after a short delay. The forms here meet in showButtons, which puts cancel at index 0 and
 * makes one answer callback, called either by the sink or with the policy's choice.
 */
#include "MTK/Nxux/UXDeferredAlert.h"

namespace {
constexpr double kActionDelaySeconds = 0.1;
}

void UXDeferredAlert::showWithMessage(const std::string& message) { showWithTitle({}, message, Button{"Done", {}}); }

void UXDeferredAlert::showWithTitle(const std::string& title, const std::string& message)
{
    showWithTitle(title, message, Button{"Done", {}});
}

void UXDeferredAlert::showWithTitle(const std::string& title, const std::string& message, Button cancel,
                                    std::vector<Button> others)
{
    showButtons(title, message, std::move(cancel), std::move(others), false);
}

void UXDeferredAlert::showButtons(const std::string& title, const std::string& message, Button cancel,
                                  std::vector<Button> others, bool otherIndexesCancel)
{
    if (cancel.title.empty())
        cancel.title = "Done";
    others.insert(others.begin(), std::move(cancel));
    Platform::Alert alert{title, message, {}};
    for (const auto& button : others)
        alert.buttons.push_back(button.title);
    std::vector<Action> actions;
    for (auto& button : others)
        actions.push_back(std::move(button.action));
    auto answer = [this, alive = std::weak_ptr<int>(alive_), actions = std::move(actions),
                   otherIndexesCancel](int pressed) {
        // This test must come before delayed_ is touched, as the sink may keep the callback longer
        // than this object lives.
        if (alive.expired())
            return;
        // With two buttons, index 2 runs cancel when otherIndexesCancel is set and is dropped
        // otherwise.
        if (pressed < 0 || pressed >= static_cast<int>(actions.size())) {
            if (!otherIndexesCancel)
                return;
            pressed = 0;
        }
        if (const Action& action = actions[static_cast<size_t>(pressed)])
            delayed_.performAfterDelay(kActionDelaySeconds, action);
    };
    if (!policy_) {
        sink_.Show(alert, std::move(answer));
        return;
    }
    // The sink gets no callback here, so only the policy can answer.
    sink_.Show(alert);
    if (const auto pressed = policy_(alert))
        answer(*pressed);
}
