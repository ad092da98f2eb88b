#pragma once
// Writing a file only when its content changes, and never leaving it half written: an
// unchanged save keeps the file's bytes and modification time, and a changed one goes to
// a temporary file beside the target that then replaces it.

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>

namespace Vorn::DAW::Utilities::FileHelpers {

// A 64-bit hash over the bytes in order: h = h * 65599 + byte, from 0, wrapping.
std::int64_t calculateDataHashCode(const void* data, std::size_t numBytes);
// The same hash over a file's content; 0 for a file that cannot be opened.
std::int64_t calculateFileHashCode(const juce::File& file);

// True when the file already holds exactly these bytes or now does; false leaves the old
// file as it was.
bool overwriteFileWithNewDataIfDifferent(const juce::File& file, const void* data, std::size_t numBytes);
bool overwriteFileWithNewDataIfDifferent(const juce::File& file, const juce::MemoryOutputStream& data);

} // namespace Vorn::DAW::Utilities::FileHelpers
