#pragma once
// The rows of the stomp "therattler", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BrekkaTremoloRows {
enum Row : int {
    kRattlerRate,
    kRattlerDepth,
    kRattlerShape,
    kRattlerBpmSync,
    kRattlerBpmDivisions,
    kRattlerBypass,
};
} // namespace BrekkaTremoloRows
