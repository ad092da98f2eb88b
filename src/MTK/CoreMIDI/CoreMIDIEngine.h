#pragma once
// The system's window on the MIDI services: a client "Vorn MIDI Client" with an input and
// an output port, a destination of its own named at construction, every source present
// connected to the input port, and reconnection at every setup change. Every packet list
// from a source or to the own destination goes to the input delegate on the MIDI input
// thread. It also tells whether the maker's MIDI interface is plugged in. It only listens:
// nothing is sent through it.
//
// Initialize, Deinitialize and the setup handling run on the main thread. The source
// wrappers are looked up on the input thread under a mutex the main thread takes only
// while it changes the list, so a wrapper handed to the delegate lives through the call.

#include "MTK/CoreMIDI/MIDIConnection.h"
#include "MTK/CoreMIDI/MIDIInputDelegate.h"
#include "MTK/CoreMIDI/MIDISetupDelegate.h"
#include "Platform/Midi/MidiServices.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CoreMIDIEngine : private Platform::Midi::MidiServicesListener {
public:
    struct DeviceRecord {
        std::string name;
        std::string manufacturer;
        std::string model;
        int32_t uniqueId = 0;
    };

    // services: the platform's; by default the installed ones.
    CoreMIDIEngine(bool inputEnabled, bool outputEnabled, MIDIInputDelegate* inputDelegate, std::string name,
                   MIDISetupDelegate* setupDelegate,
                   std::unique_ptr<Platform::Midi::MidiServices> services = Platform::Midi::CreateMidiServices());
    virtual ~CoreMIDIEngine();
    CoreMIDIEngine(const CoreMIDIEngine&) = delete;
    CoreMIDIEngine& operator=(const CoreMIDIEngine&) = delete;

    void Initialize();
    void Deinitialize();
    // Linux has no network MIDI session, and one open to anyone would let any host on the
    // network drive the rig: nothing to enable.
    void EnableNetwork(bool) {}
    // Whether the MIDI services opened: false on a machine without a MIDI system.
    bool IsListening() const { return open_; }
    bool IsKelvoMIDIConnected() const { return kelvoMidiConnected_.load(std::memory_order_relaxed); }
    bool IsKelvoPadsConnected() const { return kelvoPadsConnected_.load(std::memory_order_relaxed); }

    void ConnectMIDISource(const Platform::Midi::MidiEndpoint& source);
    void ConnectAllMIDIDestinations();
    void DisconnectAllMIDISources();
    void DisconnectAllMIDIDestinations();
    void OnSetupChangedNotification();
    void HandleMIDIInput(const Platform::Midi::MidiPacketList& packets, MIDISource* source);
    void ScanForDevices();

    // Main thread.
    std::vector<std::string> SourceNames() const;
    std::vector<std::string> DestinationNames() const;
    const std::vector<DeviceRecord>& Devices() const { return devices_; }
    const MIDIVirtualDestination* VirtualDestination() const { return virtualDestination_.get(); }
    const Platform::Midi::MidiServices& Services() const { return *services_; }

private:
    void OnSourcePackets(const Platform::Midi::MidiPacketList& packets, Platform::Midi::EndpointId source) override;
    void OnDestinationPackets(const Platform::Midi::MidiPacketList& packets) override;
    void OnSetupChanged() override;

    const bool inputEnabled_;
    const bool outputEnabled_;
    MIDIInputDelegate* inputDelegate_;
    const std::string name_;
    MIDISetupDelegate* setupDelegate_;
    std::unique_ptr<Platform::Midi::MidiServices> services_;

    mutable std::mutex sourcesMutex_;
    std::vector<std::unique_ptr<MIDISource>> sources_;
    std::vector<std::unique_ptr<MIDIDestination>> destinations_;
    std::unique_ptr<MIDIVirtualDestination> virtualDestination_;
    std::vector<DeviceRecord> devices_;
    std::atomic<bool> kelvoMidiConnected_{false};
    std::atomic<bool> kelvoPadsConnected_{false};
    bool open_ = false;
    bool ready_ = false;
};
