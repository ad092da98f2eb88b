/*
 * Checks a fixed-size mailbox that passes values from one thread to another: it refuses when full,
 * keeps the order, and does not allocate on push. The second test drives its reader with a
 * repeating timer on a virtual clock, so nothing is read unless the main thread advances that
 * clock.
 */
#include "Platform/RunLoop/RealtimeMailbox.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// With room for four, 0 to 3 go in and 99 is refused without a trace. Reading 0 frees one place
// for 4, and the drain then returns 1 to 4 along with their number.
TEST(RealtimeMailbox, AFullMailboxRefusesAndAcceptsAgainOnceRead)
{
    Platform::RealtimeMailbox<int, 4> mailbox;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(mailbox.push(i));
    EXPECT_FALSE(mailbox.push(99));
    int value = -1;
    ASSERT_TRUE(mailbox.pop(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(mailbox.push(4));
    std::vector<int> rest;
    EXPECT_EQ(mailbox.drain([&](int v) { rest.push_back(v); }), 4u);
    EXPECT_EQ(rest, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(mailbox.pop(value));
}

TEST(RealtimeMailbox, ValuesFromAnotherThreadArriveInOrderAndThePushesDoNotAllocate)
{
    Platform::VirtualClock clock;
    Platform::RealtimeMailbox<int, 64> mailbox;
    std::vector<int> received;
    Platform::Timer reader;
    reader.start(0.01, true, [&] { mailbox.drain([&](int v) { received.push_back(v); }); });

    constexpr int kValues = 1000;
    std::atomic<std::size_t> producerAllocations{1};
    std::atomic<int> refused{0};
    std::thread producer([&] {
        TestSupport::AllocationCounter count;
        for (int i = 0; i < kValues; ++i) {
            // A refused value is tried again unchanged, so none is lost or overtaken even though
            // 1000 values pass through 64 places.
            while (!mailbox.push(i)) {
                refused.fetch_add(1, std::memory_order_relaxed);
                std::this_thread::yield();
            }
        }
        producerAllocations = count.Allocations();
    });
    // Each step fires the reader once, which makes room for the waiting producer. Joining before
    // this loop could hang, because the producer cannot finish while the mailbox is full.
    while (received.size() < static_cast<std::size_t>(kValues))
        clock.advance(0.01);
    producer.join();

    EXPECT_EQ(producerAllocations.load(), 0u);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kValues));
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
}
