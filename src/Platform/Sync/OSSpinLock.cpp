/*
 * Implements a spin lock on an atomic integer, 0 when free and 1 when held, with acquire on
 * locking and release on unlocking.
 */
#include "Platform/Sync/OSSpinLock.h"

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TONEWELL_CPU_RELAX() _mm_pause()
#else
#define TONEWELL_CPU_RELAX() ((void)0)
#endif

namespace Platform {

bool OSSpinLockTry(OSSpinLock* lock) noexcept
{
    int32_t expected = 0;
    return lock->compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}

void OSSpinLockLock(OSSpinLock* lock) noexcept
{
    for (int spins = 0;; ++spins) {
        // The plain read comes first so that waiters do not keep writing to the contended cache
        // line.
        if (lock->load(std::memory_order_relaxed) == 0 && OSSpinLockTry(lock))
            return;
        // After 64 failed rounds the waiter yields, giving a descheduled holder a chance to run.
        if (spins < 64)
            TONEWELL_CPU_RELAX();
        else
            std::this_thread::yield();
    }
}

void OSSpinLockUnlock(OSSpinLock* lock) noexcept { lock->store(0, std::memory_order_release); }

bool OSAtomicCompareAndSwap32Barrier(int32_t oldValue, int32_t newValue, std::atomic<int32_t>* value) noexcept
{
    return value->compare_exchange_strong(oldValue, newValue, std::memory_order_seq_cst, std::memory_order_seq_cst);
}

} // namespace Platform
