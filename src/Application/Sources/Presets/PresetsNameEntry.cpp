/*
 * Trims typed names and puts the given free name in place of a blank one.
 */
#include "Application/Sources/Presets/PresetsNameEntry.h"

std::string trimmedName(std::string_view typed)
{
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = typed.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // Two blanks, "Lead" and a line break give first 2 and last 5, so 5 - 2 + 1 = 4 characters are
    // kept.
    return std::string(typed.substr(first, typed.find_last_not_of(blanks) - first + 1));
}

std::string acceptedName(std::string_view typed, const std::string& freeName)
{
    std::string name = trimmedName(typed);
    return name.empty() ? freeName : name;
}
