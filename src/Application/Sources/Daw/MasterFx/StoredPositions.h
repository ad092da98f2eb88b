#pragma once
// Reading a master parameter's position back from what a file holds. A position is a
// control's travel from 0 to 1: a number beyond it is taken as the nearer end, and anything
// that is not a finite number (a damaged file's "nan", "inf" or stray text) takes the row's
// factory position, so a damaged mix never puts a non-number on the master bus.

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>

namespace MasterFxStoredPositions {

// The leading decimal number of a text, read whatever the locale (blanks before it are
// skipped, anything after it ignored); none when the text starts with no number.
std::optional<double> ParseNumber(std::string_view text);

// A number read from a file as a position.
float FromStored(std::optional<double> number, float factoryPosition);

// A property of the project: a number, or the text a loaded file gives. The item's
// documented reading for a property it does not hold is 0.
float FromProperty(const juce::var& value, float factoryPosition);

} // namespace MasterFxStoredPositions
