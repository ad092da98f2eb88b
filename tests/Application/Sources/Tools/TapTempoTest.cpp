/*
 * Feeds TapTempo series of taps at exact intervals and checks the returned flag, the tempo and the
 * tap count after each one. TapTempo is handed no clock, so each test creates the VirtualClock
 * first and moves it before tapping.
 */
#include "Application/Sources/Tools/TapTempo.h"

#include "Platform/RunLoop/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tap {
    double after; // seconds since the tap before (or since construction)
    // The expected return of Tap(): true only when the tempo differs from the one before.
    bool changed;
    float bpm;
    // Stops at 4, since four taps give the three intervals that are averaged, and returns to 1
    // after a pause.
    unsigned count;
};

struct Series {
    const char* name;
    std::vector<Tap> taps;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the series by name.
void PrintTo(const Series& series, std::ostream* out) { *out << series.name; }

class TapTempoSeries : public testing::TestWithParam<Series> {};

} // namespace

TEST_P(TapTempoSeries, EachTapReportsWhetherTheTempoChanged)
{
    Platform::VirtualClock clock;
    clock.advance(86400.0 * 10); // ten days in: the intervals keep their precision
    TapTempo tempo;
    int n = 0;
    for (const Tap& tap : GetParam().taps) {
        ++n;
        clock.advance(tap.after);
        EXPECT_EQ(tempo.Tap(), tap.changed) << "tap " << n;
        EXPECT_NEAR(tempo.CurrentBPM(), tap.bpm, 1e-3f) << "tap " << n;
        EXPECT_EQ(tempo.TapCount(), tap.count) << "tap " << n;
    }
}

// The limit of 240 applies to the mean, not to each interval: a zero interval makes the mean
// infinite, which reads 240, whereas limiting intervals first would give (240 + 120 + 120) / 3 =
// 160. In the averaging series 120, 60, 60 give 80, and so do 60, 60, 120, so that tap reports no
// change.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapTempoSeries,
    testing::Values(
        Series{"HalfSecondsGive120AndAFifthTapChangesNothing",
               {{0.5, false, 0, 1}, {0.5, false, 0, 2}, {0.5, false, 0, 3}, {0.5, true, 120, 4}, {0.5, false, 120, 4}}},
        Series{"FastTapsAreHeldAt240",
               {{0.2, false, 0, 1}, {0.2, false, 0, 2}, {0.2, false, 0, 3}, {0.2, true, 240, 4}}},
        Series{"SecondTapsGive60", {{1.0, false, 0, 1}, {1.0, false, 0, 2}, {1.0, false, 0, 3}, {1.0, true, 60, 4}}},
        // The mean of the per-interval tempi, not 60 over the mean interval (which gives 90).
        Series{"TheTempiAreAveraged",
               {{0.5, false, 0, 1},
                {0.5, false, 0, 2},
                {1.0, false, 0, 3},
                {1.0, true, 80, 4},
                {0.5, false, 80, 4},
                {0.5, true, 100, 4}}},
        Series{"APauseStartsANewSeriesAndKeepsTheTempo",
               {{0.5, false, 0, 1},
                {0.5, false, 0, 2},
                {0.5, false, 0, 3},
                {0.5, true, 120, 4},
                {1.2, false, 120, 1},
                {0.6, false, 120, 2},
                {0.6, false, 120, 3},
                {0.6, true, 100, 4}}},
        Series{"TheFirstTapAfterALongWaitOnlyStarts", {{30.0, false, 0, 1}, {0.5, false, 0, 2}}},
        Series{"AZeroIntervalIsHeldAt240",
               {{0.5, false, 0, 1}, {0.0, false, 0, 2}, {0.5, false, 0, 3}, {0.5, true, 240, 4}}}),
    [](const testing::TestParamInfo<Series>& generated) { return std::string(generated.param.name); });

TEST(TapTempo, APauseClearsTheIntervalsOfTheSeries)
{
    Platform::VirtualClock clock;
    TapTempo tempo;
    for (int i = 0; i < 3; ++i) {
        clock.advance(0.5);
        tempo.Tap();
    }
    EXPECT_FLOAT_EQ(tempo.TapValues()[0], 120);
    // 1.2 s counts as a pause. Intervals left over here would leak into the next series' mean.
    clock.advance(1.2);
    EXPECT_FALSE(tempo.Tap());
    EXPECT_EQ(tempo.TapValues(), (std::array<float, 3>{0, 0, 0}));
}
