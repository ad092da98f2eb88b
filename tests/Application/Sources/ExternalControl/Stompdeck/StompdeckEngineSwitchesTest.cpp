/*
 * Drives the engine through a simulated board: switch presses and input moves go in at the board,
 * run() advances the time, and the tests read what the fixture kept, the MIDI bytes in midi, the
 * timed traffic in wire and the notifications in heard. SetUp connects the board first, so a test
 * body starts with a live connection. What a switch does depends on how long it was held, so the
 * durations are part of each test. The table tests make a new engine for each row after removing
 * the stored settings, which keeps one row's calibration or mode out of the next.
 */
#include "StompdeckEngineFixture.h"

#include <algorithm>
#include <functional>

namespace {

using namespace StompdeckEngineTesting;
namespace N = StompdeckNotifications;

class StompdeckEngineSwitches : public StompdeckEngineFixture {
protected:
    void SetUp() override { connectBoard(); }

    // A long press begins at 1.5 s, so the tests use 1.2 for a short press and 1.6 for a long one.
    // The closing run() lets the engine handle the release before the caller looks at the results.
    void hold(int index, double seconds)
    {
        board.pressSwitch(index);
        run(seconds);
        board.releaseSwitch(index);
        run();
    }
    // The LED writes only, in order.
    std::vector<std::string> ledWrites() const
    {
        std::vector<std::string> out;
        for (const auto& w : wire)
            if (w.what.rfind("2: ", 0) == 0)
                out.push_back(w.what.substr(3));
        return out;
    }
};

TEST_F(StompdeckEngineSwitches, AHeldFlashesAtALongPressAndChangesTheBankOnRelease)
{
    board.pressSwitch(0);
    // One tenth past the 1.5 s mark: the flash has been written while the switch is still down.
    run(1.6);
    std::vector<double> flash;
    for (const auto& w : wire)
        if (w.what == "2: 03 FF")
            flash.push_back(w.time);
    ASSERT_EQ(flash.size(), 1u);
    // The delay counts from the first entry in wire, so any traffic logged ahead of the press
    // would shift this result.
    EXPECT_NEAR(flash[0] - wire.front().time, 1.5, 1e-9);
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 0) << "held: the bank waits for the release";
    board.releaseSwitch(0);
    run(0.5);
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 1);
    EXPECT_TRUE(midi.empty()) << "a bank change sends no program change";
    EXPECT_TRUE(posted(N::kProgramChangeBanksRangeChanged));
    EXPECT_TRUE(posted(N::kProgramChangeBankNumberChanged));
    EXPECT_EQ(engine->lastLedActive(), StompdeckEngine::kNoLed);
    EXPECT_EQ(board.ledsStatus() & 0x0F, 0) << "the flash ends with the LEDs off";
    EXPECT_EQ(engine->settingsModel().lastProgramChangeBankNumber(), 1);
}

// At 1.2 s the press is still short of the long-press mark, so switch A selects a program and
// leaves the bank alone. Channel 5 shows in the low digit of the status byte, C5. The LED status
// has one bit per switch: 0x01 for switch 0 and 0x08 for switch 3, and the old bit clears when the
// new one is set.
TEST_F(StompdeckEngineSwitches, AShortPressSelectsTheBanksFirstProgramOnTheChannel)
{
    engine->setChannel(5);
    hold(0, 1.2);
    EXPECT_EQ(midi, (std::vector<std::string>{"C5 00"}));
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 0);
    EXPECT_EQ(engine->lastLedActive(), 0);
    EXPECT_EQ(board.ledsStatus() & 0x0F, 0x01);
    // The next selection moves the lit LED.
    hold(3, 0.1);
    EXPECT_EQ(board.ledsStatus() & 0x0F, 0x08);
}

// Banks run from 0 to 31, four programs each, which fills the 128 program numbers. Holding A at 31
// or B at 0 changes nothing, sends nothing and posts no range change. The fixture's record is not
// cleared in between, so setting the bank directly must not post that notification either.
TEST_F(StompdeckEngineSwitches, BanksStopAtTheirEnds)
{
    engine->setCurrentProgramChangeBankNumber(31);
    hold(0, 1.6);
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 31);
    engine->setCurrentProgramChangeBankNumber(0);
    hold(1, 1.6);
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 0);
    EXPECT_TRUE(midi.empty());
    EXPECT_FALSE(posted(N::kProgramChangeBanksRangeChanged));

    // The two modes keep separate bank numbers. With program-change mode off, the bank commands
    // move the control-change bank and the program bank stays at 0.
    engine->setProgramChangeMode(false);
    engine->handleBankDown();
    EXPECT_EQ(engine->getCurrentControlChangeBankNumber(), 0);
    engine->handleBankUp();
    EXPECT_EQ(engine->getCurrentControlChangeBankNumber(), 1);
    EXPECT_EQ(engine->getCurrentProgramChangeBankNumber(), 0);
}

// One row of the table: configure prepares a fresh engine, play acts on it, and sent is the full
// list of messages expected, so an extra message fails the row as much as a missing one.
struct BytesCase {
    const char* what;
    std::function<void(StompdeckEngine&)> configure;
    std::function<void(StompdeckEngine&, SimulatedStompdeck&, const std::function<void()>& run)> play;
    std::vector<std::string> sent;
};

TEST_F(StompdeckEngineSwitches, TheBytesSent)
{
    // Presses and never releases, which separates what is sent on the press from what waits for
    // the release.
    const auto press = [](int s) {
        return [s](StompdeckEngine&, SimulatedStompdeck& b, const std::function<void()>& r) {
            b.pressSwitch(s);
            r();
        };
    };
    const auto tap = [](std::vector<int> switches) {
        // The list is captured by value because the returned function runs long after tap has
        // returned.
        return [switches](StompdeckEngine&, SimulatedStompdeck& b, const std::function<void()>& r) {
            for (const int s : switches) {
                b.pressSwitch(s);
                r();
                b.releaseSwitch(s);
                r();
            }
        };
    };
    // Hands normalised values straight to the engine, without the board and its calibration; raw
    // below goes through both.
    const auto values = [](int input, std::vector<int> normalised) {
        return [input, normalised](StompdeckEngine& e, SimulatedStompdeck&, const std::function<void()>&) {
            for (const int v : normalised)
                e.handleExtSwitchValueChange(input, v);
        };
    };
    const auto raw = [](int input, std::vector<std::uint8_t> levels) {
        return [input, levels](StompdeckEngine&, SimulatedStompdeck& b, const std::function<void()>& r) {
            for (const auto level : levels) {
                b.moveInput(input, level);
                r();
            }
        };
    };
    const auto nothing = [](StompdeckEngine&) {};

    // Some expected bytes, worked out: bank 31 with switch 2 is 31 * 4 + 2 = 126, or 7E. A pedal
    // limited to 20 to 80 % gives 127 * 0.2 = 25.4, cut to 25 (19 hex), and 127 * 0.8 = 101.6, cut
    // to 101 (65 hex). The latching input toggles each time it rises from 0, so 0, 100, 100, 0, 90
    // gives on, then off. Where two raw levels lead to the same output, as 200 and 250 do, the
    // second sends nothing.
    const BytesCase cases[] = {
        {"channel 16 sends on channel 0", nothing, tap({0}), {"C0 00"}},
        {"control-change mode: presses toggle, releases send nothing",
         [](StompdeckEngine& e) { e.setProgramChangeMode(false); },
         tap({1, 1}),
         {"B0 01 7F", "B0 01 00"}},
        {"bank switching on: C sends on release", nothing, press(2), {}},
        {"bank switching on: C's release", nothing, tap({2}), {"C0 02"}},
        {"bank switching off: every switch on press",
         [](StompdeckEngine& e) { e.setAllowBankChange(false); },
         press(0),
         {"C0 00"}},
        {"bank switching off: D", [](StompdeckEngine& e) { e.setAllowBankChange(false); }, tap({3}), {"C0 03"}},
        {"bank 31's programs",
         [](StompdeckEngine& e) { e.setCurrentProgramChangeBankNumber(31); },
         tap({2, 3}),
         {"C0 7E", "C0 7F"}},
        {"pedal with output 20 to 80 %",
         [](StompdeckEngine& e) {
             e.setExtPedalMinOutputValue(0, 20);
             e.setExtPedalMaxOutputValue(0, 80);
         },
         values(0, {0, 127}),
         {"B0 04 19", "B0 04 65"}},
        {"latching switch input",
         [](StompdeckEngine& e) { e.setExtPedalType(0, false); },
         values(0, {0, 100, 100, 0, 90}),
         {"B0 04 7F", "B0 04 00"}},
        {"momentary switch input",
         [](StompdeckEngine& e) {
             e.setExtPedalType(1, false);
             e.setExtPedalMode(1, true);
         },
         values(1, {0, 100}),
         {"B0 05 00", "B0 05 64"}},
        {"calibrated 100 to 200: raw 200 is the top",
         [](StompdeckEngine& e) {
             e.settingsModel().setExtPedalMinValue(1, 100);
             e.settingsModel().setExtPedalMaxValue(1, 200);
         },
         raw(1, {200, 250}),
         {"B0 05 7F"}},
        {"minimum equal to maximum gives 0",
         [](StompdeckEngine& e) {
             e.settingsModel().setExtPedalMinValue(1, 90);
             e.settingsModel().setExtPedalMaxValue(1, 90);
         },
         raw(1, {180, 20}),
         {"B0 05 00"}},
        {"a switch learned as the tuner",
         [](StompdeckEngine& e) {
             e.settingsModel().setValue(KelvoSDSetting::controlTuner, 2);
             e.setAllowGlobalControls(true);
         },
         tap({2}),
         {"B0 02 7F", "B0 02 00"}},
        {"the tuner's switch with global controls off is a switch of the mode",
         [](StompdeckEngine& e) { e.settingsModel().setValue(KelvoSDSetting::controlTuner, 2); },
         tap({2}),
         {"C0 02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a board just set up with the first launch's settings.
        defaults->RemoveObjectForKey(KelvoSDSettingsModel::kSettingsKey);
        makeEngine();
        connectBoard();
        c.configure(*engine);
        // Cleared after configure, so that anything sent while setting up is not counted against
        // the row.
        midi.clear();
        // Each step lasts 0.1 s, far below the long-press time, so every tap in the table is a
        // short press.
        c.play(*engine, board, [this] { run(0.1); });
        EXPECT_EQ(midi, c.sent);
    }
}

TEST_F(StompdeckEngineSwitches, InputsReportTheirNormalisedValueAndCalibrateWithoutSending)
{
    board.moveInput(0, 255);
    run();
    EXPECT_EQ(midi, (std::vector<std::string>{"B0 04 7F"}));
    EXPECT_TRUE(posted(N::kExtSwitchValueChanged));
    midi.clear();

    // Calibration numbers the inputs after the four switches: 4 is input 0 and 5 is input 1. The
    // other calls here take the input's own index.
    engine->startCalibration(4);
    board.moveInput(0, 30);
    board.moveInput(0, 40);
    run();
    EXPECT_TRUE(midi.empty());
    EXPECT_EQ(engine->lastCalibrationValue(0), 40);
    // Takes no value: the engine stores the last level seen during calibration, 40 and not the
    // earlier 30.
    engine->setExtPedalMinValue(0);
    engine->stopCalibration();
    EXPECT_EQ(engine->settingsModel().extPedalMinValue(0), 40);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const Stamped& h) { return h.what == N::kExtPedalDidCalibration; }),
              2);
    EXPECT_TRUE(posted(N::kExtPedalMinValueWritten));
}

// Calibrated on the board through the engine, then played: the pedal's control change spans
// 0 to 127 between the two stored ends, whichever way round the pedal is wired.
TEST_F(StompdeckEngineSwitches, ACalibratedPedalSpansTheWholeOutputBetweenItsEnds)
{
    struct Case {
        const char* what;
        std::uint8_t minimum;
        std::uint8_t maximum;
        std::vector<std::string> played;
    };
    // Played at raw 125 (halfway), 220, 255, 30, 0, then 125 again.
    const Case cases[] = {
        {"heel at 30, toe at 220", 30, 220, {"B0 04 3F", "B0 04 7F", "B0 04 00", "B0 04 3F"}},
        {"wired the other way round: heel at 220, toe at 30",
         220,
         30,
         {"B0 04 3F", "B0 04 00", "B0 04 7F", "B0 04 3F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults->RemoveObjectForKey(KelvoSDSettingsModel::kSettingsKey);
        makeEngine();
        connectBoard();

        engine->startCalibration(4);
        board.moveInput(0, c.minimum);
        run();
        // Each end is stored right after its own move has run, because the engine takes whatever
        // level came last.
        engine->setExtPedalMinValue(0);
        board.moveInput(0, c.maximum);
        run();
        engine->setExtPedalMaxValue(0);
        engine->stopCalibration();
        EXPECT_TRUE(midi.empty()) << "a calibrating pedal sends nothing";
        EXPECT_EQ(engine->settingsModel().extPedalMinValue(0), c.minimum);
        EXPECT_EQ(engine->settingsModel().extPedalMaxValue(0), c.maximum);

        for (const std::uint8_t level : std::vector<std::uint8_t>{125, 220, 255, 30, 0, 125}) {
            board.moveInput(0, level);
            run();
        }
        EXPECT_EQ(midi, c.played);
    }
}

TEST_F(StompdeckEngineSwitches, CalibratingOneInputLeavesTheOtherPlaying)
{
    engine->startCalibration(5);
    board.moveInput(0, 255);
    board.moveInput(1, 90);
    run();
    EXPECT_EQ(midi, (std::vector<std::string>{"B0 04 7F"}));
    EXPECT_EQ(engine->lastCalibrationValue(1), 90);
    // Input 0 was playing, so its move to 255 left no calibration value behind.
    EXPECT_EQ(engine->lastCalibrationValue(0), 0);
}

TEST_F(StompdeckEngineSwitches, TheBoardsLedAndBatteryReportsReachTheScreens)
{
    std::vector<Platform::Notification> leds;
    auto ledsObserver = notifications.AddObserver(N::kServiceDidChangeLeds,
                                                  [&](const Platform::Notification& n) { leds.push_back(n); });
    engine->setLedValue(true, 2);
    run();
    ASSERT_FALSE(leds.empty());
    // The cast throws if the notification carries another type, which fails the test. The last
    // report is used because it describes the state after the change, with all the LEDs and the
    // backlight in one set of values.
    const auto& info = std::any_cast<const StompdeckEngine::Info&>(leds.back().userInfo);
    EXPECT_EQ(info.at(N::kLedValueKeys[2]), 1);
    EXPECT_EQ(info.at(N::kLedValueKeys[1]), 0);
    EXPECT_EQ(info.at(N::kBacklightValueKey), 1);
    EXPECT_TRUE(engine->switchState(2));

    engine->readConnectedDeviceBatteryLevel();
    run();
    EXPECT_EQ(engine->currentBatteryLevel(), 80);
    // Forgets the notification of the first reading, so the check below sees just the second one,
    // which returns the same 80.
    heard.clear();
    engine->readConnectedDeviceBatteryLevel();
    run();
    EXPECT_FALSE(posted(N::kBatteryServiceDidUpdateLevel)) << "an unchanged level is not posted";

    engine->renameConnectedDevice("Left");
    run();
    EXPECT_EQ(engine->getConnectedDeviceName(), "Left");
    EXPECT_TRUE(posted(N::kServiceDidFinishDeviceRename));
}

} // namespace
