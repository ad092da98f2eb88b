#pragma once
// Alerts with buttons whose actions run 0.1 s after the press, on the main thread. The
// alert goes to the platform's alert sink, which answers when the user presses a button (a
// window); a headless run answers by a policy (tests set one), or leaves the alert
// unanswered. A missing cancel title becomes "Done".

#include "MTK/Nxux/NXDelayedCalls.h"
#include "Platform/Alerts/AlertSink.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UXDeferredAlert {
public:
    using Action = std::function<void()>;
    struct Button {
        std::string title;
        Action action; // may be empty
    };
    // The index of the button pressed (0 = cancel), or none for an alert left unanswered.
    using AnswerPolicy = std::function<std::optional<int>(const Platform::Alert&)>;

    explicit UXDeferredAlert(Platform::AlertSink& sink) : sink_(sink) {}

    void setAnswerPolicy(AnswerPolicy policy) { policy_ = std::move(policy); }

    void showWithMessage(const std::string& message);
    void showWithTitle(const std::string& title, const std::string& message);
    // The first button is the cancel button; the others follow in order.
    void showWithTitle(const std::string& title, const std::string& message, Button cancel, std::vector<Button> others = {});

private:
    Platform::AlertSink& sink_;
    AnswerPolicy policy_;
    NXDelayedCalls delayed_;
    // Answers that come after this object is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
