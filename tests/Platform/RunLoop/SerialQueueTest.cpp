/*
 * Checks that a queue runs its jobs one after another on a thread of its own and hands completions
 * back to the main loop. Waiting for the queue to be idle covers the jobs only; completions need
 * the loop to run as well. The results are plain variables, read only once the queue is idle or
 * destroyed.
 */
#include "Platform/RunLoop/SerialQueue.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(SerialQueue, JobsRunInOrderOffTheMainThreadAndCompletionsComeBackToIt)
{
    Platform::VirtualClock clock;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> done;      // written by the worker only
    std::vector<int> completed; // written on the main thread only
    bool workerWasMain = false;
    {
        Platform::SerialQueue queue;
        for (int i = 0; i < 20; ++i)
            queue.async(
                [&, i] {
                    workerWasMain |= std::this_thread::get_id() == mainThread;
                    done.push_back(i);
                },
                [&, i] { completed.push_back(i); });
        queue.waitUntilIdle();
        EXPECT_TRUE(completed.empty()); // not before the main loop runs
        clock.runPending();
    }
    EXPECT_FALSE(workerWasMain);
    ASSERT_EQ(done.size(), 20u);
    ASSERT_EQ(completed.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(completed[static_cast<std::size_t>(i)], i);
    }
}

// The destructor must block until all 50 jobs have run, or the jobs would write to a counter whose
// test has ended.
TEST(SerialQueue, DestroyingTheQueueFinishesWhatWasQueued)
{
    int ran = 0;
    {
        Platform::SerialQueue queue;
        for (int i = 0; i < 50; ++i)
            queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}
