/*
 * Creates the sharing services on first use and hands out their parts, and gathers the product and
 * device facts that go into support reports and exported mixes. The accessors all go through
 * sharing(), so whichever is called first builds the one shared object. The references they return
 * belong to it and must not outlive the engine.
 */
#include "Application/Sources/AppEngine/KelvoAppEngine.h"

#include "Application/Sources/Editions/VornProductInformation.h"
#include "Application/Sources/Sharing/SharingServices.h"
#include "Platform/Credentials/CredentialStore.h"

SharingServices& KelvoAppEngine::sharing()
{
    if (!sharing_) {
        // Factories supplied in services_ take precedence over the standard credential store and
        // the system reachability check. Without a SoundCloud edition, a default-constructed
        // service is passed on.
        auto secrets = services_.openCredentials ? services_.openCredentials()
                                                 : Platform::CredentialStore::OpenStandard(folders());
        auto network = services_.makeNetworkReachability ? services_.makeNetworkReachability()
                                                         : std::make_unique<SystemNetworkReachability>();
        SoundCloudService service =
            services_.soundCloudEdition ? services_.soundCloudEdition->service(defaults()) : SoundCloudService{};
        sharing_ = std::make_unique<SharingServices>(defaults(), alerts(), std::move(secrets), std::move(network),
                                                     std::move(service));
    }
    return *sharing_;
}

SharingAccounts& KelvoAppEngine::sharingAccounts() { return sharing().accounts(); }

ReachabilityAlerts& KelvoAppEngine::reachabilityAlerts() { return sharing().reachability(); }

const Platform::NetSettings& KelvoAppEngine::sharingNetSettings() { return sharing().net(); }

SoundCloudUploadManager& KelvoAppEngine::soundCloudManager() { return sharing().soundCloud(); }

ReportFacts KelvoAppEngine::supportReportFacts() const
{
    const VornProductInformation product(BundleInfo::ForEdition(services_.edition));
    // The values fill the struct by position, so their order must follow its fields.
    return {product.bundleIdentifier(), product.appVersionNumber(), product.buildVersionCode(),
            services_.device.IdentifierForVendor(), getSystemInformations()};
}

void KelvoAppEngine::sendSupportReport() { sharing().sendSupportReport(supportReportFacts()); }

IRecorderEngine::MixExportFacts KelvoAppEngine::mixExportFacts() const
{
    const VornProductInformation product(BundleInfo::ForEdition(services_.edition));
    return {product.appIdentifier(), product.bundleIdentifier(), product.appVersionNumber(),
            probes_.machineSupportsM4AEncoding()};
}
