/*
 * Turns a GLib failure into the radio's own Error, a number with a text. ErrorFrom sorts it by
 * where it arose: a timeout on this side, another local failure, or an error sent back over D-Bus,
 * whose name and stripped message pick the number. An attribute protocol code found by AttCode
 * goes before the names. The two predicates let callers tell cancelled and refused calls apart,
 * and a null error is neither.
 */
#include "Platform/Bluetooth/BlueZ/BlueZErrors.h"

#include <cstdlib>
#include <string_view>

namespace Platform::Bluetooth::BlueZ {

namespace {

constexpr std::string_view kAttMarker = "ATT error: 0x";

// The attribute protocol code a failure names, or none.
std::optional<int> AttCode(const std::string& name, const std::string& text)
{
    if (name != "org.bluez.Error.Failed")
        return std::nullopt;
    // The marker ends in "0x", so parsing starts at the digits themselves: "ATT error: 0x80"
    // leaves "80", which base 16 reads as 128.
    const auto at = text.find(kAttMarker);
    if (at == std::string::npos)
        return std::nullopt;
    const char* digits = text.c_str() + at + kAttMarker.size();
    char* end = nullptr;
    const long code = std::strtol(digits, &end, 16);
    // With no hex digit after the marker, strtol leaves end at digits; a code has to fit one byte,
    // so 0x100 is turned down too.
    if (end == digits || code < 0 || code > 0xFF)
        return std::nullopt;
    return static_cast<int>(code);
}

} // namespace

Error ErrorFrom(const GError* error)
{
    if (!error)
        return {ErrorCode::kUnknown, "unknown failure"};
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT))
        return {ErrorCode::kTimedOut, std::string("no answer in time: ") + error->message};
    if (!g_dbus_error_is_remote_error(error))
        return {ErrorCode::kUnknown, error->message};

    gchar* remote = g_dbus_error_get_remote_error(error);
    const std::string name = remote ? remote : "";
    g_free(remote);
    // Stripping rewrites the message, and the caller's error is const, so a copy is stripped;
    // otherwise the name would appear twice in the text built below.
    GError* copy = g_error_copy(error);
    g_dbus_error_strip_remote_error(copy);
    const std::string text = copy->message;
    g_error_free(copy);

    int code = ErrorCode::kUnknown;
    if (auto att = AttCode(name, text))
        code = *att;
    else if (name == "org.bluez.Error.NotConnected")
        code = ErrorCode::kNotConnected;
    else if (name == "org.freedesktop.DBus.Error.NoReply")
        code = ErrorCode::kTimedOut;
    return {code, name + ": " + text};
}

bool IsCancelled(const GError* error) { return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

bool IsAccessDenied(const GError* error)
{
    return error && (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
                     g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED));
}

} // namespace Platform::Bluetooth::BlueZ
