/*
 * Builds the sharing objects in dependency order and hands the support report the same settings
 * and alerts they were given.
 */
#include "Application/Sources/Sharing/SharingServices.h"

// Members are built in the header's order: secrets_ and network_ must precede the members that
// dereference them, and net_ precedes soundCloud_.
SharingServices::SharingServices(Platform::UserDefaults& defaults, UXDeferredAlert& alerts,
                                 std::unique_ptr<Platform::CredentialStore> secrets,
                                 std::unique_ptr<NetworkReachability> network, SoundCloudService service,
                                 Platform::LogLine log)
    : defaults_(defaults), alerts_(alerts), secrets_(std::move(secrets)), network_(std::move(network)),
      accounts_(defaults, *secrets_, log), reachability_(*network_, alerts.sink()),
      net_(Platform::NetSettings::FromDefaults(defaults)), soundCloud_(std::move(service), net_, log)
{
}

void SharingServices::sendSupportReport(const ReportFacts& facts)
{
    MailReporter::generateReport(mail_, defaults_, facts, alerts_);
}
