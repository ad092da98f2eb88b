#pragma once
// Alerts with buttons whose actions run 0.1 s after the press, on the main thread. The
// alert goes to the platform's alert sink, which answers when the user presses a button (a
// window); a headless run answers by a policy (tests set one), or leaves the alert
// unanswered. A missing cancel title becomes "Done".
//
// The target forms tie each button to a member function ("selector") of a target held
// weakly: a target gone by the time the action is due gets no call. Button k (1 to 4) runs
// action k, any other (cancel is 0) the cancel action; each gets the alert's object. The
// list of other buttons ends at the first empty title.

#include "MTK/Nxux/NXDelayedCalls.h"
#include "Platform/Alerts/AlertSink.h"

#include <any>
#include <array>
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
    // Where the alerts go, for the checks that show theirs at once.
    Platform::AlertSink& sink() const { return sink_; }

    void showWithMessage(const std::string& message);
    void showWithTitle(const std::string& title, const std::string& message);
    // The first button is the cancel button; the others follow in order.
    void showWithTitle(const std::string& title, const std::string& message, Button cancel,
                       std::vector<Button> others = {});

    // A selector of a target; null runs nothing.
    template <typename T>
    using Selector = void (T::*)(const std::any& object);

    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, const std::string& button1, const std::string& button2,
                       const std::string& button3, const std::string& button4, Selector<T> actionCancel,
                       Selector<T> action1, Selector<T> action2, Selector<T> action3, Selector<T> action4,
                       std::any object)
    {
        const std::weak_ptr<T> weak = target;
        auto bind = [&weak, &object](Selector<T> selector) -> Action {
            if (!selector)
                return {};
            return [weak, selector, object] {
                if (const auto live = weak.lock())
                    (live.get()->*selector)(object);
            };
        };
        const std::array<std::pair<const std::string*, Selector<T>>, 4> rest{
            {{&button1, action1}, {&button2, action2}, {&button3, action3}, {&button4, action4}}};
        std::vector<Button> others;
        for (const auto& [buttonTitle, selector] : rest) {
            if (buttonTitle->empty())
                break;
            others.push_back({*buttonTitle, bind(selector)});
        }
        showButtons(title, message, {buttonCancel, bind(actionCancel)}, std::move(others), true);
    }
    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, const std::string& button1, const std::string& button2,
                       const std::string& button3, Selector<T> actionCancel, Selector<T> action1, Selector<T> action2,
                       Selector<T> action3, std::any object)
    {
        showWithTitle<T>(title, message, target, buttonCancel, button1, button2, button3, {}, actionCancel, action1,
                         action2, action3, nullptr, std::move(object));
    }
    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, const std::string& button1, const std::string& button2,
                       Selector<T> actionCancel, Selector<T> action1, Selector<T> action2, std::any object)
    {
        showWithTitle<T>(title, message, target, buttonCancel, button1, button2, {}, {}, actionCancel, action1, action2,
                         nullptr, nullptr, std::move(object));
    }
    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, const std::string& button1, const std::string& button2,
                       Selector<T> actionCancel, Selector<T> action1, Selector<T> action2)
    {
        showWithTitle<T>(title, message, target, buttonCancel, button1, button2, actionCancel, action1, action2,
                         std::any{});
    }
    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, const std::string& button1, Selector<T> actionCancel,
                       Selector<T> action1)
    {
        showWithTitle<T>(title, message, target, buttonCancel, button1, {}, actionCancel, action1, nullptr, std::any{});
    }
    template <typename T>
    void showWithTitle(const std::string& title, const std::string& message, const std::shared_ptr<T>& target,
                       const std::string& buttonCancel, Selector<T> actionCancel)
    {
        showWithTitle<T>(title, message, target, buttonCancel, {}, {}, actionCancel, nullptr, nullptr, std::any{});
    }

private:
    // With `otherIndexesCancel`, an index past the buttons counts as cancel.
    void showButtons(const std::string& title, const std::string& message, Button cancel, std::vector<Button> others,
                     bool otherIndexesCancel);

    Platform::AlertSink& sink_;
    AnswerPolicy policy_;
    NXDelayedCalls delayed_;
    // Answers that come after this object is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
