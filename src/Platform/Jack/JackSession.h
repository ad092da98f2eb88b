#pragma once
// One client on a JACK server for the whole program: the audio device's ports and the MIDI
// input port live on it, so the server wakes one thread of ours per cycle instead of one per
// client (an idle client's wake costs as much as a bypassed rig's block).
//
// The session is opened and activated by its first user and closed when the last one lets
// go. Its users are parts: each part is called on the server's process thread once a cycle,
// in the order of its place (MIDI first, so a block could hear this cycle's events), and on
// the server's notification thread when clients, ports or connections change or the server
// goes away. A session whose server went away is never handed out again; the next acquire
// opens a new client.

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Platform::Jack {

class JackSession {
public:
    class Part {
    public:
        virtual ~Part() = default;
        // The server's process thread: nothing here may allocate, lock or wait.
        virtual void Cycle(jack_nframes_t frames) noexcept = 0;
        // The server's notification thread (or a JACK thread of its own when it goes away).
        virtual void GraphChanged() {}
        virtual void ServerGone() {}
    };
    enum class Place { midi, audio };

    // The session named so, opened when none is; nullptr when no server runs (none is started).
    static std::shared_ptr<JackSession> Acquire(const std::string& name);
    ~JackSession();
    JackSession(const JackSession&) = delete;
    JackSession& operator=(const JackSession&) = delete;

    jack_client_t* Client() const noexcept { return client_; }
    // The client's name as the server gave it.
    const std::string& Name() const noexcept { return name_; }
    bool Gone() const noexcept { return gone_.load(std::memory_order_acquire); }

    // Puts a part in its place, or takes it out with nullptr; taking one out returns once no
    // cycle and no notification is inside it any more.
    void Attach(Place place, Part* part);

private:
    explicit JackSession(jack_client_t* client);
    static int Process(jack_nframes_t frames, void* self) noexcept;
    static void PortRegistered(jack_port_id_t, int, void* self);
    static void ClientRegistered(const char*, int, void* self);
    static void PortConnected(jack_port_id_t, jack_port_id_t, int, void* self);
    static void Shutdown(void* self);
    void Notify(bool gone);

    jack_client_t* client_;
    std::string name_;
    std::atomic<bool> gone_{false};
    std::array<std::atomic<Part*>, 2> cycleParts_{};
    // Cycles inside a part; a part taken out waits for none.
    std::atomic<int> cycling_{0};
    // Guards the notification side's parts.
    std::mutex notifyMutex_;
    std::array<Part*, 2> notifyParts_{};
};

} // namespace Platform::Jack
