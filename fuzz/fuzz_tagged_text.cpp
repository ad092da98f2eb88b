// Feeds arbitrary bytes to the tagged-text readers. The first byte chooses how many of the
// next bytes form the element name searched for; the rest is the document. Besides not
// crashing, the enumerator must agree with indexed searches, and a user name must survive
// being written and read back.

#include "MTK/Nxux/CXNameEscaping.h"
#include "MTK/Nxux/CXText.h"
#include "MTK/Nxux/CXXmlChunk.h"
#include "MTK/Nxux/CXXmlStrings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t nameLength = data[0] % 16 < size - 1 ? data[0] % 16 : size - 1;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    const std::string document(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    const CXText::XmlChunk whole{std::string_view(document)};
    const CXText::XmlChunk found = whole.chunkOf(name.c_str());
    found.toPureText().ToFloat();
    found.toNameText();
    found.chunkOf(name.c_str()).chunkOf("a");
    whole.ChunkAsIntOf(name.c_str());
    whole.chunkOf(name.c_str(), static_cast<int16_t>(data[0] % 8));

    CXText::XmlChunk content, tag;
    whole.get_name_index(nullptr, &content, &tag);

    CXText::XmlChunkEnumerator walker;
    walker.copy(whole);
    walker.start(name.c_str());
    // The walk gives, call by call, what a search with that occurrence index gives.
    for (int16_t i = 0; i < 256; ++i) {
        const bool walked = walker.next(&content, &tag);
        const CXText::XmlChunk searched = whole.chunkOf(name.c_str(), i);
        if (walked != !searched.nullChunk() && !(walked && content.nullChunk() && searched.nullChunk()))
            std::abort();
        if (walked && (content.begin != searched.begin || content.end != searched.end))
            std::abort();
        if (!walked)
            break;
        content.toPureText().ToLong();
    }
    CXXml::ChunksByXmlChunk(found.view(), "item");

    const CXText::Text text(document);
    text.LinesCount();
    text.Lines(1, 3);
    text.Items(1, 2, ',');
    text.Words(0, 2);
    long position = 0;
    CXText::Text(name).FindSimilarItem(text, position);

    // Any name written by the name writer reads back as its pure text.
    CXText::Text written;
    written.AddXMLChunkName("n", document, false);
    if (CXText::XmlChunk(std::string_view(written)).chunkOf("n").toNameText() != CXText::PureText(document))
        std::abort();
    if (CXText::DecodeName(CXText::EscapeName(document)) != document)
        std::abort();
    return 0;
}
