#pragma once
// What the lists make of a typed name: blanks and line breaks trimmed from both ends, and
// an empty result replaced by the container's next free name.

#include <string>
#include <string_view>

std::string trimmedName(std::string_view typed);
std::string acceptedName(std::string_view typed, const std::string& freeName);
