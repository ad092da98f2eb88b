#include "DAW/Utilities/PropertyValues.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Vorn::DAW::Utilities;

namespace {

struct NumberCase {
    juce::var value;
    std::int64_t asInt64;
    int asInt;
    double asDouble;
};

} // namespace

TEST(PropertyValues, NumbersReadFromTextAndFromMemory)
{
    const NumberCase cases[] = {
        // The lossless double forms the saver writes for whole positions.
        {"1.234567e6", 1234567, 1234567, 1234567.0},
        {"705600.0", 705600, 705600, 705600.0},
        {"0.7272999999999999", 1, 1, 0.7272999999999999},
        // Integer readers round rather than stop at the point.
        {"22.7", 23, 23, 22.7},
        {"-2.5", -3, -3, -2.5},
        {" 42 ", 42, 42, 42.0},
        // Text that is not a number reads as 0, as decimal parsing gives.
        {"abc", 0, 0, 0.0},
        // Too large for an int: the fallback (7), not a wrapped value.
        {"1e30", 7, 7, 1e30},
        {"9000000000", 9000000000, 7, 9e9},
        // Values set in memory.
        {juce::var(juce::int64{(std::int64_t{1} << 60) + 1}), (std::int64_t{1} << 60) + 1, 7,
         static_cast<double>((std::int64_t{1} << 60) + 1)},
        {juce::var(12), 12, 12, 12.0},
        {juce::var(3.6), 4, 4, 3.6},
        {juce::var(true), 1, 1, 1.0},
        // Missing values.
        {juce::var(), 7, 7, 7.0},
        {"", 7, 7, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(readInt64(c.value, 7), c.asInt64);
        EXPECT_EQ(readInt(c.value, 7), c.asInt);
        EXPECT_DOUBLE_EQ(readDouble(c.value, 7.0), c.asDouble);
    }
}

TEST(PropertyValues, BooleansAreNonZeroNumbersOrTrue)
{
    const std::pair<juce::var, bool> cases[] = {
        {"1", true},
        {"true", true},
        {"TRUE", true},
        {"2", true},
        {"0.5", true},
        {"0", false},
        {"false", false},
        {"0.0", false},
        {"yes", false},
        {juce::var(true), true},
        {juce::var(false), false},
        {juce::var(1), true},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(readBool(value), expected) << value.toString();
    EXPECT_TRUE(readBool(juce::var(), true));
    EXPECT_FALSE(readBool(juce::var()));
}
