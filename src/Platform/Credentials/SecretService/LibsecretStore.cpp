// The Secret Service module: secrets in the desktop's keyring through libsecret, one item per
// key in the default collection, found by the attribute "key" under the schema
// "org.tonewell.Credential"; and the one symbol the module exports.
#include "Platform/Credentials/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

namespace Platform {

namespace {

const SecretSchema* Schema()
{
    // Built once, on the first call; set, get and remove all hand libsecret this same pointer.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.tonewell.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // The null name ends the attribute list.
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// The keyring's own words for a failure (they never hold the secret).
std::string Reason(GError* error)
{
    std::string reason = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    // This clears only the local copy of the pointer, so the caller's own pointer is stale after
    // the call and must not be read again.
    g_clear_error(&error);
    return reason;
}

class LibsecretStore final : public CredentialStore {
public:
    explicit LibsecretStore(Log log) : log_(std::move(log)) {}

    bool set(const std::string& key, const std::string& secret) override;
    std::optional<std::string> get(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    Log log_;
};

bool LibsecretStore::set(const std::string& key, const std::string& secret)
{
    GError* error = nullptr;
    // The label is for display in keyring tools. Items are matched by the "key" attribute, so
    // storing under the same key again replaces the secret.
    const std::string label = "Tonewell: " + key;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (stored == TRUE)
        return true;
    log_("the password for " + key + " could not be stored in the keyring (" + Reason(error) + ")");
    return false;
}

std::optional<std::string> LibsecretStore::get(const std::string& key)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    // Null has two meanings: without an error the key has no item and nothing is logged; with one
    // the lookup failed. Callers get nullopt for both.
    if (secret == nullptr) {
        if (error != nullptr)
            log_("the keyring could not be read (" + Reason(error) + ")");
        return std::nullopt;
    }
    // Copied out before secret_password_free, which wipes libsecret's buffer and frees it.
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool LibsecretStore::remove(const std::string& key)
{
    GError* error = nullptr;
    // The return value is also false when no item matched, so success is judged by the error
    // alone: removing an absent key returns true.
    secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error == nullptr)
        return true;
    log_("the password for " + key + " could not be removed from the keyring (" + Reason(error) + ")");
    return false;
}

std::unique_ptr<CredentialStore> NewStore(CredentialStore::Log log)
{
    return std::make_unique<LibsecretStore>(std::move(log));
}

} // namespace

} // namespace Platform

// C linkage keeps the name unmangled, so it can be looked up by the text of
// kSecretServiceEntryPointsSymbol; change both together.
extern "C" __attribute__((visibility("default"))) const Platform::SecretServiceEntryPoints*
tonewell_secret_service_entry_points()
{
    static const Platform::SecretServiceEntryPoints entries{&Platform::NewStore};
    return &entries;
}
