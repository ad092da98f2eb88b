#pragma once
// An address taken apart the way the transfers and the link opener judge it: scheme (lower
// case) and host, or nothing when the text is no URL.

#include <optional>
#include <string>

namespace Platform {

struct ParsedUrl {
    std::string scheme;
    std::string host;
};

// Any scheme is accepted here; callers decide which they allow. A text with control
// characters or spaces, or without a scheme, is no URL.
std::optional<ParsedUrl> ParseUrl(const std::string& text);

} // namespace Platform
