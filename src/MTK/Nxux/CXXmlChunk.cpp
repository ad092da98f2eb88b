/*
 * Finds elements in tagged text by scanning for "<" and matching closes by name and depth, without
 * building a tree. NextElement delivers one top-level element at a time; get_name_index picks one
 * by name, and chunkOf and the enumerator are built on it. Results are made from pointers into the
 * searched text, so that text must stay in place while they are used. A search that fails gives an
 * empty chunk at the start of the searched one, which lets lookups be chained without checks.
 */
#include "MTK/Nxux/CXXmlChunk.h"

#include "MTK/Nxux/CXNameEscaping.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <climits>
#include <cstring>

namespace CXText {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool EndsName(char c) { return IsBlank(c) || c == '/' || c == '>'; }

const char* Find(const char* from, const char* end, char c)
{
    if (from >= end)
        return nullptr;
    return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end - from)));
}

// Does [at, end) start with `name` followed by a character that ends a name?
bool NameAt(const char* at, const char* end, std::string_view name)
{
    // The size must be strictly larger so that the character after the name can be read. That
    // character is what keeps "item" from matching "items>".
    return static_cast<size_t>(end - at) > name.size() && std::memcmp(at, name.data(), name.size()) == 0 &&
           EndsName(at[name.size()]);
}

// Where one element lies in the searched text. For "<a>x</a>" the tag runs from "a" to the first
// ">", the content is "x", and after is just past the last ">". For "<a/>" both content pointers
// and after are the same, just past its ">".
struct Element {
    std::string_view name;
    const char* tagBegin; // after "<"
    const char* tagEnd;   // at ">"
    const char* contentBegin;
    const char* contentEnd;
    const char* after; // just past the element
};

// From just after the opening tag's ">", the "<" of the close matching `name` at the same
// depth, with `after` set past its ">"; null when there is none.
const char* FindMatchingClose(const char* from, const char* end, std::string_view name, const char*& after)
{
    int depth = 1;
    // Only tags with the wanted name change the depth; others are passed over. In
    // "<a><a>x</a></a>", starting after the first tag, depth goes 1, 2, 1, 0, and the last close
    // is returned.
    for (const char* lt = Find(from, end, '<'); lt != nullptr; lt = Find(lt + 1, end, '<')) {
        const char* p = lt + 1;
        if (p < end && *p == '/') {
            if (!NameAt(p + 1, end, name))
                continue;
            const char* gt = Find(p + 1, end, '>');
            if (gt == nullptr)
                return nullptr;
            if (--depth == 0) {
                after = gt + 1;
                return lt;
            }
        } else if (NameAt(p, end, name)) {
            const char* gt = Find(p, end, '>');
            if (gt == nullptr)
                return nullptr;
            // A self-closing tag has no close of its own, so counting it would make the search run
            // past the right one.
            if (gt[-1] != '/')
                ++depth;
        }
    }
    return nullptr;
}

// The next top-level element at or after `from`; false when there is none or when an
// element's close is missing (which ends every search).
bool NextElement(const char* from, const char* end, Element& element)
{
    for (const char* lt = Find(from, end, '<'); lt != nullptr;) {
        const char* p = lt + 1;
        // These are not elements; the search goes on at the next "<".
        if (p < end && (*p == '!' || *p == '?')) {
            lt = Find(p, end, '<');
            continue;
        }
        if (p < end && *p == '/') { // a stray closing tag at the top level
            const char* gt = Find(p, end, '>');
            if (gt == nullptr)
                return false;
            lt = Find(gt + 1, end, '<');
            continue;
        }
        const char* nameEnd = p;
        // The name stops at a blank, "/" or ">", so whatever follows it in the tag is not part of
        // the name.
        while (nameEnd < end && !EndsName(*nameEnd))
            ++nameEnd;
        const char* gt = Find(nameEnd, end, '>');
        if (gt == nullptr)
            return false;
        element.name = std::string_view(p, static_cast<size_t>(nameEnd - p));
        element.tagBegin = p;
        element.tagEnd = gt;
        if (gt[-1] == '/' && gt - 1 >= p) {
            element.contentBegin = element.contentEnd = element.after = gt + 1;
            return true;
        }
        element.contentBegin = gt + 1;
        // When no close is found, after is not set, so the element may be used only if this
        // returns true.
        element.contentEnd = FindMatchingClose(gt + 1, end, element.name, element.after);
        return element.contentEnd != nullptr;
    }
    return false;
}

} // namespace

bool XmlChunk::get_name_index(const XmlChunk* name, XmlChunk* content, XmlChunk* tag) const
{
    const std::string_view wanted = name != nullptr ? name->view() : std::string_view();
    // Only a positive index skips, and it passes over elements of any name before names are
    // compared. The -1 from the one-argument chunkOf skips nothing.
    int skip = name != nullptr && name->index > 0 ? name->index : 0;
    Element element{};
    // Moving on from element.after steps over the content, so elements nested inside are not
    // looked at; a deeper one needs a further lookup on the content.
    for (const char* at = begin; !nullChunk() && at < end && NextElement(at, end, element); at = element.after) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (name == nullptr || element.name == wanted) {
            if (content != nullptr)
                *content = XmlChunk(element.contentBegin, element.contentEnd);
            if (tag != nullptr)
                *tag = XmlChunk(element.tagBegin, element.tagEnd);
            return true;
        }
    }
    if (content != nullptr)
        *content = XmlChunk(begin, begin);
    if (tag != nullptr)
        *tag = XmlChunk(begin, begin);
    return false;
}

XmlChunk XmlChunk::chunkOf(const char* name) const { return chunkOf(name, -1); }

XmlChunk XmlChunk::chunkOf(const char* name, int16_t occurrence) const
{
    if (name == nullptr)
        return XmlChunk(begin, begin);
    const XmlChunk wanted{std::string_view(name), occurrence};
    XmlChunk content;
    get_name_index(&wanted, &content, nullptr);
    return content;
}

int XmlChunk::ChunkAsIntOf(const char* name) const
{
    const long value = chunkOf(name).toPureText().ToLong();
    // Clamped because long can be wider than int: 3000000000 becomes 2147483647 where long has 64
    // bits. A missing element reads as 0.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

Text XmlChunk::toText() const { return Text(view()); }
Text XmlChunk::toPureText() const { return Text(PureText(view())); }
// Decodes the name escapes, which toText and toPureText leave in place.
std::string XmlChunk::toNameText() const { return DecodeName(PureText(view())); }

// Drops leading blanks, turns a CR and the blanks after it into one space, and cuts trailing
// spaces: "  ab\r\n  cd\r\n" becomes "ab cd". An LF without a CR before it stays in the middle of
// a text.
std::string PureText(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string out;
    out.reserve(text.size() - i);
    while (i < text.size()) {
        const char c = text[i++];
        if (c == '\r') {
            out += ' ';
            while (i < text.size() && IsBlank(text[i]))
                ++i;
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

void XmlChunkEnumerator::start(const char* name)
{
    name_ = name != nullptr ? name : "";
    count_ = 0;
    // Clearing the saved position makes the next call walk from the beginning again, even over the
    // same text.
    walkBegin_ = resume_ = nullptr;
    skipped_ = 0;
}

bool XmlChunkEnumerator::next(XmlChunk* content, XmlChunk* tag)
{
    const auto notFound = [&] {
        if (content != nullptr)
            *content = XmlChunk(begin, begin);
        if (tag != nullptr)
            *tag = XmlChunk(begin, begin);
        return false;
    };
    if (count_ == INT16_MAX || nullChunk()) // the 16-bit count is exhausted, or no text
        return notFound();
    // resume_ saves rescanning the elements already passed. It holds only for the text it was
    // taken from, so a changed begin restarts the walk, while count_ is kept.
    if (walkBegin_ != begin || resume_ == nullptr || skipped_ > count_) {
        walkBegin_ = resume_ = begin;
        skipped_ = 0;
    }
    Element element{};
    // Advances by the elements not yet passed; after one success that is a single step on the next
    // call.
    while (skipped_ < count_) {
        if (!NextElement(resume_, end, element))
            return notFound();
        resume_ = element.after;
        ++skipped_;
    }
    const XmlChunk rest(resume_, end);
    const XmlChunk wanted{std::string_view(name_)};
    if (!rest.get_name_index(&wanted, content, tag))
        return notFound();
    // Raised only on success, so a call after the last match fails again until start is called.
    ++count_;
    return true;
}

} // namespace CXText
