#include "Application/Sources/Engine/ModelBindings.h"

#include "Application/Sources/Engine/ModelSetterTables.h"
#include "Application/Sources/Engine/ProductCodes.h"

#include <array>
#include <string_view>

namespace ModelBindings {

namespace {
// Row kinds of every stomp, one letter a row: S setter, B bypass, T tempo division,
// X setter then tempo division, W tilt switch, - stored only.
constexpr std::array<std::string_view, ProductCodes::kStompCount> cStompRowKinds = {
    "SSSTBX",   "SSB",      "SSSSB",    "SSSB",     "SSWB-",    "SSSB",     "SSSB",     "SSSSTBX",
    "STBX",     "SSB",      "SB",       "-",        "SSB",      "SSB",      "SSSB",     "SSSSB",
    "SSSSSSSB", "SSSSSB",   "SSSB",     "SSSSXTBX", "SSSB",     "SB",       "SSSSSB",   "SSSB",
    "SSSSSSSSSSSSSSS-B",    "SSSB",     "SS--B",    "S-SB",     "SSSSWBS-", "SSB",      "SB",
    "SSSSSB",   "SSSTBX",   "SSSSBSSS", "SSSB",     "SSSSB",    "SSB",      "SSB",      "SSSSB",
    "SSWB-",    "SSS--WB",  "SSSSB",    "SSSSSTB",  "SSSB",     "SSSSTB"};

RowKind KindOf(char letter)
{
    switch (letter) {
    case 'S': return RowKind::Setter;
    case 'B': return RowKind::Bypass;
    case 'T': return RowKind::TempoDivision;
    case 'X': return RowKind::SetterThenTempo;
    case 'W': return RowKind::TiltSwitch;
    default: return RowKind::StoreOnly;
    }
}

template <class Table>
SetterFn SetterAt(const Table& table, int model, int row)
{
    if (model < 0 || model >= static_cast<int>(table.size()) || row < 0 || row >= kMaxBoundRows)
        return nullptr;
    return table[static_cast<size_t>(model)][static_cast<size_t>(row)];
}
} // namespace

Row StompRow(int stomp, int row)
{
    if (stomp < 0 || stomp >= ProductCodes::kStompCount)
        return {};
    const std::string_view kinds = cStompRowKinds[static_cast<size_t>(stomp)];
    if (row < 0 || row >= static_cast<int>(kinds.size()))
        return {};
    const RowKind kind = KindOf(kinds[static_cast<size_t>(row)]);
    if (kind == RowKind::Setter || kind == RowKind::SetterThenTempo)
        return {kind, SetterAt(StompSetters(), stomp, row)};
    return {kind, nullptr};
}

Row AmpRow(int amp, int row)
{
    const SetterFn apply = SetterAt(AmpSetters(), amp, row);
    return apply ? Row{RowKind::Setter, apply} : Row{};
}

int TiltSwitchRow(int stomp)
{
    switch (stomp) {
    case 4:
    case 39: return 2;
    case 28: return 4;
    case 40: return 5;
    default: return -1;
    }
}

} // namespace ModelBindings
