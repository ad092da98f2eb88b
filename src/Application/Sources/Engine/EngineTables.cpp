/*
 * Answers the engine's lookups: how many positions a model has, which chain model an interface
 * index stands for, what a section is called in saved text and which note division a position
 * selects. The interface and the chain number their models differently, so an interface index has
 * to pass through the mapping here before the chain can use it. For a tempo position, the caller
 * first gets an entry number and then reads one of two division tables with it.
 */
#include "Application/Sources/Engine/EngineTables.h"

#include "Application/Sources/Catalogue/ParameterDisplayGroups.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>

#include <cmath>

namespace EngineTables {

namespace {
using Vorn::Dorvek::TK::BPM;

// Interface stomp index -> chain stomp model; -1 for the empty slot.
constexpr std::array<int, ProductCodes::kStompCount> cChainStomp = {
    2,  8,  3,  9,  6,  7,  1,  4,  10, 5,  11, -1, 12, 13, 16, 14, 15, 17, 18, 19, 20, 21, 24,
    26, 25, 22, 23, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
// Interface amp index -> chain amp model (the chain's 21 and 22 are not reachable).
constexpr std::array<int, ProductCodes::kAmpCount> cChainAmp = {1,  2,  3,  5,  4,  6,  7,  8,  9,  10, 11, 12, 13,
                                                                14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28};

// The range checks below use the product-code counts while the rows come from the catalogue, so
// the two must agree or a valid index could ask for a missing row.
static_assert(ProductCodes::kAmpCount == cAmpModelCount, "the product codes and the catalogue list the same amps");
static_assert(ProductCodes::kStompCount == cStompModelCount,
              "the product codes and the catalogue list the same stomps");
// Only the highest id is tested here, 28 for the amps and 44 for the stomps; the factory's id
// counts must lie above them.
static_assert(std::ranges::max(cChainAmp) < Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::kAmpIdCount);
static_assert(std::ranges::max(cChainStomp) < Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::kStompIdCount);

template <size_t N>
int At(const std::array<int, N>& table, int index, int outside)
{
    // The index is tested while still signed, so a negative one gives the outside value and never
    // reaches the cast.
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<size_t>(index)] : outside;
}

constexpr TempoDivision D(int division, int tuplet, std::string_view label)
{
    // The numbers are cast unchecked, so they must match the enumerators of BPM. In the table
    // below, tuplet 0 goes with the plain labels, 1 with those ending in d and 2 with those ending
    // in t.
    return {static_cast<BPM::TimeDivision>(division), static_cast<BPM::Tuplet>(tuplet), label};
}
} // namespace

// Counts come from the catalogue's rows, so a row is written down once.
int AmpParametersCount(int amp)
{
    return amp >= 0 && amp < ProductCodes::kAmpCount ? static_cast<int>(AmpParameterRows(amp).size()) : 0;
}
int StompParametersCount(int stomp)
{
    return stomp >= 0 && stomp < ProductCodes::kStompCount ? static_cast<int>(StompParameterRows(stomp).size()) : 0;
}
int ChainStompForIndex(int stomp) { return At(cChainStomp, stomp, -1); }
int ChainAmpForIndex(int amp) { return At(cChainAmp, amp, -1); }

Vorn::Dorvek::FX::TWMO::Engine::Stomps ChainStomp(ProductCodes::StompIndex stomp)
{
    const int id = ChainStompForIndex(static_cast<int>(stomp));
    // Interface stomp 11 is the empty slot: its entry is -1, which becomes kStompNone, as does an
    // index outside the table. Interface stomp 0 gives chain model 2.
    return id < 0 ? Vorn::Dorvek::FX::TWMO::Engine::kStompNone
                  : static_cast<Vorn::Dorvek::FX::TWMO::Engine::Stomps>(id);
}

Vorn::Dorvek::FX::TWMO::Engine::Amps ChainAmp(ProductCodes::AmpIndex amp)
{
    // The amp table has no empty entry, so -1 arises only for an index outside it.
    // DspSelectStompOrAmp returns earlier when an index has no product code.
    const int id = ChainAmpForIndex(static_cast<int>(amp));
    return static_cast<Vorn::Dorvek::FX::TWMO::Engine::Amps>(id);
}

// A name's place is its section number, and the names are the ids in saved presets. Reordering or
// renaming them changes how stored text is read.
const std::array<std::string_view, kSectionCount> cSectionNames = {"tools",  "stomp0", "stomp1", "stomp2",
                                                                   "stomp3", "amp",    "player", "shop"};

const std::array<TempoDivision, kDivisionCount> cDivisionsMapDivisions1 = {
    D(0, 0, "1/32"), D(1, 0, "1/16"), D(1, 2, "1/16t"), D(1, 1, "1/16d"), D(2, 0, "1/8"),
    D(2, 2, "1/8t"), D(2, 1, "1/8d"), D(3, 0, "1/4"),   D(3, 2, "1/4t"),  D(3, 1, "1/4d"),
    D(4, 0, "1/2"),  D(4, 2, "1/2t"), D(4, 1, "1/2d")};

// Mirrors the first table, so an edit there shows up here as well: entry 0 is "1/2d" and entry 12
// is "1/32".
const std::array<TempoDivision, kDivisionCount> cDivisionsMapDivisions2 = [] {
    std::array<TempoDivision, kDivisionCount> reversed{};
    for (int i = 0; i < kDivisionCount; ++i)
        reversed[static_cast<size_t>(i)] = cDivisionsMapDivisions1[static_cast<size_t>(kDivisionCount - 1 - i)];
    return reversed;
}();

int DivisionEntryForPosition(float position)
{
    if (!(position > 0.0f)) // also NaN
        return 0;
    const float scaled = position * 12.0f;
    // Truncation gives each entry a twelfth of the range: 0.5 becomes 6, and 12 is reached only
    // from position 1 up. Testing the upper bound before the cast also covers infinity and values
    // too large for an int.
    return scaled >= 12.0f ? 12 : static_cast<int>(scaled);
}

} // namespace EngineTables
