/*
 * Feeds input and output route names to the engine and checks what follows from them: monitoring,
 * the inverted phase mix, the input filters and the delegate's notice. The rules are given as
 * tables of cases run on one engine, so each case starts from the state the one before it left.
 * Further tests cover the holds at start-up, the level scale and the routing host.
 */
#include "AppEngineFixture.h"

#include "Application/Sources/AppEngine/EditionRegistration.h"

// With the built-in microphone, headphones follow the input monitor mode, while the speaker and
// the receiver stay unmonitored even with the mode on. A line output, a wired microphone or a USB
// input is monitored with the mode off. An undetected or empty input route gives no monitoring.
TEST_F(AppEngineTest, MonitoringOfAnArmedTrackFollowsTheRoutes)
{
    auto& e = Start();
    struct Case {
        const char* in;
        const char* out;
        bool inputMonitorMode;
        bool monitor;
    };
    const Case cases[] = {
        {"MicrophoneBuiltIn", "Headphones", false, false},
        {"MicrophoneBuiltIn", "Headphones", true, true},
        {"MicrophoneBuiltIn", "Speaker", true, false},
        {"MicrophoneBuiltIn", "Receiver", true, false},
        {"MicrophoneBuiltIn", "LineOut", false, true},
        {"MicrophoneWired", "Speaker", false, true},
        {"USBAudio", "Receiver", false, true},
        {"NoAudioRouteDetected", "Headphones", true, false},
        {"", "", true, false},
    };
    for (const auto& c : cases) {
        e.setInputMonitorMode(c.inputMonitorMode);
        e.audioRouteChanged(c.in, c.out);
        EXPECT_EQ(e.multiTrax()->MonitorEnabledWhenArmed(), c.monitor)
            << c.in << " " << c.out << " " << c.inputMonitorMode;
    }
}

// Mode 1 mixes with the built-in microphone but not with USB, and mode 2 with the wired microphone
// but not with the built-in one. Mode 0 and the unknown mode 7 leave the mix off.
TEST_F(AppEngineTest, TheInvertedPhaseMixFollowsModeRouteAndForcing)
{
    auto& e = Start();
    struct Case {
        int mode;
        const char* in;
        bool mix;
    };
    const Case cases[] = {
        {0, "MicrophoneWired", false}, {1, "MicrophoneBuiltIn", true},  {1, "USBAudio", false},
        {2, "MicrophoneWired", true},  {2, "MicrophoneBuiltIn", false}, {7, "MicrophoneWired", false},
    };
    for (const auto& c : cases) {
        e.setNoFeedbackMode(c.mode);
        e.audioRouteChanged(c.in, "Headphones");
        EXPECT_EQ(e.multiTrax()->InputInvertPhaseToMix(), c.mix) << c.mode << " " << c.in;
    }

    e.setNoFeedbackMode(1);
    e.audioRouteChanged("MicrophoneBuiltIn", "Headphones");
    e.setNoFeedbackMode(0, true); // forced off: the stored mode stays
    EXPECT_FALSE(e.multiTrax()->InputInvertPhaseToMix());
    EXPECT_EQ(e.noFeedbackMode(), 1);
    EXPECT_EQ(Defaults().IntegerForKey("noFeedbackMode"), 1);
    e.audioRouteChanged("MicrophoneBuiltIn", "Headphones"); // the next route change returns to it
    EXPECT_TRUE(e.multiTrax()->InputInvertPhaseToMix());
    e.setNoFeedbackMode(0);
    // The route is still the built-in microphone, where mode 2 alone would leave the mix off, so
    // the result comes from the forcing.
    e.setNoFeedbackMode(2, true); // forced on
    EXPECT_TRUE(e.multiTrax()->InputInvertPhaseToMix());
}

TEST_F(AppEngineTest, AUsbInterfaceSwitchesOffBothFiltersAndARouteChangeTellsTheDelegateFirst)
{
    auto& e = Start();
    // The wired route comes first so that both filters are seen on before USB switches them off.
    e.audioRouteChanged("MicrophoneWired", "Headphones");
    EXPECT_TRUE(e.dspEngine()->InputFilterEnabled());
    EXPECT_TRUE(e.IsProcessingFilter());
    e.audioRouteChanged("USBAudio", "Headphones");
    EXPECT_FALSE(e.dspEngine()->InputFilterEnabled());
    EXPECT_FALSE(e.IsProcessingFilter());
    EXPECT_EQ(e.currentInputRoute(), "USBAudio");
    EXPECT_EQ(e.currentOutputRoute(), "Headphones");
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "KelvoAudioRouteChanged"), 2);
}

TEST_F(AppEngineTest, TheStartUpHoldsAreClearedByTheMonitorRuleAndTheUnmute)
{
    services.audioConfig.kind = AudioIOConfig::Kind::Null;
    // The engine is made and initialised here directly, so the unmute hold can be seen before
    // hardwareUnmute() releases it. The two holds are separate: the monitor rule clears one and
    // leaves the other.
    engine = std::make_unique<KelvoAppEngine>(services);
    engine->initEngine();
    EXPECT_FALSE(engine->dspEngine()->InputHeldUntilMonitorSet()); // by the settings' monitor rule
    EXPECT_TRUE(engine->dspEngine()->InputHeldUntilUnmute());
    engine->hardwareUnmute();
    EXPECT_FALSE(engine->dspEngine()->InputHeldUntilUnmute());
}

TEST_F(AppEngineTest, LevelsMapZeroToOneOntoMinusToPlusTwentyDecibels)
{
    // Measured through the engine bridge's level stages on a constant block.
    auto& e = Start();
    // The scale is dB = 40 * level - 20. Level 0.25 gives -10 dB, a gain of 0.3162, so the
    // constant 0.1 comes out as 0.0316. The input stage and both output stages share the scale.
    const std::pair<float, float> cases[] = {{0.25f, -10.0f}, {0.0f, -20.0f}, {1.0f, 20.0f}, {0.5f, 0.0f}};
    for (const auto& [level, dB] : cases) {
        e.setLevelIn(level);
        e.setLevelOut(level);
        std::vector<float> block(64, 0.1f), left(64, 0.1f), right(64, 0.1f);
        e.dspEngine()->InputLevel().Process(block.data(), block.data(), 64);
        e.dspEngine()->OutputLevelLeft().Process(left.data(), left.data(), 64);
        e.dspEngine()->OutputLevelRight().Process(right.data(), right.data(), 64);
        const float gain = std::pow(10.0f, dB / 20.0f);
        EXPECT_NEAR(block[63], 0.1f * gain, 1e-5f) << level;
        EXPECT_NEAR(left[63], 0.1f * gain, 1e-5f) << level;
        EXPECT_NEAR(right[63], 0.1f * gain, 1e-5f) << level;
    }
}

TEST_F(AppEngineTest, TheRoutingHostIsSetUpAndItsConnectionNoticeIsHandledAsARouteChange)
{
    auto& e = Start();
    ASSERT_NE(e.audiobus(), nullptr);
    EXPECT_TRUE(e.audiobus()->HasSenderPort());
    EXPECT_TRUE(e.audiobus()->HasFilterPort());
    EXPECT_TRUE(e.audiobus()->HasReceiverPort());
    // The addresses of these locals serve as distinct trigger pointers to compare; their values
    // play no part.
    int playTrigger = 0, recordTrigger = 0, rewindTrigger = 0;
    e.addAudiobusTrigger(&playTrigger, 0);
    e.addAudiobusTrigger(&recordTrigger, 1);
    e.addAudiobusTrigger(&rewindTrigger, 2);
    EXPECT_EQ(e.getAudiobusTriggerForType(0), &playTrigger);
    EXPECT_EQ(e.getAudiobusTriggerForType(1), &recordTrigger);
    // Type 5 reads back the trigger that was added as type 2.
    EXPECT_EQ(e.getAudiobusTriggerForType(5), &rewindTrigger);

    const auto description = e.interAppAudioDescription();
    EXPECT_EQ(description.componentType, EditionRegistration::kTypeRemoteEffect);
    EXPECT_NE(description.componentSubType, 0u);
    EXPECT_EQ(EditionRegistration::InterAppAudioDescription("nothing").componentType, 0u);
    EXPECT_EQ(e.audiobusApiKey(), "");

    // Earlier calls are dropped, so the count of one belongs to the notification alone.
    delegate.calls.clear();
    notifications_.Post(KelvoAppEngine::kRoutingConnectionsChangedNotification);
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "KelvoAudioRouteChanged"), 1);
    EXPECT_TRUE(e.isRunningNormalBuffersize());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(e.getSystemInformations().rfind("Machine: Linux\n", 0), 0u);
}
