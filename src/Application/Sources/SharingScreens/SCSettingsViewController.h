#pragma once
// The upload service's account page of the setup panel: user name and password, checked
// by a login (see SoundCloudAccountCheck) and stored once it succeeds.

#include "Application/Sources/Sharing/SoundCloudAccountCheck.h"
#include "Application/Sources/SharingScreens/SharingAccountPage.h"

#include <memory>

class SCSettingsViewController final : public SharingAccountPage {
public:
    SCSettingsViewController(SharingAccounts& accounts, SoundCloudUploadManager& manager,
                             ReachabilityAlerts& reachability, UXDeferredAlert& alerts, bool tablet);
    std::string className() const override { return "SCSettingsViewController"; }

    void validateSettings() { validate(); }

private:
    void validate() override;
    void onCancel() override;
    std::vector<std::string> storedValues() const override;

    SharingAccounts& accounts_;
    std::unique_ptr<SoundCloudAccountCheck> check_;
};
