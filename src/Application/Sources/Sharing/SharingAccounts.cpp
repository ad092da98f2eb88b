/*
 * Loads and saves the FTP and SoundCloud accounts, splitting each between two stores: passwords go
 * to the credential store, everything else to the user defaults. Both save methods write the
 * password first and go on only if it was accepted.
 */
#include "Application/Sources/Sharing/SharingAccounts.h"

SharingAccounts::SharingAccounts(Platform::UserDefaults& defaults, Platform::CredentialStore& secrets,
                                 Platform::LogLine log)
    : defaults_(defaults), secrets_(secrets), log_(Platform::OrStandardLog(std::move(log)))
{
}

// A missing key reads as an empty string, so callers cannot tell never saved from saved empty.
std::string SharingAccounts::text(const char* key) const { return defaults_.StringForKey(key).value_or(""); }

std::string SharingAccounts::secret(const char* key) const { return secrets_.get(key).value_or(""); }

bool SharingAccounts::storeSecret(const char* key, const std::string& value)
{
    if (secrets_.set(key, value))
        return true;
    // Logs the key, such as ftpPassword, and never the value.
    log_(std::string("the account was not saved: the credential store refused its password (") + key + ")");
    return false;
}

FtpAccountSettings SharingAccounts::ftp() const
{
    return {text("ftpServer"), text("ftpUsername"), secret("ftpPassword"), text("ftpPath"),
            defaults_.BoolForKey("ftpPlainAllowed")};
}

bool SharingAccounts::storeFtp(const FtpAccountSettings& account)
{
    // A refused password returns before any default is written, so the old server, username, path
    // and plain flag stay as they were.
    if (!storeSecret("ftpPassword", account.password))
        return false;
    defaults_.SetString("ftpServer", account.server);
    defaults_.SetString("ftpUsername", account.username);
    defaults_.SetString("ftpPath", account.path);
    defaults_.SetBool("ftpPlainAllowed", account.plainAllowed);
    defaults_.Synchronize();
    return true;
}

SoundCloudAccountSettings SharingAccounts::soundCloud() const { return {text("scUsername"), secret("scPassword")}; }

bool SharingAccounts::storeSoundCloud(const SoundCloudAccountSettings& account)
{
    if (!storeSecret("scPassword", account.password))
        return false;
    defaults_.SetString("scUsername", account.username);
    defaults_.Synchronize();
    return true;
}
