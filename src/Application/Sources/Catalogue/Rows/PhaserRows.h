#pragma once
// The rows of the stomp "phazer", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace PhaserRows {
enum Row : int {
    kSpeed,
    kBpmDivisions,
    kBypass,
    kBpmSync,
};
} // namespace PhaserRows
