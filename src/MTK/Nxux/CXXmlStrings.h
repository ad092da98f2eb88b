#pragma once
// Tagged-text helpers for interface-side code, on plain std::string: writers that append
// "<tag>value</tag>" (no line breaks) and readers that take the first element with a tag
// (the rules of CXXmlChunk.h). Numbers are written and read in the "C" locale. Names a
// user typed are written with AddXmlChunkName and read with NameByXmlChunk; every other
// writer and reader passes its text unchanged.

#include "MTK/Nxux/CXXmlChunk.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CXXml {

void AddXmlChunkString(std::string& out, std::string_view tag, std::string_view value);
void AddXmlChunkName(std::string& out, std::string_view tag, std::string_view name);
void AddXmlChunkInteger(std::string& out, std::string_view tag, long value); // "%ld"
void AddXmlChunkFloat(std::string& out, std::string_view tag, double value); // "%f"
void AddXmlChunkBlock(std::string& out, std::string_view tag, const std::function<std::string()>& block);

// For each element: "<itemTag>", whatever the block appends for it, "</itemTag>". The
// block gets the collecting string, the element, its position and a stop flag.
template <class T, class Block>
std::string CollectStringWithTag(const std::vector<T>& items, std::string_view itemTag, Block&& block)
{
    std::string collected;
    bool stop = false;
    for (std::size_t i = 0; i < items.size() && !stop; ++i) {
        collected.append("<").append(itemTag).append(">");
        block(collected, items[i], i, stop);
        collected.append("</").append(itemTag).append(">");
    }
    return collected;
}

// One element `tag` around CollectStringWithTag of the items.
template <class T, class Block>
void AddXmlChunkEnumerating(std::string& out, std::string_view tag, const std::vector<T>& items,
                            std::string_view itemTag, Block&& block)
{
    AddXmlChunkString(out, tag, CollectStringWithTag(items, itemTag, std::forward<Block>(block)));
}

std::string StringByXmlChunk(std::string_view text, const char* tag); // pure text
std::string NameByXmlChunk(std::string_view text, const char* tag);   // pure text, decoded
long IntegerByXmlChunk(std::string_view text, const char* tag);
bool BoolByXmlChunk(std::string_view text, const char* tag);
float FloatByXmlChunk(std::string_view text, const char* tag);
double DoubleByXmlChunk(std::string_view text, const char* tag);
std::string ChunkByXmlChunk(std::string_view text, const char* tag); // raw, nested tags kept
std::vector<std::string> ChunksByXmlChunk(std::string_view text, const char* tag);

} // namespace CXXml
