#pragma once
// Secrets in one JSON object in a file only its owner can read (0600, in a 0700 folder).
// Each change is written to a temporary file and renamed over the old one, so a failed
// write leaves the old file and the change is reported as failed. A file that cannot be
// parsed is moved aside ("credentials.json.corrupt", numbered when that exists), never
// deleted, and the store starts empty.

#include "Platform/Credentials/CredentialStore.h"

#include <map>

namespace Platform {

class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path path, Log log = {});

    bool set(const std::string& key, const std::string& secret) override;
    std::optional<std::string> get(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    using Secrets = std::map<std::string, std::string>;
    Secrets read();
    bool write(const Secrets& secrets);

    std::filesystem::path path_;
    Log log_;
};

} // namespace Platform
