/*
 * Turns an edition's identifier into its store name by a linear search through a small constant
 * table.
 */
#include "Application/Sources/MainScreen/AppStoreNames.h"

#include <array>
#include <utility>

namespace {

// The size is written out, so it has to change with the list: one entry too many does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kNames{{
    {"tonewellfull", "Tonewell Full"},
    {"tonewellle", "Tonewell LE"},
    {"tonewellfree", "Tonewell Free"},
    {"tonewellpadfull", "Tonewell Pad Full"},
    {"tonewellpadfree", "Tonewell Pad Free"},
    {"tonewelldravelfull", "Tonewell Dravel Full"},
    {"tonewelldravelfree", "Tonewell Dravel Free"},
    {"tonewelldravelpadfull", "Tonewell Dravel Pad Full"},
    {"tonewelldravelpadfree", "Tonewell Dravel Pad Free"},
    {"tonewellcorvanefull", "Tonewell Corvane Full"},
    {"tonewellcorvanepadfull", "Tonewell Corvane Pad Full"},
    {"tonewellveshuvaskeldfull", "Tonewell Veshuvaskeld Full"},
    {"tonewellveshuvaskeldpadfull", "Tonewell Veshuvaskeld Pad Full"},
    {"tonewellbrekkafull", "Tonewell Brekka Full"},
    {"tonewellbrekkapadfull", "Tonewell Brekka Pad Full"},
}};

} // namespace

std::string AppStoreAppName(std::string_view edition)
{
    // The match is exact and case-sensitive: "tonewellle" gives "Tonewell LE", while "TonewellLE"
    // falls through to the empty text.
    for (const auto& [id, name] : kNames)
        if (id == edition)
            return std::string(name);
    return {};
}
