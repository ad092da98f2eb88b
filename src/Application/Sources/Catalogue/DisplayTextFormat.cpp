/*
 * Turns a printf-style format and one number, or a format and one name, into a std::string.
 * FormatNumber walks the format once: plain characters are copied, and at a '%' ParseConversion
 * fills a Conversion and stops at the letter, which decides whether AppendFixed writes the value.
 * FormatName is a separate, simpler walk that accepts no flags, width or precision.
 */
#include "Application/Sources/Catalogue/DisplayTextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace DisplayTextFormat {
namespace {
struct Conversion {
    bool leftJustify = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = 0;
    int precision = 6;
};

// Reads the flags, width and precision after a '%'; returns where the conversion letter is.
const char* ParseConversion(const char* p, Conversion& c)
{
    for (;; ++p) {
        if (*p == '-')
            c.leftJustify = true;
        else if (*p == '+')
            c.plusSign = true;
        else if (*p == ' ')
            c.spaceSign = true;
        else if (*p == '0')
            c.zeroPad = true;
        else if (*p == '#')
            c.alternate = true;
        else
            break;
    }
    // Widths and precisions beyond what a display needs are capped to keep the buffer bounded.
    constexpr int kLimit = 64;
    // The cap applies after each digit, so a long run of digits cannot overflow: "100" goes 1, 10,
    // 64, and one more digit gives at most 649 before it is cut to 64 again.
    while (*p >= '0' && *p <= '9')
        c.width = std::min(kLimit, c.width * 10 + (*p++ - '0'));
    if (*p == '.') {
        ++p;
        c.precision = 0;
        while (*p >= '0' && *p <= '9')
            c.precision = std::min(kLimit, c.precision * 10 + (*p++ - '0'));
    }
    return p;
}

void AppendFixed(std::string& out, const Conversion& c, double value, bool upperCase)
{
    // Digits of |value| in fixed notation: correctly rounded, as printf does, but locale-free.
    char digits[400];
    const double magnitude = std::fabs(value);
    // The largest double has 309 digits before the point, so with at most 64 after it the text
    // needs 374 characters and fits the buffer.
    auto result = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, c.precision);
    if (result.ec != std::errc{})
        result = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::scientific, c.precision);
    std::string body(digits, result.ptr);
    const bool finite = std::isfinite(value);
    if (finite && c.alternate && c.precision == 0)
        body += '.';
    if (upperCase)
        std::transform(body.begin(), body.end(), body.begin(),
                       [](char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; });

    std::string sign;
    // signbit also sees the sign of -0.0, and a small negative keeps its sign when it rounds to
    // zero: -0.04 at one decimal gives "-0.0".
    if (std::signbit(value))
        sign = "-";
    else if (c.plusSign)
        sign = "+";
    else if (c.spaceSign)
        sign = " ";

    const int length = int(sign.size() + body.size());
    const int padding = std::max(0, c.width - length);
    // Zeros go between sign and digits, so "%05.1f" with -2.5 gives "-02.5". Infinity and NaN are
    // padded with blanks instead, and '-' overrides '0'.
    if (c.leftJustify)
        out += sign + body + std::string(size_t(padding), ' ');
    else if (c.zeroPad && finite)
        out += sign + std::string(size_t(padding), '0') + body;
    else
        out += std::string(size_t(padding), ' ') + sign + body;
}
} // namespace

std::string FormatNumber(const char* format, double value)
{
    std::string out;
    if (format == nullptr)
        return out;
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        Conversion conversion;
        const char* letter = ParseConversion(p + 1, conversion);
        if (*letter == 'f' || *letter == 'F') {
            AppendFixed(out, conversion, value, *letter == 'F');
            p = letter + 1;
        } else {
            // Not a conversion this formatter knows: keep the text as it stands.
            out.append(p, letter);
            // The letter is left for the next turn, which copies it, reads it as a new '%' or ends
            // at the terminator. p has at least passed the '%', so the loop cannot stall.
            p = letter;
        }
    }
    return out;
}

std::string FormatName(const char* format, const char* name)
{
    std::string out;
    if (format == nullptr)
        return out;
    for (const char* p = format; *p != '\0';) {
        if (p[0] == '%' && p[1] == '@') {
            if (name != nullptr)
                out += name;
            p += 2;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
        } else {
            out += *p++;
        }
    }
    return out;
}
} // namespace DisplayTextFormat
