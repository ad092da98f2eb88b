/*
 * Small text helpers for menu links, built on string views and free of shared state.
 */
#include "MTK/GlobalMenu/GlobalMenuPageNames.h"

#include "MTK/Nxux/NXPathHelpers.h"

namespace GlobalMenuPageNames {

// substr stops at the end of a short text, which then simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string GetStrippedPageName(std::string_view text, std::string_view marker)
{
    if (StartsWith(text, marker))
        text.remove_prefix(marker.size());
    while (!text.empty() && text.back() == '/')
        text.remove_suffix(1);
    const size_t slash = text.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? text : text.substr(slash + 1);
    return NXPath::isPlainFileName(name) ? std::string(name) : std::string();
}

std::string ReplacingAll(std::string text, std::string_view from, std::string_view to)
{
    // An empty pattern matches everywhere and would keep the loop from ending.
    if (from.empty())
        return text;
    // The search resumes after the inserted text, so replacing "a" with "aa" ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace GlobalMenuPageNames
