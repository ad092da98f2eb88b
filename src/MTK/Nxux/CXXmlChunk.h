#pragma once
// Reading tagged text. A chunk is a view [begin, end) of text owned elsewhere (the text
// must outlive the chunk); begin not before end is the null chunk. The reader is lenient
// and is not an XML parser:
//  - "<!" and "<?" start no element (the scan goes on right after the "<");
//  - a tag's name runs to the first blank, "/" or ">"; attributes are skipped;
//    "<x/>" is an element with empty content;
//  - only top-level elements of the chunk are candidates: others are passed over whole,
//    stray closing tags are ignored;
//  - an element's content ends at the matching close of the same name at the same depth;
//    when that close is missing the search ends there and finds nothing more;
//  - names compare byte for byte;
//  - an occurrence index n > 0 skips n top-level elements of any name, then takes the
//    first element with the name (so on a list of like elements it gives the (n+1)th).
// Values are read as pure text: leading blanks (spaces, tabs, CR, LF) dropped, each CR
// turned into one space with the blanks after it dropped, final spaces dropped.

#include "MTK/Nxux/CXText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace CXText {

class XmlChunk {
public:
    const char* begin = nullptr;
    const char* end = nullptr;
    int16_t index = -1; // occurrence index; -1 or 0 = the first

    XmlChunk() = default;
    XmlChunk(const char* b, const char* e, int16_t i = -1) : begin(b), end(e), index(i) {}
    // A view of the bytes (of a name, or of a whole document).
    explicit XmlChunk(std::string_view text, int16_t i = -1)
        : begin(text.data()), end(text.data() + text.size()), index(i)
    {
    }
    virtual ~XmlChunk() = default;
    XmlChunk(const XmlChunk&) = default;
    XmlChunk& operator=(const XmlChunk&) = default;

    void get(const Text& text) { *this = XmlChunk(std::string_view(text)); }
    void copy(const XmlChunk& other) { begin = other.begin, end = other.end, index = other.index; }

    // The content of the first element `name` (null chunk when absent).
    XmlChunk chunkOf(const char* name) const;
    // The same, for the element after `occurrence` skipped top-level elements.
    XmlChunk chunkOf(const char* name, int16_t occurrence) const;
    // Its pure text read as an integer; 0 when absent.
    int ChunkAsIntOf(const char* name) const;

    // The search itself: `name` holds the wanted name and its occurrence index (null: the
    // next element of any name). On success `content` gets the content and `tag` the
    // tag's text from the name up to its ">"; either may be null. On failure both become
    // the null chunk at the start of this chunk.
    bool get_name_index(const XmlChunk* name, XmlChunk* content, XmlChunk* tag) const;

    Text toText() const;     // the content unchanged
    Text toPureText() const; // as pure text
    std::string pureNSString() const { return toPureText(); }
    std::string chunkNSString() const { return toText(); }
    // The pure text with "&amp;", "&lt;" and "&gt;" decoded: for reading names.
    std::string toNameText() const;
    bool nullChunk() const { return !(begin < end); }
    std::string_view view() const
    {
        return nullChunk() ? std::string_view() : std::string_view(begin, size_t(end - begin));
    }
};

// Walks the elements of one name: copy (or get) the text, start(name), then next() until
// it returns false. Call number n (from 0) finds the element of occurrence index n, as
// chunkOf(name, n) would; the walk resumes where the previous call stopped skipping, so a
// long list is walked in linear time.
class XmlChunkEnumerator : public XmlChunk {
public:
    void start(const char* name);
    bool next(XmlChunk* content, XmlChunk* tag);

private:
    std::string name_;
    int16_t count_ = 0;               // elements returned so far
    const char* walkBegin_ = nullptr; // the text the resume point belongs to
    const char* resume_ = nullptr;    // just past the first `skipped_` top-level elements
    int skipped_ = 0;
};

// Pure text of any bytes, as above.
std::string PureText(std::string_view text);

} // namespace CXText
