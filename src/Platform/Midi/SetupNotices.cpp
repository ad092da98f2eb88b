/*
 * Passes notices to the main run loop through state that each posted call co-owns, so a call still
 * queued after destruction finds a live mutex and a null listener.
 */
#include "Platform/Midi/SetupNotices.h"

#include "Platform/RunLoop/RunLoop.h"

#include <atomic>
#include <mutex>

namespace Platform::Midi {

struct SetupNotices::Shared {
    std::mutex mutex;
    MidiServicesListener* listener = nullptr;
    std::atomic<bool> waiting{false};
};

SetupNotices::SetupNotices(MidiServicesListener* listener) : shared_(std::make_shared<Shared>())
{
    shared_->listener = listener;
}

SetupNotices::~SetupNotices() { Stop(); }

void SetupNotices::Notice()
{
    // Of three notices before the loop runs, the first posts and the other two return here.
    if (shared_->waiting.exchange(true, std::memory_order_acq_rel))
        return;
    RunLoop::main().postFromAnyThread([shared = shared_] {
        // Cleared first: a notice during the rescan may show what the rescan missed.
        shared->waiting.store(false, std::memory_order_release);
        const std::lock_guard lock(shared->mutex);
        if (shared->listener)
            shared->listener->OnSetupChanged();
    });
}

// Waits for a running OnSetupChanged to end, so calling it from inside that callback would
// deadlock: the mutex is not recursive.
void SetupNotices::Stop()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->listener = nullptr;
}

} // namespace Platform::Midi
