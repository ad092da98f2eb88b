#pragma once
// Secrets in the desktop's keyring through libsecret, one item per key in the default
// collection, found by the attribute "key" under the schema "org.tonewell.Credential".

#include "Platform/Credentials/CredentialStore.h"

namespace Platform {

class SecretServiceCredentialStore final : public CredentialStore {
public:
    explicit SecretServiceCredentialStore(Log log);

    // Whether a Secret Service answers on the session bus now (asked with a short time-out,
    // never starting one).
    static bool Answers();

    bool set(const std::string& key, const std::string& secret) override;
    std::optional<std::string> get(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    Log log_;
};

} // namespace Platform
