#pragma once
// How each edition registers its audio node with other music programs: the component
// description of the inter-app node and the routing host's key. Both are configuration
// of the edition: the subtypes and the maker code are ours; the routing key is read from
// the settings, because keys are never kept in the code.

#include "MTK/AudioIO/AudioPlatformTypes.h"
#include "Platform/Defaults/UserDefaults.h"

#include <string>
#include <string_view>

namespace EditionRegistration {

// Four characters as one 32-bit code, first character in the high byte.
constexpr uint32_t FourCharCode(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) | (uint32_t(uint8_t(text[2])) << 8) |
           uint32_t(uint8_t(text[3]));
}

constexpr uint32_t kTypeRemoteEffect = FourCharCode("aurx");
constexpr uint32_t kTypeRemoteGenerator = FourCharCode("aurg");
constexpr uint32_t kManufacturer = FourCharCode("Tnwl");

// Whether the identifier is one of the fifteen editions.
bool IsKnownEdition(std::string_view edition);
// Type "aurx", the edition's own subtype, the maker code, flags 0; all zero for an
// identifier outside the fifteen.
AudioComponentDescription InterAppAudioDescription(std::string_view edition);
// The settings key that holds the routing host's key of an edition.
std::string RoutingKeySetting(std::string_view edition);
// The routing host's key of the edition from the settings; empty for an unknown edition
// or when none is configured.
std::string AudiobusApiKey(std::string_view edition, const Platform::UserDefaults& defaults);

} // namespace EditionRegistration
