/*
 * Checks how a beat position or a frame count becomes the six digit wheels of the position
 * counter. The helper turns wheel order into reading order, so the expected lists look like the
 * display. The cases cover both modes, the wheels' places and input that is no usable position.
 */
#include "Application/Sources/Daw/Gui/TimeLine/StudioCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Wheels 5 to 0, as they read left to right; -1 for a hidden wheel.
std::array<int, 6> Reading(const StudioCounterWheels& wheels)
{
    // Wheel 0 is the rightmost digit, so wheel i lands at place 5 - i. The -1 cannot be mistaken
    // for a digit, which lets one comparison cover hidden state and value together.
    std::array<int, 6> reading{};
    for (std::size_t i = 0; i < 6; ++i)
        reading[5 - i] = wheels[i].hidden ? -1 : wheels[i].value;
    return reading;
}

TEST(StudioCounter, ReadsBarsBeatsAndSixteenthsOrHoursMinutesAndSeconds)
{
    struct Case {
        bool seconds;
        double beats;
        std::int64_t frames;
        std::array<int, 6> reading;
    };
    // For 17.6 beats, four full bars take 16, which gives bar 5; the 1.6 left is beat 2, and 0.6
    // of a beat is 2.4 sixteenths, so the third one is running.
    const Case cases[] = {
        {false, 17.6, 0, {0, 0, 5, 2, -1, 3}},        // bar 5, beat 2, sixteenth 3
        {false, 0, 0, {0, 0, 1, 1, -1, 1}},           // the start is bar 1, beat 1
        {false, 159.99, 0, {0, 4, 0, 4, -1, 4}},      // bar 40, beat 4, last sixteenth
        {false, 396, 0, {1, 0, 0, 1, -1, 1}},         // bar 100
        {true, 0, 3725L * 44100, {0, 1, 0, 2, 0, 5}}, // 01 02 05
        {true, 0, 44099, {0, 0, 0, 0, 0, 0}},         // under a second
        {true, 0, 359999L * 44100, {9, 9, 5, 9, 5, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reading(studioCounterWheels(c.seconds, c.beats, c.frames, 44100)), c.reading)
            << c.seconds << " " << c.beats << " " << c.frames;
}

TEST(StudioCounter, WheelsSitWhereEachModePutsThem)
{
    const auto bars = studioCounterWheels(false, 0, 0, 44100);
    const auto seconds = studioCounterWheels(true, 0, 0, 44100);
    // Wheels 1, 4 and 5 share their place in both modes. Wheel 1 keeps its 73 in bar mode although
    // it is hidden there.
    const std::array<float, 6> barsX = {85, 73, 56, 26, 12, -2}, secondsX = {87, 73, 50, 36, 12, -2};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bars[i].x, barsX[i]) << i;
        EXPECT_EQ(seconds[i].x, secondsX[i]) << i;
        EXPECT_FALSE(seconds[i].hidden) << i;
    }
}

TEST(StudioCounter, APositionThatIsNoNumberReadsAsTheStart)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Reading(studioCounterWheels(false, nan, 0, 44100)), (std::array<int, 6>{0, 0, 1, 1, -1, 1}));
    EXPECT_EQ(Reading(studioCounterWheels(false, -3, 0, 44100)), (std::array<int, 6>{0, 0, 1, 1, -1, 1}));
    EXPECT_EQ(Reading(studioCounterWheels(true, 0, -44100, 44100)), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    // A sample rate of 0 must read as zeros instead of being divided by.
    EXPECT_EQ(Reading(studioCounterWheels(true, 0, 44100, 0)), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
}

} // namespace
