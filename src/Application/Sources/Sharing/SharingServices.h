#pragma once
// What the sharing account pages and the support report work with, held together for the
// run: the accounts over the settings and the credential store, the network checks that warn
// before a transfer (their alerts go straight to the alert sink), the network settings read
// once, the upload service's one manager, and the mail program.

#include "Application/Sources/Sharing/MailReporter.h"
#include "Application/Sources/Sharing/SharingAccounts.h"
#include "Application/Sources/Sharing/SoundCloudUploadManager.h"
#include "MTK/Nxux/ReachabilityAlerts.h"
#include "MTK/Nxux/UXDeferredAlert.h"
#include "Platform/Mail/MailComposer.h"

#include <memory>

class SharingServices {
public:
    // `service` is the upload service as this build knows it: while it is not configured the
    // pages say so and send nothing.
    SharingServices(Platform::UserDefaults& defaults, UXDeferredAlert& alerts,
                    std::unique_ptr<Platform::CredentialStore> secrets, std::unique_ptr<NetworkReachability> network,
                    SoundCloudService service, Platform::LogLine log = {});

    SharingAccounts& accounts() { return accounts_; }
    ReachabilityAlerts& reachability() { return reachability_; }
    const Platform::NetSettings& net() const { return net_; }
    SoundCloudUploadManager& soundCloud() { return soundCloud_; }
    // The technical report with these facts, through MailReporter.
    void sendSupportReport(const ReportFacts& facts);

private:
    Platform::UserDefaults& defaults_;
    UXDeferredAlert& alerts_;
    std::unique_ptr<Platform::CredentialStore> secrets_;
    std::unique_ptr<NetworkReachability> network_;
    SharingAccounts accounts_;
    ReachabilityAlerts reachability_;
    Platform::NetSettings net_;
    SoundCloudUploadManager soundCloud_;
    Platform::MailComposer mail_;
};
