/*
 * Turns stored setting values into the texts the tuner shows and judges what may be typed as the
 * reference pitch. Lookups go through the clamp functions, so a bad index shows the nearest entry.
 * The field is checked twice: referenceAcceptsEdit looks at the form of the text while typing, and
 * referenceFromEntry checks the range once the entry is finished.
 */
#include "Application/Sources/Pitchwise/PitchwiseSettingsText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Pitchwise {

namespace {

// The list must not be empty, or the upper bound would fall below the lower one. Index 15 in a
// list of 12 gives 11, and -3 gives 0.
int clampIndex(int index, std::size_t size) { return std::clamp(index, 0, static_cast<int>(size) - 1); }

// Whether the text reads as a number from its start ("12", "4.", ".5"), as the field's
// keyboard would have it; a lone "." is a number in the making.
bool readsAsNumber(std::string_view text)
{
    // Refusing empty text here also keeps size() - 1 and back() below valid.
    if (text.empty() || std::count(text.begin(), text.end(), '.') > 1)
        return false;
    if (text == ".")
        return true;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        return true;
    // from_chars takes no trailing point ("4." reads as 4 and stops there).
    return error == std::errc() && end == text.data() + text.size() - 1 && text.back() == '.';
}

} // namespace

int clampTemperament(int index) { return clampIndex(index, kTemperaments.size()); }
int clampRootKey(int index) { return clampIndex(index, kRootKeys.size()); }
int clampTransposition(int index) { return clampIndex(index, kTranspositions.size()); }

std::string settingsSummary(int temperament, int rootKey, int transposition)
{
    const int t = clampTransposition(transposition);
    std::string text;
    // Transposition 8 with temperament 4 and root key 0 gives "T.D  KRN(A)"; transposition 6
    // leaves the prefix out.
    if (t != kNoTransposition)
        text = std::string("T.") + kTranspositions[static_cast<std::size_t>(t)] + "  ";
    text += kTemperaments[static_cast<std::size_t>(clampTemperament(temperament))].shortName;
    text += std::string("(") + kRootKeys[static_cast<std::size_t>(clampRootKey(rootKey))] + ")";
    return text;
}

std::string transpositionOffset(int index)
{
    const int semitones = transpositionSemitones(index);
    // to_string writes the minus itself, so a sign is added to positive numbers alone: index 8
    // gives "+2", index 6 "0".
    return (semitones > 0 ? "+" : "") + std::to_string(semitones);
}

std::string transpositionLabel(int index)
{
    return std::string(kTranspositions[static_cast<std::size_t>(clampTransposition(index))]) + " (" +
           transpositionOffset(index) + ")";
}

std::string sensitivityLabel(float sensitivity)
{
    const float gain = sensitivity * kSensitivityGain;
    // Tested before rounding: 0.02 * 40 = 0.8 dB shows "0", where the format alone would round it
    // to "+1".
    if (!std::isfinite(gain) || static_cast<int>(gain) == 0)
        return "0";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%+1.0f", static_cast<double>(gain));
    return buffer;
}

bool referenceAcceptsEdit(std::string_view text, std::size_t location, std::size_t length, std::string_view replacement)
{
    if (replacement.empty())
        return true; // deleting is always allowed
    // Pulls the range inside the text, since substr throws when its start lies past the end.
    location = std::min(location, text.size());
    length = std::min(length, text.size() - location);
    const auto point = text.find('.');
    if (point == std::string_view::npos && replacement == ".")
        return true;
    if (point != std::string_view::npos && text.size() - point - 1 >= 2)
        return false; // two decimals already
    // Judges the text as it would stand after the edit: "440.2" with "5" at its end is read as
    // "440.25".
    std::string after(text.substr(0, location));
    after.append(replacement);
    after.append(text.substr(location + length));
    return readsAsNumber(after);
}

std::optional<float> referenceFromEntry(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan", which would slip through both range comparisons, hence the
    // isfinite test. Where the parse stopped is not checked, so "440." gives 440.
    if (error != std::errc() || !std::isfinite(value) || value < 1.0f || value > 999.0f)
        return std::nullopt;
    return value;
}

std::string referenceText(float hz)
{
    char buffer[32];
    // The settings screen keeps its reference within 1 to 999, so "999.00" is the longest text it
    // asks for.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, hz, std::chars_format::fixed, 2).ptr;
    return std::string(buffer, end);
}

} // namespace Pitchwise
