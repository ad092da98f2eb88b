/*
 * Chooses where secrets are kept and joins the two stores when a keyring opens. OpenStandard tries
 * the Secret Service first and wraps its keyring together with the file; failing that, it returns
 * the file store alone, at the same path. When set or get moves a secret, the file's copy goes
 * only after the keyring has accepted it.
 */
#include "Platform/Credentials/CredentialStore.h"

#include "Platform/Credentials/FileCredentialStore.h"
#include "Platform/Credentials/SecretServiceCredentialStore.h"

namespace Platform {

namespace {

// The keyring, with the file's secrets moving into it as they are read.
class KeyringWithFileMigration final : public CredentialStore {
public:
    KeyringWithFileMigration(std::unique_ptr<CredentialStore> keyring, std::filesystem::path file, Log log)
        : keyring_(std::move(keyring)), file_(std::move(file), std::move(log))
    {
    }

    bool set(const std::string& key, const std::string& secret) override
    {
        if (!keyring_->set(key, secret))
            return false;
        file_.remove(key);
        return true;
    }

    std::optional<std::string> get(const std::string& key) override
    {
        if (auto secret = keyring_->get(key))
            return secret;
        auto secret = file_.get(key);
        // If the keyring refuses, the file keeps the secret and the next get tries again.
        if (secret && keyring_->set(key, *secret))
            file_.remove(key);
        return secret;
    }

    bool remove(const std::string& key) override
    {
        const bool fromKeyring = keyring_->remove(key);
        // The file's removal stands first so that && cannot skip it; a copy left there would be
        // moved back into the keyring by the next get.
        return file_.remove(key) && fromKeyring;
    }

private:
    std::unique_ptr<CredentialStore> keyring_;
    FileCredentialStore file_;
};

} // namespace

std::filesystem::path CredentialStore::StandardFile(const Folders& folders)
{
    return folders.Config() / "private" / "credentials.json";
}

std::unique_ptr<CredentialStore> CredentialStore::OpenStandard(const Folders& folders, Log log)
{
    log = OrStandardLog(std::move(log));
    if (SecretServiceCredentialStore::Answers()) {
        std::string why;
        // log is not moved here, as both outcomes below still use it.
        if (auto keyring = SecretServiceCredentialStore::Open(log, why))
            return std::make_unique<KeyringWithFileMigration>(std::move(keyring), StandardFile(folders),
                                                              std::move(log));
        log("passwords are kept in the private file, not the keyring: " + why);
    }
    return std::make_unique<FileCredentialStore>(StandardFile(folders), std::move(log));
}

} // namespace Platform
