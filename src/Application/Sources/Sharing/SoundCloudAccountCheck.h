#pragma once
// What the upload service's account page does with the typed name and password: a message
// for an empty field, the Wi-Fi check, then a login as the check. A successful login stores
// the account; every end, success, failure or cancel, leaves the manager logged out with no
// delegate, so the exports log in afresh with the stored account.

#include "Application/Sources/Sharing/SharingAccounts.h"
#include "Application/Sources/Sharing/SoundCloudUploadManager.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"

#include <functional>

class SoundCloudAccountCheck final : private SoundCloudUploadDelegate {
public:
    SoundCloudAccountCheck(SharingAccounts& accounts, SoundCloudUploadManager& manager,
                           ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                           std::function<void(bool)> busyChanged);
    ~SoundCloudAccountCheck() override;

    void validate(const SoundCloudAccountSettings& typed);
    void cancel();
    bool busy() const { return busy_; }

private:
    void didAuthenticate(bool authenticated) override;
    void scFailedWithError(const SharingError& error) override;
    void finish();

    SharingAccounts& accounts_;
    SoundCloudUploadManager& manager_;
    ReachabilityAlerts& reachability_;
    UXDeferredAlert& alerts_;
    std::function<void(bool)> busyChanged_;
    SoundCloudAccountSettings typed_;
    bool busy_ = false;
};
