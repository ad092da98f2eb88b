#include "Platform/MidiLive/JackMidiSender.h"

#include <jack/midiport.h>

#include <algorithm>

namespace MidiTest {

MidiSender::MidiSender(const std::string& server, int ports)
{
    messages_.reserve(kMaxMessages);
    jack_status_t status{};
    client_ = jack_client_open("tonewell-sender", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                               &status, server.c_str());
    if (!client_)
        return;
    for (int p = 0; p < ports; ++p)
        ports_.push_back(jack_port_register(client_, ("out_" + std::to_string(p)).c_str(), JACK_DEFAULT_MIDI_TYPE,
                                            JackPortIsOutput, 0));
    jack_set_process_callback(client_, &MidiSender::Process, this);
    jack_activate(client_);
}

MidiSender::~MidiSender()
{
    if (client_) {
        jack_deactivate(client_);
        jack_client_close(client_);
    }
}

bool MidiSender::ConnectToMidiIn(std::chrono::milliseconds timeout)
{
    if (!client_)
        return false;
    std::string midiIn;
    WaitFor(
        [&] {
            const char** found = jack_get_ports(client_, ":midi_in$", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
            midiIn = found && found[0] ? found[0] : "";
            jack_free(found);
            return !midiIn.empty();
        },
        timeout);
    if (midiIn.empty())
        return false;
    for (auto* port : ports_)
        if (jack_connect(client_, jack_port_name(port), midiIn.c_str()) != 0)
            return false;
    midiIn_ = midiIn;
    return true;
}

bool MidiSender::DisconnectFromMidiIn()
{
    if (!client_ || midiIn_.empty())
        return false;
    for (auto* port : ports_)
        if (jack_disconnect(client_, jack_port_name(port), midiIn_.c_str()) != 0)
            return false;
    return true;
}

bool MidiSender::Send(std::vector<Message> messages, std::chrono::milliseconds timeout)
{
    if (messages_.size() + messages.size() > kMaxMessages)
        return false;
    for (auto& m : messages)
        messages_.push_back(std::move(m));
    const size_t total = messages_.size();
    available_.store(total, std::memory_order_release);
    if (!WaitFor([&] { return written_.load(std::memory_order_acquire) == total; }, timeout))
        return false;
    const uint64_t cycle = cycles_.load();
    return WaitFor([&] { return cycles_.load() >= cycle + 2; }, std::chrono::seconds(5));
}

int MidiSender::Process(jack_nframes_t frames, void* self)
{
    auto* s = static_cast<MidiSender*>(self);
    for (auto* port : s->ports_)
        jack_midi_clear_buffer(jack_port_get_buffer(port, frames));
    size_t next = s->written_.load(std::memory_order_relaxed);
    const size_t available = s->available_.load(std::memory_order_acquire);
    for (; next < available; ++next) {
        const Message& m = s->messages_[next];
        void* buffer = jack_port_get_buffer(s->ports_[static_cast<size_t>(m.port)], frames);
        if (jack_midi_event_write(buffer, std::min(m.frame, frames - 1), m.bytes.data(), m.bytes.size()) != 0)
            break; // the buffer is full: the rest goes in the next cycles
    }
    s->written_.store(next, std::memory_order_release);
    s->cycles_.fetch_add(1);
    return 0;
}

} // namespace MidiTest
