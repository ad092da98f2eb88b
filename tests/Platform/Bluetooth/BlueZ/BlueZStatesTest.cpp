// The radio's state as the mocked daemon changes under the central: each row plays its
// steps on a fresh daemon and expects the states reported, in order.

#include "BlueZFixture.h"

namespace {

using namespace BlueZTesting;

// One row of the table: the states in expected cover the whole life of the central, including the
// one reported before play runs.
struct StatesCase {
    const char* name;
    // What the daemon does, once the central has reported its first state.
    std::function<void(MockBlueZ&, const std::string& adapter)> play;
    // When false, play receives an empty adapter path, so only rows that start with an adapter may
    // use that argument.
    bool adapterAtStart;
    std::vector<std::string> expected;
};

class BlueZStates : public BlueZFixture {};

TEST_F(BlueZStates, EachChangeOfTheDaemonGivesItsState)
{
    const std::vector<StatesCase> cases{
        {"no adapter", [](MockBlueZ&, const std::string&) {}, false, {"state Unsupported"}},
        {"an adapter added later",
         [](MockBlueZ& m, const std::string&) { m.addAdapter("hci0"); },
         false,
         {"state Unsupported", "state PoweredOn"}},
        {"switched off and on",
         [](MockBlueZ& m, const std::string& a) {
             m.setPowered(a, false);
             m.setPowered(a, true);
         },
         true,
         {"state PoweredOn", "state PoweredOff", "state PoweredOn"}},
        {"the adapter removed",
         [](MockBlueZ& m, const std::string&) { m.removeAdapter("hci0"); },
         true,
         {"state PoweredOn", "state Unsupported"}},
        {"the second adapter serves when the first goes",
         [](MockBlueZ& m, const std::string&) {
             // The second adapter is there before the first goes, so the radio is never without
             // one and no state beyond the first is expected.
             m.addAdapter("hci1");
             m.removeAdapter("hci0");
         },
         true,
         {"state PoweredOn"}},
        {"the daemon leaves the bus and comes back",
         [](MockBlueZ& m, const std::string&) {
             m.stopDaemon();
             std::string error;
             // A failed ASSERT leaves only this lambda; the row still goes on to compare its
             // states.
             ASSERT_TRUE(m.restartDaemon(error)) << error;
             m.addAdapter("hci0");
         },
         true,
         {"state PoweredOn", "state Resetting", "state Unsupported", "state PoweredOn"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        MockBlueZ daemon;
        std::string error;
        ASSERT_TRUE(daemon.start(error)) << error;
        const std::string adapterPath = row.adapterAtStart ? daemon.addAdapter("hci0") : std::string();
        // Declared before the radio, so it is destroyed after it and outlives the central that
        // reports to it.
        auto heard = std::make_shared<Recorder>();
        Platform::Bluetooth::BlueZ::BlueZOptions options;
        options.busAddress = daemon.address();
        Platform::Bluetooth::BlueZ::BlueZCentral radio(options);
        radio.setDelegate(heard.get());
        // The first state must be in before play starts, or a quick change could replace it and
        // the list would come out shorter.
        ASSERT_TRUE(heard->waitFor(row.expected.front())) << ::testing::PrintToString(heard->lines());
        row.play(daemon, adapterPath);
        // The last state may occur more than once, so its occurrences are counted: switching off
        // and on expects PoweredOn twice, and the wait is for the second. A timeout is not checked
        // here, as it shows up as a difference in the lists below.
        heard->waitFor(
            row.expected.back(), 5s,
            static_cast<std::size_t>(std::count(row.expected.begin(), row.expected.end(), row.expected.back())));
        // Anything still on its way arrives before the lines are compared.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(heard->lines(), row.expected);
    }
}

TEST_F(BlueZStates, TheStateIsUnknownUntilTheDaemonFirstAnswers)
{
    auto radio = makeCentral();
    EXPECT_EQ(radio->state(), RadioState::Unknown) << "asked before the thread has reached the bus";
    // The mock has no adapter in this test, so Unsupported is the first real answer to replace
    // Unknown.
    ASSERT_TRUE(recorder->waitFor("state Unsupported"));
    EXPECT_EQ(radio->state(), RadioState::Unsupported);
}

TEST_F(BlueZStates, ADaemonTheBusForbidsIsUnauthorized)
{
    MockBlueZ guarded;
    std::string error;
    ASSERT_TRUE(guarded.start(error, true)) << error;
    // With an adapter present, a missing one cannot be the reason for the state reported.
    guarded.addAdapter("hci0");
    Platform::Bluetooth::BlueZ::BlueZOptions options;
    options.busAddress = guarded.address();
    Platform::Bluetooth::BlueZ::BlueZCentral radio(options);
    radio.setDelegate(recorder.get());
    ASSERT_TRUE(recorder->waitFor("state Unauthorized")) << ::testing::PrintToString(recorder->lines());
    EXPECT_EQ(radio.state(), RadioState::Unauthorized);
}

TEST_F(BlueZStates, ABusThatCannotBeReachedIsUnsupported)
{
    Platform::Bluetooth::BlueZ::BlueZOptions options;
    // No socket exists at this path, and the failed connection has to end in a reported state
    // rather than in silence.
    options.busAddress = "unix:path=/nonexistent/tonewell-bus";
    Platform::Bluetooth::BlueZ::BlueZCentral radio(options);
    radio.setDelegate(recorder.get());
    EXPECT_TRUE(recorder->waitFor("state Unsupported"));
}

} // namespace
