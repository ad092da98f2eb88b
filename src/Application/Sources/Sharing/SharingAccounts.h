#pragma once
// The FTP and upload-service accounts the sharing screens check and the exports use. Names,
// servers and paths are user defaults ("ftpServer", "ftpUsername", "ftpPath",
// "ftpPlainAllowed", "scUsername"); the passwords ("ftpPassword", "scPassword") live only in
// the credential store. An account is stored whole or not at all: when the password cannot
// be stored, one line goes to the log and the settings stay as they were.

#include "Platform/Credentials/CredentialStore.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Net/LogLine.h"

#include <string>

struct FtpAccountSettings {
    std::string server, username, password, path;
    // The user chose to send to this server without encryption.
    bool plainAllowed = false;
};

struct SoundCloudAccountSettings {
    std::string username, password;
};

class SharingAccounts {
public:
    SharingAccounts(Platform::UserDefaults& defaults, Platform::CredentialStore& secrets, Platform::LogLine log = {});

    FtpAccountSettings ftp() const;
    bool storeFtp(const FtpAccountSettings& account);

    SoundCloudAccountSettings soundCloud() const;
    bool storeSoundCloud(const SoundCloudAccountSettings& account);

private:
    std::string text(const char* key) const;
    std::string secret(const char* key) const;
    bool storeSecret(const char* key, const std::string& value);

    Platform::UserDefaults& defaults_;
    Platform::CredentialStore& secrets_;
    Platform::LogLine log_;
};
