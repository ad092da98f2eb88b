#pragma once
// Names a user types (presets, categories, packs, favourites, projects, tracks) may hold
// "&", "<" or ">". Written raw into tagged text they would break the element, so writers
// of names escape exactly those three as "&amp;", "&lt;", "&gt;" and readers of names
// decode them. A name without them is written byte for byte as it is. Everything that
// is not a name (numbers, nested documents carried as a value, raw chunk reads) passes
// unchanged.

#include <string>
#include <string_view>

namespace CXText {

std::string EscapeName(std::string_view name);
// Decodes the three escapes; any other "&" sequence is kept as it is.
std::string DecodeName(std::string_view text);

} // namespace CXText
