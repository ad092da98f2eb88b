/*
 * Checks that wakes from a worker thread or a signal handler lead to a call on the main thread,
 * made when its message loop next runs. Wakes that pile up before then are merged into one call.
 * The single test records the thread of each call, so the length of that list is also the number
 * of calls.
 */
#include "Platform/RunLoop/MainThreadWake.h"
#include "Support/AllocationCounter.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Platform::MainThreadWake;

namespace {

// A signal handler takes no context argument, so the object to wake has to be reachable through a
// global.
const MainThreadWake* gSignalTarget = nullptr;
extern "C" void WakeFromSignal(int) { gSignalTarget->wake(); }

} // namespace

TEST(MainThreadWake, WakesFromAThreadOrASignalRunOnTheMainThreadOnceForEachBatch)
{
    TestSupport::MessageLoop loop;
    std::vector<std::thread::id> ranOn;
    MainThreadWake wake([&] { ranOn.push_back(std::this_thread::get_id()); });
    loop.RunFor(20ms);
    EXPECT_TRUE(ranOn.empty()) << "nothing woke it";

    // Many wakes before the main thread looks are one call; none allocates.
    std::size_t allocations = 1;
    // The count starts at 1, so the later check for 0 also fails if the worker never stored its
    // result.
    std::thread worker([&] {
        TestSupport::AllocationCounter count;
        for (int i = 0; i < 1000; ++i)
            wake.wake();
        allocations = count.Allocations();
    });
    worker.join();
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(loop.RunUntil([&] { return !ranOn.empty(); }, 5s));
    // Runs on after the first call so that a second one for the same batch would show.
    loop.RunFor(20ms);
    ASSERT_EQ(ranOn.size(), 1u);

    // A signal handler may wake it.
    gSignalTarget = &wake;
    struct sigaction action {
    }, old{};
    action.sa_handler = WakeFromSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &old);
    raise(SIGUSR1);
    // Restores the earlier action at once, so later signals do not reach the handler.
    sigaction(SIGUSR1, &old, nullptr);
    EXPECT_TRUE(loop.RunUntil([&] { return ranOn.size() == 2; }, 5s));
    for (const auto id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}
