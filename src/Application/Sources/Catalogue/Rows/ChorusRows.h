#pragma once
// The rows of the stomp "chorus", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace ChorusRows {
enum Row : int {
    kLevel,
    kDepth,
    kRate,
    kBypass,
};
} // namespace ChorusRows
