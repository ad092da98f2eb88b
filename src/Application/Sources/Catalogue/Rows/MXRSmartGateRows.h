#pragma once
// The rows of the stomp "corvanegate", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MXRSmartGateRows {
enum Row : int {
    kLevel,
    kLed,
    kMode,
    kBypass,
};
} // namespace MXRSmartGateRows
