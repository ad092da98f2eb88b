#pragma once
// The rows of the stomp "xflanger", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace MXR117FlangerRows {
enum Row : int {
    kManual,
    kWidth,
    kSpeed,
    kRegen,
    kBypass,
};
} // namespace MXR117FlangerRows
