#pragma once
// The MIDI services of the ALSA sequencer. The client's input port is connected from every
// readable port of the other clients it is asked to connect; the system client's Announce
// port is subscribed only to learn of setup changes, which reach the listener on the main
// run loop as one pending rescan however many arrive. Devices are the sequencer's clients, endpoints their ports; an endpoint's
// unique id is derived from its client's and port's names, so it stays the same from one
// run to the next. Unplugged devices disappear instead of going offline.
//
// One thread reads the sequencer and delivers packets; the sequencer handle is shared with
// the main thread under a mutex that is never held while the listener runs.

#include "Platform/Midi/MidiServices.h"
#include "Platform/Midi/SetupNotices.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

typedef struct _snd_seq snd_seq_t;

namespace Platform::Midi {

class AlsaMidiServices : public MidiServices {
public:
    AlsaMidiServices() = default;
    ~AlsaMidiServices() override;

    // False when the machine has no sequencer (/dev/snd/seq) or it cannot be opened.
    bool Open(const MidiClientSetup& setup, MidiServicesListener* listener) override;
    void Close() override;
    std::vector<MidiDevice> Devices() const override;
    std::vector<MidiEndpoint> Sources() const override;
    std::vector<MidiEndpoint> Destinations() const override;
    MidiEndpoint OwnDestination() const override;
    void SetOwnDestinationUniqueId(int32_t) override {} // always derived from the names
    void ConnectSource(EndpointId source) override;
    void DisconnectSource(EndpointId source) override;

    static int32_t StableUniqueId(std::string_view clientName, std::string_view portName);

private:
    struct Listening; // what a setup notice posted to the main loop still reaches
    std::vector<MidiEndpoint> Ports(unsigned capabilities) const;
    void ReadLoop();

    mutable std::mutex seqMutex_;
    snd_seq_t* seq_ = nullptr;
    int clientId_ = -1;
    int inputPort_ = -1;
    int outputPort_ = -1;
    int destinationPort_ = -1;
    std::string clientName_;
    std::string destinationName_;
    int wakeFd_ = -1; // an eventfd that ends the read loop
    std::shared_ptr<Listening> listening_;
    std::unique_ptr<SetupNotices> notices_;
    std::thread reader_;
};

} // namespace Platform::Midi
