#include "Dorvek/FX/TWMO/StompKit/TempoRate.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Vorn::Dorvek::FX::TWMO;
using Vorn::Dorvek::TK::BPM;

TEST(TempoRate, OnePeriodPerNoteNeverBelowTheMinimumAndNoTempoKeepsTheRate)
{
    struct Case {
        float bpm;
        BPM::TimeDivision division;
        BPM::Tuplet tuplet;
        float expectedHz;
    };
    const float current = 3.0f;
    const Case cases[] = {
        {120.0f, BPM::kQuarter, BPM::kStraight, 2.0f},
        {120.0f, BPM::kEighth, BPM::kDotted, 1.0f / 0.375f},
        {120.0f, BPM::kSixteenth, BPM::kTriplet, 12.0f},
        {1.0f, BPM::kWhole, BPM::kStraight, 0.1f}, // one period per 240 s: held at 0.1 Hz
        {0.0f, BPM::kQuarter, BPM::kStraight, current},
        {-60.0f, BPM::kQuarter, BPM::kStraight, current},
        {std::numeric_limits<float>::quiet_NaN(), BPM::kQuarter, BPM::kStraight, current},
        {std::numeric_limits<float>::infinity(), BPM::kQuarter, BPM::kStraight, current},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StompKit::TempoRateHz(c.bpm, c.division, c.tuplet, 44100.0f, 0.1f, current), c.expectedHz, 1e-4)
            << c.bpm << " bpm";
}
