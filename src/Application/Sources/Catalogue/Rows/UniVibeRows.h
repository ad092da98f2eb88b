#pragma once
// The rows of the stomp "univ", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace UniVibeRows {
enum Row : int {
    kRate,
    kIntensity,
    kVolume,
    kMode,
    kBypass,
};
} // namespace UniVibeRows
