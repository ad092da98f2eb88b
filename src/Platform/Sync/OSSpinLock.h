#pragma once
// Spin lock and compare-and-swap in the shape the real-time code expects: a 32-bit word,
// 0 = free. The render thread only ever tries the lock; the main thread may spin.

#include <atomic>
#include <cstdint>

namespace Platform {

using OSSpinLock = std::atomic<int32_t>;
static_assert(sizeof(OSSpinLock) == 4 && std::atomic<int32_t>::is_always_lock_free);

inline constexpr int32_t OS_SPINLOCK_INIT = 0;

// Spins (yielding the core after a while) until the lock is taken.
void OSSpinLockLock(OSSpinLock* lock) noexcept;
// Takes the lock if it is free; never waits.
bool OSSpinLockTry(OSSpinLock* lock) noexcept;
void OSSpinLockUnlock(OSSpinLock* lock) noexcept;

// Replaces *value by newValue when it equals oldValue, with a full barrier either way.
bool OSAtomicCompareAndSwap32Barrier(int32_t oldValue, int32_t newValue, std::atomic<int32_t>* value) noexcept;

// RAII holder for the main thread's side of the lock.
class SpinLockGuard {
public:
    explicit SpinLockGuard(OSSpinLock& lock) noexcept : lock_(lock) { OSSpinLockLock(&lock_); }
    ~SpinLockGuard() { OSSpinLockUnlock(&lock_); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;

private:
    OSSpinLock& lock_;
};

// RAII holder for the render side: takes the lock if it is free (or, when asked to wait,
// once it is), never spins otherwise, and releases it only if it took it.
class SpinTryLock {
public:
    SpinTryLock(OSSpinLock& lock, bool wait) noexcept : lock_(lock)
    {
        if (wait)
            OSSpinLockLock(&lock_);
        owns_ = wait || OSSpinLockTry(&lock_);
    }
    ~SpinTryLock()
    {
        if (owns_)
            OSSpinLockUnlock(&lock_);
    }
    SpinTryLock(const SpinTryLock&) = delete;
    SpinTryLock& operator=(const SpinTryLock&) = delete;
    bool Owns() const noexcept { return owns_; }

private:
    OSSpinLock& lock_;
    bool owns_ = false;
};

} // namespace Platform
