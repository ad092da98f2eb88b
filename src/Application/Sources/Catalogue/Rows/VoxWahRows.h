#pragma once
// The rows of the stomp "wah46", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace VoxWahRows {
enum Row : int {
    kRow46Pedal,
    kRow46Auto,
    kRow46Tilt,
    kRow46Bypass,
    kRow46Mode,
};
} // namespace VoxWahRows
