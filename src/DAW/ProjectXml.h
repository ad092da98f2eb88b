#pragma once
// The project tree and its XML form: tags are item types, attributes are properties in
// their order, children follow in order. Values read from XML are text; values written take
// the text form of what they hold (whole numbers in decimal, doubles in their shortest exact
// form, booleans as 1 or 0). Objects held in memory, such as a clip's MIDI sequence, are
// never written.

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace Vorn::DAW::ProjectXml {

// The document element of an XML file, or null when the file is missing or not XML.
// The text is parsed on its own: references to other files inside it are not followed.
std::unique_ptr<juce::XmlElement> parseFile(const juce::File& file);

juce::ValueTree treeFromXml(const juce::XmlElement& element);
std::unique_ptr<juce::XmlElement> xmlFromTree(const juce::ValueTree& tree);

} // namespace Vorn::DAW::ProjectXml
