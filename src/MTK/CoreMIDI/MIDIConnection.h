#pragma once
// An endpoint the MIDI engine knows, with the name a user recognises it by: the device's
// name before the endpoint's, unless the endpoint's name already starts with it.

#include "Platform/Midi/MidiServices.h"

#include <cstdint>
#include <string>
#include <string_view>

class CoreMIDIEngine;

class MIDIConnection {
public:
    MIDIConnection(CoreMIDIEngine* engine, const Platform::Midi::MidiEndpoint& endpoint);
    virtual ~MIDIConnection() = default;

    Platform::Midi::EndpointId Endpoint() const { return endpoint_; }
    const std::string& DisplayName() const { return displayName_; }
    int32_t UniqueID() const { return uniqueId_; }
    bool IsNetwork() const { return network_; }
    bool IsVirtual() const { return virtual_; }

    void UpdateNameFromEndpoint(const Platform::Midi::MidiEndpoint& endpoint);
    // A unique id no source or destination present uses.
    int32_t AllocateUniqueID() const;
    bool IsUniqueIDInUse(int32_t uniqueId) const;

    // Names as the platform gives them are kept to 63 bytes.
    static std::string KeptName(std::string_view name);
    static std::string DisplayNameFor(std::string_view endpointName, std::string_view deviceName);

protected:
    CoreMIDIEngine* engine_;
    Platform::Midi::EndpointId endpoint_;
    std::string displayName_;
    int32_t uniqueId_ = 0;
    bool network_ = false;
    bool virtual_ = false;
};

// A source connected to the engine's input port; it comes with every packet list it sends.
class MIDISource : public MIDIConnection {
public:
    using MIDIConnection::MIDIConnection;
};

// A destination present in the system.
class MIDIDestination : public MIDIConnection {
public:
    using MIDIConnection::MIDIConnection;
};

// The engine's own destination, which other programs send to.
class MIDIVirtualDestination : public MIDIConnection {
public:
    MIDIVirtualDestination(CoreMIDIEngine* engine, Platform::Midi::MidiServices& services);
};
