#pragma once
// What the FTP account page does with the four typed fields: the Wi-Fi check, a message for
// the first empty field, then a listing of the typed path as the check. A server without
// encryption is questioned before any password goes out ("Use Unencrypted" checks again
// with plain FTP allowed and keeps that answer with the account). Only a successful listing
// stores the account; a failure, a refusal of the warning or a cancel stores nothing.

#include "Application/Sources/Sharing/SharingAccounts.h"
#include "MTK/FTP/FtpWrapper.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"

#include <functional>
#include <memory>

class FtpAccountCheck final : private FtpWrapperDelegate {
public:
    // `busyChanged` follows the check: true while it runs (the page's indicator and cancel
    // button), false when it ends.
    FtpAccountCheck(SharingAccounts& accounts, ReachabilityAlerts& reachability, UXDeferredAlert& alerts,
                    Platform::NetSettings settings, std::function<void(bool)> busyChanged);

    void validate(const FtpAccountSettings& typed);
    void cancel();
    bool busy() const { return busy_; }

private:
    void getDataComplete(bool succeeded) override;
    void plainOnlyServer() override;
    void start(bool plainAllowed);
    void finish();

    SharingAccounts& accounts_;
    ReachabilityAlerts& reachability_;
    UXDeferredAlert& alerts_;
    Platform::NetSettings settings_;
    std::function<void(bool)> busyChanged_;
    FtpAccountSettings typed_;
    FtpWrapper wrapper_;
    bool busy_ = false;
    // Answers to the warning arrive later; they find out whether this check still exists.
    std::shared_ptr<FtpAccountCheck*> self_;
};
