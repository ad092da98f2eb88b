#pragma once
// MIDI services of a machine without a MIDI system: nothing to open, nothing delivered.

#include "Platform/Midi/MidiServices.h"

namespace Platform::Midi {

class NullMidiServices : public MidiServices {
public:
    bool Open(const MidiClientSetup&, MidiServicesListener*) override { return false; }
    void Close() override {}
    std::vector<MidiDevice> Devices() const override { return {}; }
    std::vector<MidiEndpoint> Sources() const override { return {}; }
    std::vector<MidiEndpoint> Destinations() const override { return {}; }
    MidiEndpoint OwnDestination() const override { return {}; }
    void SetOwnDestinationUniqueId(int32_t) override {}
    void ConnectSource(EndpointId) override {}
    void DisconnectSource(EndpointId) override {}
};

} // namespace Platform::Midi
