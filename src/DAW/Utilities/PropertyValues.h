#pragma once
// Reading project properties. After a load every property is text, while properties set by
// the studio hold numbers: these readers accept both. Numbers are parsed as decimals through
// a double and rounded, so "1.234567e6" and "705600.0" read as whole sample positions; a
// missing, empty-object or unreadable value gives the fallback.

#include <juce_core/juce_core.h>

#include <cstdint>

namespace Vorn::DAW::Utilities {

double readDouble(const juce::var& value, double fallback = 0.0);
std::int64_t readInt64(const juce::var& value, std::int64_t fallback = 0);
int readInt(const juce::var& value, int fallback = 0);
// True for a non-zero number or the text "true" (any case).
bool readBool(const juce::var& value, bool fallback = false);

// The longest a project runs: six hours at 44,100 Hz, about what a 16-bit stereo WAV file
// can hold, so that a mixdown of it always fits one file and always ends.
constexpr std::int64_t kLongestProjectFrames = std::int64_t{44100} * 60 * 60 * 6;
// A sample position or length kept to 0 .. kLongestProjectFrames, whatever a file said.
std::int64_t keptFrame(double frame);
std::int64_t readFrame(const juce::var& value, std::int64_t fallback = 0);

} // namespace Vorn::DAW::Utilities
