/*
 * Converts identifiers between text and 16 bytes. Parse starts from the Bluetooth base and
 * overwrites the bytes the text supplies, so short and long forms of one identifier end up equal.
 * FromText wraps Parse and throws where Parse gives none, and Text writes a form that Parse reads
 * back.
 */
#include "Platform/Bluetooth/BluetoothUuid.h"

#include <stdexcept>

namespace Platform::Bluetooth {

namespace {

constexpr Uuid::Bytes kBase = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                               0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits into bytes starting at `first`; false on anything that is not a digit.
bool ReadHex(std::string_view digits, Uuid::Bytes& bytes, std::size_t first)
{
    // Reads digits in pairs without checking for a missing second one, so callers must pass an
    // even count; here it is 4, 8 or 32.
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[first + i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

} // namespace

std::optional<Uuid> Uuid::Parse(std::string_view text)
{
    Bytes bytes = kBase;
    if (text.size() == 4) {
        // "180F" sets bytes 2 and 3 to 0x18 and 0x0F; the rest stays as in the base.
        if (!ReadHex(text, bytes, 2))
            return std::nullopt;
        return Uuid(bytes);
    }
    if (text.size() == 8) {
        if (!ReadHex(text, bytes, 0))
            return std::nullopt;
        return Uuid(bytes);
    }
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    std::string digits;
    for (char c : text)
        if (c != '-')
            digits += c;
    // Four dashes taken from 36 characters leave 32 digits, so a fifth dash anywhere makes the
    // count fall short.
    if (digits.size() != 32 || !ReadHex(digits, bytes, 0))
        return std::nullopt;
    return Uuid(bytes);
}

Uuid Uuid::FromText(std::string_view text)
{
    if (auto uuid = Parse(text))
        return *uuid;
    throw std::invalid_argument("not a Bluetooth identifier: " + std::string(text));
}

std::string Uuid::Text() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Breaks before bytes 4, 6, 8 and 10 give the groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kDigits[bytes_[i] >> 4];
        text += kDigits[bytes_[i] & 0x0F];
    }
    return text;
}

} // namespace Platform::Bluetooth
