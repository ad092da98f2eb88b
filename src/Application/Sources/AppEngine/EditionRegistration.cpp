/*
 * Keeps one fixed table from edition identifier to the subtype of its audio node. Every lookup
 * goes through Find, so the known-edition test, the component description and the key lookup agree
 * on which editions exist. The routing key itself comes from the caller's settings under a name
 * built from the identifier.
 */
#include "Application/Sources/AppEngine/EditionRegistration.h"

#include <array>

namespace EditionRegistration {
namespace {

struct Registration {
    std::string_view edition;
    uint32_t subtype;
};

// No two editions share a subtype, so a host lists each build as its own node.
constexpr std::array<Registration, 15> kRegistrations{{
    {"tonewellfull", FourCharCode("twfl")},
    {"tonewellle", FourCharCode("twle")},
    {"tonewellfree", FourCharCode("twfr")},
    {"tonewellpadfull", FourCharCode("twpf")},
    {"tonewellpadfree", FourCharCode("twpr")},
    {"tonewelldravelfull", FourCharCode("tdfl")},
    {"tonewelldravelfree", FourCharCode("tdfr")},
    {"tonewelldravelpadfull", FourCharCode("tdpf")},
    {"tonewelldravelpadfree", FourCharCode("tdpr")},
    {"tonewellcorvanefull", FourCharCode("tcfl")},
    {"tonewellcorvanepadfull", FourCharCode("tcpf")},
    {"tonewellveshuvaskeldfull", FourCharCode("tvfl")},
    {"tonewellveshuvaskeldpadfull", FourCharCode("tvpf")},
    {"tonewellbrekkafull", FourCharCode("tbfl")},
    {"tonewellbrekkapadfull", FourCharCode("tbpf")},
}};

// Compares the whole identifier, case included. The pointer leads into the constant table, so it
// stays valid for the life of the program; null means unknown edition.
const Registration* Find(std::string_view edition)
{
    for (const auto& r : kRegistrations)
        if (r.edition == edition)
            return &r;
    return nullptr;
}

} // namespace

bool IsKnownEdition(std::string_view edition) { return Find(edition) != nullptr; }

AudioComponentDescription InterAppAudioDescription(std::string_view edition)
{
    AudioComponentDescription d;
    if (const auto* r = Find(edition)) {
        d.componentType = kTypeRemoteEffect;
        d.componentSubType = r->subtype;
        d.componentManufacturer = kManufacturer;
    }
    return d;
}

// For "tonewellle" this gives "Tonewell_RoutingKey_tonewellle". The identifier is not checked
// here.
std::string RoutingKeySetting(std::string_view edition) { return "Tonewell_RoutingKey_" + std::string(edition); }

std::string AudiobusApiKey(std::string_view edition, const Platform::UserDefaults& defaults)
{
    // An unknown edition returns before the settings are read, even if a key is stored under its
    // name.
    if (!IsKnownEdition(edition))
        return {};
    return defaults.StringForKey(RoutingKeySetting(edition)).value_or(std::string());
}

} // namespace EditionRegistration
