#pragma once
// The FTP account page of the setup panel: server, user name, password and path, checked
// by a listing of the path (see FtpAccountCheck) and stored once it succeeds.

#include "Application/Sources/Sharing/FtpAccountCheck.h"
#include "Application/Sources/SharingScreens/SharingAccountPage.h"

#include <memory>

class FTPSettingsViewController final : public SharingAccountPage {
public:
    FTPSettingsViewController(SharingAccounts& accounts, ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                              Platform::NetSettings net, bool tablet);
    std::string className() const override { return "FTPSettingsViewController"; }

    void validateCredentials() { validate(); }

private:
    void validate() override;
    void onCancel() override;
    std::vector<std::string> storedValues() const override;

    SharingAccounts& accounts_;
    std::unique_ptr<FtpAccountCheck> check_;
};
