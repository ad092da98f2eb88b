#pragma once
// Announcing a service of the program on the local network (the studio's transfer server,
// so phones find it), and withdrawing it. The system's publisher speaks to the avahi
// daemon; where none answers it says so once in the log and publishing does nothing, which
// is no error: the service still works for whoever types its address. Main thread.

#include "Platform/Net/LogLine.h"

#include <memory>
#include <string>

namespace Platform {

class ServicePublisher {
public:
    using Log = LogLine;
    // The name announced when the caller gives none.
    static constexpr const char* kDefaultName = "Tonewell";

    virtual ~ServicePublisher() = default;

    // Announces `type` ("_http._tcp": an underscore label, then "._tcp" or "._udp") on
    // `port` (1 to 65535) under `name`, replacing an earlier announcement. False, with
    // nothing announced, when the type or port is malformed.
    bool publish(const std::string& type, int port, const std::string& name);
    void withdraw() { withdrawAnnouncement(); }

    // The system's publisher, through the avahi module (the one built with the program
    // unless a test says otherwise); one that says once why it announces nothing when the
    // module does not load.
    static std::unique_ptr<ServicePublisher> MakeSystem(Log log = {}, const std::string& module = BuiltAvahiModule());
    static const char* BuiltAvahiModule();

protected:
    virtual void announce(const std::string& type, int port, const std::string& name) = 0;
    virtual void withdrawAnnouncement() = 0;
};

} // namespace Platform
