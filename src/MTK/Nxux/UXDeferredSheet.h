#pragma once
// A choice of two actions and cancel, each tied to a selector of a target held weakly. The
// chosen selector runs at once. Without a cancel title it becomes an alert titled
// "Message" with the sheet's title as message and the cancel selector on "Done". The sheet
// lists its buttons first and cancel last, as the platform's action sheet does.

#include "MTK/Nxux/UXDeferredAlert.h"

class UXDeferredSheet {
public:
    UXDeferredSheet(Platform::AlertSink& sink, UXDeferredAlert& alerts) : sink_(sink), alerts_(alerts) {}

    template <typename T>
    void showWithTitle(const std::string& title, const std::shared_ptr<T>& target, const std::string& buttonCancel,
                       const std::string& button1, const std::string& button2,
                       UXDeferredAlert::Selector<T> actionCancel, UXDeferredAlert::Selector<T> action1,
                       UXDeferredAlert::Selector<T> action2)
    {
        if (buttonCancel.empty()) {
            alerts_.showWithTitle("Message", title, target, "Done", actionCancel);
            return;
        }
        Platform::Alert sheet{title, "", {}};
        std::vector<UXDeferredAlert::Selector<T>> actions;
        for (const auto& [buttonTitle, selector] : {std::pair{&button1, action1}, std::pair{&button2, action2}}) {
            if (buttonTitle->empty())
                break;
            sheet.buttons.push_back(*buttonTitle);
            actions.push_back(selector);
        }
        sheet.buttons.push_back(buttonCancel);
        actions.push_back(actionCancel);
        sink_.Show(sheet, [weak = std::weak_ptr<T>(target), actions = std::move(actions)](int pressed) {
            if (pressed < 0 || pressed >= static_cast<int>(actions.size()))
                return;
            const auto selector = actions[static_cast<std::size_t>(pressed)];
            if (const auto live = weak.lock(); live && selector)
                (live.get()->*selector)(std::any{});
        });
    }

private:
    Platform::AlertSink& sink_;
    UXDeferredAlert& alerts_;
};
