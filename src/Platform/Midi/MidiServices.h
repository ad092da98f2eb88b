#pragma once
// The platform's MIDI services: one client with an input port that listens to the sources
// it is connected to, an output port, and a destination of its own that other programs
// send to. Devices and endpoints are read on demand; a setup change (a device or port
// added or removed) is reported on the main thread. Packets from sources and to the own
// destination arrive on an input thread, one packet list at a time.
//
// The program installs the backend of the machine's sequencer; until then, and in tests,
// CreateMidiServices gives one that has no devices and delivers nothing.

#include "Platform/Midi/MidiPacketList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Midi {

using EndpointId = int; // 0 = none

struct MidiDevice {
    std::string name;
    std::string manufacturer;
    std::string model;
    int32_t uniqueId = 0;
    bool offline = false;
};

struct MidiEndpoint {
    EndpointId id = 0;
    std::string name;       // the endpoint's own name, empty when it has none
    std::string deviceName; // the device it belongs to, empty when none
    int32_t uniqueId = 0;   // 0 when the platform gave it none
    bool network = false;   // belongs to a network session
};

class MidiServicesListener {
public:
    virtual ~MidiServicesListener() = default;
    // Input thread, never two calls at once.
    virtual void OnSourcePackets(const MidiPacketList& packets, EndpointId source) = 0;
    virtual void OnDestinationPackets(const MidiPacketList& packets) = 0;
    // Main thread.
    virtual void OnSetupChanged() = 0;
};

struct MidiClientSetup {
    std::string clientName;
    std::string inputPortName;  // empty: no input port
    std::string outputPortName; // empty: no output port
    std::string destinationName;
};

class MidiServices {
public:
    virtual ~MidiServices() = default;
    // Registers the client, its ports and its own destination; false when there is no
    // MIDI system (then nothing is ever delivered).
    virtual bool Open(const MidiClientSetup& setup, MidiServicesListener* listener) = 0;
    // Unregisters everything; no listener call follows.
    virtual void Close() = 0;
    virtual std::vector<MidiDevice> Devices() const = 0;
    virtual std::vector<MidiEndpoint> Sources() const = 0;
    // Every destination present but the own one.
    virtual std::vector<MidiEndpoint> Destinations() const = 0;
    virtual MidiEndpoint OwnDestination() const = 0;
    virtual void SetOwnDestinationUniqueId(int32_t uniqueId) = 0;
    virtual void ConnectSource(EndpointId source) = 0;
    virtual void DisconnectSource(EndpointId source) = 0;
};

using MidiServicesFactory = std::function<std::unique_ptr<MidiServices>()>;
// Main thread, at start-up: what CreateMidiServices makes from now on.
void InstallMidiServicesFactory(MidiServicesFactory factory);
std::unique_ptr<MidiServices> CreateMidiServices();

} // namespace Platform::Midi
