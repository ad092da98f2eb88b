/*
 * Posts a call to the main loop and blocks the calling thread until it has run or been cancelled.
 * The waiting caller, the posted closure and release() meet in a shared Pending record, whose
 * mutex decides whether the call starts before it is cancelled. The closure shares ownership of
 * the record, so it stays valid after the caller has left.
 */
#include "Platform/Bluetooth/MainThreadHandOff.h"

#include <algorithm>
#include <chrono>

namespace Platform::Bluetooth {

namespace {
// How often a waiting caller looks whether the main loop still exists.
constexpr auto kLoopCheckInterval = std::chrono::milliseconds(20);
} // namespace

// Held weakly, so that run can notice when the loop is gone.
MainThreadHandOff::MainThreadHandOff() : loop_(RunLoop::main().weak_from_this()) {}

void MainThreadHandOff::run(std::function<void()> call)
{
    auto loop = loop_.lock();
    if (!loop)
        return;
    if (loop->isMainThread()) {
        {
            std::lock_guard lock(mutex_);
            if (released_)
                return;
        }
        call();
        return;
    }
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock that also adds the record: release() either finds the record or
        // the call is refused here, so no waiter is missed.
        if (released_)
            return;
        pending_.push_back(pending);
    }
    loop->postFromAnyThread([pending, call = std::move(call)] {
        {
            std::lock_guard lock(pending->mutex);
            if (pending->cancelled)
                return;
            pending->running = true;
        }
        // Runs without a lock held, so the call may itself use this object.
        call();
        {
            std::lock_guard lock(pending->mutex);
            pending->done = true;
        }
        pending->finished.notify_all();
    });
    // Keeping this reference while waiting would stop loop_ from ever expiring.
    loop.reset();
    {
        std::unique_lock lock(pending->mutex);
        // A call already running finishes even when released: it may use what the caller holds.
        while (!pending->done && (pending->running || !pending->cancelled)) {
            pending->finished.wait_for(lock, kLoopCheckInterval);
            if (!pending->running && loop_.expired())
                pending->cancelled = true;
        }
    }
    std::lock_guard lock(mutex_);
    pending_.erase(std::remove(pending_.begin(), pending_.end(), pending), pending_.end());
}

void MainThreadHandOff::release()
{
    std::vector<std::shared_ptr<Pending>> waiting;
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        // Copied so that mutex_ is not held while the records are locked.
        waiting = pending_;
    }
    for (const auto& pending : waiting) {
        {
            std::lock_guard lock(pending->mutex);
            pending->cancelled = true;
        }
        pending->finished.notify_all();
    }
}

} // namespace Platform::Bluetooth
