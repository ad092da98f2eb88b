#pragma once
// The rows of the stomp "flanger", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace FlangerRows {
enum Row : int {
    kLevel,
    kDepth,
    kRate,
    kFeedback,
    kBpmDivisions,
    kBypass,
    kBpmSync,
};
} // namespace FlangerRows
