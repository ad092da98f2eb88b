/*
 * Checks the order and timing of delayed calls, timers and cross-thread posts on a virtual clock.
 * Creating the clock puts its own loop in place of the main loop, and time moves only when a test
 * advances it, so due times can be compared exactly. Each advance runs what falls due on the way,
 * including calls scheduled by other calls.
 */
#include "Platform/RunLoop/RunLoop.h"
#include "Platform/RunLoop/Timer.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Platform::RunLoop;
using Platform::Timer;
using Platform::VirtualClock;

TEST(RunLoop, AOneShotFiresOnceExactlyAtItsTime)
{
    VirtualClock clock;
    int fired = 0;
    Timer timer;
    timer.start(2.0, false, [&] { ++fired; });
    clock.advanceTo(1.999);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.isRunning());
    clock.advanceTo(2.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isRunning());
    clock.advance(10.0);
    EXPECT_EQ(fired, 1);
}

// One advance of 2.0 gives eight fires at 0.25, 0.5 and so on up to 2.0. The last is due exactly
// at the end and still counts, and each callback sees its own due time as now.
TEST(RunLoop, ARepeatFiresOnItsGridEachAtItsOwnTime)
{
    VirtualClock clock;
    std::vector<double> times;
    Timer timer;
    timer.start(0.25, true, [&] { times.push_back(clock.now()); });
    clock.advance(2.0); // one advance covering every fire
    ASSERT_EQ(times.size(), 8u);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i], 0.25 * static_cast<double>(i + 1));
    timer.stop();
    clock.advance(1.0);
    EXPECT_EQ(times.size(), 8u);
}

// The calls a, b and x share time 1.0. While b runs it adds c for that same time, which goes
// behind x, and d for 1.5, which gives "abxcd".
TEST(RunLoop, EqualTimesRunFirstInFirstOutAndCallsMayScheduleWithinTheSameAdvance)
{
    VirtualClock clock;
    auto& loop = RunLoop::main();
    ASSERT_EQ(&loop, &clock.loop());
    std::string order;
    loop.performAfter(1.0, [&] { order += 'a'; });
    loop.performAfter(1.0, [&] {
        order += 'b';
        loop.performAfter(0.5, [&] { order += 'd'; }); // due at 1.5, inside this advance
        loop.performAfter(0.0, [&] { order += 'c'; }); // due now, after the others due now
    });
    loop.performAfter(1.0, [&] { order += 'x'; });
    clock.advance(2.0);
    EXPECT_EQ(order, "abxcd");
}

// Cancelling with a tag drops one group of an owner's calls, and cancelling without one drops them
// all. The second cancel comes at 0.5, before anything is due, so only the call with tag 2 runs.
TEST(RunLoop, CancelPerformsDropsOnlyThatOwnersTag)
{
    VirtualClock clock;
    auto& loop = clock.loop();
    int owner = 0, other = 0;
    std::string ran;
    loop.performAfter(1.0, &owner, 1, [&] { ran += "owner1 "; });
    loop.performAfter(1.0, &owner, 2, [&] { ran += "owner2 "; });
    loop.performAfter(1.0, &other, 1, [&] { ran += "other1 "; });
    loop.cancelPerforms(&owner, 1);
    clock.advance(0.5);
    loop.cancelPerforms(&other);
    clock.advance(1.0);
    EXPECT_EQ(ran, "owner2 ");
}

// The timer has to survive being destroyed or restarted while its own callback is running.
TEST(RunLoop, ARepeatMayStopOrDestroyItselfFromItsOwnCall)
{
    VirtualClock clock;
    int calls = 0;
    auto timer = std::make_unique<Timer>();
    timer->start(0.1, true, [&] {
        if (++calls == 3)
            timer.reset();
    });
    clock.advance(1.0);
    EXPECT_EQ(calls, 3);

    Timer restarted;
    int restarts = 0;
    // The first call raises the count to 1 and starts a replacement, whose callback only adds one
    // more, so the count ends at 2.
    restarted.start(0.1, false, [&] {
        if (++restarts < 4)
            restarted.start(0.1, false, [&] { ++restarts; });
    });
    clock.advance(1.0);
    EXPECT_EQ(restarts, 2);
}

// Posts from the worker run before the entry due now on the main thread, although both are waiting
// when the loop runs.
TEST(RunLoop, PostsFromOtherThreadsRunOnTheMainThreadInOrderBeforeDueEntries)
{
    VirtualClock clock;
    auto& loop = clock.loop();
    std::vector<int> received;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        EXPECT_FALSE(loop.isMainThread());
        for (int i = 0; i < 100; ++i)
            loop.postFromAnyThread([&, i] {
                received.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        loop.performAfter(0.5, [&] { received.push_back(-1); }); // off the main thread: handed over
    });
    worker.join();
    loop.performAfter(0.0, [&] { received.push_back(1000); });
    EXPECT_TRUE(received.empty());
    clock.runPending();
    ASSERT_EQ(received.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(received[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(received.back(), 1000);
    for (const auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Time has stood still at 0 so far, so the delayed call handed over by the worker falls due at
    // 0.5.
    clock.advance(0.5);
    EXPECT_EQ(received.back(), -1);
}

// The timer is declared outside the block so that it outlives the clock. Stopping it afterwards
// must do nothing, and no installed loop may remain.
TEST(RunLoop, ATimerOutlivingItsClockStopsQuietlyAndTheRealLoopReturns)
{
    Timer timer;
    {
        VirtualClock clock;
        timer.start(1.0, true, [] {});
        EXPECT_TRUE(timer.isRunning());
    }
    EXPECT_FALSE(timer.isRunning());
    timer.stop();
    EXPECT_EQ(RunLoop::installed(), nullptr);
}
