/*
 * Exercises repeating and one-shot timers, delayed calls and timer variables, first against a real
 * message loop and at the end against a virtual clock. Callbacks add to local counters, and the
 * test runs the loop or advances the clock before it reads them. Real-time tests allow slack or
 * wait for a condition, while the virtual clock gives exact counts.
 */
#include "MTK/Nxux/NXDelayedCalls.h"
#include "MTK/Nxux/NXTimer.h"
#include "Platform/RunLoop/VirtualClock.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;

class NXTimerTest : public testing::Test {
protected:
    TestSupport::MessageLoop loop;
};

TEST_F(NXTimerTest, ATenthOfASecondTimerFiresAboutTenTimesASecond)
{
    int ticks = 0;
    auto timer = NXTimer::createOnTarget([&] { ++ticks; }, 0.1);
    const auto start = std::chrono::steady_clock::now();
    timer->run();
    loop.RunFor(1000ms);
    timer->stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // About ten a second over the time the loop really ran (a loaded machine runs it longer).
    EXPECT_NEAR(ticks, seconds * 10.0, 2.0) << seconds;
    // The loop is asked for a full second, so about ten ticks are due; this floor leaves two of
    // slack however the measured time turns out.
    EXPECT_GE(ticks, 8);
    const int stopped = ticks;
    loop.RunFor(250ms);
    EXPECT_EQ(ticks, stopped);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(NXTimerTest, RunOnceFiresOnceAndMayRestartItself)
{
    int calls = 0;
    // Declared before it is assigned because the callback captures it by reference and uses it
    // when the timer fires, by which time it is set.
    std::unique_ptr<NXTimer> timer;
    timer = NXTimer::runOnceOnTarget(
        [&] {
            ++calls;
            EXPECT_FALSE(timer->isRunning()); // idle again before the call
            if (calls < 3)
                timer->runOnce();
        },
        0.02);
    EXPECT_TRUE(timer->isRunning());
    EXPECT_TRUE(timer->isOnce());
    ASSERT_TRUE(loop.RunUntil([&] { return calls == 3; }, 2s));
    // Five more intervals pass here, enough for a fourth call to show if the third had started the
    // timer again.
    loop.RunFor(100ms);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(timer->isRunning());
}

TEST_F(NXTimerTest, RunWhileRunningChangesNothingAndStopRunRestarts)
{
    int ticks = 0;
    NXTimer timer([&] { ++ticks; }, 0.05);
    timer.runOnce();
    timer.run(); // already running (once): stays a one-shot
    EXPECT_TRUE(timer.isOnce());
    // Replaces both the interval and the one-shot mode of a running timer, where the plain run()
    // above was ignored.
    timer.stopRunWithInterval(0.02); // now repeating every 20 ms
    EXPECT_FALSE(timer.isOnce());
    EXPECT_TRUE(loop.RunUntil([&] { return ticks >= 3; }, 2s));
    timer.dismiss();
    EXPECT_FALSE(timer.isRunning());
    // A dismissed timer has nothing to call, and callTarget reports that by returning false.
    EXPECT_FALSE(timer.callTarget());
}

TEST_F(NXTimerTest, ATimerMayBeDestroyedFromItsOwnCall)
{
    int calls = 0;
    std::unique_ptr<NXTimer> timer = NXTimer::createOnTarget(
        [&] {
            ++calls;
            // This destroys the timer in the middle of its own call, so the code that made the
            // call must not use the timer's members after the callback returns.
            timer.reset();
        },
        0.01);
    timer->run();
    ASSERT_TRUE(loop.RunUntil([&] { return timer == nullptr; }, 2s));
    loop.RunFor(50ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(NXTimerTest, DelayedCallsRunOnTheMainThreadAndDieWithTheirOwner)
{
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    int calls = 0;
    NXDelayedCalls delayed;
    std::thread worker([&] {
        delayed.performAfterDelay(0.02, [&] {
            ranOn = std::this_thread::get_id();
            ++calls;
        });
    });
    // Joining first means that the worker has finished with the shared object before this thread
    // schedules on it. The counter needs no lock, since both callbacks run on the main thread.
    worker.join();
    delayed.performSmallDelay([&] { ++calls; });
    ASSERT_TRUE(loop.RunUntil([&] { return calls == 2; }, 2s));
    EXPECT_EQ(ranOn, mainThread);

    int late = 0;
    {
        // Leaves scope with its call still pending, which must drop the call just as cancelAll
        // does below.
        NXDelayedCalls gone;
        gone.performAfterDelay(0.01, [&] { ++late; });
    }
    NXDelayedCalls cancelled;
    cancelled.performAfterDelay(0.01, [&] { ++late; });
    cancelled.cancelAll();
    loop.RunFor(100ms);
    EXPECT_EQ(late, 0);
}

// A loop that ends before a call's time must not keep the call, and what it holds, alive.
TEST_F(NXTimerTest, APendingCallIsFreedWithItsOwnerAndWhenCancelled)
{
    // The shared pointer serves as a probe: each pending callback holds one reference, so the weak
    // pointer's count shows how many callbacks still exist. The 60 second delays keep them from
    // running during the test.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    {
        NXDelayedCalls owner;
        owner.performAfterDelay(60.0, [held] { ++*held; });
        NXDelayedCalls cancelled;
        cancelled.performAfterDelay(60.0, [held] { ++*held; });
        cancelled.cancelAll();
        held.reset();
        EXPECT_EQ(watch.use_count(), 1); // only the owner's call is left
    }
    EXPECT_TRUE(watch.expired());

    // A call may cancel its own owner's calls, itself included, while it runs.
    NXDelayedCalls owner;
    int calls = 0;
    // The zero delay comes due first and its cancelAll also removes the 0.05 second call scheduled
    // below, so the count stays at 1.
    owner.performAfterDelay(0.0, [&] {
        ++calls;
        owner.cancelAll();
    });
    owner.performAfterDelay(0.05, [&] { ++calls; });
    loop.RunFor(150ms);
    EXPECT_EQ(calls, 1);
}

TEST_F(NXTimerTest, TimerVariablesToggleOnAndOff)
{
    int ticks = 0;
    NXTimers::TimerVariable timer;
    NXTimers::toggle(true, timer, 0.01, [&] { ++ticks; });
    NXTimer* first = timer.get();
    // The step of 100 makes a replaced callback visible: one run of it would push the count past
    // the limit checked below.
    NXTimers::timerOn(timer, 0.01, [&] { ticks += 100; }); // already on: kept
    EXPECT_EQ(timer.get(), first);
    ASSERT_TRUE(loop.RunUntil([&] { return ticks >= 2; }, 2s));
    EXPECT_LT(ticks, 100);
    NXTimers::toggle(false, timer, 0, nullptr);
    EXPECT_EQ(timer, nullptr);
    NXTimers::unscheduleTimer(timer); // empty: nothing to do

    bool once = false;
    auto single = NXTimers::scheduleTimerOnceDelay(0.01, [&] { once = true; });
    EXPECT_TRUE(loop.RunUntil([&] { return once; }, 2s));
}

TEST(NXTimerVirtualClock, ATenthOfASecondTimerFiresTenTimesPerSecondAndCancelledCallsNeverRun)
{
    // Time moves only through advance, so no tolerance is needed: at 0.1 second steps one second
    // gives exactly ten ticks.
    Platform::VirtualClock clock;
    int ticks = 0;
    auto timer = NXTimer::createOnTarget([&] { ++ticks; }, 0.1);
    timer->run();
    clock.advance(1.0);
    EXPECT_EQ(ticks, 10);
    clock.advance(1.0);
    EXPECT_EQ(ticks, 20);

    int late = 0, kept = 0;
    NXDelayedCalls delayed;
    delayed.performAfterDelay(0.5, [&] { ++late; });
    delayed.cancelAll();
    // Cancelling affects only the calls pending at that moment; the same object accepts new ones
    // afterwards and runs them.
    delayed.performAfterDelay(0.5, [&] { ++kept; });
    {
        NXDelayedCalls gone;
        gone.performAfterDelay(0.1, [&] { ++late; });
    }
    clock.advance(1.0);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(kept, 1);
}
