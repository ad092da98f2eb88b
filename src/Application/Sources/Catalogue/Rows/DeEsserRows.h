#pragma once
// The rows of the stomp "deesser", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DeEsserRows {
enum Row : int {
    kOutput,
    kMode,
    kType,
    kBypass,
};
} // namespace DeEsserRows
