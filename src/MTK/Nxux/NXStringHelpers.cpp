/*
 * Encodes bytes as text, picks items out of separated text, and orders and numbers names. The
 * string_view encoders forward to the pointer versions, which read exactly the given length, so
 * zero bytes inside the data are encoded like others. Nothing is kept between calls; results are
 * returned as new values. Number parsing goes through Nxux, while numericCompare works on the
 * digits themselves.
 */
#include "MTK/Nxux/NXStringHelpers.h"

#include "MTK/Nxux/LocaleFreeNumbers.h"

#include <climits>

namespace NXString {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string encodeBase64(const void* bytes, size_t length)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        const size_t n = length - i < 3 ? length - i : 3;
        // Up to three bytes are packed into 24 bits, first byte highest, with zeros for missing
        // ones. The single byte 0x4D gives 0x4D0000, whose top two groups of six bits are 19 and
        // 16, so the text is "TQ==".
        const unsigned value =
            (unsigned(in[i]) << 16) | (n > 1 ? unsigned(in[i + 1]) << 8 : 0u) | (n > 2 ? in[i + 2] : 0u);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += n > 1 ? kAlphabet[(value >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[value & 63] : '=';
    }
    return out;
}

std::string encodeBase64(std::string_view bytes) { return encodeBase64(bytes.data(), bytes.size()); }

std::string encodeHex(const void* bytes, size_t length)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += kDigits[in[i] >> 4];
        out += kDigits[in[i] & 15];
    }
    return out;
}

std::string encodeHex(std::string_view bytes) { return encodeHex(bytes.data(), bytes.size()); }

std::string percentEscaped(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // As a signed char, a byte from 0x80 up would be negative, and its shifted value would
        // index before kDigits.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

std::string lastItemWithSeparator(std::string_view text, std::string_view separator)
{
    // rfind finds an empty separator at the end of the text, which would give an empty result; it
    // is treated as not found instead.
    const size_t at = separator.empty() ? std::string_view::npos : text.rfind(separator);
    return std::string(at == std::string_view::npos ? text : text.substr(at + separator.size()));
}

std::string ifPadAppendPrefixToString(std::string_view name, bool idiomIsPad)
{
    return idiomIsPad ? "iPad_" + std::string(name) : std::string(name);
}

std::string stringForPlatformNibName(std::string_view name, bool idiomIsPad)
{
    return (idiomIsPad ? "iPad_" : "iPod_") + std::string(name);
}

Colour colorValueSeparatedWith(std::string_view text, std::string_view separator)
{
    // Alpha starts at 255 so that text with only three values comes out opaque after the division.
    float values[4] = {0, 0, 0, 255};
    size_t start = 0;
    // start may equal the size: a separator at the very end is followed by one more, empty item.
    // Items after the fourth are ignored, and values are not clamped to 0 to 255.
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        const size_t at = separator.empty() ? std::string_view::npos : text.find(separator, start);
        const std::string item(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        values[i] = static_cast<float>(Nxux::ParseDouble(item.c_str()));
        if (at == std::string_view::npos)
            break;
        start = at + separator.size();
    }
    return {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
}

// Walks both texts together, taking digit runs as one unit where both have a digit and single
// bytes otherwise. Leading zeros do not count, so "a007" and "a7" compare equal although the texts
// differ; a result of 0 does not mean identical names.
int numericCompare(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Compare the digit runs by value: skip leading zeros, then length, then digits.
            size_t ie = i, je = j;
            while (ie < a.size() && IsDigit(a[ie]))
                ++ie;
            while (je < b.size() && IsDigit(b[je]))
                ++je;
            size_t is = i, js = j;
            // Stops before the run's last digit, so "000" is compared as "0" and not as an empty
            // run.
            while (is + 1 < ie && a[is] == '0')
                ++is;
            while (js + 1 < je && b[js] == '0')
                ++js;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order like text. No conversion is made, so runs of any length compare without
            // overflow.
            if (ie - is != je - js)
                return ie - is < je - js ? -1 : 1;
            if (const int c = a.substr(is, ie - is).compare(b.substr(js, je - js)); c != 0)
                return c < 0 ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return 0;
    return i == a.size() ? -1 : 1;
}

std::string nextSequentialName(const std::vector<std::string>& names, std::string_view base)
{
    long highest = 0;
    for (const std::string& name : names) {
        // The search goes on past a match without a digit behind it, since the base may occur
        // again later in the name. With base "Untitled ", the names "Untitled 2" and "Untitled 10"
        // give "Untitled 11".
        for (size_t at = name.find(base); at != std::string::npos; at = name.find(base, at + 1)) {
            const size_t digits = at + base.size();
            if (digits < name.size() && IsDigit(name[digits])) {
                // The number is the first run of digits in the name.
                size_t first = 0;
                while (!IsDigit(name[first]))
                    ++first;
                const long number = Nxux::ParseLong(name.c_str() + first);
                if (number > highest)
                    highest = number;
                break;
            }
        }
    }
    // Adding 1 to LONG_MAX would be signed overflow, which is undefined, so the number stays
    // there.
    const long next = highest < LONG_MAX ? highest + 1 : highest;
    return std::string(base) + std::to_string(next);
}

std::string encodeOrDecodeWithKey(std::string_view bytes, std::string_view key)
{
    std::string out(bytes);
    // Also keeps the modulo below from dividing by zero.
    if (key.empty())
        return out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

} // namespace NXString
