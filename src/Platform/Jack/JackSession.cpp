/*
 * Shares one JACK client among its users through a registry of weak pointers keyed by the
 * requested name. Acquire reuses a live session or opens and activates a new one, whose static
 * callbacks receive the session as a raw pointer. Process runs the attached parts without locking,
 * while Notify reaches them under notifyMutex_. Attach keeps both sets of parts in step.
 */
#include "Platform/Jack/JackSession.h"

#include <chrono>
#include <map>
#include <thread>

namespace Platform::Jack {

namespace {
// A machine without a server is the common case: libjack's own complaints stay off the console.
void Quiet(const char*) {}

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, std::weak_ptr<JackSession>>& Registry()
{
    static std::map<std::string, std::weak_ptr<JackSession>> sessions;
    return sessions;
}
} // namespace

std::shared_ptr<JackSession> JackSession::Acquire(const std::string& name)
{
    std::lock_guard lock(RegistryMutex());
    auto& slot = Registry()[name];
    // lock() yields nothing once the last user has let go. A session that is Gone is replaced in
    // the slot, while its remaining holders keep the old object alive.
    if (auto session = slot.lock(); session && !session->Gone())
        return session;
    jack_set_error_function(&Quiet);
    jack_set_info_function(&Quiet);
    jack_status_t status{};
    jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client)
        return nullptr;
    std::shared_ptr<JackSession> session(new JackSession(client));
    // Callbacks must be in place before jack_activate. The raw pointer stays valid because the
    // destructor deactivates and closes the client before the object goes.
    jack_set_process_callback(client, &JackSession::Process, session.get());
    jack_set_port_registration_callback(client, &JackSession::PortRegistered, session.get());
    jack_set_client_registration_callback(client, &JackSession::ClientRegistered, session.get());
    jack_set_port_connect_callback(client, &JackSession::PortConnected, session.get());
    jack_on_shutdown(client, &JackSession::Shutdown, session.get());
    if (jack_activate(client) != 0)
        return nullptr; // the destructor closes the client
    slot = session;
    return session;
}

JackSession::JackSession(jack_client_t* client) : client_(client), name_(jack_get_client_name(client)) {}

JackSession::~JackSession()
{
    jack_deactivate(client_); // returns once no callback runs
    jack_client_close(client_);
}

void JackSession::Attach(Place place, Part* part)
{
    const auto at = static_cast<std::size_t>(place);
    {
        // Notify holds this mutex while it calls the parts, so taking it waits out a running
        // notification. A part must therefore not call Attach from GraphChanged or ServerGone.
        std::lock_guard lock(notifyMutex_);
        notifyParts_[at] = part;
    }
    cycleParts_[at].store(part, std::memory_order_seq_cst);
    if (part)
        return;
    // A cycle that began before the store may still be inside the old part; one that begins
    // after it sees none. The server's thread never waits on anything of ours.
    while (cycling_.load(std::memory_order_seq_cst) != 0 && !Gone())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

int JackSession::Process(jack_nframes_t frames, void* self) noexcept
{
    auto* s = static_cast<JackSession*>(self);
    s->cycling_.fetch_add(1, std::memory_order_seq_cst);
    for (auto& slot : s->cycleParts_)
        if (Part* part = slot.load(std::memory_order_seq_cst))
            part->Cycle(frames);
    s->cycling_.fetch_sub(1, std::memory_order_seq_cst);
    return 0;
}

void JackSession::Notify(bool gone)
{
    std::lock_guard lock(notifyMutex_);
    for (Part* part : notifyParts_)
        if (part) {
            if (gone)
                part->ServerGone();
            else
                part->GraphChanged();
        }
}

void JackSession::PortRegistered(jack_port_id_t, int, void* self) { static_cast<JackSession*>(self)->Notify(false); }
void JackSession::ClientRegistered(const char*, int, void* self) { static_cast<JackSession*>(self)->Notify(false); }
void JackSession::PortConnected(jack_port_id_t, jack_port_id_t, int, void* self)
{
    static_cast<JackSession*>(self)->Notify(false);
}

void JackSession::Shutdown(void* self)
{
    auto* s = static_cast<JackSession*>(self);
    // Set before the parts are told, so an Acquire made after this point passes the session over.
    s->gone_.store(true, std::memory_order_release);
    s->Notify(true);
}

} // namespace Platform::Jack
