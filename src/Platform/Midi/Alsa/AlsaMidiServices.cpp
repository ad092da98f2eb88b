/*
 * Connects the program to the ALSA sequencer as one client with up to three ports. Open creates
 * the ports and starts a reader thread; ReadLoop waits in poll, decodes each event to MIDI bytes
 * and passes them to the listener, or reports a setup change to notices_. seqMutex_ guards the
 * sequencer handle between the reader and the calls that list or connect ports, and a separate
 * mutex guards the listener. Close silences the listener, wakes and joins the reader, and then
 * closes the handle.
 */
#include "Platform/Midi/Alsa/AlsaMidiServices.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace Platform::Midi {

namespace {
// Packs both numbers into one id: client 128, port 2 gives 128 * 256 + 2 = 32770, which ClientOf
// and PortOf split again. The port must fit in 8 bits.
EndpointId IdOf(int client, int port) { return (client << 8) | port; }
int ClientOf(EndpointId id) { return id >> 8; }
int PortOf(EndpointId id) { return id & 0xFF; }
bool IsSetupNotice(const snd_seq_event_t& event)
{
    switch (event.type) {
    case SND_SEQ_EVENT_CLIENT_START:
    case SND_SEQ_EVENT_CLIENT_EXIT:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE: return true;
    default: return false;
    }
}
} // namespace

// The listener pointer with its own mutex, so that delivering packets does not hold up the
// sequencer calls.
struct AlsaMidiServices::Listening {
    std::mutex mutex;
    MidiServicesListener* listener = nullptr;
};

AlsaMidiServices::~AlsaMidiServices() { Close(); }

int32_t AlsaMidiServices::StableUniqueId(std::string_view clientName, std::string_view portName)
{
    uint32_t hash = 2166136261u; // FNV-1a over the two names with a NUL between them
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text)
            hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    };
    mix(clientName);
    // The separator keeps the pairs ("ab", "c") and ("a", "bc") from feeding the same bytes to the
    // hash.
    mix(std::string_view("", 1));
    mix(portName);
    // Dropping the top bit keeps the id from being negative, and 0 becomes 1, so the result is
    // always positive.
    const auto id = static_cast<int32_t>(hash & 0x7FFFFFFF);
    return id == 0 ? 1 : id;
}

bool AlsaMidiServices::Open(const MidiClientSetup& setup, MidiServicesListener* listener)
{
    // Ends an earlier session first; assigning to reader_ while it is still joinable would
    // terminate the program.
    Close();
    if (access("/dev/snd/seq", R_OK | W_OK) != 0)
        return false;
    // ReadLoop depends on the non-blocking mode: a blocking read would wait inside its inner loop
    // with seqMutex_ held.
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
        seq_ = nullptr;
        return false;
    }
    clientName_ = setup.clientName;
    destinationName_ = setup.destinationName;
    snd_seq_set_client_name(seq_, clientName_.c_str());
    clientId_ = snd_seq_client_id(seq_);
    constexpr unsigned kType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
    // Capabilities are seen from the other side: WRITE lets others send to this port. NO_EXPORT
    // marks it as not for outside connection, as its sources are chosen through ConnectSource.
    if (!setup.inputPortName.empty())
        inputPort_ = snd_seq_create_simple_port(seq_, setup.inputPortName.c_str(),
                                                SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT, kType);
    if (!setup.outputPortName.empty())
        outputPort_ = snd_seq_create_simple_port(seq_, setup.outputPortName.c_str(),
                                                 SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, kType);
    destinationPort_ = snd_seq_create_simple_port(seq_, destinationName_.c_str(),
                                                  SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, kType);
    // Setup notices only: the Announce port is the one port of the system client heard.
    if (inputPort_ >= 0)
        snd_seq_connect_from(seq_, inputPort_, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE);

    listening_ = std::make_shared<Listening>();
    listening_->listener = listener;
    notices_ = std::make_unique<SetupNotices>(listener);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Started last, because ReadLoop uses seq_, listening_, notices_ and wakeFd_ without checking
    // that they are set.
    reader_ = std::thread([this] { ReadLoop(); });
    return true;
}

void AlsaMidiServices::Close()
{
    if (!seq_)
        return;
    if (listening_) {
        // The reader holds this mutex during a packet callback, so taking it waits for a delivery
        // in progress, and later packets find no listener. A listener must not call Close from
        // such a callback.
        const std::lock_guard lock(listening_->mutex);
        listening_->listener = nullptr;
    }
    if (notices_)
        notices_->Stop();
    // The reader sleeps in poll without a timeout, so a write to the eventfd is what gets it out
    // before the join.
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
    }
    if (reader_.joinable())
        reader_.join();
    // Closed after the join, since the reader polls this descriptor until it ends.
    if (wakeFd_ >= 0)
        close(wakeFd_);
    wakeFd_ = -1;
    // Ports, Devices and the connect calls test seq_ under the same mutex, so they see either an
    // open handle or null.
    const std::lock_guard lock(seqMutex_);
    snd_seq_close(seq_);
    seq_ = nullptr;
    clientId_ = inputPort_ = outputPort_ = destinationPort_ = -1;
}

// Runs on the reader thread. seqMutex_ is released before the listener is called, so a packet
// callback can list ports or connect a source without deadlock.
void AlsaMidiServices::ReadLoop()
{
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new(256, &decoder) < 0)
        return;
    snd_midi_event_no_status(decoder, 1); // every message with its status byte

    std::vector<pollfd> fds;
    {
        const std::lock_guard lock(seqMutex_);
        const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
        // One slot more than ALSA asks for; the last one holds the wake descriptor.
        fds.resize(static_cast<size_t>(count) + 1);
        snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(count), POLLIN);
    }
    fds.back() = {wakeFd_, POLLIN, 0};

    MidiPacketList packets;
    uint8_t bytes[256];
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds.back().revents != 0)
            break;
        // Drains until the read reports an error, as it does when the queue is empty. ALSA may
        // fetch several events at once into its own buffer, and poll would not wake for those left
        // there.
        for (;;) {
            snd_seq_event_t* event = nullptr;
            bool notice = false, toDestination = false;
            EndpointId source = 0;
            packets.Clear();
            {
                // The event points into the sequencer's buffer, so what is needed from it is
                // decoded or copied out before the lock is released.
                const std::lock_guard lock(seqMutex_);
                if (snd_seq_event_input(seq_, &event) < 0 || !event)
                    break;
                if (event->source.client == SND_SEQ_CLIENT_SYSTEM) {
                    notice = IsSetupNotice(*event);
                } else {
                    snd_midi_event_reset_decode(decoder);
                    const long length = snd_midi_event_decode(decoder, bytes, sizeof bytes, event);
                    // An event with no MIDI form gives a length of zero or less, leaves the list
                    // empty and is skipped below.
                    if (length > 0)
                        packets.Add(event->time.tick, {bytes, static_cast<size_t>(length)});
                    toDestination = event->dest.port == destinationPort_;
                    source = IdOf(event->source.client, event->source.port);
                }
            }
            if (notice) {
                notices_->Notice();
                continue;
            }
            if (packets.Empty())
                continue;
            // Held through the callback, which is what lets Close wait for it.
            const std::lock_guard lock(listening_->mutex);
            if (!listening_->listener)
                continue;
            if (toDestination)
                listening_->listener->OnDestinationPackets(packets);
            else
                listening_->listener->OnSourcePackets(packets, source);
        }
    }
    snd_midi_event_free(decoder);
}

std::vector<MidiEndpoint> AlsaMidiServices::Ports(unsigned capabilities) const
{
    std::vector<MidiEndpoint> ports;
    const std::lock_guard lock(seqMutex_);
    if (!seq_)
        return ports;
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The queries look for the next number above the one set, so -1 starts at the first; the port
    // loop does the same for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq_, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == clientId_)
            continue;
        const std::string clientName = snd_seq_client_info_get_name(client);
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq_, port) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(port);
            // Each requested bit must be present: for Sources, a port with READ but without
            // SUBS_READ is left out.
            if ((caps & capabilities) != capabilities || (caps & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            const std::string portName = snd_seq_port_info_get_name(port);
            // The endpoint id follows ALSA's current numbering, while the stable id depends on the
            // two names alone, so ports with equal names share it.
            ports.push_back({IdOf(id, snd_seq_port_info_get_port(port)), portName, clientName,
                             StableUniqueId(clientName, portName), false});
        }
    }
    return ports;
}

// Lists one device per client, whatever ports it has, leaving out the system client and this
// program's own.
std::vector<MidiDevice> AlsaMidiServices::Devices() const
{
    std::vector<MidiDevice> devices;
    const std::lock_guard lock(seqMutex_);
    if (!seq_)
        return devices;
    snd_seq_client_info_t* client;
    snd_seq_client_info_alloca(&client);
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq_, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == SND_SEQ_CLIENT_SYSTEM || id == clientId_)
            continue;
        const std::string name = snd_seq_client_info_get_name(client);
        devices.push_back({name, "", "", StableUniqueId(name, ""), false});
    }
    return devices;
}

std::vector<MidiEndpoint> AlsaMidiServices::Sources() const
{
    return Ports(SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
}

std::vector<MidiEndpoint> AlsaMidiServices::Destinations() const
{
    return Ports(SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
}

// Ports skips this client, so its destination is described from what Open stored.
MidiEndpoint AlsaMidiServices::OwnDestination() const
{
    if (!seq_)
        return {};
    return {IdOf(clientId_, destinationPort_), destinationName_, "", StableUniqueId(clientName_, destinationName_),
            false};
}

// Once connected, packets from this port reach OnSourcePackets with the same id. Without an open
// sequencer or an input port, nothing happens.
void AlsaMidiServices::ConnectSource(EndpointId source)
{
    const std::lock_guard lock(seqMutex_);
    if (seq_ && inputPort_ >= 0)
        snd_seq_connect_from(seq_, inputPort_, ClientOf(source), PortOf(source));
}

void AlsaMidiServices::DisconnectSource(EndpointId source)
{
    const std::lock_guard lock(seqMutex_);
    if (seq_ && inputPort_ >= 0)
        snd_seq_disconnect_from(seq_, inputPort_, ClientOf(source), PortOf(source));
}

} // namespace Platform::Midi
