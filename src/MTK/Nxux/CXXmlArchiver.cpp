/*
 * Saves objects as tagged text and restores them, alone in a file or as a list of mixed classes.
 * The file methods wrap the object's own EncodeXml and DecodeXml, while the list puts a class name
 * before each object's text and uses it on reading to pick a maker from the registry.
 */
#include "MTK/Nxux/CXXmlArchiver.h"

#include "MTK/Nxux/CXXmlStrings.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/Folders/RegularFile.h"

#include <fstream>
#include <iterator>

namespace CXXml {

bool Archivable::EncodeXmlToFile(const std::filesystem::path& path) const
{
    std::string text;
    EncodeXml(text);
    return Platform::WriteFileAtomically(path, text);
}

bool Archivable::DecodeXmlFromFile(const std::filesystem::path& path)
{
    std::string text, reason;
    if (Platform::ReadRegularFile(path, Platform::kLargestTextFileBytes, text, reason) !=
            Platform::RegularFileRead::Read ||
        text.empty())
        return false;
    // Reached only with text in hand, so a failed read leaves the object untouched. The true that
    // follows means decoding ran, not that expected elements were found.
    DecodeXml(CXText::XmlChunk(std::string_view(text)));
    return true;
}

void ArchivableList::EncodeXml(std::string& out) const
{
    out += "<array><items>";
    for (const auto& item : items) {
        out += "<item>";
        // Written before the object's own text because reading takes the first "classname" element
        // in the item.
        AddXmlChunkString(out, "classname", item->ClassName());
        item->EncodeXml(out);
        out += "</item>";
    }
    out += "</items></array>";
}

void ArchivableList::DecodeXml(const CXText::XmlChunk& chunk)
{
    items.clear();
    CXText::XmlChunkEnumerator walker;
    // A missing "array" or "items" yields an empty chunk, so the list just ends up empty.
    walker.copy(chunk.chunkOf("array").chunkOf("items"));
    walker.start("item");
    CXText::XmlChunk content;
    while (walker.next(&content, nullptr)) {
        const auto maker = registry_.find(content.chunkOf("classname").toPureText());
        if (maker == registry_.end())
            continue;
        auto item = maker->second();
        if (!item)
            continue;
        item->DecodeXml(content);
        items.push_back(std::move(item));
    }
}

} // namespace CXXml
