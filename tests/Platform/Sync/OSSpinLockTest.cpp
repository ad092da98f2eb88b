/*
 * Checks a spin lock held in an atomic integer, where 1 means taken and 0 free, together with its
 * scope guard and a compare-and-swap function.
 */
#include "Platform/Sync/OSSpinLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Platform;

TEST(OSSpinLock, TryFailsWhileHeldAndSucceedsAfterUnlock)
{
    OSSpinLock lock{OS_SPINLOCK_INIT};
    EXPECT_TRUE(OSSpinLockTry(&lock));
    EXPECT_EQ(lock.load(), 1);
    EXPECT_FALSE(OSSpinLockTry(&lock));
    OSSpinLockUnlock(&lock);
    EXPECT_EQ(lock.load(), 0);
    EXPECT_TRUE(OSSpinLockTry(&lock));
}

// The counter is not atomic, so unguarded increments could be lost. Four threads of 20 000 rounds
// must give exactly 80 000.
TEST(OSSpinLock, SerialisesFourThreads)
{
    OSSpinLock lock{OS_SPINLOCK_INIT};
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                SpinLockGuard guard(lock);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
}

// The expected value comes first and the new one second: 4 does not match 5 and changes nothing,
// while 5 matches and stores 9.
TEST(OSAtomicCompareAndSwap32Barrier, SwapsOnlyOnMatch)
{
    std::atomic<int32_t> v{5};
    EXPECT_FALSE(OSAtomicCompareAndSwap32Barrier(4, 9, &v));
    EXPECT_EQ(v.load(), 5);
    EXPECT_TRUE(OSAtomicCompareAndSwap32Barrier(5, 9, &v));
    EXPECT_EQ(v.load(), 9);
}
