#pragma once
// The project tree and its XML form: tags are item types, attributes are properties in
// their order, children follow in order. Values read from XML are text; values written take
// the text form of what they hold (whole numbers in decimal, doubles in their shortest exact
// form, booleans as 1 or 0). Objects held in memory, such as a clip's MIDI sequence, are
// never written.

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>
#include <memory>
#include <string>

namespace Vorn::DAW::ProjectXml {

// Deeper documents are refused: a project nests a handful of levels, and a hostile file
// nesting thousands would exhaust the stack of everything that walks the tree.
constexpr int kMaxDepth = 256;

// A project file is a plain file of at most this size: a FIFO, a device or a huge file in
// its place is refused before anything is read.
constexpr size_t kLargestProjectBytes = 64 * 1024 * 1024;

// The tree of a well-formed XML file's document element; invalid when the file is missing,
// no plain file or larger than kLargestProjectBytes, not well-formed XML (text and comments
// are skipped) or nested deeper than kMaxDepth, with why in `problem` when given.
// References to other files are never followed.
juce::ValueTree readFile(const juce::File& file, std::string* problem = nullptr);

std::unique_ptr<juce::XmlElement> xmlFromTree(const juce::ValueTree& tree);

} // namespace Vorn::DAW::ProjectXml
