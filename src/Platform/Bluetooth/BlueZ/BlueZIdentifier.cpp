/*
 * Derives a device's identifier by hashing a fixed namespace followed by the upper-cased address.
 * Changing the namespace, the order of the two updates or the case folding gives every device a
 * new identifier.
 */
#include "Platform/Bluetooth/BlueZ/BlueZIdentifier.h"

#include <glib.h>

#include <cctype>
#include <string>

namespace Platform::Bluetooth::BlueZ {

namespace {

// The namespace every device identifier of this radio is named in.
constexpr const char* kDeviceNamespace = "3C0E6A52-1F4B-4D8E-A7C1-92B5D06E4F13";

} // namespace

Uuid IdentifierForAddress(std::string_view address)
{
    std::string name(address);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Uuid::Bytes& space = Uuid::FromText(kDeviceNamespace).bytes();

    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA1);
    g_checksum_update(checksum, space.data(), static_cast<gssize>(space.size()));
    g_checksum_update(checksum, reinterpret_cast<const guchar*>(name.data()), static_cast<gssize>(name.size()));
    guint8 digest[20];
    gsize length = sizeof digest;
    g_checksum_get_digest(checksum, digest, &length);
    g_checksum_free(checksum);

    // SHA-1 gives 20 bytes and a UUID holds 16, so the tail of the digest is dropped.
    Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = digest[i];
    // The high four bits become version 5: 0xAB turns into 0x5B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50);
    // The top two bits become the standard variant, binary 10: 0xFF turns into 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

} // namespace Platform::Bluetooth::BlueZ
