#include "Application/Sources/Engine/EngineTables.h"

#include "Application/Sources/Catalogue/ParameterInfo.h"
#include "Application/Sources/Engine/ProductCodes.h"
#include "Dorvek/FX/TWMO/Engine/ModelFactory.h"

#include <algorithm>

#include <cmath>

namespace EngineTables {

namespace {
using Vorn::Dorvek::TK::BPM;

constexpr std::array<int, ProductCodes::kAmpCount> cAmpParametersCount = {
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14, 12, 11, 10, 9, 18, 8, 8, 9, 9, 14, 7, 26, 15};
constexpr std::array<int, ProductCodes::kStompCount> cStompParametersCount = {
    6, 3, 5, 4, 5, 4, 4, 7, 4, 3, 2, 1, 3, 3, 4, 5, 8, 6, 4, 8, 4, 2, 6, 4, 17, 4, 5, 4, 8, 3, 2, 6, 6,
    8, 4, 5, 3, 3, 5, 5, 7, 5, 7, 4, 6};
constexpr std::array<int, ProductCodes::kAmpCount> cAmpBypassParameter = {
    10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 9, 8, 7, 6, 11, 5, 5, 6, 6, 11, 4, 11, 11};
constexpr std::array<int, ProductCodes::kAmpCount> cAmpCabinetParameter = {
    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 12, 10, 9, 8, 7, 12, 6, 6, 7, 7, 12, 5, 12, 12};
constexpr std::array<int, ProductCodes::kAmpCount> cAmpMicParameter = {
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 11, 10, 9, 8, 13, 7, 7, 8, 8, 13, 6, 13, 13};
constexpr std::array<int, ProductCodes::kStompCount> cStompBypassParameter = {
    4, 2, 4, 3, 3, 3, 3, 5, 2, 2, 1, 0, 2, 2, 3, 4, 7, 5, 3, 6, 3, 1, 5, 3, 16, 3, 4, 3, 5, 2, 1, 5, 4,
    4, 3, 4, 2, 2, 4, 3, 6, 4, 6, 3, 5};

// Interface stomp index -> chain stomp model; -1 for the empty slot.
constexpr std::array<int, ProductCodes::kStompCount> cChainStomp = {
    2, 8, 3, 9, 6, 7, 1, 4, 10, 5, 11, -1, 12, 13, 16, 14, 15, 17, 18, 19, 20, 21, 24, 26, 25, 22, 23,
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44};
// Interface amp index -> chain amp model (the chain's 21 and 22 are not reachable).
constexpr std::array<int, ProductCodes::kAmpCount> cChainAmp = {
    1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28};

static_assert(ProductCodes::kAmpCount == cAmpModelCount, "the product codes and the catalogue list the same amps");
static_assert(ProductCodes::kStompCount == cStompModelCount, "the product codes and the catalogue list the same stomps");
static_assert(std::ranges::max(cAmpParametersCount) <= kMaxRows && std::ranges::max(cStompParametersCount) <= kMaxRows);
static_assert(std::ranges::max(cChainAmp) < Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::kAmpIdCount);
static_assert(std::ranges::max(cChainStomp) < Vorn::Dorvek::FX::TWMO::Engine::ModelFactory::kStompIdCount);

template <size_t N>
int At(const std::array<int, N>& table, int index, int outside)
{
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<size_t>(index)] : outside;
}

constexpr TempoDivision D(int division, int tuplet, std::string_view label)
{
    return {static_cast<BPM::TimeDivision>(division), static_cast<BPM::Tuplet>(tuplet), label};
}
} // namespace

int AmpParametersCount(int amp) { return At(cAmpParametersCount, amp, 0); }
int StompParametersCount(int stomp) { return At(cStompParametersCount, stomp, 0); }
int AmpBypassParameter(int amp) { return At(cAmpBypassParameter, amp, 0); }
int AmpCabinetParameter(int amp) { return At(cAmpCabinetParameter, amp, -1); }
int AmpMicParameter(int amp) { return At(cAmpMicParameter, amp, -1); }
int StompBypassParameter(int stomp) { return At(cStompBypassParameter, stomp, 0); }
int ChainStompForIndex(int stomp) { return At(cChainStomp, stomp, -1); }
int ChainAmpForIndex(int amp) { return At(cChainAmp, amp, -1); }

Vorn::Dorvek::FX::TWMO::Engine::Stomps ChainStomp(ProductCodes::StompIndex stomp)
{
    const int id = ChainStompForIndex(static_cast<int>(stomp));
    return id < 0 ? Vorn::Dorvek::FX::TWMO::Engine::kStompNone : static_cast<Vorn::Dorvek::FX::TWMO::Engine::Stomps>(id);
}

Vorn::Dorvek::FX::TWMO::Engine::Amps ChainAmp(ProductCodes::AmpIndex amp)
{
    const int id = ChainAmpForIndex(static_cast<int>(amp));
    return static_cast<Vorn::Dorvek::FX::TWMO::Engine::Amps>(id);
}

const std::array<std::string_view, kSectionCount> cSectionNames = {
    "tools", "stomp0", "stomp1", "stomp2", "stomp3", "amp", "player", "shop"};

const std::array<TempoDivision, kDivisionCount> cDivisionsMapDivisions1 = {
    D(0, 0, "1/32"), D(1, 0, "1/16"), D(1, 2, "1/16t"), D(1, 1, "1/16d"), D(2, 0, "1/8"),
    D(2, 2, "1/8t"), D(2, 1, "1/8d"), D(3, 0, "1/4"), D(3, 2, "1/4t"), D(3, 1, "1/4d"),
    D(4, 0, "1/2"), D(4, 2, "1/2t"), D(4, 1, "1/2d")};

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
    return scaled >= 12.0f ? 12 : static_cast<int>(scaled);
}

} // namespace EngineTables
