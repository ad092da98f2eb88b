/*
 * Checks how posted notifications reach observers: immediately on the posting thread, or through
 * the message loop when posted for the main thread from elsewhere. Registration lasts as long as
 * the handle that AddObserver returns, so the tests keep those handles in locals even where they
 * never use them again. Tests that post from a worker create the message loop before the center,
 * so the loop outlives it.
 */
#include "Platform/Notifications/NotificationCenter.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Platform::Notification;
using Platform::NotificationCenter;
using Platform::NotificationObserver;

// An observer with an empty name receives every post and takes its turn in registration order
// among the named ones. "Other" therefore reaches only that observer, and the cast to string in
// the last one never meets a post without a string.
TEST(NotificationCenter, DeliversByNameInOrderOfRegistration)
{
    NotificationCenter center;
    std::vector<std::string> seen;
    auto a = center.AddObserver("Connected", [&](const Notification& n) { seen.push_back("a:" + n.name); });
    auto all = center.AddObserver("", [&](const Notification& n) { seen.push_back("all:" + n.name); });
    auto b = center.AddObserver(
        "Connected", [&](const Notification& n) { seen.push_back("b:" + std::any_cast<std::string>(n.userInfo)); });
    center.Post("Connected", nullptr, std::string("info"));
    center.Post("Other");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:Connected", "all:Connected", "b:info", "all:Other"}));
}

TEST(NotificationCenter, ObserversEndWithTheirHandleAndMayLeaveDuringDelivery)
{
    NotificationCenter center;
    int first = 0, second = 0;
    // Declared before the first observer so that its callback can capture it, but assigned after
    // it, which puts it later in the delivery order.
    NotificationObserver secondObserver;
    auto firstObserver = center.AddObserver("n", [&](const Notification&) {
        ++first;
        secondObserver.Remove(); // removed before its turn in this very delivery
    });
    secondObserver = center.AddObserver("n", [&](const Notification&) { ++second; });
    center.Post("n");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    {
        auto scoped = center.AddObserver("n", [&](const Notification&) { ++second; });
    }
    // The first callback calls Remove on the same handle a second time here, so removing twice
    // must do no harm.
    center.Post("n");
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

// The worker is joined before the count is read, so a count of 0 shows that the post was queued
// and not delivered.
TEST(NotificationCenter, PostOnMainThreadDeliversOnTheMessageThread)
{
    TestSupport::MessageLoop loop;
    NotificationCenter center;
    std::thread::id deliveredOn;
    int count = 0;
    auto observer = center.AddObserver("tick", [&](const Notification&) {
        deliveredOn = std::this_thread::get_id();
        ++count;
    });
    std::thread worker([&] { center.PostOnMainThread("tick"); });
    worker.join();
    EXPECT_EQ(count, 0); // not delivered on the worker
    ASSERT_TRUE(loop.RunUntil([&] { return count == 1; }, std::chrono::seconds(2)));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());

    center.PostOnMainThread("tick"); // already on the message thread: at once
    EXPECT_EQ(count, 2);
}

// The center dies while its post is still in the loop's queue. The counter lives outside the block
// so that a late delivery could be seen.
TEST(NotificationCenter, APostQueuedForACenterThatIsGoneIsDropped)
{
    TestSupport::MessageLoop loop;
    int count = 0;
    {
        NotificationCenter center;
        auto observer = center.AddObserver("", [&](const Notification&) { ++count; });
        std::thread worker([&] { center.PostOnMainThread("late"); });
        worker.join();
    }
    loop.RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(count, 0);
}
