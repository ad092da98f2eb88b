/*
 * Reads a model's table rows as text and flags. The name shared by the rows' names is worked out
 * first, then cut from each row's name to leave the control's name, which the placeholder and
 * bypass tests and the caption take as input. Nothing is stored between calls, and the name
 * functions return views into the rows' own text, so that text must outlive them.
 */
#include "Application/Sources/Catalogue/ParameterRowRoles.h"

#include <cctype>
#include <vector>

namespace ParameterRowRoles {
namespace {
bool NamedForModel(const tParameterInfo& row) { return row.name != kCabinetRow && row.name != kMicrophoneRow; }
} // namespace

std::string_view ModelName(std::span<const tParameterInfo> rows)
{
    std::vector<std::string_view> names;
    for (const auto& row : rows)
        if (NamedForModel(row))
            names.emplace_back(row.name);
    if (names.empty())
        return {};
    const std::string_view first = names.front();
    // With one name there is nothing to compare, so its last word is taken as the control; a name
    // without a blank is returned whole.
    if (names.size() == 1)
        return first.substr(0, first.rfind(' '));
    size_t common = first.size();
    for (const std::string_view name : names) {
        size_t n = 0;
        while (n < common && n < name.size() && name[n] == first[n])
            ++n;
        common = n;
    }
    bool atWordEnd = true;
    for (const std::string_view name : names)
        atWordEnd = atWordEnd && (name.size() == common || name[common] == ' ');
    // The shared start can run into the controls' words: "CleanAmp Bass" and "CleanAmp Bright"
    // share "CleanAmp B", so the cut goes back to the blank at 8. The test for 0 keeps common - 1
    // from wrapping round.
    const size_t blank = common == 0 ? std::string_view::npos : first.rfind(' ', common - 1);
    return atWordEnd || blank == std::string_view::npos ? first.substr(0, common) : first.substr(0, blank);
}

std::string_view ControlName(const tParameterInfo& row, std::string_view model)
{
    std::string_view name(row.name);
    // The blank must follow directly, so "CleanAmp" is not cut from "CleanAmp2 Volume".
    if (name.size() > model.size() && name.substr(0, model.size()) == model && name[model.size()] == ' ')
        return name.substr(model.size() + 1);
    return name;
}

bool IsPlaceholder(const tParameterInfo& row, std::string_view control)
{
    // A null format does not count as hidden, since rows shown by name have one too.
    const bool hidden = row.displayFormat && *row.displayFormat == '\0' && row.displayMin == row.displayMax;
    const bool slotName = control.size() > 4 && control.substr(0, 4) == "knob" &&
                          control.find_first_not_of("0123456789", 4) == std::string_view::npos;
    return hidden || slotName;
}

bool CarriesValue(const tParameterInfo& row)
{
    // Two-state rows are ruled out first because toggles also use the identity curve.
    return !row.isTwoState && (row.displayCurve == kCurveIdentity || row.dspCurve == kCurveIdentity);
}

bool IsBypass(std::string_view control) { return control == "Bypass" || control == "bypass" || control == "none"; }

std::string Caption(std::string_view control)
{
    const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::string spaced;
    bool unit = false; // a word that starts with a number ("1.6kHz") is a value with its unit
    for (std::size_t i = 0; i < control.size(); ++i) {
        const char c = control[i];
        const char before = i > 0 ? control[i - 1] : ' ';
        if (before == ' ')
            unit = digit(c);
        const bool wordStarts =
            !unit && ((lower(before) && upper(c)) || ((lower(before) || upper(before)) && digit(c)));
        if (c == '&' && before != ' ') {
            spaced += " & ";
            continue;
        }
        if (wordStarts && !spaced.empty() && spaced.back() != ' ')
            spaced += ' ';
        spaced += c;
    }
    std::string read;
    std::size_t start = 0;
    while (start <= spaced.size()) {
        std::size_t end = spaced.find(' ', start);
        if (end == std::string::npos)
            end = spaced.size();
        std::string word = spaced.substr(start, end - start);
        // Whole words are matched, so this has to follow the spacing pass: "BpmSync" becomes "Bpm
        // Sync", then "BPM Sync".
        if (word == "Bpm" || word == "Eq" || word == "Lfo")
            for (char& c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!word.empty())
            read += (read.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return read;
}
} // namespace ParameterRowRoles
