/*
 * Connects the four text fields to the FTP check: stored values fill them, their texts go to the
 * check, and its busy state returns through showBusy().
 */
#include "Application/Sources/SharingScreens/FTPSettingsViewController.h"

FTPSettingsViewController::FTPSettingsViewController(SharingAccounts& accounts, ReachabilityAlerts& reachability,
                                                     UXDeferredAlert& alerts, Platform::NetSettings net, bool tablet)
    : SharingAccountPage("FTP", {{"Server"}, {"User name"}, {"Password", true}, {"Path"}}, tablet), accounts_(accounts),
      check_(std::make_unique<FtpAccountCheck>(accounts, reachability, alerts, std::move(net),
                                               [this](bool busy) { showBusy(busy); }))
{
    // The local static runs the registration for the first page built and skips it for later ones.
    static const bool registered = (registerPageClass("FTPSettingsViewController"), true);
    (void)registered;
}

std::vector<std::string> FTPSettingsViewController::storedValues() const
{
    // The order must match the field list in the constructor, since values are assigned by
    // position.
    const FtpAccountSettings stored = accounts_.ftp();
    return {stored.server, stored.username, stored.password, stored.path};
}

void FTPSettingsViewController::validate()
{
    // The fields exist only after loadView().
    if (fields.size() < 4)
        return;
    // The last value is plainAllowed: this page passes no consent to unencrypted sending.
    check_->validate({fields[0]->text(), fields[1]->text(), fields[2]->text(), fields[3]->text(), false});
}

void FTPSettingsViewController::onCancel() { check_->cancel(); }
