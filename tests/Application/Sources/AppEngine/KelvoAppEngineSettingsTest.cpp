/*
 * Checks how settings are read, defaulted, saved and passed on, and how the engine starts up and
 * controls its audio device. A changed setting takes effect in the engine at once, while levels
 * and tempo reach the stored defaults through one delayed save. Tests that look at a pending save
 * therefore let the save from start-up finish or flush it first. The device tests watch the null
 * device as play, mute and buffer size change.
 */
#include "AppEngineFixture.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Keeps each tempo it is told, in order, so a test can see both the values and how often they
// came.
class RecordingTempoSink final : public TimelineTempoSink {
public:
    void setBpm(float bpm) override { tempos.push_back(bpm); }
    std::vector<float> tempos;
};

} // namespace

TEST_F(AppEngineTest, AbsentSettingsTakeTheirDefaultsAndTheSynchronisedOnesAreWritten)
{
    auto& e = Start();
    EXPECT_FALSE(e.autoSleep());
    EXPECT_TRUE(e.idleTimerDisabled());
    EXPECT_EQ(e.noFeedbackMode(), 2);
    EXPECT_TRUE(e.retainSettings());
    EXPECT_TRUE(e.dspEngine()->RetainSettings());
    EXPECT_FALSE(e.inputMonitorMode());
    EXPECT_TRUE(e.playbackMonitorMode());
    EXPECT_FALSE(e.recordPreRollEnabled());
    EXPECT_FALSE(e.ultraLowBufferSize());
    EXPECT_FALSE(e.isTunerMute());
    EXPECT_FLOAT_EQ(e.levelIn(), 0.5f);
    EXPECT_FLOAT_EQ(e.levelOut(), 0.5f);
    EXPECT_FLOAT_EQ(e.getBpm(), 120.0f);
    EXPECT_EQ(e.dspEngine()->MidiBinding().GetSettingChannel(), 16);

    auto& d = Defaults();
    // Start-up writes these six keys even though nobody changed them, so their presence is checked
    // apart from their values.
    for (const char* key : {"inputMonitorMode", "playbackMonitorMode", "recorderPreRoll", "levelIn", "levelOut", "bpm"})
        EXPECT_TRUE(d.KeyExists(key)) << key;
    EXPECT_FALSE(d.BoolForKey("inputMonitorMode"));
    EXPECT_TRUE(d.BoolForKey("playbackMonitorMode"));
    EXPECT_FLOAT_EQ(d.FloatForKey("bpm"), 120.0f);
    EXPECT_FALSE(d.KeyExists("noFeedbackMode")); // only a changed mode is written
}

// A tempo is doubled until it is at least 55: 20 goes to 40 and then 80, and 54 to 108. Zero,
// negative and NaN values first become 1, which doubles six times to 64. At 55 and above the
// stored value is kept.
TEST_F(AppEngineTest, StoredTemposBelow55AreDoubledAndNonPositiveOnesReadAsOneDoubled)
{
    const std::pair<float, float> cases[] = {{20.0f, 80.0f}, {0.0f, 64.0f}, {-7.0f, 64.0f},  {54.0f, 108.0f},
                                             {55.0f, 55.0f}, {NAN, 64.0f},  {140.0f, 140.0f}};
    for (const auto& [stored, expected] : cases) {
        auto d = Platform::UserDefaults::InMemory();
        d->SetFloat("bpm", stored);
        EXPECT_FLOAT_EQ(KelvoAppEngine::getFloatFromUserSetting(*d, "bpm", 120.0f), expected) << stored;
    }
    // Other keys share the step from zero to 1 but not the doubling. An absent key gives the
    // default and also writes it to the store.
    auto d = Platform::UserDefaults::InMemory();
    d->SetFloat("other", 0.0f);
    EXPECT_FLOAT_EQ(KelvoAppEngine::getFloatFromUserSetting(*d, "other", 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(KelvoAppEngine::getFloatFromUserSetting(*d, "absent", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(d->FloatForKey("absent"), 3.0f);
}

// Zero is a valid level, the bottom of the scale, so it must not be turned into 1 as the general
// float reader does.
TEST_F(AppEngineTest, ALevelStoredAsZeroComesBackAsZero)
{
    Defaults().SetFloat("levelIn", 0.0f);
    Defaults().SetFloat("levelOut", 0.0f);
    Defaults().SetFloat("bpm", 20.0f);
    auto& e = Start();
    EXPECT_FLOAT_EQ(e.levelIn(), 0.0f);
    EXPECT_FLOAT_EQ(e.levelOut(), 0.0f);
    EXPECT_FLOAT_EQ(e.getBpm(), 80.0f);
}

TEST_F(AppEngineTest, ABurstOfChangesIsWrittenOnceAfterTheLastOfThem)
{
    EXPECT_DOUBLE_EQ(KelvoAppServices{}.delayedSaveSeconds, 4.0);
    // The same timer, shortened for the test. Message-loop timers may fire somewhat early
    // or late on a busy machine, so the test only trusts half the delay.
    const auto delay = 800ms;
    services.delayedSaveSeconds = 0.8;
    auto& e = Start();
    // Left pending, that save could write the keys in the middle of the burst and look like an
    // early write.
    ASSERT_TRUE(loop.RunUntil([&] { return !e.isSavePending(); }, 5s)); // the start-up's own save
    auto& d = Defaults();

    // Changes closer together than the delay: none is written while the burst lasts.
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Turns false once two changes lie 400 ms or more apart, half the delay. On a machine that
    // slow the timer may fire between changes, so the check that nothing was written yet is
    // dropped for the rest of the burst.
    bool burstKeptTogether = true;
    const std::function<void()> changes[] = {[&] { e.setLevelIn(0.2f); }, [&] { e.setLevelOut(0.9f); },
                                             [&] { e.setBpm(97.0f); }};
    for (const auto& change : changes) {
        const auto now = Clock::now();
        burstKeptTogether = burstKeptTogether && now - last < delay / 2;
        if (burstKeptTogether) {
            // 0.5 is the default from start-up; the burst's 0.2 must not be stored yet.
            EXPECT_FLOAT_EQ(d.FloatForKey("levelIn"), 0.5f);
        }
        change();
        last = Clock::now();
        // Running the loop between changes gives a timer that was not restarted the chance to
        // fire.
        loop.RunFor(100ms);
    }
    ASSERT_TRUE(loop.RunUntil([&] { return d.FloatForKey("bpm") == 97.0f; }, 5s));
    EXPECT_GE(Clock::now() - last, delay / 2); // counted from the last change
    EXPECT_FLOAT_EQ(d.FloatForKey("levelIn"), 0.2f);
    EXPECT_FLOAT_EQ(d.FloatForKey("levelOut"), 0.9f);
    EXPECT_FALSE(e.isSavePending());

    // Written once: nothing writes the keys again.
    d.SetFloat("levelIn", 0.33f);
    // One second is longer than the 800 ms delay, so a save still scheduled would overwrite the
    // 0.33.
    loop.RunFor(delay + 200ms);
    EXPECT_FLOAT_EQ(d.FloatForKey("levelIn"), 0.33f);
}

TEST_F(AppEngineTest, SettingTheCurrentTempoChangesNothing)
{
    auto& e = Start();
    // The save from start-up is written out now, so a pending save seen later comes from setBpm().
    ASSERT_TRUE(e.flushPendingSave());
    RecordingTempoSink timeline;
    e.setTimelineTempoSink(&timeline);
    EXPECT_EQ(timeline.tempos, std::vector<float>{120.0f}); // told the current tempo at once
    e.setBpm(120.0f);
    EXPECT_FALSE(e.isSavePending());
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(timeline.tempos.size(), 1u);

    e.setBpm(90.0f);
    EXPECT_TRUE(e.isSavePending());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"onAppEngineUpdatedBpm"});
    EXPECT_FLOAT_EQ(e.drumMachine()->currentBpm(), 90.0f);
    EXPECT_EQ(timeline.tempos, (std::vector<float>{120.0f, 90.0f}));
    e.dspEngine()->ApplyPendingChanges(); // the metronome takes the tempo on the render thread
    EXPECT_FLOAT_EQ(e.dspEngine()->Metronome().GetBpm(), 90.0f);

    // The sink lives on this test's stack while the engine belongs to the fixture, so it is
    // detached before it goes away. The change to 100 then leaves its count at two.
    e.setTimelineTempoSink(nullptr);
    e.setBpm(100.0f);
    EXPECT_EQ(timeline.tempos.size(), 2u);
}

TEST_F(AppEngineTest, ToggleNoFeedbackCyclesThroughTheThreeModesAndStoresEach)
{
    auto& e = Start();
    // Starting from a known mode makes the fourth toggle show the wrap: 1, 2, 0, then 1 again.
    e.setNoFeedbackMode(0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        e.toggleNoFeedback();
        seen.push_back(e.noFeedbackMode());
        EXPECT_EQ(Defaults().IntegerForKey("noFeedbackMode"), e.noFeedbackMode());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(AppEngineTest, InitEngineRunsItsStepsInOrder)
{
    std::vector<std::string> steps;
    // The hook is set before Start(), since the steps run inside it.
    services.traceStep = [&](std::string_view step) { steps.emplace_back(step); };
    Start();
    const std::vector<std::string> expected = {"create engine bridge",
                                               "studio bridge",
                                               "sample rate",
                                               "detect device",
                                               "create audio device",
                                               "background audio",
                                               "device sample rate",
                                               "inter-app audio",
                                               "routing host",
                                               "buffer size",
                                               "bypass tuners",
                                               "empty stomps",
                                               "start amp",
                                               "bypass stomps",
                                               "tuner refresh rate",
                                               "settings",
                                               "players",
                                               "metronome",
                                               "tempo",
                                               "idle timer",
                                               "drum machine",
                                               "drums bridge",
                                               "drums preview bridge",
                                               "drums delegate"};
    EXPECT_EQ(steps, expected);

    // The end state is checked as well as the order: sections 0 to 4 and 7 are bypassed, 1 to 4
    // hold the empty stomp, and the drum bridges are connected to the multitrack.
    auto& e = *engine;
    EXPECT_TRUE(e.dspEngine()->SectionBypassed(0));
    EXPECT_TRUE(e.dspEngine()->SectionBypassed(7));
    for (int s = 1; s <= 4; ++s) {
        EXPECT_TRUE(e.dspEngine()->SectionBypassed(s)) << s;
        EXPECT_EQ(e.dspEngine()->ModelIndex(s), ProductCodes::kEmptyStompIndex) << s;
    }
    EXPECT_EQ(e.dspEngine()->ModelIndex(5), 9); // the standard editions start on amp 9
    EXPECT_EQ(e.preferredBufferSize(), 256);
    EXPECT_EQ(e.multiTrax()->DrumsSource(), e.drumsEngineBridge());
    EXPECT_EQ(e.multiTrax()->PostMixerSource(), e.drumsEnginePreviewBridge());
    EXPECT_EQ(e.multiTrax()->DrumsDelegate(), e.dspEngine());
    EXPECT_EQ(e.dspEngine()->Studio(), e.multiTrax()); // the engine renders through the real bridge
    EXPECT_FALSE(e.isPlaying());                       // playback starts later, from the main screen
}

// The first three editions each have their own start amp; the last matches none of those families
// and falls back to 9.
TEST_F(AppEngineTest, TheStartAmpFollowsTheEditionFamily)
{
    const std::pair<const char*, int> cases[] = {{"tonewellcorvanepadfull", 10},
                                                 {"tonewellveshuvaskeldfull", 14},
                                                 {"tonewellbrekkafull", 18},
                                                 {"tonewelldravelfull", 9}};
    for (const auto& [edition, amp] : cases) {
        services.edition = edition;
        Start();
        EXPECT_EQ(engine->dspEngine()->ModelIndex(5), amp) << edition;
        // The engine is dropped so that the next round builds one from the new edition.
        engine.reset();
    }
}

TEST_F(AppEngineTest, PlayReportsPlayingOnlyWhenTheDeviceStarted)
{
    auto& e = Start();
    // With no hardware play() leaves the engine stopped, and the same engine can start later once
    // the device is there.
    nullDevice->SetHardwarePresent(false);
    e.play();
    EXPECT_FALSE(e.isPlaying());
    nullDevice->SetHardwarePresent(true);
    e.play();
    EXPECT_TRUE(e.isPlaying());
    e.play(); // twice starts once
    EXPECT_TRUE(nullDevice->IsRunning());

    // The mute by the application outranks play(): the device stops, a further play() does not
    // start it, and lifting the mute starts it again without another call.
    e.setEngineMutedByApp(true);
    EXPECT_FALSE(nullDevice->IsRunning());
    e.play();
    EXPECT_FALSE(nullDevice->IsRunning());
    e.setEngineMutedByApp(false);
    EXPECT_TRUE(nullDevice->IsRunning());
    EXPECT_TRUE(e.isPlaying());
}

TEST_F(AppEngineTest, ABufferSizeChangeWhilePlayingRestartsTheDeviceAndSizesEveryStage)
{
    auto& e = Start();
    e.setAudioBufferSize(128);
    EXPECT_FALSE(nullDevice->IsRunning()); // stopped stays stopped
    e.play();
    // Cleared so that the exact list below holds just the notice from this change.
    delegate.calls.clear();
    e.setUltraLowBufferSize(true);
    EXPECT_TRUE(nullDevice->IsRunning());
    EXPECT_TRUE(Defaults().BoolForKey("ultraLowBufferSize"));
    EXPECT_EQ(e.getAudioBufferSize(), 128.0f);
    EXPECT_EQ(nullDevice->GetBufferFrames(), 128);
    // The stages are sized for the largest block the device may deliver, not for the 128 frames
    // now in use.
    EXPECT_EQ(e.multiTrax()->BufferSamples(), nullDevice->GetMaxBufferFrames());
    EXPECT_EQ(e.dspEngine()->MaxBufferSize(), nullDevice->GetMaxBufferFrames());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"buffersizeChangeDetected"});
    EXPECT_TRUE(e.isRunningNormalBuffersize());
}
