#pragma once
// What the setup panel's account pages and the main screen's support report ask of the
// application: the stored sharing accounts, the network checks, the network settings, the
// upload service's manager, and the technical report handed to the mail program. Made on
// first use, so a run that never opens them never asks the desktop's keyring.

#include "Application/Sources/Contracts/SharedContract.h"

class ReachabilityAlerts;
class SharingAccounts;
class SoundCloudUploadManager;
namespace Platform {
struct NetSettings;
} // namespace Platform

class ISharingServices : public SharedContract<ISharingServices> {
public:
    virtual ~ISharingServices() = default;

    virtual SharingAccounts& sharingAccounts() = 0;
    virtual ReachabilityAlerts& reachabilityAlerts() = 0;
    virtual const Platform::NetSettings& sharingNetSettings() = 0;
    virtual SoundCloudUploadManager& soundCloudManager() = 0;
    // The report with this system's description, to the support address in the user's mail
    // program; while no address is set, the user is told the service is not set up.
    virtual void sendSupportReport() = 0;
};
