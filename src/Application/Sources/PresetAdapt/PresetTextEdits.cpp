/*
 * Finds and replaces literal text for the migration steps. ReplaceWithin and ReplaceAll edit in
 * place through repeated Find calls, while the replacement that ignores case builds a new string
 * and moves it in at the end. Replaced text is not searched again, so a replacement may contain
 * what it replaces.
 */
#include "Application/Sources/PresetAdapt/PresetTextEdits.h"

#include <algorithm>
#include <cctype>

namespace PresetTextEdits {

std::optional<Range> Find(const std::string& text, std::string_view what, std::size_t from, std::size_t to)
{
    to = std::min(to, text.size());
    // The order matters: from > to is ruled out before to - from, which would wrap around.
    if (what.empty() || from > to || what.size() > to - from)
        return std::nullopt;
    // Cutting the view at the end of the range also rejects a match that begins inside it and runs
    // past it.
    const std::size_t at = std::string_view(text).substr(0, to).find(what, from);
    if (at == std::string_view::npos)
        return std::nullopt;
    return Range{at, what.size()};
}

std::size_t ReplaceWithin(std::string& text, std::string_view what, std::string_view with, Range& range)
{
    std::size_t replaced = 0;
    std::size_t from = range.location;
    while (const auto found = Find(text, what, from, range.End())) {
        text.replace(found->location, found->length, with);
        range.length = range.length - what.size() + with.size();
        from = found->location + with.size();
        ++replaced;
    }
    return replaced;
}

std::size_t ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    Range whole{0, text.size()};
    return ReplaceWithin(text, what, with, whole);
}

void ReplaceAllIgnoringCase(std::string& text, std::string_view what, std::string_view with)
{
    // std::search finds an empty pattern at once without moving on, so the loop below would not
    // end.
    if (what.empty())
        return;
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    std::string out;
    std::size_t copied = 0;
    auto at = text.begin();
    while ((at = std::search(at, text.end(), what.begin(), what.end(), same)) != text.end()) {
        const auto location = static_cast<std::size_t>(at - text.begin());
        out.append(text, copied, location - copied).append(with);
        copied = location + what.size();
        at += static_cast<std::ptrdiff_t>(what.size());
    }
    if (copied == 0)
        return;
    out.append(text, copied);
    text = std::move(out);
}

} // namespace PresetTextEdits
