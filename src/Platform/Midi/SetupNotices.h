#pragma once
// Setup notices (a client or port started or gone) that a backend's own thread receives,
// handed to the listener's OnSetupChanged on the main run loop. However many arrive, at most
// one call waits on the main thread: a notice that finds one waiting adds nothing, and the
// call rescans the whole setup, which covers every notice before it. So a storm of
// announcements costs the main thread one rescan at a time, never a queue that grows.

#include "Platform/Midi/MidiServices.h"

#include <memory>

namespace Platform::Midi {

class SetupNotices {
public:
    explicit SetupNotices(MidiServicesListener* listener);
    ~SetupNotices();
    SetupNotices(const SetupNotices&) = delete;
    SetupNotices& operator=(const SetupNotices&) = delete;

    // Any thread.
    void Notice();
    // Any thread: no call reaches the listener once this returns.
    void Stop();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace Platform::Midi
