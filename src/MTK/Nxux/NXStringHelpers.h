#pragma once
// Small string helpers shared by the interface code: Base64 and hexadecimal text,
// resource names by device idiom, emptiness, colours from "r,g,b[,a]" text, comparison
// with numbers compared by value, and the next free "Untitled N" style name.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NXString {

// RFC 4648 standard alphabet, "=" padding, no line breaks.
std::string encodeBase64(const void* bytes, size_t length);
std::string encodeBase64(std::string_view bytes);
// Two uppercase hexadecimal digits per byte.
std::string encodeHex(const void* bytes, size_t length);
std::string encodeHex(std::string_view bytes);
// Every byte but the unreserved letters, digits and "-._~" as "%XX", for a value in an
// address's query: UTF-8 text travels as its bytes, and bytes that are no UTF-8 as they are.
std::string percentEscaped(std::string_view text);

// The part after the last separator; the whole text when there is none.
std::string lastItemWithSeparator(std::string_view text, std::string_view separator);

// "iPad_" + name on a tablet, the name on a phone.
std::string ifPadAppendPrefixToString(std::string_view name, bool idiomIsPad);
// "iPad_" or "iPod_" + name.
std::string stringForPlatformNibName(std::string_view name, bool idiomIsPad);

inline bool isEmpty(std::string_view text) { return text.empty(); }
inline bool isNonEmpty(std::string_view text) { return !text.empty(); }
inline bool isNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
inline bool isNotEmpty(const std::string* text) { return !isNullOrEmpty(text); }

struct Colour {
    float red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const Colour&) const = default;
};
// Three or four values 0 to 255 split at the separator, each divided by 255; alpha 1 when
// only three are given; a missing or unreadable value counts as 0.
Colour colorValueSeparatedWith(std::string_view text, std::string_view separator);

// <0, 0, >0 like strcmp, but runs of digits compare by their value ("9" before "10").
int numericCompare(std::string_view a, std::string_view b);

// The base followed by one more than the highest number that follows the base directly in
// any of the names (the first run of digits there), or by 1 when none does.
std::string nextSequentialName(const std::vector<std::string>& names, std::string_view base);

// Each byte exclusive-or'ed with the key's byte at the same position modulo the key's
// length; applying it twice with the same key restores the bytes. An empty key changes
// nothing.
std::string encodeOrDecodeWithKey(std::string_view bytes, std::string_view key);

} // namespace NXString
