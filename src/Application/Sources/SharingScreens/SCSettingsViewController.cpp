/*
 * Supplies the two-field page with its stored account and passes what is typed to the login check,
 * whose busy state drives the page's indicator and cancel button.
 */
#include "Application/Sources/SharingScreens/SCSettingsViewController.h"

SCSettingsViewController::SCSettingsViewController(SharingAccounts& accounts, SoundCloudUploadManager& manager,
                                                   ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                                                   bool tablet)
    : SharingAccountPage("SoundCloud", {{"User name"}, {"Password", true}}, tablet), accounts_(accounts),
      check_(std::make_unique<SoundCloudAccountCheck>(accounts, manager, reachability, alerts,
                                                      [this](bool busy) { showBusy(busy); }))
{
    // Registration happens once per run, however many of these pages are built.
    static const bool registered = (registerPageClass("SCSettingsViewController"), true);
    (void)registered;
}

std::vector<std::string> SCSettingsViewController::storedValues() const
{
    // User name first, then password, as in the constructor's layout and in validate().
    const SoundCloudAccountSettings stored = accounts_.soundCloud();
    return {stored.username, stored.password};
}

void SCSettingsViewController::validate()
{
    // Guards the indexing below when the view has not been loaded and fields is empty.
    if (fields.size() < 2)
        return;
    check_->validate({fields[0]->text(), fields[1]->text()});
}

void SCSettingsViewController::onCancel() { check_->cancel(); }
