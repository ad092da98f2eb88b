/*
 * Turns loosely typed project properties into numbers, booleans and frame positions. numberOf
 * reduces a value to an optional double, and roundedTo makes an integer of it only if it fits. The
 * frame readers differ from the integer readers: a number out of range is pulled to the nearest
 * limit instead of giving the fallback.
 */
#include "DAW/Utilities/PropertyValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Vorn::DAW::Utilities {
namespace {

std::optional<double> numberOf(const juce::var& value)
{
    if (value.isString()) {
        const auto text = value.toString().trim();
        // Blank text counts as missing, so the caller's fallback applies and not 0.
        if (text.isEmpty())
            return std::nullopt;
        return text.getDoubleValue();
    }
    if (value.isInt() || value.isInt64() || value.isBool())
        return static_cast<double>(static_cast<juce::int64>(value));
    if (value.isDouble())
        return static_cast<double>(value);
    return std::nullopt;
}

// Rounds to the nearest integer of type T, or nothing when the number does not fit.
template <typename T>
std::optional<T> roundedTo(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    const double rounded = std::round(number);
    // 2^digits is max() + 1, exactly representable as a double.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    // For a 32-bit int, 2147483647.4 rounds down and fits, 2147483647.5 rounds to 2^31 and is
    // refused, and -2^31 is still accepted.
    if (rounded < -limit || rounded >= limit)
        return std::nullopt;
    return static_cast<T>(rounded);
}

} // namespace

double readDouble(const juce::var& value, double fallback) { return numberOf(value).value_or(fallback); }

std::int64_t readInt64(const juce::var& value, std::int64_t fallback)
{
    // 64-bit integers in memory are taken as they are: a double would round them above 2^53.
    if (value.isInt64() || value.isInt())
        return static_cast<juce::int64>(value);
    const auto number = numberOf(value);
    return number ? roundedTo<std::int64_t>(*number).value_or(fallback) : fallback;
}

// A stored 64-bit integer such as 5,000,000,000 gives the fallback and is never cut down to 32
// bits.
int readInt(const juce::var& value, int fallback)
{
    const auto number = numberOf(value);
    return number ? roundedTo<int>(*number).value_or(fallback) : fallback;
}

bool readBool(const juce::var& value, bool fallback)
{
    // The word must be caught before the numeric parse, which finds no number in it.
    if (value.isString() && value.toString().trim().equalsIgnoreCase("true"))
        return true;
    const auto number = numberOf(value);
    return number ? *number != 0.0 : fallback;
}

std::int64_t keptFrame(double frame)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(frame > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double too large for the integer
    // type is undefined.
    return frame >= static_cast<double>(kLongestProjectFrames) ? kLongestProjectFrames
                                                               : static_cast<std::int64_t>(frame);
}

std::int64_t readFrame(const juce::var& value, std::int64_t fallback)
{
    if (value.isInt64() || value.isInt())
        return std::clamp<std::int64_t>(static_cast<juce::int64>(value), 0, kLongestProjectFrames);
    const auto number = numberOf(value);
    // The fallback is clamped as well, so the result stays in range even for a missing value.
    return number ? keptFrame(std::round(*number)) : keptFrame(static_cast<double>(fallback));
}

} // namespace Vorn::DAW::Utilities
