/*
 * Derives the name shown for an endpoint and finds unique ids that are free. Each connection
 * copies its endpoint's id and flags and builds its name at construction; the virtual destination
 * does the same, then gets an id if it came with none. The id search reads the current endpoint
 * lists through the engine's services, so the engine must outlive its connections.
 */
#include "MTK/CoreMIDI/MIDIConnection.h"

#include "MTK/CoreMIDI/CoreMIDIEngine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>

namespace {
constexpr std::size_t kNameBytes = 63;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The three-iterator std::equal below reads as many characters from text as prefix has, so a
    // shorter text must be turned away first.
    if (text.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // from 0x80 up.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
} // namespace

MIDIConnection::MIDIConnection(CoreMIDIEngine* engine, const Platform::Midi::MidiEndpoint& endpoint)
    : engine_(engine), endpoint_(endpoint.id), uniqueId_(endpoint.uniqueId), network_(endpoint.network)
{
    UpdateNameFromEndpoint(endpoint);
}

std::string MIDIConnection::KeptName(std::string_view name) { return std::string(name.substr(0, kNameBytes)); }

std::string MIDIConnection::DisplayNameFor(std::string_view endpointName, std::string_view deviceName)
{
    const std::string endpoint = KeptName(endpointName);
    const std::string device = KeptName(deviceName);
    if (endpoint.empty())
        return device;
    // Device "Pads" with endpoint "Port 1" gives "Pads Port 1", while endpoint "PADS Port 1" stays
    // as it is. The parts are cut separately, so a joined name can reach 63 + 1 + 63 = 127 bytes.
    if (!device.empty() && !StartsWithIgnoringCase(endpoint, device))
        return device + " " + endpoint;
    return endpoint;
}

void MIDIConnection::UpdateNameFromEndpoint(const Platform::Midi::MidiEndpoint& endpoint)
{
    displayName_ = DisplayNameFor(endpoint.name, endpoint.deviceName);
}

int32_t MIDIConnection::AllocateUniqueID() const
{
    // Shared by all connections, so two calls within the same second still try different numbers.
    static std::atomic<int32_t> tried{0};
    const auto now = static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    for (;;) {
        const int32_t candidate = now + tried.fetch_add(1);
        // 0 is skipped because the virtual destination takes it to mean that no id has been set.
        if (candidate != 0 && !IsUniqueIDInUse(candidate))
            return candidate;
    }
}

bool MIDIConnection::IsUniqueIDInUse(int32_t uniqueId) const
{
    const auto& services = engine_->Services();
    const auto sources = services.Sources();
    const auto destinations = services.Destinations();
    const auto uses = [uniqueId](const Platform::Midi::MidiEndpoint& e) { return e.uniqueId == uniqueId; };
    return std::any_of(sources.begin(), sources.end(), uses) ||
           std::any_of(destinations.begin(), destinations.end(), uses);
}

MIDIVirtualDestination::MIDIVirtualDestination(CoreMIDIEngine* engine, Platform::Midi::MidiServices& services)
    : MIDIConnection(engine, services.OwnDestination())
{
    virtual_ = true;
    if (uniqueId_ == 0) {
        uniqueId_ = AllocateUniqueID();
        services.SetOwnDestinationUniqueId(uniqueId_);
    }
}
