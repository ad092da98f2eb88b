#pragma once
// The rows of the stomp "fuzz", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace FuzzRows {
enum Row : int {
    kDrive,
    kVolume,
    kBypass,
};
} // namespace FuzzRows
