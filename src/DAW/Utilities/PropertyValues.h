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

} // namespace Vorn::DAW::Utilities
