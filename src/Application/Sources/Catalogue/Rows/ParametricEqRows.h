#pragma once
// The rows of the stomp "paraEQ", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace ParametricEqRows {
enum Row : int {
    kGain,
    kFreq,
    kQ,
    kOutLevel,
    kBypass,
};
} // namespace ParametricEqRows
