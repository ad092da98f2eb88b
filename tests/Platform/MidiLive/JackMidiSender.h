#pragma once
// A JACK client of the tests with MIDI output ports, to play into the program's "midi_in".
// Its process callback writes what Send queued, at the frames given, as many messages as
// the port buffers take each cycle.

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace MidiTest {

template <class Condition>
bool WaitFor(Condition done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class MidiSender {
public:
    struct Message {
        int port = 0;
        jack_nframes_t frame = 0;
        std::vector<uint8_t> bytes;
    };

    MidiSender(const std::string& server, int ports);
    ~MidiSender();
    MidiSender(const MidiSender&) = delete;
    MidiSender& operator=(const MidiSender&) = delete;

    // Connects every port to the input port named "midi_in", once some client has one.
    bool ConnectToMidiIn(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Undoes ConnectToMidiIn; true when every connection was there and is gone.
    bool DisconnectFromMidiIn();
    // The full name of the port connected to, once connected.
    const std::string& MidiIn() const { return midiIn_; }
    // Returns once every message is written and one more cycle has passed, so that what
    // the next Send writes reaches the port in a later cycle.
    bool Send(std::vector<Message> messages, std::chrono::milliseconds timeout);

private:
    static constexpr size_t kMaxMessages = 200000;
    static int Process(jack_nframes_t frames, void* self);

    jack_client_t* client_ = nullptr;
    std::vector<jack_port_t*> ports_;
    std::string midiIn_;
    std::vector<Message> messages_; // reserved whole: the process thread's reads stay valid
    std::atomic<size_t> available_{0};
    std::atomic<size_t> written_{0};
    std::atomic<uint64_t> cycles_{0};
};

} // namespace MidiTest
