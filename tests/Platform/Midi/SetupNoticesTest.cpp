// Setup notices from a backend's thread reach the main thread as one waiting rescan, however
// many arrive: a storm of port announcements neither floods the main loop nor delays it.

#include "Platform/Midi/SetupNotices.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct CountingListener : Platform::Midi::MidiServicesListener {
    int rescans = 0;
    void OnSourcePackets(const Platform::Midi::MidiPacketList&, Platform::Midi::EndpointId) override {}
    void OnDestinationPackets(const Platform::Midi::MidiPacketList&) override {}
    void OnSetupChanged() override { ++rescans; }
};

TEST(SetupNotices, AMillionNoticesWaitAsOneRescanAndALaterNoticeGetsItsOwn)
{
    Platform::VirtualClock clock;
    CountingListener listener;
    Platform::Midi::SetupNotices notices(&listener);
    std::thread storm([&] {
        for (int i = 0; i < 1000000; ++i)
            notices.Notice();
    });
    storm.join();
    clock.runPending();
    EXPECT_EQ(listener.rescans, 1);

    // The rescan ran: the next notice may show what it could not have seen.
    notices.Notice();
    clock.runPending();
    EXPECT_EQ(listener.rescans, 2);
}

TEST(SetupNotices, TheMainLoopKeepsUpWhileAStormGoesOnAndNothingArrivesAfterStop)
{
    Platform::VirtualClock clock;
    CountingListener listener;
    Platform::Midi::SetupNotices notices(&listener);
    std::atomic<bool> stormy{true};
    std::thread storm([&] {
        while (stormy.load())
            notices.Notice();
    });
    // Each turn of the loop runs at most the one rescan that was waiting.
    for (int turn = 1; turn <= 200; ++turn) {
        clock.runPending();
        ASSERT_LE(listener.rescans, turn);
    }
    notices.Stop();
    const int stopped = listener.rescans;
    stormy.store(false);
    storm.join();
    clock.runPending();
    EXPECT_EQ(listener.rescans, stopped);
}

} // namespace
