/*
 * Runs the engine through connecting, setting up and losing simulated boards, all in virtual time.
 * A test powers the radio on, which lists the boards, asks for one by index and lets run() carry
 * the radio and the engine's timers forward. It then compares the notifications in heard and the
 * board's writes in wire with exact names, order and times. Two time spans recur: set-up ends two
 * seconds after its first writes, and an attempt has 15 seconds to get there. The last test covers
 * the radio states and arguments out of range.
 */
#include "StompdeckEngineFixture.h"

#include <algorithm>

namespace {

using namespace StompdeckEngineTesting;
namespace N = StompdeckNotifications;

// The time of the first notification of that name, or -1.
double TimeOf(const std::vector<Stamped>& log, const std::string& what)
{
    // The log is in order of time, so the first match is the earliest. The -1 lies before any
    // virtual time a test can reach.
    for (const auto& entry : log)
        if (entry.what == what)
            return entry.time;
    return -1.0;
}

using StompdeckEngineConnection = StompdeckEngineFixture;

TEST_F(StompdeckEngineConnection, SetsTheBoardUpInItsOrderAndRemembersIt)
{
    powerOn();
    // No scan was asked for: powering the radio on is enough to list the board.
    ASSERT_EQ(engine->getNumScannedDevices(), 1);
    EXPECT_EQ(engine->getScannedDeviceNameAtIndex(0), "Stompdeck");
    const double start = clock.now();
    engine->connectScannedDeviceAtIndex(0);
    run(3.0);

    ASSERT_EQ(wire.size(), 7u);
    // The answer to the challenge, then LEDs 0 to 3 off and the backlight at once.
    EXPECT_EQ(wire[0].what.substr(0, 3), "9: ");
    // The first LED write is the zero point for the rest of the sequence: the connection
    // parameters follow one second later and the initialised notification two seconds later.
    const double setUp = wire[1].time;
    const std::vector<std::string> atOnce{"2: 00 00", "2: 01 00", "2: 02 00", "2: 03 00", "5: 05"};
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
        EXPECT_EQ(wire[1 + i].what, atOnce[i]);
        // The tolerance is far below the 0.05 step of run(), so the five writes must fall in the
        // same step.
        EXPECT_NEAR(wire[1 + i].time, setUp, 1e-9);
    }
    EXPECT_EQ(wire[6].what, "4: 00 08 00 18 00 00 01 F4 00 00 00");
    EXPECT_NEAR(wire[6].time, setUp + 1.0, 1e-9);
    EXPECT_NEAR(TimeOf(heard, N::kServiceInitialized), setUp + 2.0, 1e-9);
    EXPECT_TRUE(board.isValidated());
    // 0x10 is bit 4 alone; the four bits below it are clear.
    EXPECT_EQ(board.ledsStatus(), 0x10) << "LEDs off, backlight on";
    EXPECT_EQ(board.connParameters(), StompdeckProtocol::kPreferredConnParameters);
    EXPECT_TRUE(engine->isBluetoothServiceInitialized());
    EXPECT_FALSE(engine->isConnectionTimerRunning());
    EXPECT_EQ(engine->getConnectedDeviceName(), "Stompdeck");
    EXPECT_LE(TimeOf(heard, N::kBluetoothConnectedToDevice), setUp);
    // A notification never posted has the time -1, which would pass the check above but fails
    // here.
    EXPECT_GE(TimeOf(heard, N::kBluetoothConnectedToDevice), start);
    EXPECT_EQ(defaults->StringForKey(StompdeckEngine::kLastBoardKey), kBoardIdentifier);
    EXPECT_FALSE(engine->isScanningDevices());

    // A new engine (the program restarted) connects to the board by itself at the next scan.
    central->dropConnection(board.peripheral(), std::nullopt);
    // Lets the old engine see the loss before makeEngine() replaces it together with its radio.
    run();
    forget();
    // The defaults outlive the engine, so the new one finds the identifier stored under
    // kLastBoardKey. Nothing below picks a board by index.
    makeEngine();
    powerOn();
    run(3.0);
    EXPECT_TRUE(posted(N::kBluetoothConnectedToDevice));
    EXPECT_TRUE(posted(N::kServiceInitialized));
}

TEST_F(StompdeckEngineConnection, NoConnectionIn15SecondsPostsTheTimeoutAndALateBoardStillConnects)
{
    powerOn();
    heard.clear();
    engine->connectScannedDeviceAtIndex(0);
    // The radio holds the connection back.
    clock.advance(15.0);
    // Only the clock was moved and the radio's queue was not run, so the connection could not
    // complete and the timer was all that could fire.
    EXPECT_EQ(names(), (std::vector<std::string>{N::kBluetoothTimeoutDisconnectionFromDevice}));
    // powerOn() takes no virtual time, so the attempt began at 0 and its end can be compared with
    // 15.0 directly.
    EXPECT_NEAR(heard[0].time, 15.0, 1e-9);
    // Now the queue runs and delivers the connection held back. The timeout did not withdraw the
    // request.
    run(3.0);
    EXPECT_TRUE(posted(N::kBluetoothConnectedToDevice));
    EXPECT_TRUE(posted(N::kServiceInitialized));
}

TEST_F(StompdeckEngineConnection, APressOfADuringTheConnectionStepsStillEndsInTheInitialisedBoard)
{
    powerOn();
    engine->connectScannedDeviceAtIndex(0);
    run(0.5); // the battery is found: the parameter steps are pending
    ASSERT_FALSE(posted(N::kServiceInitialized));
    // The press arrives between two timed steps, with the parameters still to be sent, and must
    // neither stop the sequence nor leave it hanging.
    board.pressSwitch(0);
    run(0.2);
    board.releaseSwitch(0);
    run(3.0);
    EXPECT_TRUE(posted(N::kServiceInitialized));
}

TEST_F(StompdeckEngineConnection, BoardsSeenDuringTheSetUpLeaveTheBoardBeingSetUpAlone)
{
    powerOn();
    engine->connectScannedDeviceAtIndex(0);
    // Connected and remembered; the scan runs on until the battery is found.
    while (!posted(N::kBluetoothConnectedToDevice) && central->queue().step()) {
    }
    // Taking one event at a time stops right at the connection. Draining the queue with run()
    // could go on past the end of the scan.
    ASSERT_TRUE(engine->isScanningDevices());
    SimulatedStompdeck second{Platform::Bluetooth::Uuid::FromText("6E1D4C2B-8F70-4B59-8C3D-1E2F3A4B5C6D"), "Second",
                              std::nullopt};
    central->addPeripheral(second.peripheral());
    central->advertise(second.peripheral());
    // A new scan (the screens ask for one) lists both boards under new entries.
    engine->startScanDevices();
    run(3.0);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const Stamped& h) { return h.what == N::kBluetoothConnectedToDevice; }),
              1)
        << "connected once, never let go and taken again";
    EXPECT_TRUE(board.peripheral()->isConnected());
    EXPECT_TRUE(posted(N::kServiceInitialized));
}

TEST_F(StompdeckEngineConnection, ABoardLostOrRefusedEndsTheAttemptAndItsTimedSteps)
{
    // Carries the same key as the engine, so this board can be validated and set up in its turn.
    SimulatedStompdeck second{Platform::Bluetooth::Uuid::FromText("6E1D4C2B-8F70-4B59-8C3D-1E2F3A4B5C6D"), "Second",
                              StompdeckProtocol::ParseDeviceKey(kKeyText)};
    central->addPeripheral(second.peripheral());
    powerOn();
    engine->connectScannedDeviceAtIndex(0);
    run(0.5); // set up but for the connection parameters, due at 1.0
    ASSERT_FALSE(posted(N::kServiceInitialized));
    heard.clear();
    central->dropConnection(board.peripheral(), Platform::Bluetooth::Error{8, "out of range"});
    run();
    // A lost board posts the timeout name as well, before the disconnection, although the 15
    // seconds are far from over.
    EXPECT_EQ(names(), (std::vector<std::string>{N::kBluetoothTimeoutDisconnectionFromDevice,
                                                 N::kBluetoothDisconnectedFromDevice}));
    EXPECT_FALSE(engine->isConnectionTimerRunning());

    // The next board is set up on its own time, and the first one's steps never reach it.
    engine->connectScannedDeviceAtIndex(1);
    // The first board was lost at 0.5, with its parameters due at 1.0. This step ends at 0.6 and
    // the next covers the time up to 1.4, so a leftover step would fall inside it. The second
    // board's own parameters are due about a second after it was picked, near 1.5, and stay
    // outside.
    run(0.1);
    second.clearWrites();
    wire.clear();
    run(0.8);
    EXPECT_TRUE(second.writes().empty()) << "nothing due from the first board's sequence";
    run(3.0);
    EXPECT_TRUE(posted(N::kServiceInitialized));

    heard.clear();
    // The refusal concerns the next attempt; the connection that stands is ended by the drop
    // below.
    second.peripheral()->setConnectionRefusal(Platform::Bluetooth::Error{9, "refused"});
    central->dropConnection(second.peripheral(), std::nullopt);
    run();
    engine->connectScannedDeviceAtIndex(1);
    run(20.0);
    // The first two names come from the drop and the last from the refusal. The 20 seconds outlast
    // the 15 of the timer, so one left running would add a fourth.
    EXPECT_EQ(names(),
              (std::vector<std::string>{N::kBluetoothTimeoutDisconnectionFromDevice,
                                        N::kBluetoothDisconnectedFromDevice, N::kBluetoothFailedConnectToDevice}))
        << "a refusal is reported once, and its timer says nothing more";
}

TEST_F(StompdeckEngineConnection, ABoardThatBecomesOneOfAnotherConnectsOnceTheFirstHasGone)
{
    SimulatedStompdeck second{Platform::Bluetooth::Uuid::FromText("6E1D4C2B-8F70-4B59-8C3D-1E2F3A4B5C6D"), "Second",
                              StompdeckProtocol::ParseDeviceKey(kKeyText)};
    central->addPeripheral(second.peripheral());
    connectBoard();
    EXPECT_FALSE(engine->isScanningDevices()) << "the scan stops once a board is set up";
    ASSERT_EQ(engine->getNumScannedDevices(), 2);
    ASSERT_EQ(engine->getScannedDeviceNameAtIndex(1), "Second");
    engine->connectScannedDeviceAtIndex(1);
    // The radio has not run since the request, so the first board is still connected and the
    // second has to wait for it to go.
    EXPECT_TRUE(engine->waitingDisconnection());
    run(3.0);
    EXPECT_FALSE(board.peripheral()->isConnected());
    EXPECT_TRUE(second.peripheral()->isConnected());
    EXPECT_EQ(engine->getConnectedDeviceName(), "Second");
    EXPECT_FALSE(posted(N::kBluetoothDisconnectedFromDevice)) << "a switch of boards is no disconnection";
    // connectBoard() cleared the log, so this notification belongs to the second board.
    EXPECT_TRUE(posted(N::kServiceInitialized));
}

// One way for a board to stay unvalidated. An engineKey of nullopt leaves the engine without a
// stored key, and afterExpiry is the complete, ordered list of notifications once the time is up.
struct UnvalidatedCase {
    const char* what;
    std::optional<std::string> engineKey;
    bool boardAnswers;
    std::vector<std::string> afterExpiry;
    friend void PrintTo(const UnvalidatedCase& c, std::ostream* os) { *os << c.what; }
};

class StompdeckEngineUnvalidated : public StompdeckEngineFixture,
                                   public ::testing::WithParamInterface<UnvalidatedCase> {
protected:
    // The key has to go through the constructor, because the fixture builds its engine there.
    StompdeckEngineUnvalidated() : StompdeckEngineFixture(GetParam().engineKey) {}
};

// The timer runs until the board is set up: one that never confirms the answer is let go.
TEST_P(StompdeckEngineUnvalidated, EndsInTheTimeoutAndADisconnection)
{
    powerOn();
    if (!GetParam().boardAnswers)
        board.peripheral()->setAnswers(false);
    engine->connectScannedDeviceAtIndex(0);
    // Stops just short of the limit with the board connected but not set up. The next 0.2 seconds
    // cross 15.0, and the log is cleared in between so that it holds the expiry alone.
    run(14.9);
    EXPECT_TRUE(engine->isBluetoothConnected());
    EXPECT_FALSE(engine->isBluetoothServiceInitialized());
    heard.clear();
    run(0.2);
    EXPECT_EQ(names(), GetParam().afterExpiry);
    EXPECT_NEAR(heard.front().time, 15.0, 1e-9);
    EXPECT_FALSE(engine->isBluetoothConnected());
    EXPECT_FALSE(board.peripheral()->isConnected());
    EXPECT_FALSE(board.isValidated());
}

// The timeout name is expected twice: the expiry itself, then the same pair of names that a lost
// board gives in the tests above.
const std::vector<std::string> kTimeoutThenDisconnection{N::kBluetoothTimeoutDisconnectionFromDevice,
                                                         N::kBluetoothTimeoutDisconnectionFromDevice,
                                                         N::kBluetoothDisconnectedFromDevice};

// WrongKey differs from the board's key in the last digit only. The names become part of the test
// names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Boards, StompdeckEngineUnvalidated,
                         ::testing::Values(UnvalidatedCase{"NoKey", std::nullopt, true, kTimeoutThenDisconnection},
                                           UnvalidatedCase{"WrongKey", "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3E", true,
                                                           kTimeoutThenDisconnection},
                                           // Its subscriptions were never made, so no unsubscription will be confirmed.
                                           UnvalidatedCase{"SilentBoard",
                                                           kKeyText,
                                                           false,
                                                           {N::kBluetoothTimeoutDisconnectionFromDevice,
                                                            N::kBluetoothDisconnectedFromDevice}}),
                         [](const auto& generated) { return std::string(generated.param.what); });

} // namespace

namespace {

using namespace StompdeckEngineTesting;
namespace N = StompdeckNotifications;
using Platform::Bluetooth::RadioState;

TEST_F(StompdeckEngineFixture, EachRadioStateIsPostedAndScreenIndicesAreChecked)
{
    const std::pair<RadioState, const char*> states[] = {
        {RadioState::PoweredOn, N::kBluetoothPoweredOn},
        {RadioState::PoweredOff, N::kBluetoothPoweredOff},
        {RadioState::Resetting, N::kBluetoothIsResetting},
        {RadioState::Unsupported, N::kBluetoothNotSupportingLE},
        {RadioState::Unauthorized, N::kBluetoothUnauthorizedLE},
        {RadioState::Unknown, N::kBluetoothIsWaitingStateChange},
    };
    for (const auto& [state, name] : states) {
        // Cleared for each state, so that a name posted for an earlier one cannot satisfy the
        // check.
        heard.clear();
        central->setRadioState(state);
        run();
        EXPECT_TRUE(posted(name)) << name;
    }

    // The loop ended in the Unknown state, and the list below needs the radio on again.
    central->setRadioState(RadioState::PoweredOn);
    run();
    ASSERT_EQ(engine->getNumScannedDevices(), 1);
    heard.clear();
    // One board is listed, so 0 is the only valid index; -1 and 1 are its nearest neighbours on
    // either side.
    for (const int index : {-1, 1, 7}) {
        engine->connectScannedDeviceAtIndex(index);
        EXPECT_EQ(engine->scannedDeviceAtIndex(index), nullptr);
        EXPECT_EQ(engine->getScannedDeviceNameAtIndex(index), "");
        EXPECT_FALSE(engine->getConnectionStatusForScannedDeviceAtIndex(index));
    }
    // LEDs run from 0 to 3 and banks from 0 to 31, so these calls lie just outside, on both sides,
    // and must be ignored.
    engine->setLedValue(true, 4);
    engine->setLedValue(true, -1);
    engine->setCurrentProgramChangeBankNumber(32);
    engine->setCurrentControlChangeBankNumber(-1);
    // Longer than the 15 seconds of a connection attempt, so one started by a bad index would have
    // shown itself by now.
    run(16.0);
    EXPECT_TRUE(heard.empty()) << "nothing was asked of the radio or the board";
    EXPECT_FALSE(engine->isConnectionTimerRunning());
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 0);
    EXPECT_EQ(engine->getCurrentProgramChangeBankPCValueForControl(4), 0);
    // No control has been given a switch yet, so there is no name to return.
    EXPECT_EQ(engine->getGlobalControlNameForSwitch(0), "");
    // Both controls are put on switch 0, and Play wins although it is set second: the order of
    // lookup decides, not the order of assignment.
    engine->settingsModel().setValue(KelvoSDSetting::controlBankDown, 0);
    engine->settingsModel().setValue(KelvoSDSetting::controlPlay, 0);
    EXPECT_EQ(engine->getGlobalControlNameForSwitch(0), "Play") << "the first in lookup order";
}

} // namespace
