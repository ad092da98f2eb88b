#pragma once
// The MIDI services of a JACK server: one MIDI input port, "midi_in", on the program's own
// client (named after the own destination, "Tonewell", and shared with the audio device's
// ports), that JACK users connect their controllers to. That port is
// the one source; JACK merges whatever is connected to it. Devices are the other clients
// that offer MIDI output ports. Clients and ports that come and go (and the server going
// away) reach the listener on the main run loop as one pending rescan however many arrive.
// A server that went away leaves no source until the services are opened again.
//
// The session's process thread copies each cycle's events into a lock-free ring and wakes a
// reader thread of this object, which hands them to the listener: nothing on the process
// thread allocates, locks or waits. The reader packs consecutive events into packets of at
// most kPacketBytes, whole events only, so a flood of short messages takes few packets. A
// cycle's events that find the ring full are dropped.

#include "Platform/Midi/MidiServices.h"
#include "Platform/Midi/SetupNotices.h"

#include <memory>
#include <string>
#include <thread>

namespace Platform::Midi {

class JackMidiServices : public MidiServices {
public:
    static constexpr const char* kPortName = "midi_in";
    // Out of the range the sequencer's endpoints use, so both can be offered together.
    static constexpr EndpointId kInputEndpoint = 1 << 24;
    static constexpr std::size_t kPacketBytes = 256;

    JackMidiServices();
    ~JackMidiServices() override;

    // False when no JACK server runs (none is started) or the client cannot be made.
    bool Open(const MidiClientSetup& setup, MidiServicesListener* listener) override;
    void Close() override;
    std::vector<MidiDevice> Devices() const override;
    // The input port while the server is there, else nothing.
    std::vector<MidiEndpoint> Sources() const override;
    std::vector<MidiEndpoint> Destinations() const override { return {}; }
    MidiEndpoint OwnDestination() const override { return {}; }
    void SetOwnDestinationUniqueId(int32_t) override {}
    // Connections to the input port are the user's, made with the server's tools.
    void ConnectSource(EndpointId) override {}
    void DisconnectSource(EndpointId) override {}

    // The client's name on the server, as JACK gave it; empty when not open.
    std::string ClientName() const;

private:
    struct Client; // the server's handles, the ring and what the callbacks share
    void ReadLoop();
    // Reader thread: hands every whole event waiting in the ring to the listener.
    void Deliver(MidiPacketList& packets);

    std::unique_ptr<Client> client_;
    MidiServicesListener* listener_ = nullptr;
    std::unique_ptr<SetupNotices> notices_;
    std::thread reader_;
};

} // namespace Platform::Midi
