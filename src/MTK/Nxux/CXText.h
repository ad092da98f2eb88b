#pragma once
// The text buffer of the tagged-text format: a byte string with the chunk writers the
// audio side uses to write presets, bindings and the drum machine's document, and the
// small text utilities (lines, items, words, numbers, four-character codes).
//
// Tagged text is element-only: "<tag>value</tag>", nested by containment, with no
// attributes, declarations or escapes. Values are written as given, so callers write
// only numbers, plain text and nested documents; names a user typed go through
// AddXMLChunkName, which escapes "&", "<" and ">". Numbers are formatted in the "C"
// locale. Reading is done by CXText::XmlChunk (CXXmlChunk.h).

#include <filesystem>
#include <string>
#include <string_view>

namespace CXText {

class Text : public std::string {
public:
    Text() = default;
    Text(const char* text) { Set(text); }
    Text(std::string text) : std::string(std::move(text)) {}
    Text(std::string_view text) : std::string(text) {}

    // Chunk writers; newLine appends "\r\n" after the element.
    void AddXMLChunk(const char* tag, const char* value, bool newLine);
    void AddXMLChunkName(const char* tag, std::string_view name, bool newLine); // name escaped
    void AddXMLChunkInt(const char* tag, int value, bool newLine);              // "%d"
    void AddXMLChunkFloat(const char* tag, const char* format, float value, bool newLine);
    void AddStdFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetStdFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* c_text() const { return c_str(); }
    // Reads the whole file byte for byte; false when it cannot be opened or read whole.
    bool Load(const Text* path);
    // Replaces the file with the text's bytes (atomically: a failed save leaves the old
    // file); false and the path and " error saving file" on standard error when it cannot be written.
    bool Save(const Text* path) const;
    // The resources folder, with a "/" appended when it does not end in one.
    void SetToResourcesPath(const std::filesystem::path& resources);

    virtual void Set(const char* text); // null empties the text
    virtual void Set(short value);      // "%d"
    virtual void Set(long value);       // "%ld"
    virtual void Set(float value);      // "%f"
    virtual void Set(const Text& text);
    virtual void Set(const Text* text); // null leaves the text unchanged
    virtual void Set(const std::string& text);
    virtual void Add(const Text& text);
    virtual void Add(const Text* text); // null is ignored
    virtual void Add(const char* text); // null is ignored
    virtual void AddShort(short value);
    virtual void AddLong(long value);
    virtual void AddFloat(float value, const char* format);
    virtual void CatText(const Text& text);
    // Appends the format filled with one string (a null string appends nothing).
    virtual void AddFmt(const char* format, const Text& text);
    virtual void AddFmt(const char* format, const Text* text);
    virtual void AddFmt(const char* format, const char* text);
    virtual void AddFmtShort(const char* format, short value);
    virtual void AddFmtLong(const char* format, long value);
    virtual void AddFmtFloat(const char* format, float value);
    // Four-character codes, most significant byte first.
    virtual void SetAsSignature(unsigned long code);
    virtual void AddAsSignature(unsigned long code);
    virtual unsigned long GetAsSignature() const;        // missing characters count as 0
    virtual void SetRaw(long length, const char* bytes); // null is ignored
    virtual void AddRaw(long length, const char* bytes);
    virtual void SetChar(char c);
    virtual void AddChar(char c);
    virtual void FillChar(char c, long count);
    virtual void StripChars(char c);
    virtual void Truncate(long length);
    virtual void AddCRLF();
    virtual void BinaryToHex(const unsigned char* bytes, unsigned long count); // uppercase
    virtual Text Left(long count) const;
    virtual Text Right(long count) const;
    virtual Text Middle(long start, long count) const;
    virtual char LastChar() const; // 0 when empty
    virtual long Length() const;
    virtual void StripLast();
    // Lines are separated by CR, LF or CR LF; a final break adds no line.
    virtual Text Lines(long first, long count) const; // with the breaks between them
    virtual Text Line(long n) const;
    virtual bool IsEqual(const Text& other) const;
    virtual bool IsEqual(const char* other) const;
    // Looks for this text among the comma-separated items of `list`, from the last item
    // to the first, ASCII letters compared without case; the item's index on success.
    virtual bool FindSimilarItem(const char* list, long& position) const;
    virtual bool FindSimilarItem(const Text& list, long& position) const;
    virtual void Substitute(char from, char to);
    virtual long LinesCount() const;
    virtual void Line(long n, Text& out) const;
    virtual void Lines(long first, long count, Text& out) const;
    // 1 + the number of separators (so an empty text has one item).
    virtual long ItemsCount(char separator) const;
    // Items counted from 0, a run of separators counting as one; several items keep the
    // separators between them.
    virtual Text Items(long first, long count, char separator) const;
    virtual Text Item(long n, char separator) const;
    virtual void Items(long first, long count, char separator, Text& out) const;
    virtual long ToLong() const;   // leading integer, 0 when none
    virtual short ToShort() const; // ToLong narrowed to 16 bits
    virtual float ToFloat() const; // leading float, 0 when none
    // Copies at most `size` characters (256 when size is 0) and a NUL; the buffer must
    // hold one more than that.
    virtual void ToString(char* buffer, long size) const;
    virtual void GrowText(long) {}
    virtual long WordsCount() const;
    virtual Text Words(long first, long count) const;
    virtual Text Word(long n) const;
    virtual void SetEmpty();
    virtual void Comma();
    virtual bool IsEmpty() const;
    virtual unsigned long ToSignature() const;
    virtual void FromSignature(unsigned long code);
};

} // namespace CXText
