// The timeline manager: conversions, the snap rule against the walk over every grid step,
// tempo changes that keep the locators on their beats, the stored flags and bad input.

#include "TimeLineFixture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace {

using TimeLineTest::RecordingTimeLineDelegate;
using TimeLineTest::TimeLineFixture;

class TimeLineManagerTest : public TimeLineFixture {};

// The snap rule as a walk over every step, rounded in single precision half to even.
float WalkedSnap(const TimeLineManager& m, float s)
{
    if (!m.isGridActive())
        return s;
    const float width = m.timeLineScrollView() ? m.timeLineScrollView()->contentSize().width : 0.0f;
    const float t = m.projectDuration() * 10.0f * m.bpm() / 60.0f;
    const float z = width / t;
    const float e = z >= 4 ? 16 : z >= 3 ? 8 : z >= 2 ? 4 : 1;
    const float p = (60.0f * m.projectSampleRate() / m.bpm()) * 4.0f / e;
    const long n = static_cast<long>(std::nearbyint(t * e));
    for (long i = 0; i < n; ++i) {
        const float lo = std::nearbyint(static_cast<float>(i) * p - p / 2.0f);
        const float hi = std::nearbyint(lo + p);
        if (lo <= s && s < hi)
            return static_cast<float>(i) * p;
    }
    return s;
}

TEST_F(TimeLineManagerTest, SnapsToTheStepOfTheBarWidth)
{
    struct Case {
        float barWidth, sample, snapped;
    };
    const Case cases[] = {
        // Sixteenths of 5512.5 samples: step 1 starts at 2756 (2756.25 rounded), step 0 ends
        // there too (2756.5 rounded to even); step 0 starts at -2756.
        {160, 2755, 0},
        {160, 2756, 5512.5f},
        {160, 5000, 5512.5f},
        {160, -2756, 0},
        {160, -2757, -2757},
        {250, 8269, 11025},
        // Eighths of 11,025: step 1 starts at 5512 (5512.5 to even), but step 0 runs from
        // -5512 to 5513: where the rounded spans overlap the first step wins.
        {120, 5512, 0},
        {120, 5513, 11025},
        {159, 40000, 44100},
        // Beats of 22,050 and whole bars of 88,200.
        {80, 11024, 0},
        {80, 11025, 22050},
        {80, 30000, 22050},
        {79, 44099, 0},
        {79, 44100, 88200},
        {79, 300000, 264600},
        {0.25f, 100000, 88200},
        // Beyond the last searched step (about forty project lengths) nothing snaps.
        {160, 1e12f, 1e12f},
    };
    for (const Case& c : cases) {
        SetBarWidth(c.barWidth);
        EXPECT_EQ(manager->getSnappedSample(c.sample), c.snapped) << c.barWidth << " " << c.sample;
        EXPECT_EQ(manager->getSnappedSample(c.sample), WalkedSnap(*manager, c.sample));
    }
}

TEST_F(TimeLineManagerTest, TheClosedFormEqualsTheWalkEverywhere)
{
    std::mt19937 random(7);
    for (float barWidth : {0.25f, 1.0f, 79.0f, 80.0f, 120.0f, 160.0f, 2000.0f}) {
        SetBarWidth(barWidth);
        std::vector<float> inputs = {0,
                                     -0.0f,
                                     0.5f,
                                     -1,
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
        // Around the bounds of early, middle and last steps, where rounding decides.
        for (float at : {0.0f, 2756.0f, 5512.0f, 44100.0f, 1e6f, 1.5e7f, 3e8f, 6.35e8f, 6.4e8f}) {
            for (float d : {-2.0f, -1.0f, -0.5f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f})
                inputs.push_back(at + d);
            inputs.push_back(std::nextafter(at, -1e30f));
        }
        std::uniform_real_distribution<float> anywhere(-1e5f, 7e8f);
        for (int i = 0; i < 60; ++i)
            inputs.push_back(anywhere(random));
        for (float s : inputs) {
            const float closed = manager->getSnappedSample(s), walked = WalkedSnap(*manager, s);
            EXPECT_TRUE(closed == walked || (std::isnan(closed) && std::isnan(walked)))
                << barWidth << " " << s << ": " << closed << " vs " << walked;
        }
    }
}

TEST_F(TimeLineManagerTest, GridOffKeepsEverySampleAndConversionsNeedTheScrollView)
{
    EXPECT_TRUE(manager->isGridActive());
    manager->setGridActive(false);
    EXPECT_FALSE(engine.defaults->BoolForKey("dawGridOn"));
    for (float barWidth : {0.25f, 79.0f, 160.0f}) {
        SetBarWidth(barWidth);
        EXPECT_EQ(manager->getSnappedSample(2756), 2756);
        EXPECT_EQ(manager->getSnappedSampleByX(1), manager->getSampleByX(1));
    }

    // 28,800 points show 360 s: 80 points a second, 160 a bar.
    SetBarWidth(160);
    EXPECT_FLOAT_EQ(manager->getXBySample(44100), 80);
    EXPECT_FLOAT_EQ(manager->getSampleByX(160), 88200);
    EXPECT_FLOAT_EQ(manager->getXByBeat(4), 160);
    EXPECT_FLOAT_EQ(manager->getBeatBySample(88200), 4);

    for (const bool detached : {true, false}) {
        if (detached)
            manager->setTimeLineScrollView(nullptr);
        else
            SetBarWidth(0); // a content width of 0 converts as no scroll view
        EXPECT_EQ(manager->getXBySample(123456), 0);
        EXPECT_EQ(manager->getSampleByX(100), 0);
        EXPECT_EQ(manager->getXByBeat(3), 0);
        EXPECT_FLOAT_EQ(manager->getSampleByBeat(1), 22050);
        EXPECT_FLOAT_EQ(manager->getBeatBySample(22050), 1);
    }
}

TEST_F(TimeLineManagerTest, ATempoChangeKeepsTheLocatorsOnTheirBeats)
{
    RecordingTimeLineDelegate delegate;
    manager->setDelegate(&delegate);
    manager->setLoopStart(0);
    manager->setLoopEnd(441000);
    manager->setLooping(manager->looping());
    // Even an unchanged value is told.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"loopChanged", "loopChanged", "loopChanged"}));

    delegate.calls.clear();
    manager->setBpm(100);
    EXPECT_FLOAT_EQ(manager->bpm(), 100);
    EXPECT_FLOAT_EQ(manager->loopStart(), 0);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 529200);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"loopChanged", "loopChanged", "bpmChanged"}));

    // While the delegate is cleared the locators still follow, silently.
    delegate.calls.clear();
    manager->setDelegate(nullptr);
    manager->setBpm(120);
    EXPECT_FLOAT_EQ(manager->loopEnd(), 441000);
    EXPECT_TRUE(delegate.calls.empty());

    // A tempo that is no positive finite number changes nothing and tells nobody.
    manager->setDelegate(&delegate);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        manager->setBpm(bad);
        EXPECT_FLOAT_EQ(manager->bpm(), 120) << bad;
        EXPECT_FLOAT_EQ(manager->loopEnd(), 441000) << bad;
    }
    manager->setLoopEnd(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(manager->loopEnd(), 441000);
    EXPECT_TRUE(delegate.calls.empty());

    // A locator far beyond the project that the new tempo would take past every float
    // keeps its place.
    manager->setLoopEnd(3e38f);
    manager->setBpm(100);
    EXPECT_TRUE(std::isfinite(manager->loopEnd()));
    EXPECT_FLOAT_EQ(manager->loopStart(), 0);
}

TEST_F(TimeLineManagerTest, TheFirstManagerWritesTheGridOnOnlyWhenTheKeyIsAbsent)
{
    // The fixture's manager found no key.
    EXPECT_TRUE(engine.defaults->KeyExists("dawGridOn"));
    EXPECT_TRUE(engine.defaults->BoolForKey("dawGridOn"));
    EXPECT_FALSE(manager->isNavigatorHidden());
    EXPECT_FALSE(engine.defaults->KeyExists("dawNavigatorHidden"));

    manager->setGridActive(false);
    manager->setNavigatorHidden(true);
    TimeLineManager next;
    EXPECT_FALSE(next.isGridActive());
    EXPECT_TRUE(next.isNavigatorHidden());
    EXPECT_TRUE(engine.defaults->BoolForKey("dawNavigatorHidden"));
}

TEST_F(TimeLineManagerTest, TheSharedManagerFollowsTheEngineThatIsInstalled)
{
    // The shared instance lives for the run; its flags always go through the engine of now.
    TimeLineManager& shared = TimeLineManager::shared();
    EXPECT_EQ(&shared, &TimeLineManager::shared());
    TestSupport::UI::FakeAppEngine other;
    shared.setGridActive(false);
    EXPECT_FALSE(other.defaults->BoolForKey("dawGridOn"));
    EXPECT_TRUE(engine.defaults->BoolForKey("dawGridOn"));
}

} // namespace
