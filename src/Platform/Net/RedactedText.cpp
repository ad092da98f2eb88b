#include "Platform/Net/RedactedText.h"

#include <cctype>

namespace Platform {

std::string WithoutUserInfo(std::string text)
{
    size_t from = 0;
    while ((from = text.find("://", from)) != std::string::npos) {
        const size_t authority = from + 3;
        size_t end = authority;
        size_t at = std::string::npos;
        while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#' &&
               !std::isspace(static_cast<unsigned char>(text[end]))) {
            if (text[end] == '@')
                at = end;
            ++end;
        }
        if (at != std::string::npos)
            text.erase(authority, at + 1 - authority);
        from = authority;
    }
    return text;
}

} // namespace Platform
