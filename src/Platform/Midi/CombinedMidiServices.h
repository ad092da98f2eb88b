#pragma once
// Two MIDI systems offered as one (the sequencer, and a JACK server's port when one runs):
// the devices and endpoints of both, each call on an endpoint made on the system that lists
// it, and the own destination of the first that has one. Each system reads on its own
// thread; their deliveries reach the listener one at a time, so the listener sees one
// stream of packet lists as from a single input thread.

#include "Platform/Midi/MidiServices.h"

#include <memory>
#include <mutex>

namespace Platform::Midi {

class CombinedMidiServices : public MidiServices, private MidiServicesListener {
public:
    CombinedMidiServices(std::unique_ptr<MidiServices> first, std::unique_ptr<MidiServices> second);
    ~CombinedMidiServices() override;

    // True when either system opened.
    bool Open(const MidiClientSetup& setup, MidiServicesListener* listener) override;
    void Close() override;
    std::vector<MidiDevice> Devices() const override;
    std::vector<MidiEndpoint> Sources() const override;
    std::vector<MidiEndpoint> Destinations() const override;
    MidiEndpoint OwnDestination() const override;
    void SetOwnDestinationUniqueId(int32_t uniqueId) override;
    void ConnectSource(EndpointId source) override;
    void DisconnectSource(EndpointId source) override;

private:
    void OnSourcePackets(const MidiPacketList& packets, EndpointId source) override;
    void OnDestinationPackets(const MidiPacketList& packets) override;
    void OnSetupChanged() override;
    MidiServices& HolderOf(EndpointId source) const;

    std::unique_ptr<MidiServices> first_, second_;
    std::mutex deliveryMutex_;
    MidiServicesListener* listener_ = nullptr;
};

} // namespace Platform::Midi
