/*
 * Carries MIDI from JACK's process thread to the listener through a ring of size-prefixed events.
 * Cycle writes a two-byte size and then the bytes, and wakes the reader through a semaphore;
 * ReadLoop then has Deliver drain the ring into one packet list. Open completes the port, ring and
 * notices before attaching to the session, and Close joins the reader before freeing them. Server
 * notifications take a separate path, through SetupNotices.
 */
#include "Platform/Midi/Jack/JackMidiServices.h"

#include "Platform/Jack/JackSession.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <array>
#include <atomic>
#include <semaphore>
#include <set>

namespace Platform::Midi {

namespace {
// About twenty cycles of a MIDI port buffer filled with control changes.
constexpr std::size_t kRingBytes = std::size_t{1} << 18;
using EventSize = uint16_t;
} // namespace

// Owned by JackMidiServices and used by three threads: the process thread writes the ring, the
// reader empties it, and the notification thread sets gone and calls notices. The notices pointer
// is borrowed, so its owner must outlive this object.
struct JackMidiServices::Client final : Platform::Jack::JackSession::Part {
    std::shared_ptr<Platform::Jack::JackSession> session;
    jack_client_t* client = nullptr;
    jack_port_t* port = nullptr;
    jack_ringbuffer_t* ring = nullptr;
    SetupNotices* notices = nullptr;
    std::string name;
    std::atomic<bool> gone{false};
    std::atomic<bool> wakePending{false};
    std::atomic<bool> stopping{false};
    std::counting_semaphore<> wake{0};

    ~Client() override
    {
        // Detaching comes first because Cycle uses both the port and the ring. The port is
        // unregistered only while the server is still there.
        if (session) {
            session->Attach(Platform::Jack::JackSession::Place::midi, nullptr); // no callback after this
            if (port && !session->Gone())
                jack_port_unregister(client, port);
        }
        if (ring)
            jack_ringbuffer_free(ring);
    }

    // Any thread: one release per wait, however many events arrive meanwhile.
    void Wake() noexcept
    {
        if (!wakePending.exchange(true, std::memory_order_acq_rel))
            wake.release();
    }

    // The server's process thread.
    void Cycle(jack_nframes_t frames) noexcept override
    {
        // Nothing connected, nothing to read: the count is of this cycle's graph, so the
        // cycle a controller is connected in is read whole, and an unconnected port's buffer
        // is neither cleared by the server nor touched here.
        if (jack_port_connected(port) <= 0)
            return;
        void* buffer = jack_port_get_buffer(port, frames);
        const uint32_t count = jack_midi_get_event_count(buffer);
        bool wrote = false;
        for (uint32_t i = 0; i < count; ++i) {
            // Empty events carry nothing, and one above 65535 bytes would not fit the two-byte
            // size; both are skipped without ending the cycle.
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0 || event.size > 0xFFFF)
                continue;
            const auto size = static_cast<EventSize>(event.size);
            // Size and bytes are checked together, so a three-byte message needs five free bytes.
            // Writing one without the other would make the reader take data for a size.
            if (jack_ringbuffer_write_space(ring) < sizeof size + size)
                break; // the reader is behind: the rest of this cycle is dropped, in order
            jack_ringbuffer_write(ring, reinterpret_cast<const char*>(&size), sizeof size);
            jack_ringbuffer_write(ring, reinterpret_cast<const char*>(event.buffer), size);
            wrote = true;
        }
        if (wrote)
            Wake();
    }
    // The server's notification thread.
    void GraphChanged() override { notices->Notice(); }
    void ServerGone() override
    {
        // Set before the notice, so the rescan it causes already finds no source.
        gone.store(true, std::memory_order_release);
        notices->Notice();
    }
};

JackMidiServices::JackMidiServices() = default;

JackMidiServices::~JackMidiServices() { Close(); }

// A failure returns before any member is set, and the local client's destructor undoes whatever
// was made so far.
bool JackMidiServices::Open(const MidiClientSetup& setup, MidiServicesListener* listener)
{
    Close();
    if (setup.inputPortName.empty())
        return false; // the port is all this backend offers
    auto client = std::make_unique<Client>();
    client->session = Platform::Jack::JackSession::Acquire(setup.destinationName);
    if (!client->session)
        return false;
    client->client = client->session->Client();
    client->port =
        jack_port_register(client->client, kPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput | JackPortIsTerminal, 0);
    client->ring = jack_ringbuffer_create(kRingBytes);
    if (!client->port || !client->ring)
        return false;
    // Locks the ring's memory so the process thread does not stall on a page fault.
    jack_ringbuffer_mlock(client->ring);
    auto notices = std::make_unique<SetupNotices>(listener);
    client->notices = notices.get();
    client->name = client->session->Name();
    // Cycle may run from here on, before the reader exists. Its events wait in the ring, and the
    // semaphore keeps the wake until the reader starts.
    client->session->Attach(Platform::Jack::JackSession::Place::midi, client.get());
    listener_ = listener;
    notices_ = std::move(notices);
    client_ = std::move(client);
    // Started last, since the reader uses client_ and listener_ without a lock.
    reader_ = std::thread([this] { ReadLoop(); });
    return true;
}

void JackMidiServices::Close()
{
    if (!client_)
        return;
    notices_->Stop();
    client_->stopping.store(true, std::memory_order_release);
    // Released directly, past the pending flag, so the reader surely wakes and finds stopping set.
    client_->wake.release();
    if (reader_.joinable())
        reader_.join();
    // Goes before the notices, which its callbacks still point to.
    client_.reset(); // no server callback after this
    notices_.reset();
    listener_ = nullptr;
}

std::string JackMidiServices::ClientName() const { return client_ ? client_->name : std::string(); }

void JackMidiServices::ReadLoop()
{
    MidiPacketList packets;
    for (;;) {
        client_->wake.acquire();
        // Cleared before reading: an event written from now on wakes this loop again.
        client_->wakePending.store(false, std::memory_order_release);
        // Checked before delivering, so events still in the ring at Close are discarded.
        if (client_->stopping.load(std::memory_order_acquire))
            return;
        Deliver(packets);
    }
}

// Gathers what is waiting into one list and makes at most one listener call. With 100 three-byte
// messages, 85 fill the first packet to 255 bytes; the next would make 258, so the other 15 go
// into a second packet of 45 bytes.
void JackMidiServices::Deliver(MidiPacketList& packets)
{
    jack_ringbuffer_t* ring = client_->ring;
    std::array<uint8_t, kPacketBytes> packet;
    std::size_t used = 0;
    std::vector<uint8_t> longEvent;
    const auto flush = [&] {
        if (used > 0)
            packets.Add(0, {packet.data(), used});
        used = 0;
    };
    packets.Clear();
    for (;;) {
        EventSize size = 0;
        const std::size_t waiting = jack_ringbuffer_read_space(ring);
        if (waiting < sizeof size)
            break;
        // Only peeked, so an event whose bytes have not all arrived stays in the ring with its
        // size for the next pass.
        jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&size), sizeof size);
        if (waiting < sizeof size + size)
            break; // its bytes are still being written; the writer wakes this loop again
        jack_ringbuffer_read_advance(ring, sizeof size);
        if (size > kPacketBytes) {
            // Sends the shorter events gathered so far first, keeping the order; the long event
            // then gets a packet to itself.
            flush();
            longEvent.resize(size);
            jack_ringbuffer_read(ring, reinterpret_cast<char*>(longEvent.data()), size);
            packets.Add(0, longEvent);
            continue;
        }
        if (used + size > kPacketBytes)
            flush();
        jack_ringbuffer_read(ring, reinterpret_cast<char*>(packet.data() + used), size);
        used += size;
    }
    flush();
    if (!packets.Empty() && listener_)
        listener_->OnSourcePackets(packets, kInputEndpoint);
}

std::vector<MidiEndpoint> JackMidiServices::Sources() const
{
    if (!client_ || client_->gone.load(std::memory_order_acquire))
        return {};
    return {{kInputEndpoint, kPortName, client_->name, 0, false}};
}

std::vector<MidiDevice> JackMidiServices::Devices() const
{
    std::vector<MidiDevice> devices;
    if (!client_ || client_->gone.load(std::memory_order_acquire))
        return devices;
    const char** ports = jack_get_ports(client_->client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
    std::set<std::string> seen;
    for (const char** p = ports; p && *p; ++p) {
        // JACK's full port names read client:port, so synth:out_1 and synth:out_2 both give the
        // owner synth, listed once. The program's own client is left out.
        const std::string port = *p;
        const std::string owner = port.substr(0, port.find(':'));
        if (owner != client_->name && seen.insert(owner).second)
            devices.push_back({owner, "", "", 0, false});
    }
    jack_free(ports);
    return devices;
}

} // namespace Platform::Midi
