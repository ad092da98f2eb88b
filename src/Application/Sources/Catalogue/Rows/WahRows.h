#pragma once
// The rows of the stomp "wah", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace WahRows {
enum Row : int {
    kPedal,
    kAuto,
    kTilt,
    kBypass,
    kMode,
};
} // namespace WahRows
