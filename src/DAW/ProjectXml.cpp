#include "DAW/ProjectXml.h"

#include "Platform/Folders/RegularFile.h"

#include <expat.h>

#include <algorithm>
#include <vector>

namespace Vorn::DAW::ProjectXml {
namespace {

// Builds the tree while expat reads, with an explicit stack of open elements, so that the
// reading itself never recurses.
class TreeReader {
public:
    TreeReader() : parser_(XML_ParserCreate(nullptr))
    {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &TreeReader::start, &TreeReader::end);
    }
    ~TreeReader() { XML_ParserFree(parser_); }
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    juce::ValueTree read(const juce::MemoryBlock& bytes)
    {
        constexpr std::size_t kChunk = 1 << 20;
        const auto* data = static_cast<const char*>(bytes.getData());
        std::size_t offset = 0;
        do {
            const std::size_t count = std::min(kChunk, bytes.getSize() - offset);
            const bool last = offset + count == bytes.getSize();
            if (XML_Parse(parser_, data + offset, static_cast<int>(count), last) != XML_STATUS_OK || failed_)
                return {};
            offset += count;
        } while (offset < bytes.getSize());
        return root_;
    }

private:
    static void start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<TreeReader*>(self)->startElement(name, attributes);
    }
    static void end(void* self, const XML_Char*)
    {
        auto& open = static_cast<TreeReader*>(self)->open_;
        if (!open.empty())
            open.pop_back();
    }

    void startElement(const XML_Char* name, const XML_Char** attributes)
    {
        if (failed_)
            return;
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            failed_ = true;
            XML_StopParser(parser_, XML_FALSE);
            return;
        }
        juce::ValueTree element{juce::Identifier(juce::String::fromUTF8(name))};
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
            element.setProperty(juce::String::fromUTF8(a[0]), juce::String::fromUTF8(a[1]), nullptr);
        if (open_.empty())
            root_ = element;
        else
            open_.back().appendChild(element, nullptr);
        open_.push_back(element);
    }

    XML_Parser parser_;
    juce::ValueTree root_;
    std::vector<juce::ValueTree> open_;
    bool failed_ = false;
};

// XML 1.0 cannot carry most control characters, surrogates or code points beyond Unicode,
// not even as character references, so a value holding one (a name typed with one, or text
// decoded from bad UTF-8) would make the whole file unreadable.
juce::String writableText(const juce::String& text)
{
    const auto illegal = [](juce::juce_wchar c) {
        const bool legal = c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) ||
                           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        return !legal;
    };
    bool any = false;
    for (const auto c : text)
        any = any || illegal(c);
    if (!any)
        return text;
    juce::String kept;
    for (const auto c : text)
        if (!illegal(c))
            kept += juce::String::charToString(c);
    return kept;
}

} // namespace

juce::ValueTree readFile(const juce::File& file, std::string* problem)
{
    std::string text, reason;
    if (Platform::ReadRegularFile(file.getFullPathName().toStdString(), kLargestProjectBytes, text, reason) !=
        Platform::RegularFileRead::Read) {
        if (problem)
            *problem = reason;
        return {};
    }
    auto tree = TreeReader().read(juce::MemoryBlock(text.data(), text.size()));
    if (problem && !tree.isValid())
        *problem = "it is no project file (damaged or cut short)";
    return tree;
}

std::unique_ptr<juce::XmlElement> xmlFromTree(const juce::ValueTree& tree)
{
    auto element = std::make_unique<juce::XmlElement>(tree.getType());
    for (int i = 0; i < tree.getNumProperties(); ++i) {
        const auto name = tree.getPropertyName(i);
        const auto& value = tree.getProperty(name);
        if (!value.isObject())
            element->setAttribute(name, writableText(value.toString()));
    }
    for (const auto& child : tree)
        element->addChildElement(xmlFromTree(child).release());
    return element;
}

} // namespace Vorn::DAW::ProjectXml
