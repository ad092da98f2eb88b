/*
 * Implements a byte string that can write tagged elements, format numbers and cut itself into
 * lines, items and words. Line and item access share one path: a splitter turns the text into
 * spans, and Range copies from the first chosen span to the last, so the separators between them
 * survive. Number formatting goes through the Nxux helpers or integer std::to_string, which keeps
 * the output independent of the locale. Out-of-range positions and negative counts mostly give an
 * empty result or no change instead of an exception.
 */
#include "MTK/Nxux/CXText.h"

#include "MTK/Nxux/CXNameEscaping.h"
#include "MTK/Nxux/LocaleFreeNumbers.h"
#include "Platform/Folders/AtomicFile.h"
#include "Platform/Folders/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace CXText {

namespace {

struct Span {
    size_t begin, end; // [begin, end) in the text
};

// Lines with the position where each line's break ends (the next line's start).
std::vector<Span> SplitLines(const std::string& text)
{
    // For "a\r\nb\n" the spans are [0,1) and [3,4): CR LF counts as one break, and the final break
    // leaves start at 5, the size, so no third line is added. Blank lines in between are kept as
    // empty spans.
    std::vector<Span> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back({start, i});
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back({start, text.size()});
    return lines;
}

// Items between runs of the separator.
std::vector<Span> SplitItems(const std::string& text, char separator)
{
    std::vector<Span> items;
    size_t i = 0;
    while (i < text.size()) {
        // Skipping the whole run means leading, trailing and doubled separators make no empty
        // items: ",,a,b" gives [2,3) and [4,5).
        while (i < text.size() && text[i] == separator)
            ++i;
        if (i == text.size())
            break;
        const size_t start = i;
        while (i < text.size() && text[i] != separator)
            ++i;
        items.push_back({start, i});
    }
    return items;
}

// Copies count spans from first on, with a count that is too large cut to what is there. With the
// items of "a b c", first 1 and count 9 give last = min(3, 10) - 1 = 2, hence "b c".
Text Range(const std::string& text, const std::vector<Span>& spans, long first, long count)
{
    // A count of 0 has to stop here, because with first 0 the "- 1" below would wrap around.
    if (first < 0 || count <= 0 || static_cast<size_t>(first) >= spans.size())
        return {};
    const size_t last = std::min(spans.size(), static_cast<size_t>(first) + static_cast<size_t>(count)) - 1;
    const size_t begin = spans[static_cast<size_t>(first)].begin;
    return Text(text.substr(begin, spans[last].end - begin));
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads b for as long as a lasts. The casts
    // are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// A null value still writes the empty element. Neither tag nor value may point into this text,
// since the first append can move its buffer.
void Text::AddXMLChunk(const char* tag, const char* value, bool newLine)
{
    append("<").append(tag).append(">");
    if (value != nullptr)
        append(value);
    append("</").append(tag).append(">");
    if (newLine)
        AddCRLF();
}

void Text::AddXMLChunkName(const char* tag, std::string_view name, bool newLine)
{
    // Appended as a whole: a name is not cut at an embedded NUL.
    append("<").append(tag).append(">").append(EscapeName(name)).append("</").append(tag).append(">");
    if (newLine)
        AddCRLF();
}

void Text::AddXMLChunkInt(const char* tag, int value, bool newLine)
{
    AddXMLChunk(tag, std::to_string(value).c_str(), newLine);
}

void Text::AddXMLChunkFloat(const char* tag, const char* format, float value, bool newLine)
{
    // The float is widened to double, the type that printf's floating conversions take.
    AddXMLChunk(tag, Nxux::FormatNumber(format, static_cast<double>(value)).c_str(), newLine);
}

void Text::AddStdFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    append(Nxux::FormatNumberV(format, args));
    va_end(args);
}

void Text::SetStdFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The formatted result is complete before assign changes the text, so an argument may be this
    // text's own c_str().
    assign(Nxux::FormatNumberV(format, args));
    va_end(args);
}

bool Text::Load(const Text* path)
{
    if (path == nullptr)
        return false;
    // Never waits on a FIFO nor reads a device: a plain file of a text's size only.
    std::string bytes, reason;
    // The bytes go into a local string first, so a failed read leaves the text as it was.
    if (Platform::ReadRegularFile(path->c_str(), Platform::kLargestTextFileBytes, bytes, reason) !=
        Platform::RegularFileRead::Read)
        return false;
    assign(std::move(bytes));
    return true;
}

bool Text::Save(const Text* path) const
{
    if (path == nullptr)
        return false;
    if (!Platform::WriteFileAtomically(path->c_str(), *this)) {
        std::cerr << *path << " error saving file\n";
        return false;
    }
    return true;
}

void Text::SetToResourcesPath(const std::filesystem::path& resources)
{
    assign(resources.string());
    // The closing slash lets a caller append a file name directly: "/res" becomes "/res/", and an
    // empty path becomes "/".
    if (empty() || back() != '/')
        push_back('/');
}

// Also run by the constructor from a C string, where the virtual call resolves to this version
// even when a derived object is being built.
void Text::Set(const char* text)
{
    if (text == nullptr)
        clear();
    else
        assign(text);
}

void Text::Set(short value) { assign(std::to_string(value)); }
void Text::Set(long value) { assign(std::to_string(value)); }
// std::to_string would take its decimal point from the current locale for a float, which is why
// this differs from the integer versions.
void Text::Set(float value) { assign(Nxux::FormatNumber("%f", static_cast<double>(value))); }
void Text::Set(const Text& text) { assign(text); }
void Text::Set(const Text* text)
{
    if (text != nullptr)
        assign(*text);
}
void Text::Set(const std::string& text) { assign(text); }
void Text::Add(const Text& text) { append(text); }
void Text::Add(const Text* text)
{
    if (text != nullptr)
        append(*text);
}
void Text::Add(const char* text)
{
    if (text != nullptr)
        append(text);
}
void Text::AddShort(short value) { append(std::to_string(value)); }
void Text::AddLong(long value) { append(std::to_string(value)); }
void Text::AddFloat(float value, const char* format) { append(Nxux::FormatNumber(format, static_cast<double>(value))); }
void Text::CatText(const Text& text) { append(text); }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// The three AddFmt overloads end in the C string one, so a text with an embedded NUL is inserted
// only up to it.
void Text::AddFmt(const char* format, const Text& text) { AddFmt(format, text.c_str()); }
void Text::AddFmt(const char* format, const Text* text)
{
    if (text != nullptr)
        AddFmt(format, text->c_str());
}
// The format is not checked by the compiler here and must hold exactly one "%s". "[%s]" with "ab"
// appends "[ab]"; a null string drops the brackets too.
void Text::AddFmt(const char* format, const char* text)
{
    if (text != nullptr)
        append(Nxux::FormatNumber(format, text));
}
void Text::AddFmtShort(const char* format, short value) { append(Nxux::FormatNumber(format, value)); }
// The value is passed as a long, so the format needs the "l" length, as in "%ld".
void Text::AddFmtLong(const char* format, long value) { append(Nxux::FormatNumber(format, value)); }
void Text::AddFmtFloat(const char* format, float value)
{
    append(Nxux::FormatNumber(format, static_cast<double>(value)));
}
#pragma GCC diagnostic pop

void Text::SetAsSignature(unsigned long code)
{
    clear();
    AddAsSignature(code);
}

void Text::AddAsSignature(unsigned long code)
{
    // Goes from the top byte down, so 0x41424344 appends "ABCD". Bits above the low 32 are
    // dropped, and zero bytes are appended like others.
    for (int shift = 24; shift >= 0; shift -= 8)
        push_back(static_cast<char>((code >> shift) & 0xFF));
}

unsigned long Text::GetAsSignature() const
{
    unsigned long code = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from spreading sign bits over the
    // code. "AB" gives 0x41420000, and characters after the fourth are ignored.
    for (size_t i = 0; i < 4; ++i)
        code = (code << 8) | (i < size() ? static_cast<unsigned char>((*this)[i]) : 0u);
    return code;
}

void Text::SetRaw(long length, const char* bytes)
{
    // The explicit length keeps embedded NULs. A null pointer or negative length leaves the text
    // unchanged, while length 0 with a valid pointer empties it.
    if (bytes != nullptr && length >= 0)
        assign(bytes, static_cast<size_t>(length));
}

void Text::AddRaw(long length, const char* bytes)
{
    if (bytes != nullptr && length >= 0)
        append(bytes, static_cast<size_t>(length));
}

void Text::SetChar(char c) { assign(1, c); }
void Text::AddChar(char c) { push_back(c); }
void Text::FillChar(char c, long count) { assign(count > 0 ? static_cast<size_t>(count) : 0, c); }
void Text::StripChars(char c) { std::erase(*this, c); }

void Text::Truncate(long length)
{
    // Only ever shortens; without the size test, resize would pad a shorter text with NULs.
    if (length >= 0 && static_cast<size_t>(length) < size())
        resize(static_cast<size_t>(length));
}

void Text::AddCRLF() { append("\r\n"); }

void Text::BinaryToHex(const unsigned char* bytes, unsigned long count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    clear();
    // Each byte gives two digits, high half first: 0x3F becomes "3F". A null pointer leaves the
    // text empty, since it was cleared before the loop.
    for (unsigned long i = 0; bytes != nullptr && i < count; ++i) {
        push_back(kDigits[bytes[i] >> 4]);
        push_back(kDigits[bytes[i] & 0x0F]);
    }
}

// A negative count must become 0 before the cast, or it would turn into a huge length and return
// the whole text.
Text Text::Left(long count) const { return Text(substr(0, count > 0 ? static_cast<size_t>(count) : 0)); }

Text Text::Right(long count) const
{
    if (count <= 0)
        return {};
    // Capping n at the size keeps size() - n from wrapping: Right(5) of "abc" starts at 0 and
    // returns all of it.
    const size_t n = std::min(size(), static_cast<size_t>(count));
    return Text(substr(size() - n));
}

Text Text::Middle(long start, long count) const
{
    // substr throws when the start lies past the end, so that case returns an empty text; a count
    // that runs over is cut by substr itself. Middle(2, 3) of "abcdef" is "cde".
    if (start < 0 || count <= 0 || static_cast<size_t>(start) >= size())
        return {};
    return Text(substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

char Text::LastChar() const { return empty() ? '\0' : back(); }
long Text::Length() const { return static_cast<long>(size()); }
void Text::StripLast()
{
    if (!empty())
        pop_back();
}

// The whole text is split again on each call, so a loop over Line(n) rescans it for each line.
Text Text::Lines(long first, long count) const { return Range(*this, SplitLines(*this), first, count); }
Text Text::Line(long n) const { return Lines(n, 1); }
bool Text::IsEqual(const Text& other) const { return compare(other) == 0; }
// Null is unequal even to an empty text.
bool Text::IsEqual(const char* other) const { return other != nullptr && compare(other) == 0; }

bool Text::FindSimilarItem(const char* list, long& position) const
{
    if (list == nullptr)
        return false;
    const std::string_view all(list);
    std::vector<std::string_view> items;
    size_t start = 0;
    for (size_t comma; (comma = all.find(',', start)) != std::string_view::npos; start = comma + 1)
        items.push_back(all.substr(start, comma - start));
    // The rest after the last comma is always an item, so an empty list holds one empty item, and
    // "a,,b" holds three, unlike with SplitItems.
    items.push_back(all.substr(start));
    // Going backwards makes the last duplicate win: "b" in "a,B,b,c" gives position 2. Items are
    // compared whole, spaces included, and position is left alone when nothing matches.
    for (size_t i = items.size(); i-- > 0;) {
        if (SameIgnoringAsciiCase(items[i], *this)) {
            position = static_cast<long>(i);
            return true;
        }
    }
    return false;
}

bool Text::FindSimilarItem(const Text& list, long& position) const { return FindSimilarItem(list.c_str(), position); }
void Text::Substitute(char from, char to) { std::replace(begin(), end(), from, to); }
long Text::LinesCount() const { return static_cast<long>(SplitLines(*this).size()); }
// The result is built before it is assigned, so out may be this same text.
void Text::Line(long n, Text& out) const { out = Line(n); }
void Text::Lines(long first, long count, Text& out) const { out = Lines(first, count); }
// Counts separators, not the spans Items works on: "a,,b" counts 3 here, but Items finds two, and
// Item(2) is empty.
long Text::ItemsCount(char separator) const { return 1 + static_cast<long>(std::count(begin(), end(), separator)); }

Text Text::Items(long first, long count, char separator) const
{
    return Range(*this, SplitItems(*this, separator), first, count);
}

Text Text::Item(long n, char separator) const { return Items(n, 1, separator); }
void Text::Items(long first, long count, char separator, Text& out) const { out = Items(first, count, separator); }
long Text::ToLong() const { return Nxux::ParseLong(c_str()); }
// Keeps the low 16 bits, so 70000 comes out as 4464.
short Text::ToShort() const { return static_cast<short>(ToLong()); }
float Text::ToFloat() const { return static_cast<float>(Nxux::ParseDouble(c_str())); }

void Text::ToString(char* buffer, long size) const
{
    if (buffer == nullptr)
        return;
    // The limit leaves out the NUL: size 4 with "abcdef" writes "abcd" and a NUL at buffer[4],
    // five bytes in all.
    const size_t limit = size > 0 ? static_cast<size_t>(size) : 256;
    const size_t n = std::min(limit, this->size());
    std::memcpy(buffer, data(), n);
    buffer[n] = '\0';
}

long Text::WordsCount() const { return ItemsCount(' '); }
Text Text::Words(long first, long count) const { return Items(first, count, ' '); }
Text Text::Word(long n) const { return Item(n, ' '); }
void Text::SetEmpty() { clear(); }
void Text::Comma() { push_back(','); }
bool Text::IsEmpty() const { return empty(); }
unsigned long Text::ToSignature() const { return GetAsSignature(); }
void Text::FromSignature(unsigned long code) { SetAsSignature(code); }

} // namespace CXText
