/*
 * Checks edits of a board name against its byte limit and makes names read from a board
 * displayable. Both work on bytes, not characters, so an accented letter uses up more than one of
 * the twenty. The display side walks the bytes with a strict UTF-8 check and replaces what fails
 * it.
 */
#include "Application/Sources/ExternalControl/Pages/BoardName.h"

#include <algorithm>

namespace BoardName {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid character at `at`, or 0 when the bytes there start none
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    // Needs at to be inside the text; the loop in shown sees to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 are left out, as they could start only overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would
        // pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first, so a character cut off at the end is rejected before its missing
    // bytes are read.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuation(byte(k)))
            return 0;
    return length;
}

} // namespace

bool acceptsEdit(std::string_view current, Platform::UI::TextRange range, std::string_view replacement)
{
    if (replacement.find('\n') != std::string_view::npos)
        return true;
    // Counts only bytes that exist, and the location test keeps the subtraction from wrapping.
    // With 18 bytes and a range of 10 from 15, 3 are replaced, so 5 new bytes give exactly 20 and
    // pass.
    const std::size_t replaced =
        range.location > current.size() ? 0 : std::min(range.length, current.size() - range.location);
    return current.size() - replaced + replacement.size() <= kMaxBytes;
}

std::string shown(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = characterLength(name, at); length > 0) {
            out.append(name.substr(at, length));
            at += length;
        } else {
            out.append(kReplacement);
            // Moves on by one byte only, so a valid character right after a broken one is kept: E2
            // 82 41 gives two replacement characters and then A.
            ++at;
        }
    }
    return out;
}

} // namespace BoardName
