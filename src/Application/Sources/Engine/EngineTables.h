#pragma once
// Per-model constants of the engine bridge: row counts and the rows of the control
// switches (bypass, cabinet, microphone), the section names of the preset format, the
// mapping from the interface's model indexes to the chain's model numbers, and the tempo
// division tables. Lookups outside a table give 0 (counts, bypass rows) or -1 (cabinet
// and microphone rows).

#include "Dorvek/TK/TK_BPM.h"

#include <array>
#include <string_view>

namespace EngineTables {

constexpr int kSectionCount = 8;
constexpr int kAmpSection = 5;
constexpr int kCabinetSection = 6;

int AmpParametersCount(int amp);
int StompParametersCount(int stomp);
int AmpBypassParameter(int amp);
int AmpCabinetParameter(int amp);
int AmpMicParameter(int amp);
int StompBypassParameter(int stomp);

extern const std::array<std::string_view, kSectionCount> cSectionNames;

// The chain's model number for an interface model index; -1 where the chain has none
// (the empty stomp slot, which is bypassed instead, and indexes outside the spaces).
int ChainStompForIndex(int stomp);
int ChainAmpForIndex(int amp);

struct TempoDivision {
    Vorn::Dorvek::TK::BPM::TimeDivision division;
    Vorn::Dorvek::TK::BPM::Tuplet tuplet;
    std::string_view label;
};
constexpr int kDivisionCount = 13;
// Delay times, short to long ("1/32" ... "1/2d").
extern const std::array<TempoDivision, kDivisionCount> cDivisionsMapDivisions1;
// Rates: the same entries in reverse order.
extern const std::array<TempoDivision, kDivisionCount> cDivisionsMapDivisions2;
// Entry of a division row's position: position x 12 truncated, capped to the table.
int DivisionEntryForPosition(float position);

} // namespace EngineTables
