#pragma once
// The rows of the stomp "noisefilter", in table order. Its catalogue table, its bindings and
// its panel name them from here.

namespace NoiseFilterRows {
enum Row : int {
    kDepth,
    kBypass,
};
} // namespace NoiseFilterRows
