#pragma once
// Literal search and replacement on preset texts, the tools of the migration steps. A step
// finds an element's content in the text it is changing and edits only inside that range;
// each search starts where the previous element ended, so an earlier element with the
// same content is never taken for a later one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace PresetTextEdits {

struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t End() const { return location + length; }
};

// The first occurrence of `what` that lies inside text[from, to); none for an empty `what`.
std::optional<Range> Find(const std::string& text, std::string_view what, std::size_t from = 0,
                          std::size_t to = std::string::npos);
// Replaces every occurrence of `what` inside `range`; the range follows the change in
// length. Returns the number of replacements.
std::size_t ReplaceWithin(std::string& text, std::string_view what, std::string_view with, Range& range);
std::size_t ReplaceAll(std::string& text, std::string_view what, std::string_view with);
// The same over the whole text, ASCII letters compared without case.
void ReplaceAllIgnoringCase(std::string& text, std::string_view what, std::string_view with);

} // namespace PresetTextEdits
