#pragma once
// The rows of the stomp "corvanebooster", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace BoosterRows {
enum Row : int {
    kLevel,
    kBypass,
};
} // namespace BoosterRows
