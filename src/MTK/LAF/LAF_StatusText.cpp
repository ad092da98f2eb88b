/*
 * Turns a status code into short text for messages, trying the four-character form before the
 * numeric ones.
 */
#include "MTK/LAF/LAF_StatusText.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace LAF {

// The lowest byte comes first: -541478725 negates to 0x20464F45, whose bytes 45 4F 46 20 print as
// 'EOF '. INT32_MIN is left unnegated, since negating it would overflow. Zero has unprintable
// bytes and prints as 0.
std::string StatusText(int status)
{
    // FFmpeg's error tags are negated four-character codes: show the code itself.
    const uint32_t value = static_cast<uint32_t>(status < 0 && status > INT32_MIN ? -status : status);
    const char bytes[4] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                           static_cast<char>((value >> 16) & 0xff), static_cast<char>((value >> 24) & 0xff)};
    bool printable = true;
    for (char b : bytes)
        printable = printable && std::isprint(static_cast<unsigned char>(b));
    char text[32];
    if (printable)
        std::snprintf(text, sizeof text, "'%c%c%c%c'", bytes[0], bytes[1], bytes[2], bytes[3]);
    else if (status > -200000 && status < 200000)
        std::snprintf(text, sizeof text, "%d", status);
    else
        std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(status));
    return text;
}

} // namespace LAF
