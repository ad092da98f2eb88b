#pragma once
// The desktop's keyring (the Secret Service, through libsecret). libsecret and the libraries
// below it live in a module of their own (Platform/Credentials/SecretService), opened when the
// standard store first finds a keyring, instead of being mapped at every start.

#include "Platform/Credentials/CredentialStore.h"

#include <memory>
#include <string>

namespace Platform {

struct SecretServiceEntryPoints {
    // The keyring's store; `log` is never empty.
    std::unique_ptr<CredentialStore> (*newStore)(CredentialStore::Log log);
};

// The symbol the module exports: a function taking nothing and returning its entry points.
inline constexpr const char* kSecretServiceEntryPointsSymbol = "tonewell_secret_service_entry_points";

class SecretServiceCredentialStore {
public:
    // Whether a Secret Service answers on the session bus now (asked with a short time-out,
    // never starting one).
    static bool Answers();

    // The keyring's store from the module at `module` (the one built with the program unless
    // a test says otherwise); null with the reason in `why` when the module does not load.
    static std::unique_ptr<CredentialStore> Open(CredentialStore::Log log, std::string& why,
                                                 const std::string& module = BuiltModule());
    static const char* BuiltModule();
};

} // namespace Platform
