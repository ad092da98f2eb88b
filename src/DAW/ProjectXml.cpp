#include "DAW/ProjectXml.h"

namespace Vorn::DAW::ProjectXml {

std::unique_ptr<juce::XmlElement> parseFile(const juce::File& file)
{
    if (!file.existsAsFile())
        return nullptr;
    juce::XmlDocument document(file.loadFileAsString());
    return document.getDocumentElement();
}

juce::ValueTree treeFromXml(const juce::XmlElement& element)
{
    juce::ValueTree tree(element.getTagName());
    for (int i = 0; i < element.getNumAttributes(); ++i)
        tree.setProperty(element.getAttributeName(i), element.getAttributeValue(i), nullptr);
    for (const auto* child : element.getChildIterator())
        if (!child->isTextElement())
            tree.appendChild(treeFromXml(*child), nullptr);
    return tree;
}

std::unique_ptr<juce::XmlElement> xmlFromTree(const juce::ValueTree& tree)
{
    auto element = std::make_unique<juce::XmlElement>(tree.getType());
    for (int i = 0; i < tree.getNumProperties(); ++i) {
        const auto name = tree.getPropertyName(i);
        const auto& value = tree.getProperty(name);
        if (!value.isObject())
            element->setAttribute(name, value.toString());
    }
    for (const auto& child : tree)
        element->addChildElement(xmlFromTree(child).release());
    return element;
}

} // namespace Vorn::DAW::ProjectXml
