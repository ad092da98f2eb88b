#pragma once
// The progress view a panel lends its long tasks: title, explanations, a meter, a spinner
// and the cancel button, all outlets of the panel's layout.

#include "Platform/UI/Views/ActivityIndicator.h"
#include "Platform/UI/Views/Button.h"
#include "Platform/UI/Views/Label.h"
#include "Platform/UI/Views/ProgressView.h"
#include "Platform/UI/Text/TextView.h"
#include "Platform/UI/Views/ViewController.h"

#include <memory>
#include <string>

namespace Platform::UI {
class ClassRegistry;
}

class UserInterfaceTaskViewController : public Platform::UI::ViewController {
public:
    using Ptr = std::shared_ptr<UserInterfaceTaskViewController>;
    UserInterfaceTaskViewController() = default;
    // The view comes from the layout of that name, loaded when the task first shows it.
    explicit UserInterfaceTaskViewController(std::string layoutName) : ViewController(std::move(layoutName)) {}
    std::string className() const override { return "UserInterfaceTaskViewController"; }

    // The layout's class and its eight outlets.
    static void registerClass(Platform::UI::ClassRegistry& registry);

    // What tasks write while they run; a missing outlet takes nothing.
    virtual void setProgress(float fraction);
    virtual void setProgressHidden(bool hidden);
    virtual void setAuxText1(const std::string& text);

    std::shared_ptr<Platform::UI::Label> titleLabel;
    std::shared_ptr<Platform::UI::TextView> mainDescription;
    std::shared_ptr<Platform::UI::TextView> abortDescription;
    std::shared_ptr<Platform::UI::Button> cancelButton;
    std::shared_ptr<Platform::UI::ProgressView> progressMeter;
    std::shared_ptr<Platform::UI::ActivityIndicator> activityIndicator;
    std::shared_ptr<Platform::UI::TextView> auxText1;
    std::shared_ptr<Platform::UI::TextView> auxText2;
};
