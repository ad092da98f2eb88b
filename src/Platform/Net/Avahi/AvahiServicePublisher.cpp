// The avahi module: the system's service publisher, and the one symbol the module exports.
#include "Platform/Net/AvahiModule.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

namespace Platform {

namespace {

// Publishing through the avahi daemon, on avahi's own thread; every call into avahi holds
// that thread's lock.
class AvahiServicePublisher final : public ServicePublisher {
public:
    explicit AvahiServicePublisher(Log log) : log_(std::move(log)) {}

    // The thread stops first, so no callback can run while the members go. The client is freed
    // before the poll object it was created on, and name_ last, since the callbacks use it.
    ~AvahiServicePublisher() override
    {
        if (poll_ != nullptr)
            avahi_threaded_poll_stop(poll_);
        if (client_ != nullptr)
            avahi_client_free(client_); // frees its entry groups too
        if (poll_ != nullptr)
            avahi_threaded_poll_free(poll_);
        avahi_free(name_);
    }

protected:
    // Stores what to announce and tries at once. If the client is not running yet, addService()
    // does nothing and onClient() repeats the attempt with the stored values when the daemon is
    // ready.
    void announce(const std::string& type, int port, const std::string& name) override
    {
        if (!connect())
            return;
        avahi_threaded_poll_lock(poll_);
        type_ = type;
        port_ = port;
        setName(name);
        addService();
        avahi_threaded_poll_unlock(poll_);
    }

    // Clearing type_ is what keeps the service withdrawn: when the client next enters the running
    // state, addService() finds it empty and returns. The emptied group is kept for the next
    // announcement.
    void withdrawAnnouncement() override
    {
        if (client_ == nullptr)
            return;
        avahi_threaded_poll_lock(poll_);
        type_.clear();
        if (group_ != nullptr)
            avahi_entry_group_reset(group_);
        avahi_threaded_poll_unlock(poll_);
    }

private:
    // True when a daemon answers; the first failure is logged, later ones are not.
    bool connect()
    {
        if (client_ != nullptr)
            return true;
        // A daemon missing at the first attempt is not looked for again by this publisher.
        if (failed_)
            return false;
        poll_ = avahi_threaded_poll_new();
        int error = 0;
        // No lock is needed here because avahi's thread starts only after the client exists; the
        // first onClient() call runs on the caller's thread.
        if (poll_ != nullptr)
            client_ = avahi_client_new(avahi_threaded_poll_get(poll_), AvahiClientFlags(0),
                                       &AvahiServicePublisher::onClient, this, &error);
        if (client_ == nullptr || avahi_threaded_poll_start(poll_) < 0) {
            failed_ = true;
            log_(std::string("services are not announced on the network: ") + avahi_strerror(error));
            return false;
        }
        return true;
    }

    void setName(const std::string& name)
    {
        avahi_free(name_);
        name_ = avahi_strdup(name.c_str());
    }

    // Avahi's thread or under its lock.
    void addService()
    {
        if (type_.empty() || client_ == nullptr || avahi_client_get_state(client_) != AVAHI_CLIENT_S_RUNNING)
            return;
        if (group_ == nullptr)
            group_ = avahi_entry_group_new(client_, &AvahiServicePublisher::onGroup, this);
        if (group_ == nullptr)
            return;
        // Empties the group, so announcing again replaces the earlier service instead of adding a
        // second one.
        avahi_entry_group_reset(group_);
        const int result =
            avahi_entry_group_add_service(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0), name_,
                                          type_.c_str(), nullptr, nullptr, static_cast<uint16_t>(port_), nullptr);
        // A clash known at once shows up here; one found on the network after the commit arrives
        // through onGroup(). Both lead to rename().
        if (result == AVAHI_ERR_COLLISION)
            return rename();
        if (result < 0 || avahi_entry_group_commit(group_) < 0)
            log_(std::string("the service could not be announced: ") + avahi_strerror(result));
    }

    // Another machine uses the name: "Tonewell #2", and so on.
    void rename()
    {
        // The new name is built from the old one, so that is freed only afterwards. Repeated
        // clashes count upwards, \"#2\" then \"#3\", as addService() comes back here until a name
        // is accepted.
        char* next = avahi_alternative_service_name(name_);
        avahi_free(name_);
        name_ = next;
        addService();
    }

    static void onClient(AvahiClient* client, AvahiClientState state, void* self)
    {
        auto& publisher = *static_cast<AvahiServicePublisher*>(self);
        if (publisher.client_ == nullptr)
            publisher.client_ = client; // the first call comes from inside avahi_client_new
        if (state == AVAHI_CLIENT_S_RUNNING)
            publisher.addService();
        // Here the host name clashes, not the service name. The service is taken down until avahi
        // settles on another host name and reports running again, which adds it back.
        if (state == AVAHI_CLIENT_S_COLLISION && publisher.group_ != nullptr)
            avahi_entry_group_reset(publisher.group_);
    }

    static void onGroup(AvahiEntryGroup*, AvahiEntryGroupState state, void* self)
    {
        if (state == AVAHI_ENTRY_GROUP_COLLISION)
            static_cast<AvahiServicePublisher*>(self)->rename();
    }

    Log log_;
    AvahiThreadedPoll* poll_ = nullptr;
    AvahiClient* client_ = nullptr;
    AvahiEntryGroup* group_ = nullptr;
    char* name_ = nullptr;
    // Empty means nothing is to be announced.
    std::string type_;
    int port_ = 0;
    bool failed_ = false;
};

std::unique_ptr<ServicePublisher> NewAvahiPublisher(LogLine log)
{
    return std::make_unique<AvahiServicePublisher>(std::move(log));
}

} // namespace

} // namespace Platform

// The name must equal kAvahiEntryPointsSymbol, because the module is searched for that string; C
// linkage keeps it unmangled and the visibility attribute keeps it exported.
extern "C" __attribute__((visibility("default"))) const Platform::AvahiEntryPoints* tonewell_avahi_entry_points()
{
    // Static, since the loader keeps the returned pointer for later calls.
    static const Platform::AvahiEntryPoints entries{&Platform::NewAvahiPublisher};
    return &entries;
}
