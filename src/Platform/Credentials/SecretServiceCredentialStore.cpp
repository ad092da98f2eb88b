#include "Platform/Credentials/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace Platform {

namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.tonewell.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"key", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &schema;
}

// The keyring's own words for a failure (they never hold the secret).
std::string Reason(GError* error)
{
    std::string reason = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return reason;
}

constexpr int kAskMilliseconds = 2000;

} // namespace

SecretServiceCredentialStore::SecretServiceCredentialStore(Log log) : log_(std::move(log)) {}

bool SecretServiceCredentialStore::Answers()
{
    // Without a session bus, GLib would try to start one from the X display: never here.
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr)
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        g_clear_error(&error);
        return false;
    }
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
                                    G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kAskMilliseconds, nullptr, &error);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return owned == TRUE;
}

bool SecretServiceCredentialStore::set(const std::string& key, const std::string& secret)
{
    GError* error = nullptr;
    const std::string label = "Tonewell: " + key;
    const gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &error, "key", key.c_str(), nullptr);
    if (stored == TRUE)
        return true;
    log_("the password for " + key + " could not be stored in the keyring (" + Reason(error) + ")");
    return false;
}

std::optional<std::string> SecretServiceCredentialStore::get(const std::string& key)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (secret == nullptr) {
        if (error != nullptr)
            log_("the keyring could not be read (" + Reason(error) + ")");
        return std::nullopt;
    }
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

bool SecretServiceCredentialStore::remove(const std::string& key)
{
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    if (error == nullptr)
        return true;
    log_("the password for " + key + " could not be removed from the keyring (" + Reason(error) + ")");
    return false;
}

} // namespace Platform
