/*
 * Turns stored text or project values into positions from 0 to 1. FromProperty sorts by the kind
 * of value, sends text through ParseNumber, and lets FromStored settle the range and the fallback.
 */
#include "Application/Sources/Daw/MasterFx/StoredPositions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace MasterFxStoredPositions {

std::optional<double> ParseNumber(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return std::nullopt;
    double number = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    if (first != last && *first == '+')
        ++first; // from_chars takes no plus sign
    const auto [end, error] = std::from_chars(first, last, number);
    // An exponent too large for a double, such as 1e999, ends here too and gives no number.
    if (error != std::errc())
        return std::nullopt;
    return number;
}

float FromStored(std::optional<double> number, float factoryPosition)
{
    // Has to come before the clamp, which would let a NaN through and turn infinity into 1.
    if (!number || !std::isfinite(*number))
        return factoryPosition;
    return static_cast<float>(std::clamp(*number, 0.0, 1.0));
}

float FromProperty(const juce::var& value, float factoryPosition)
{
    if (value.isVoid())
        return 0.0f;
    if (value.isString())
        return FromStored(ParseNumber(value.toString().toStdString()), factoryPosition);
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return FromStored(static_cast<double>(value), factoryPosition);
    return factoryPosition;
}

} // namespace MasterFxStoredPositions
