#pragma once
// The system's service publisher speaks to the avahi daemon through libavahi-client, which
// with D-Bus and systemd's library costs every start several milliseconds of mapping and
// relocating; it lives in a module of its own (Platform/Net/Avahi), opened when the first
// system publisher is made.

#include "Platform/Net/ServicePublisher.h"

#include <memory>

namespace Platform {

struct AvahiEntryPoints {
    // A publisher through the daemon; `log` is never empty.
    std::unique_ptr<ServicePublisher> (*newPublisher)(LogLine log);
};

// The symbol the module exports: a function taking nothing and returning its entry points.
inline constexpr const char* kAvahiEntryPointsSymbol = "tonewell_avahi_entry_points";

} // namespace Platform
