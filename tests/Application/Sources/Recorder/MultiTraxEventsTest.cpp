// The studio's reports reach a screen on the main run loop, in the order a bounce thread
// posted them, after that thread has moved on; reports for a listener or delegate that is
// gone are dropped.

#include "Application/Sources/Recorder/MultiTraxEvents.h"
#include "Application/Sources/Recorder/RecorderTraxEventsDelegate.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Heard final : RecorderTraxEventsDelegate {
    void multiTraxHadStop() override { record("stop"); }
    void multiTraxBounceDone() override { record("done"); }
    void multiTraxBounceError() override { record("error"); }
    void multiTraxBounceProgress(float percent) override { record("progress " + std::to_string(percent)); }
    void record(std::string report)
    {
        reports.push_back(std::move(report));
        onMainThread.push_back(std::this_thread::get_id() == mainThread);
    }
    std::vector<std::string> reports;
    std::vector<bool> onMainThread;
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST(MultiTraxEvents, ABounceThreadsReportsReachTheDelegateOnTheMainLoopInPostingOrder)
{
    Platform::VirtualClock clock;
    Heard heard;
    MultiTraxEvents events(&heard);
    std::thread bounce([&events] {
        events.OnBounceTracksProgress(37.5f);
        events.OnBounceTracksDone();
        events.OnStopped();
        events.OnBounceTracksError();
    });
    bounce.join();
    // The thread has finished; nothing reached the delegate yet.
    EXPECT_TRUE(heard.reports.empty());
    clock.advance(0.001);
    EXPECT_EQ(heard.reports, (std::vector<std::string>{"progress " + std::to_string(37.5f), "done", "stop", "error"}));
    EXPECT_EQ(heard.onMainThread, (std::vector<bool>(4, true)));
}

TEST(MultiTraxEvents, AReportQueuedForAGoneListenerOrDelegateIsDropped)
{
    Platform::VirtualClock clock;
    Heard heard;
    auto events = std::make_unique<MultiTraxEvents>(&heard);
    std::thread([&events] { events->OnBounceTracksDone(); }).join();
    events.reset();
    clock.advance(0.001);
    EXPECT_TRUE(heard.reports.empty());

    MultiTraxEvents cleared(&heard);
    std::thread([&cleared] { cleared.OnBounceTracksError(); }).join();
    cleared.setDelegate(nullptr);
    clock.advance(0.001);
    EXPECT_TRUE(heard.reports.empty());
}

} // namespace
