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

} // namespace Platform
