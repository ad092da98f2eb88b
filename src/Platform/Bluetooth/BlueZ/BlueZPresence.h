#pragma once
// Whether the system's Bluetooth daemon is on the bus: asked once, with a deadline, so a
// program can choose its radio at start without hanging on a bus that does not answer.

#include <chrono>
#include <string>

namespace Platform::Bluetooth::BlueZ {

struct Presence {
    bool present = false;
    // Why not, in a few words, when not.
    std::string reason;
};

// The bus as BlueZOptions names it (empty for the system bus). No answer before the
// deadline counts as absent.
Presence AskForDaemon(const std::string& busAddress, std::chrono::milliseconds deadline);

} // namespace Platform::Bluetooth::BlueZ
