/*
 * Turns the three characters that would break tagged text into escapes and back, each way in one
 * left-to-right pass, so that decoding an escaped name gives the name again.
 */
#include "MTK/Nxux/CXNameEscaping.h"

namespace CXText {

std::string EscapeName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string DecodeName(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kEscapes[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const auto& [escape, c] : kEscapes) {
                if (text.substr(i, escape.size()) == escape) {
                    out += c;
                    // Stepping past the whole escape keeps its result from being decoded twice:
                    // the name "&lt;" is written "&amp;lt;" and reads back as "&lt;", not "<".
                    i += escape.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded)
            out += text[i++];
    }
    return out;
}

} // namespace CXText
