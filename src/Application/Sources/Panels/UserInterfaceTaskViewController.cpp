/*
 * Ties the progress view's outlets to their names in the layout and passes what a task reports on
 * to them. Tasks call the setters without knowing which outlets a panel's layout has, so each
 * setter tests its own outlet first.
 */
#include "Application/Sources/Panels/UserInterfaceTaskViewController.h"

#include "Platform/UI/Views/ClassRegistry.h"

void UserInterfaceTaskViewController::registerClass(Platform::UI::ClassRegistry& registry)
{
    using Self = UserInterfaceTaskViewController;
    // The same text className() returns; the outlets below are registered under it, so the two
    // must change together.
    const std::string name = "UserInterfaceTaskViewController";
    registry.addClass<Self>(name, "ViewController");
    registry.addOutlet(name, "titleLabel", &Self::titleLabel);
    registry.addOutlet(name, "mainDescription", &Self::mainDescription);
    registry.addOutlet(name, "abortDescription", &Self::abortDescription);
    registry.addOutlet(name, "cancelButton", &Self::cancelButton);
    registry.addOutlet(name, "progressMeter", &Self::progressMeter);
    registry.addOutlet(name, "activityIndicator", &Self::activityIndicator);
    registry.addOutlet(name, "auxText1", &Self::auxText1);
    registry.addOutlet(name, "auxText2", &Self::auxText2);
}

// The fraction is passed on unchanged; openProgressView starts it at 0.
void UserInterfaceTaskViewController::setProgress(float fraction)
{
    if (progressMeter)
        progressMeter->setProgress(fraction);
}

void UserInterfaceTaskViewController::setProgressHidden(bool hidden)
{
    if (progressMeter)
        progressMeter->setHidden(hidden);
}

void UserInterfaceTaskViewController::setAuxText1(const std::string& text)
{
    if (auxText1)
        auxText1->setText(text);
}
