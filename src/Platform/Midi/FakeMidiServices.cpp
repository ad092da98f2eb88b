/*
 * Keeps the whole state in a World shared with the test, so the services only read and edit its
 * lists. Changing the devices reports nothing by itself: the test edits, then calls
 * AnnounceSetupChange. Sends and announcements are silently dropped unless the services are open
 * with a listener.
 */
#include "Platform/Midi/FakeMidiServices.h"

#include <algorithm>

namespace Platform::Midi {

EndpointId FakeMidiServices::World::AddDevice(std::string_view deviceName, std::string_view endpointName,
                                              int32_t uniqueId)
{
    devices.push_back({std::string(deviceName), "", "", uniqueId, false});
    // Source and destination take consecutive ids from one counter: the first device gets 1 and 2,
    // the next 3 and 4. A unique id of 100 gives the destination 101, while 0 stays 0, meaning
    // none.
    const EndpointId source = nextId++;
    sources.push_back({source, std::string(endpointName), std::string(deviceName), uniqueId, false});
    destinations.push_back(
        {nextId++, std::string(endpointName), std::string(deviceName), uniqueId ? uniqueId + 1 : 0, false});
    return source;
}

void FakeMidiServices::World::RemoveDevice(std::string_view deviceName)
{
    std::erase_if(devices, [&](const MidiDevice& d) { return d.name == deviceName; });
    for (auto* list : {&sources, &destinations})
        std::erase_if(*list, [&](const MidiEndpoint& e) {
            if (e.deviceName != deviceName)
                return false;
            // The connection goes with its endpoint, so connected never keeps the id of a removed
            // source.
            std::erase(connected, e.id);
            return true;
        });
}

void FakeMidiServices::World::SetOffline(std::string_view deviceName, bool offline)
{
    for (auto& d : devices)
        if (d.name == deviceName)
            d.offline = offline;
}

void FakeMidiServices::World::AnnounceSetupChange()
{
    if (open && listener)
        listener->OnSetupChanged();
}

void FakeMidiServices::World::SendFromSource(EndpointId source, const MidiPacketList& packets)
{
    if (open && listener && IsConnected(source))
        listener->OnSourcePackets(packets, source);
}

void FakeMidiServices::World::SendToDestination(const MidiPacketList& packets)
{
    if (open && listener)
        listener->OnDestinationPackets(packets);
}

bool FakeMidiServices::World::IsConnected(EndpointId source) const
{
    return std::find(connected.begin(), connected.end(), source) != connected.end();
}

bool FakeMidiServices::Open(const MidiClientSetup& setup, MidiServicesListener* listener)
{
    world_->setup = setup;
    world_->listener = listener;
    world_->open = true;
    return true;
}

void FakeMidiServices::Close()
{
    // Devices and setup stay for a later Open; connections do not and must be made again.
    world_->open = false;
    world_->listener = nullptr;
    world_->connected.clear();
}

MidiEndpoint FakeMidiServices::OwnDestination() const
{
    // Id -1 cannot clash with the counter's ids, which start at 1, and differs from 0, which means
    // none.
    return {-1, world_->setup.destinationName, "", world_->ownUniqueId, false};
}

void FakeMidiServices::ConnectSource(EndpointId source)
{
    // Connecting twice keeps a single entry.
    if (!world_->IsConnected(source))
        world_->connected.push_back(source);
}

void FakeMidiServices::DisconnectSource(EndpointId source) { std::erase(world_->connected, source); }

} // namespace Platform::Midi
