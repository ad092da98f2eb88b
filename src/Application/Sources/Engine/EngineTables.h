#pragma once
// Per-model constants of the engine bridge: row counts (the catalogue's; the rows of the
// control switches are the bindings', ModelBinding::RowOfKind), the section names of the
// preset format, the mapping from the interface's model indexes to the chain's model
// numbers, and the tempo division tables. Counts outside a table are 0.

#include "Application/Sources/Engine/ProductCodes.h"
#include "Dorvek/FX/TWMO/Engine/TWMO_Engine_Types.h"
#include "Dorvek/TK/TK_BPM.h"

#include <array>
#include <string_view>

namespace EngineTables {

// The chain's own section numbers, under the names the bridge has always used.
constexpr int kSectionCount = Vorn::Dorvek::FX::TWMO::Engine::kSectionCount;
constexpr int kAmpSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionAmp;
constexpr int kCabinetSection = Vorn::Dorvek::FX::TWMO::Engine::kSectionCabinet;
// More rows than any model has.
constexpr int kMaxRows = 26;

int AmpParametersCount(int amp);
int StompParametersCount(int stomp);

extern const std::array<std::string_view, kSectionCount> cSectionNames;

// The chain's model number for an interface model index; -1 where the chain has none
// (the empty stomp slot, which is bypassed instead, and indexes outside the spaces).
int ChainStompForIndex(int stomp);
int ChainAmpForIndex(int amp);
// The same as the chain's types: the empty slot and indexes outside give the chain's "none".
Vorn::Dorvek::FX::TWMO::Engine::Stomps ChainStomp(ProductCodes::StompIndex stomp);
Vorn::Dorvek::FX::TWMO::Engine::Amps ChainAmp(ProductCodes::AmpIndex amp);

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
