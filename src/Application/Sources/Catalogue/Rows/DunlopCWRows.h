#pragma once
// The rows of the stomp "corvanedistwah", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace DunlopCWRows {
enum Row : int {
    kPedal,
    kGain,
    kVolume,
    kAuto,
    kTilt,
    kBypass,
    kDistBypass,
    kMode,
};
} // namespace DunlopCWRows
