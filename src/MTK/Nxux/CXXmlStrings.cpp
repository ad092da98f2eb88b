/*
 * Writes tagged elements onto a caller's string and reads them back. Each writer turns its value
 * into text and ends in AddXmlChunkString. The number readers take the first element's pure text
 * from StringByXmlChunk and parse it, so a missing tag reads as zero or false.
 */
#include "MTK/Nxux/CXXmlStrings.h"

#include "MTK/Nxux/CXNameEscaping.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"

namespace CXXml {

// Neither view may point into out: the first append can move its buffer and leave them dangling.
void AddXmlChunkString(std::string& out, std::string_view tag, std::string_view value)
{
    out.append("<").append(tag).append(">").append(value).append("</").append(tag).append(">");
}

void AddXmlChunkName(std::string& out, std::string_view tag, std::string_view name)
{
    AddXmlChunkString(out, tag, CXText::EscapeName(name));
}

void AddXmlChunkInteger(std::string& out, std::string_view tag, long value)
{
    AddXmlChunkString(out, tag, std::to_string(value));
}

void AddXmlChunkFloat(std::string& out, std::string_view tag, double value)
{
    AddXmlChunkString(out, tag, Nxux::FormatNumber("%f", value));
}

// The block runs before out grows; an empty function gives an empty element instead of throwing.
void AddXmlChunkBlock(std::string& out, std::string_view tag, const std::function<std::string()>& block)
{
    AddXmlChunkString(out, tag, block ? block() : std::string());
}

std::string StringByXmlChunk(std::string_view text, const char* tag)
{
    return CXText::XmlChunk(text).chunkOf(tag).toPureText();
}

std::string NameByXmlChunk(std::string_view text, const char* tag)
{
    return CXText::XmlChunk(text).chunkOf(tag).toNameText();
}

long IntegerByXmlChunk(std::string_view text, const char* tag)
{
    return Nxux::ParseLong(StringByXmlChunk(text, tag).c_str());
}
// The word "true" has no digits, so it parses as 0 and reads as false; "2" reads as true.
bool BoolByXmlChunk(std::string_view text, const char* tag) { return IntegerByXmlChunk(text, tag) != 0; }
float FloatByXmlChunk(std::string_view text, const char* tag)
{
    return static_cast<float>(DoubleByXmlChunk(text, tag));
}
double DoubleByXmlChunk(std::string_view text, const char* tag)
{
    return Nxux::ParseDouble(StringByXmlChunk(text, tag).c_str());
}

std::string ChunkByXmlChunk(std::string_view text, const char* tag)
{
    return CXText::XmlChunk(text).chunkOf(tag).toText();
}

std::vector<std::string> ChunksByXmlChunk(std::string_view text, const char* tag)
{
    std::vector<std::string> chunks;
    CXText::XmlChunkEnumerator walker;
    walker.copy(CXText::XmlChunk(text));
    // The range must be set by copy before start; each next overwrites content, so its text is
    // copied out at once.
    walker.start(tag);
    CXText::XmlChunk content;
    while (walker.next(&content, nullptr))
        chunks.push_back(content.toText());
    return chunks;
}

} // namespace CXXml
