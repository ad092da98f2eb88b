/*
 * Checks how controls reach the app engine from a MIDI controller and from a simulated board, and
 * where the learned numbers are kept. Clock, radio queue and audio blocks are moved by hand: run()
 * passes time and radio events, render() takes waiting MIDI into the engine, and idleTick()
 * follows on the app's side. A test with the fixture calls Start() first, and connect() where it
 * needs the board itself and not just its settings. Controls learned from MIDI go to the defaults,
 * those learned from the board to its settings model.
 */
#include "AppEngineFixture.h"

#include "Application/Sources/Bluetooth/Services/SimulatedStompdeck.h"
#include "Application/Sources/ExternalControl/Stompdeck/StompdeckNotifications.h"
#include "Platform/Bluetooth/Simulated/SimulatedCentral.h"
#include "Platform/RunLoop/VirtualClock.h"

#include <cmath>

namespace {

constexpr const char* kKeyText = "0F1E2D3C4B5A69788796A5B4C3D2E1F00A1B2C3D";

// The application engine with a simulated board in range of its radio, in virtual time.
class AppEngineStompdeckTest : public AppEngineTest {
protected:
    // The stored key and the board's key come from the same text, so the two ends agree. The key
    // and the factory for the radio are set here so that they are in place before a test calls
    // Start().
    AppEngineStompdeckTest()
    {
        Defaults().SetString(KelvoSDSettingsModel::kDeviceKeyKey, kKeyText);
        services.createBluetoothCentral = [this] {
            auto made = std::make_unique<Platform::Bluetooth::SimulatedCentral>(
                Platform::Bluetooth::SimulatedEventQueue::Delivery::ByHand);
            // Ownership goes to the caller with the returned pointer; this plain one is kept for
            // driving the radio. It is null until the factory has run, and after engine.reset() it
            // must not be used until a new central is made.
            central = made.get();
            central->addPeripheral(board.peripheral());
            return made;
        };
    }

    void run(double seconds = 0.0)
    {
        const double start = clock.now();
        // Rounded, not cut, since 0.05 has no exact binary form and a quotient just under a whole
        // number would lose a step: 3.0 gives 60 steps. With 0 seconds the loop still runs once,
        // for k = 0, and delivers what is queued without moving the clock.
        const int steps = static_cast<int>(std::lround(seconds / 0.05));
        for (int k = 0; k <= steps; ++k) {
            // Worked out from the start time, so that rounding errors do not add up over the
            // steps.
            if (k > 0)
                clock.advanceTo(start + k * 0.05);
            // Handling one event can queue another, so the queue is drained until a pass delivers
            // nothing.
            while (central->queue().runUntilIdle() > 0) {
            }
        }
    }
    void connect()
    {
        // The radio comes on and its events are delivered before a device is picked, because index
        // 0 refers to the scan's results and the board must be among them by then. Three virtual
        // seconds then leave room for connecting and setting up.
        central->setRadioState(Platform::Bluetooth::RadioState::PoweredOn);
        run();
        engine->stompdeck().connectScannedDeviceAtIndex(0);
        run(3.0);
        ASSERT_TRUE(engine->stompdeck().isBluetoothServiceInitialized());
    }
    // One block through the engine bridge, which drains the MIDI queues first.
    void render()
    {
        std::vector<float> aux(128), in(128), left(128), right(128);
        engine->dspEngine()->OnSamples(aux.data(), in.data(), left.data(), right.data(), 128, nullptr);
    }
    // A control change as the MIDI system would deliver it, through a block and a tick.
    void midiControlChange(std::uint8_t channel, std::uint8_t controller, std::uint8_t value)
    {
        Platform::Midi::MidiPacketList packets;
        // The status byte joins the control-change command and the channel: channel 3 gives 0xB3.
        // The channel must stay within 0 to 15, or it would alter the command bits.
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(0xB0 | channel), controller, value};
        packets.Add(0, bytes);
        engine->dspEngine()->MidiBinding().InputMIDI(packets, nullptr);
        // The message waits in a queue until a block takes it, so the block has to come before the
        // tick.
        render();
        engine->idleTick();
    }

    Platform::VirtualClock clock;
    SimulatedStompdeck board{Platform::Bluetooth::Uuid::FromText("5D0C3B1A-7E6F-4A48-9B2C-0D1E2F3A4B5C"), "Stompdeck",
                             StompdeckProtocol::ParseDeviceKey(kKeyText)};
    Platform::Bluetooth::SimulatedCentral* central = nullptr;
};

TEST(KelvoAppEngineMidiNames, TheFormTheAssociationListsShow)
{
    // Gain becomes Drive for the overdrive while its Level stays as it is. Names with nothing to
    // replace, the empty one included, come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"DistWah Dist Bypass", "Wah Dist Distortion Bypass"},
        {"DistWah Pedal", "Wah Dist Pedal"},
        {"Choir Voice2 Pan", "Choir Voice 2 Pan"},
        {"Octaver Bypass", "Octave Bypass"},
        {"Overdrive Gain", "Overdrive Drive"},
        {"TapeEcho Echo Level", "Tape Echo Echo Level"},
        {"TapeEcho Wow&Flutter", "Tape Echo Wow & Flutter"},
        {"PitchFix Key", "Pitch-Fix Key"},
        {"ParaEQ Volume", "ParaEQ Volume"},
        {"ParaEQ", "ParaEQ"},
        {"Overdrive Level", "Overdrive Level"},
        {"", ""},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(KelvoAppEngine::midiFormattedNameForControl(name), shown) << name;
}

TEST_F(AppEngineStompdeckTest, GlobalControlsLearnedFromMidiAreKeptForZeroToSevenOnly)
{
    auto& app = Start();
    const char* prefixes[] = {"presetUpLearn", "presetDownLearn", "tunerLearn",  "playbackLearn",
                              "recordLearn",   "rewindLearn",     "bankUpLearn", "bankDownLearn"};
    // Goes one past the last stored setting: id 8 can be learned and read back here, but it has no
    // prefix, so the loop over the defaults stops at 7. Controllers 20 to 28 keep the ids apart.
    for (int id = 0; id <= 8; ++id) {
        app.midiSettingLearnStart(id, false);
        midiControlChange(3, static_cast<std::uint8_t>(20 + id), 127);
        app.midiSettingLearnComplete();
        EXPECT_EQ(app.midiSettingGetCC(id, false), 20 + id) << id;
    }
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "onMidiGuiLearnStarted"), 9);
    // Each of 0 to 7 under its own keys; the board's mode switch (8) is no MIDI setting and
    // wrote over none of them.
    for (int id = 0; id < 8; ++id) {
        const std::string prefix = prefixes[id];
        // The incoming status byte 0xB3 is stored in two parts, command 0xB0 and channel 3.
        EXPECT_EQ(Defaults().IntegerForKey(prefix + "Message"), 0xB0) << prefix;
        EXPECT_EQ(Defaults().IntegerForKey(prefix + "Channel"), 3) << prefix;
        EXPECT_EQ(Defaults().IntegerForKey(prefix + "CC"), 20 + id) << prefix;
    }
    EXPECT_EQ(app.midiSettingGetCC(12, false), -1);
}

TEST_F(AppEngineStompdeckTest, GlobalControlsLearnedFromTheBoardLiveInItsSettings)
{
    auto& app = Start();
    // The second argument picks the board's set of controls instead of the MIDI set. Starting to
    // learn in that set also puts the board's service into its learn mode, and completing takes it
    // out again.
    app.midiSettingLearnStart(8, true);
    EXPECT_TRUE(app.stompdeck().gloabalControlsLearnMode());
    // An external input learned as the mode switch.
    Platform::Midi::MidiPacketList packets;
    const std::uint8_t bytes[] = {0xB0, 5, 127};
    packets.Add(0, bytes);
    app.midiProcessStompdeckPacket(packets);
    render();
    app.idleTick();
    app.midiSettingLearnComplete();
    EXPECT_FALSE(app.stompdeck().gloabalControlsLearnMode());
    EXPECT_EQ(app.stompdeck().settingsModel().value(KelvoSDSetting::controlSwitchMode), 5);
    EXPECT_EQ(app.midiSettingGetCC(8, true), 5);

    app.midiSettingClear(8, true);
    EXPECT_EQ(app.stompdeck().settingsModel().value(KelvoSDSetting::controlSwitchMode), -1);
    EXPECT_EQ(app.midiSettingGetCC(8, true), -1);
    app.midiSettingClear(9, true); // out of range: nothing
}

TEST_F(AppEngineStompdeckTest, AssociationRowsReadByIndexAndByController)
{
    auto& app = Start();
    app.midiLearnStartSection(3, 7); // the empty slot has no rows
    midiControlChange(0, 12, 64);
    ASSERT_EQ(app.midiAssociationsCount(), 1);
    std::string name;
    int controller = 0, command = 0;
    ASSERT_TRUE(app.midiAssociationGetEntry(0, name, controller, command));
    EXPECT_EQ(name, "Unlabelled 3/7");
    EXPECT_EQ(controller, 12);
    EXPECT_EQ(command, 0xB0);
    // Just the low bits of the controller number are kept: 0x10D comes back as 0x0D. The command
    // keeps its channel bits.
    app.midiAssociationReplaceEntry(0, 0x10D, 0xB2);
    ASSERT_TRUE(app.midiAssociationGetEntry(0, name, controller, command));
    EXPECT_EQ(controller, 0x0D);
    EXPECT_EQ(command, 0xB2);
    EXPECT_FALSE(app.midiAssociationGetEntry(1, name, controller, command));
    // The control comes first here and the section second, the reverse of midiLearnStartSection(3,
    // 7). The last argument asks about the board's associations, which have none for this control.
    EXPECT_TRUE(app.parameterIsAssociated(7, 3, false));
    EXPECT_FALSE(app.parameterIsAssociated(7, 3, true));

    EXPECT_EQ(app.midiAssociationGetEntryNameForCC(5), "");
    EXPECT_EQ(app.midiAssociationGetIndexFromCC(5), -1);
}

TEST_F(AppEngineStompdeckTest, ASwitchOfTheBoardTurnsItsStompOnInTheNextBlockAndLightsItsLed)
{
    auto& app = Start();
    connect();
    app.selectInSection(2, 0);
    const int bypass = app.dspEngine()->DspGetBypassParameterForEffectInSection(2);
    ASSERT_GT(app.getParameter(bypass, 2), 0.5f) << "a stomp placed in a slot starts bypassed";

    app.autoLinkStompsToStompdeck();
    // Linking a second time must not add rows: the count below stays at four.
    app.autoLinkStompsToStompdeck();
    auto& binding = app.dspEngine()->MidiBinding();
    ASSERT_EQ(binding.AssociationsEntriesCount(true), 4);
    for (int i = 0; i < 4; ++i) {
        Vorn::tTWMidiAssociation entry{};
        binding.AssociationsGetEntry(i, entry, true);
        // Switch i drives section i + 1, so switch 1 belongs to section 2, and its LED is bit 1,
        // mask 0x02.
        EXPECT_EQ(entry.section, i + 1);
        EXPECT_EQ(entry.control, i);
        EXPECT_EQ(entry.command, 0xB0);
    }
    EXPECT_FALSE(app.stompDeckAssociationsEnabled()) << "in program-change mode the switches select presets";
    EXPECT_FALSE(app.midiAssociationGetEntryNameForCC(1).empty());
    EXPECT_EQ(app.midiAssociationGetIndexFromCC(1), 1);

    app.stompdeck().setProgramChangeMode(false);
    run();
    EXPECT_TRUE(app.stompDeckAssociationsEnabled());
    EXPECT_EQ(board.ledsStatus() & 0x02, 0) << "a bypassed stomp's LED is off";

    board.pressSwitch(1);
    // The press travels by radio first and is applied in the next block, so run() has to come
    // before render().
    run();
    render();
    EXPECT_LT(app.getParameter(bypass, 2), 0.5f);
    EXPECT_EQ(board.ledsStatus() & 0x02, 0x02);
    // The screen's own change of the parameter keeps the LED in step.
    app.setParameter(bypass, 1.0f, 2);
    run();
    EXPECT_EQ(board.ledsStatus() & 0x02, 0);
    // So does a MIDI controller bound to it, once the tick has shown the change.
    app.midiLearnStartSection(2, bypass);
    midiControlChange(0, 30, 0);   // learned
    midiControlChange(0, 30, 127); // a controller at the top turns a stomp on
    run();
    EXPECT_LT(app.getParameter(bypass, 2), 0.5f);
    EXPECT_EQ(board.ledsStatus() & 0x02, 0x02);
}

TEST_F(AppEngineStompdeckTest, AProgramRestartedAfterABoardWasSetUpScansAndLoadsTheBoardsGlobalControls)
{
    {
        auto& app = Start();
        EXPECT_FALSE(app.stompdeck().isScanningDevices());
        connect();
        EXPECT_TRUE(app.stompdeckWasEverConnected());
        app.stompdeck().settingsModel().setValue(KelvoSDSetting::controlTuner, 2);
        EXPECT_EQ(app.midiSettingGetCC(2, true), -1) << "loaded at the start only";
        // Ends the first run of the program, while the defaults stay for the second. The reference
        // from the first Start() dies with the engine, which is why it has a scope of its own.
        engine.reset();
    }
    auto& app = Start();
    EXPECT_TRUE(app.stompdeck().isScanningDevices());
    EXPECT_EQ(app.midiSettingGetCC(2, true), 2);
    EXPECT_EQ(app.midiSettingGetCC(3, true), -1);
}

} // namespace
