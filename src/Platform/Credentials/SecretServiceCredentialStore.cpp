/*
 * Checks over D-Bus whether a keyring service is running, and separately loads the module that
 * talks to it. Answers only asks the bus who owns a name and touches no secret; Open resolves the
 * module's entry points and has them make the store. Neither calls the other, so the caller
 * decides whether to ask first.
 */
#include "Platform/Credentials/SecretServiceCredentialStore.h"

#include "Platform/Modules/LoadableModule.h"

#include <gio/gio.h>

#include <cstdlib>

namespace Platform {

namespace {

// Longest wait for the bus's reply; after it the reply is null and Answers returns false.
constexpr int kAskMilliseconds = 2000;

} // namespace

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
    // Stays FALSE when the call fails, so an error and an unowned name give the same answer.
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return owned == TRUE;
}

const char* SecretServiceCredentialStore::BuiltModule() { return TONEWELL_SECRET_SERVICE_MODULE; }

std::unique_ptr<CredentialStore> SecretServiceCredentialStore::Open(CredentialStore::Log log, std::string& why,
                                                                    const std::string& module)
{
    const auto* keyring =
        OpenModule<SecretServiceEntryPoints>(module, kSecretServiceEntryPointsSymbol, "Secret Service", why);
    // The module's store calls its log without testing it, so the log goes through OrStandardLog
    // first.
    return keyring ? keyring->newStore(OrStandardLog(std::move(log))) : nullptr;
}

} // namespace Platform
