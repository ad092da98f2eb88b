#pragma once
// The rows of the stomp "delay", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DelayRows {
enum Row : int {
    kLevel,
    kTime,
    kFeedback,
    kBpmDivisions,
    kBypass,
    kBpmSync,
};
} // namespace DelayRows
