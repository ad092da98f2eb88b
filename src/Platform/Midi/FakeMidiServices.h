#pragma once
// MIDI services driven by hand, for tests: devices and their endpoints are added, removed
// or set offline, packets are sent from a named source or to the own destination, and a
// setup change is announced when the test says so. Everything is delivered at once, on the
// calling thread.

#include "Platform/Midi/MidiServices.h"

#include <map>
#include <string_view>

namespace Platform::Midi {

class FakeMidiServices : public MidiServices {
public:
    // The state the test drives; shared with the services handed to the engine.
    struct World {
        std::vector<MidiDevice> devices;
        std::vector<MidiEndpoint> sources;
        std::vector<MidiEndpoint> destinations;
        std::vector<EndpointId> connected;
        MidiClientSetup setup;
        bool open = false;
        int32_t ownUniqueId = 0;
        MidiServicesListener* listener = nullptr;
        EndpointId nextId = 1;

        // A device with one source (and a destination) named endpointName; returns the source.
        EndpointId AddDevice(std::string_view deviceName, std::string_view endpointName, int32_t uniqueId = 0);
        void RemoveDevice(std::string_view deviceName);
        void SetOffline(std::string_view deviceName, bool offline);
        void AnnounceSetupChange();
        // Delivered only from a source connected to the input port.
        void SendFromSource(EndpointId source, const MidiPacketList& packets);
        void SendToDestination(const MidiPacketList& packets);
        bool IsConnected(EndpointId source) const;
    };

    explicit FakeMidiServices(std::shared_ptr<World> world) : world_(std::move(world)) {}

    bool Open(const MidiClientSetup& setup, MidiServicesListener* listener) override;
    void Close() override;
    std::vector<MidiDevice> Devices() const override { return world_->devices; }
    std::vector<MidiEndpoint> Sources() const override { return world_->sources; }
    std::vector<MidiEndpoint> Destinations() const override { return world_->destinations; }
    MidiEndpoint OwnDestination() const override;
    void SetOwnDestinationUniqueId(int32_t uniqueId) override { world_->ownUniqueId = uniqueId; }
    void ConnectSource(EndpointId source) override;
    void DisconnectSource(EndpointId source) override;

private:
    std::shared_ptr<World> world_;
};

} // namespace Platform::Midi
